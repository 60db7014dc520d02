// The label functions: create, rename and delete the labels of the context's mainline, and put
// them on or take them off files and repositories. Each fills its label command straight from
// the C arguments, so that no command line is parsed and nothing is read from the console.

#include <string>

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/FlagArgument.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"
#include "commands/CSCMCLIAddlabel.h"
#include "commands/CSCMCLILabel.h"
#include "commands/CSCMCLIRemovelabel.h"
#include "commands/CSCMCLIRenamelabel.h"
#include "commands/CSCMCLIUnLabel.h"
#include "core/text/CQMStringList.h"

namespace {

constexpr const char* kNoLabel = "Label parameter not defined.";

template <class Body>
int Guarded(Body&& body) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), body);
}

bool LabelGiven(const CQMString& label, int& result) {
    if (!label.IsEmpty()) return true;
    SetLastErrorDetail(kNoLabel);
    result = VLMX_ERR_INVALID_PARAMETER;
    return false;
}

// A repository argument as repository and single item: separators become "/"; the text after
// the last "/" is the item and the repository keeps that "/"; without one, the item "/" stands
// for the repository itself.
void SplitRepositoryPath(const CQMString& argument, CQMString& repository, CQMString& item) {
    std::string path = argument.GetText();
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        repository.SetFromText(path.c_str());
        item.SetFromText("/");
        return;
    }
    repository.SetFromText(path.substr(0, slash + 1).c_str());
    item.SetFromText(path.substr(slash + 1).c_str());
}

// What a label or unlabel of items is given, as the exported function received it.
struct ItemsRequest {
    const char* repository = nullptr;
    bool wholeRepository = false;  // the repository forms: no file name, the path is split
    const char* fileName = nullptr;
    const char* label = nullptr;
    const char* comment = nullptr;
    const char* version = nullptr;  // label only: the version text
    int recursive = 0;
};

// Fills the items, branch, repository, label and comment that label and unlabel share; false
// with the result set when an argument is refused.
template <class Command>
bool FillItems(const VLMXContext& context, const ItemsRequest& request, Command& command,
               int& result) {
    const CQMString repository = ApiText(request.repository);
    const CQMString branch = ApiText(context.branch);
    const CQMString label = ApiText(request.label);
    if (request.wholeRepository) {
        if (!CheckRepositoryArguments(repository, branch, result)) return false;
    } else if (!CheckItemArguments(repository, ApiText(request.fileName), branch, result)) {
        return false;
    }
    if (!LabelGiven(label, result)) return false;
    CQMString item;
    if (request.wholeRepository) {
        SplitRepositoryPath(repository, command.m_Repository, item);
    } else {
        item = ApiText(request.fileName);
        command.m_Repository.Assign(repository);
    }
    command.m_Items.AddString(item);
    command.m_Branch.Assign(branch);
    command.m_Label.Assign(label);
    command.m_Comment.Assign(ApiText(request.comment));
    command.m_Recursive = FlagArgument(request.recursive);
    return true;
}

int LabelItems(VLMXContext* context, const ItemsRequest& request) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        int result = VLMX_OK;
        CSCMCLILabel command;
        if (!FillItems(*context, request, command, result)) return result;
        command.m_Version.SetFromText(request.version);
        // A label names one version of a file: it is taken off the earlier ones.
        command.m_Overwrite = 1;
        return RunApiCommand(*context, command);
    });
}

int UnlabelItems(VLMXContext* context, const ItemsRequest& request) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        int result = VLMX_OK;
        CSCMCLIUnLabel command;
        if (!FillItems(*context, request, command, result)) return result;
        return RunApiCommand(*context, command);
    });
}

}  // namespace

extern "C" VLMX_API int vlmx_create_label(VLMXContext* context, const char* labelName,
                                          const char* labelDescription, int global, int hidden) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        CSCMCLIAddlabel command;
        command.m_Mainline = ApiText(context->mainline);
        command.m_Label = ApiText(labelName);
        int result = VLMX_OK;
        if (!CheckLabelArguments(command.m_Mainline, command.m_Label, result)) {
            return result;
        }
        command.m_Description = ApiText(labelDescription);
        // A global label belongs to no branch, whatever the context holds.
        if (!global) command.m_Branch = ApiText(context->branch);
        command.m_Hidden = FlagArgument(hidden);
        return RunApiCommand(*context, command);
    });
}

extern "C" VLMX_API int vlmx_rename_label(VLMXContext* context, const char* oldLabelName,
                                          const char* newLabelName) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        CSCMCLIRenamelabel command;
        command.m_Mainline = ApiText(context->mainline);
        command.m_CurrentName = ApiText(oldLabelName);
        command.m_NewName = ApiText(newLabelName);
        int result = VLMX_OK;
        if (!CheckRenameLabelArguments(command.m_Mainline, command.m_CurrentName, command.m_NewName,
                                       result)) {
            return result;
        }
        command.m_Branch = ApiText(context->branch);
        return RunApiCommand(*context, command);
    });
}

extern "C" VLMX_API int vlmx_delete_label(VLMXContext* context, const char* labelName) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        CSCMCLIRemovelabel command;
        command.m_Mainline = ApiText(context->mainline);
        command.m_Label = ApiText(labelName);
        int result = VLMX_OK;
        if (!CheckLabelArguments(command.m_Mainline, command.m_Label, result)) return result;
        command.m_Branch = ApiText(context->branch);
        // The caller asked for the deletion: no question goes to the console.
        command.m_Confirmed = 1;
        return RunApiCommand(*context, command);
    });
}

extern "C" VLMX_API int vlmx_add_file_to_label(VLMXContext* context, const char* repository,
                                               const char* filename, const char* labelName,
                                               const char* comment, unsigned int version) {
    const std::string versionText = std::to_string(version);
    return LabelItems(context, {.repository = repository,
                                .fileName = filename,
                                .label = labelName,
                                .comment = comment,
                                .version = versionText.c_str()});
}

extern "C" VLMX_API int vlmx_add_repo_to_label(VLMXContext* context, const char* repository,
                                               const char* labelName, const char* comment,
                                               int recursive) {
    return LabelItems(context, {.repository = repository,
                                .wholeRepository = true,
                                .label = labelName,
                                .comment = comment,
                                .version = "0",
                                .recursive = recursive});
}

extern "C" VLMX_API int vlmx_remove_file_from_label(VLMXContext* context, const char* repository,
                                                    const char* filename, const char* labelName,
                                                    const char* comment) {
    return UnlabelItems(
        context,
        {.repository = repository, .fileName = filename, .label = labelName, .comment = comment});
}

extern "C" VLMX_API int vlmx_remove_repo_from_label(VLMXContext* context, const char* repository,
                                                    const char* labelName, const char* comment,
                                                    int recursive) {
    return UnlabelItems(context, {.repository = repository,
                                  .wholeRepository = true,
                                  .label = labelName,
                                  .comment = comment,
                                  .recursive = recursive});
}
