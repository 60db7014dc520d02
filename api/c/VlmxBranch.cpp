// The branch functions: create a branch (from the parent's newest versions, a label's or a
// moment's), rename, remove and restore the context's branch. Each fills its branch command's
// adapter from the C arguments; nothing is read from the console.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIBranch.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/RootRepository.h"
#include "api/c/vlmx.h"

namespace {

constexpr const char* kNoLabel = "Label parameter not defined.";
constexpr const char* kBadTimestamp = "Timestamp parameter not valid.";

template <class Body>
int Guarded(Body&& body) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), body);
}

// What one create function received.
struct CreateRequest {
    const char* repository = nullptr;
    const char* newBranch = nullptr;
    const char* comment = nullptr;
    int type = VLMX_BRANCH_WORKSPACE;  // as the caller passed it: any int
    int copyCustomFields = 0;
    enum Source { kNewest, kLabel, kTimestamp } source = kNewest;
    const char* label = nullptr;
    int64_t timestamp = 0;
    int includeRemovedFiles = 0;
};

int CreateBranch(VLMXContext* context, const CreateRequest& create) {
    if (const int begun = BeginOperation(context)) return begun;
    // The parent: the context's branch when it is given at all, else its mainline.
    const CQMString parent = ApiText(context->branch ? context->branch : context->mainline);
    const CQMString repository = ApiText(create.repository);
    const CQMString newBranch = ApiText(create.newBranch);
    int result = VLMX_OK;
    if (!CheckCreateBranchArguments(repository, parent, newBranch, result)) return result;
    const CQMString label = ApiText(create.label);
    if (create.source == CreateRequest::kLabel && label.IsEmpty()) {
        SetLastErrorDetail(kNoLabel);
        return VLMX_ERR_INVALID_PARAMETER;
    }
    if (!CheckRangeArgument(create.type, VLMX_BRANCH_WORKSPACE, VLMX_BRANCH_MAINLINE, "Branch type",
                            result)) {
        return result;
    }
    COVDateTime timestamp;
    // A moment the calendar cannot hold is refused, never sent as something else.
    if (create.source == CreateRequest::kTimestamp && !timestamp.SetFromTimeT(create.timestamp)) {
        SetLastErrorDetail(kBadTimestamp);
        return VLMX_ERR_INVALID_PARAMETER;
    }
    CSCMAPIMkbranch command;
    const CQMString comment = ApiText(create.comment);
    const uint32_t type = uint32_t(create.type);
    const bool copy = create.copyCustomFields != 0;
    const bool includeRemoved = create.includeRemovedFiles != 0;
    switch (create.source) {
        case CreateRequest::kNewest:
            command.SetParameters(repository, newBranch, parent, comment, type, copy);
            break;
        case CreateRequest::kLabel:
            command.SetParametersWithLabel(repository, newBranch, parent, comment, type, copy,
                                           label, includeRemoved);
            break;
        case CreateRequest::kTimestamp:
            command.SetParametersWithTimestamp(repository, newBranch, parent, comment, type, copy,
                                               timestamp, includeRemoved);
            break;
    }
    return RunApiCommand(*context, command);
}

}  // namespace

extern "C" VLMX_API int vlmx_create_branch(VLMXContext* context, const char* repository,
                                           const char* newBranch, const char* comment,
                                           VLMXBranchType type, int copyCustomFields) {
    return Guarded([&] {
        CreateRequest create;
        create.repository = repository;
        create.newBranch = newBranch;
        create.comment = comment;
        create.type = EnumArgument(type);
        create.copyCustomFields = copyCustomFields;
        return CreateBranch(context, create);
    });
}

extern "C" VLMX_API int vlmx_create_branch_from_label(VLMXContext* context, const char* repository,
                                                      const char* newBranch, const char* labelName,
                                                      int includeRemovedFiles, const char* comment,
                                                      VLMXBranchType type, int copyCustomFields) {
    return Guarded([&] {
        CreateRequest create;
        create.repository = repository;
        create.newBranch = newBranch;
        create.comment = comment;
        create.type = EnumArgument(type);
        create.copyCustomFields = copyCustomFields;
        create.source = CreateRequest::kLabel;
        create.label = labelName;
        create.includeRemovedFiles = includeRemovedFiles;
        return CreateBranch(context, create);
    });
}

extern "C" VLMX_API int vlmx_create_branch_from_timestamp(
    VLMXContext* context, const char* repository, const char* newBranch, int64_t timestamp,
    int includeRemovedFiles, const char* comment, VLMXBranchType type, int copyCustomFields) {
    return Guarded([&] {
        CreateRequest create;
        create.repository = repository;
        create.newBranch = newBranch;
        create.comment = comment;
        create.type = EnumArgument(type);
        create.copyCustomFields = copyCustomFields;
        create.source = CreateRequest::kTimestamp;
        create.timestamp = timestamp;
        create.includeRemovedFiles = includeRemovedFiles;
        return CreateBranch(context, create);
    });
}

extern "C" VLMX_API int vlmx_rename_branch(VLMXContext* context, const char* newBranch,
                                           const char* comment) {
    return Guarded([&] {
        CQMString root;
        if (const int looked = ResolveRootRepositoryText(context, root)) return looked;
        const CQMString branch = ApiText(context->branch);
        const CQMString newName = ApiText(newBranch);
        int result = VLMX_OK;
        if (!CheckCreateBranchArguments(root, branch, newName, result)) return result;
        CSCMAPIRenameBranch command;
        command.SetParameters(root, branch, newName, ApiText(comment));
        return RunApiCommand(*context, command);
    });
}

extern "C" VLMX_API int vlmx_remove_branch(VLMXContext* context, const char* comment, int permanent,
                                           const char* username) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        int result = VLMX_OK;
        CQMString root;
        if (const int looked = ResolveRootRepositoryText(context, root)) return looked;
        const CQMString branch = ApiText(context->branch);
        if (!CheckRepositoryArguments(root, branch, result)) return result;
        CSCMAPIRmbranch command;
        command.SetParameters(root, branch, ApiText(comment), permanent != 0, ApiText(username));
        return RunApiCommand(*context, command);
    });
}

extern "C" VLMX_API int vlmx_restore_branch(VLMXContext* context, const char* comment,
                                            const char* username) {
    return Guarded([&] {
        CQMString root;
        if (const int looked = ResolveRootRepositoryText(context, root)) return looked;
        const CQMString branch = ApiText(context->branch);
        int result = VLMX_OK;
        if (!CheckRepositoryArguments(root, branch, result)) return result;
        CSCMAPIRestoreBranch command;
        command.SetParameters(root, branch, ApiText(comment), ApiText(username));
        return RunApiCommand(*context, command);
    });
}
