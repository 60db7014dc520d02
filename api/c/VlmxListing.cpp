// The listing and search functions: the files and sub-repositories of a repository, files of
// the context's branch found by name, regular expression, check-out user or label (through the
// ls command), the server's mainlines (lsmainline) and the child branches of the context's
// branch (lsbranch). Results are records the caller releases with vlmx_free_*.

#include <cstdlib>
#include <vector>

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPILs.h"
#include "api/c/CSCMAPILsbaserepository.h"
#include "api/c/CSCMAPILsbranch.h"
#include "api/c/FlagArgument.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/ListingEntries.h"
#include "api/c/ResultAllocation.h"
#include "api/c/ResultRecordFillers.h"
#include "api/c/RootRepository.h"
#include "api/c/vlmx.h"
#include "core/text/BoundedRegex.h"

namespace {

constexpr const char* kInvalidParameterText = "Invalid parameter.";

// Every exported function here runs its body through this wrapper, so a C caller gets
// VLMX_ERR_OUT_OF_MEMORY instead of a C++ exception. The bodies are lambdas with a deduced return
// type, which is why some returns are written int(VLMX_OK): all returns of one lambda must have
// the same type.
template <class Body>
int Guarded(Body&& body) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), body);
}

// The context's cookie follows the session id, also after a refusal that sent nothing.
void FollowSession(VLMXContext* context) {
    // A null context is accepted, since SearchByText can come here before the context has been
    // checked.
    const int32_t live = LiveSessionCookie();
    if (context && context->cookie != live) context->cookie = live;
}

// The file entries of a kept list (neither repository entries nor removed ones) as records.
int CopyFiles(const CSCMFileList& list, const CQMString& branch, VLMXFile*** fileArray,
              int* count) {
    // The vector holds pointers into list and owns nothing, so list must stay alive and unchanged
    // until MakeRecordArray has returned.
    const std::vector<const CSCMFileListObj*> files = LiveFileEntries(list);
    return MakeRecordArray(
        uint32_t(files.size()), *fileArray, *count, [&](uint32_t i) { return files[i]; },
        [&](VLMXFile* record, const CSCMFileListObj& entry) {
            return MakeVLMXFile(record, branch, &entry);
        });
}

// Runs the ls adapter and, on success with a list, copies its files.
int ListFiles(VLMXContext& context, CSCMAPILs& command, VLMXFile*** fileArray, int* count) {
    const int result = RunApiCommand(context, command);
    // A failed run returns its own code. A successful run without a list returns VLMX_OK and makes
    // no records.
    if (result != VLMX_OK || !command.m_Kept) return result;
    return CopyFiles(*command.m_Kept, command.m_Branch, fileArray, count);
}

// The shared body of the four searches: the whole branch below its root repository.
int RunSearchCommand(VLMXContext* context, const char* name, VLMXFile*** fileArray, int* count,
                     uint8_t regularExpression, const CQMString& checkoutUser,
                     const CQMString& label) {
    // The context is checked before the root lookup, and the lookup before the argument check,
    // because the root found is one of the arguments checked. The regular expression comes last,
    // just before the ls command.
    if (const int begun = BeginOperation(context)) return begun;
    char* root = nullptr;
    int32_t ignored = -1;
    // A failed lookup leaves no root, which the check below refuses.
    ResolveRootRepository(context, &root, &ignored);
    // The text is taken from root before root is freed. After a failed lookup root is still null,
    // which free accepts.
    CQMString rootText = ApiText(root);
    std::free(root);
    // The lookup's code is ignored, so its detail is dropped too. Otherwise it could appear beside
    // the outcome of a later step.
    ClearLastErrorDetail();
    const CQMString item = ApiText(name);
    const CQMString branch = ApiText(context->branch);
    int result = VLMX_OK;
    if (!CheckFileListOutArguments(rootText, item, branch, count, fileArray, result)) {
        return result;
    }
    // Only vlmx_search_files_by_regex passes a non-zero flag. An expression that is refused ends
    // the call here, with the reason as the detail and without running ls.
    if (regularExpression) {
        CQMString reason;
        if (!CheckRegularExpression(item, reason)) {
            SetLastErrorDetail(reason);
            return VLMX_ERR_INVALID_PARAMETER;
        }
    }
    CSCMAPILs command;
    // The 1 after the item is what sets a search apart from the two functions that list a single
    // repository, which pass 0 there.
    command.SetParameters(*context, branch, rootText, item, 1, regularExpression, checkoutUser,
                          label);
    return ListFiles(*context, command, fileArray, count);
}

// The searches by user and by label: the text is checked before the context, and the cookie
// follows the session on every return.
int SearchByText(VLMXContext* context, const char* text, const char* missing, bool byUser,
                 VLMXFile*** fileArray, int* count) {
    // BeginOperation has not run yet at this point, so the detail of an earlier call is cleared
    // here. An empty text together with a null context therefore returns
    // VLMX_ERR_INVALID_PARAMETER, not a context error.
    ClearLastErrorDetail();
    const CQMString given = ApiText(text);
    if (given.IsEmpty()) {
        SetLastErrorDetail(missing);
        FollowSession(context);
        return VLMX_ERR_INVALID_PARAMETER;
    }
    // The item is "/" and no regular expression, so the user or the label alone narrows the
    // result. The given text fills one of the last two arguments and the other stays empty.
    const int result = RunSearchCommand(context, "/", fileArray, count, 0,
                                        byUser ? given : CQMString(), byUser ? CQMString() : given);
    FollowSession(context);
    return result;
}

}  // namespace

// Lists one repository through the same ls adapter as the searches, but with the repository the
// caller names instead of the looked-up root, and with no user or label filter.
extern "C" VLMX_API int vlmx_list_files_in_repo(VLMXContext* context, const char* repository,
                                                VLMXFile*** fileArray, int* count) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        CQMString path = ApiText(repository);
        const CQMString branch = ApiText(context->branch);
        int result = VLMX_OK;
        if (!CheckFileListOutArguments(path, CQMString("/"), branch, count, fileArray, result)) {
            FollowSession(context);
            return result;
        }
        // A path in which no slash is found gets one in front: "src" becomes "/src", while "/src"
        // or "a/b" is sent as given. This comes after the argument check, which sees the caller's
        // own text.
        if (!path.Find("/", 0, nullptr, false)) {
            CQMString rooted("/");
            rooted.AppendString(&path);
            path = rooted;
        }
        CSCMAPILs command;
        command.SetParameters(*context, branch, path, CQMString("/"), 0, 0, CQMString(),
                              CQMString());
        return ListFiles(*context, command, fileArray, count);
    });
}

// Runs the same ls command as vlmx_list_files_in_repo, but keeps the child repository entries of
// the answer instead of the files.
extern "C" VLMX_API int vlmx_list_subrepos(VLMXContext* context, const char* repository,
                                           VLMXRepo*** subRepoArray, int* count) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        CQMString path = ApiText(repository);
        // Slashes and backslashes go from the front, but only slashes from the end: "/src/lib/"
        // becomes "src/lib". Trimming comes before the check, so a path of slashes alone is
        // checked as an empty one. The trimmed path is also the one sent and the one
        // ChildRepositoryEntries compares with.
        path.TrimLeftChars("/\\");
        path.TrimRightChars("/");
        const CQMString branch = ApiText(context->branch);
        int result = VLMX_OK;
        if (!CheckSubrepositoryListOutArguments(path, CQMString("/"), branch, count, subRepoArray,
                                                result)) {
            FollowSession(context);
            return result;
        }
        CSCMAPILs command;
        command.SetParameters(*context, branch, path, CQMString("/"), 0, 0, CQMString(),
                              CQMString());
        result = RunApiCommand(*context, command);
        if (result != VLMX_OK) {
            // The caller asked for a repository, so a detail that speaks of a mainline is
            // reworded. Only the text changes; the result code is returned as it came.
            CQMString detail = GetLastErrorDetail();
            detail.Replace("Unable to find mainline", "Unable to find repository");
            SetLastErrorDetail(detail);
            return result;
        }
        if (!command.m_Kept) return int(VLMX_OK);
        // The answer may or may not list the repository itself, in any spelling of its case.
        const std::vector<const CSCMFileListObj*> children =
            ChildRepositoryEntries(*command.m_Kept, path);
        // The entries point into command.m_Kept, so the records must be made while command is
        // still in scope.
        return MakeRecordArray(
            uint32_t(children.size()), *subRepoArray, *count,
            [&](uint32_t i) { return children[i]; },
            [&](VLMXRepo* record, const CSCMFileListObj& entry) {
                return MakeVLMXRepo(record, branch, &entry);
            });
    });
}

extern "C" VLMX_API int vlmx_search_files_by_name(VLMXContext* context, const char* filename,
                                                  VLMXFile*** fileArray, int* count) {
    return Guarded([&] {
        return RunSearchCommand(context, filename, fileArray, count, 0, CQMString(), CQMString());
    });
}

// Differs from the search by name only in the flag 1, which makes RunSearchCommand check the
// expression before it runs ls.
extern "C" VLMX_API int vlmx_search_files_by_regex(VLMXContext* context, const char* filename,
                                                   VLMXFile*** fileArray, int* count) {
    return Guarded([&] {
        return RunSearchCommand(context, filename, fileArray, count, 1, CQMString(), CQMString());
    });
}

extern "C" VLMX_API int vlmx_search_files_by_checkout_user(VLMXContext* context,
                                                           const char* username,
                                                           VLMXFile*** fileArray, int* count) {
    return Guarded([&] {
        return SearchByText(context, username, "Username parameter not defined.", true, fileArray,
                            count);
    });
}

// The false selects the label argument of SearchByText; the search by user passes true.
extern "C" VLMX_API int vlmx_search_files_by_label(VLMXContext* context, const char* label,
                                                   VLMXFile*** fileArray, int* count) {
    return Guarded([&] {
        return SearchByText(context, label, "Label parameter not defined.", false, fileArray,
                            count);
    });
}

extern "C" VLMX_API int vlmx_get_mainlines(VLMXContext* context, char*** mainlineArray,
                                           int* count) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        // Both output pointers are dereferenced in the MakeStringArray call below, so a null one
        // is refused before the command runs.
        if (!mainlineArray || !count) {
            SetLastErrorDetail(kInvalidParameterText);
            FollowSession(context);
            return int(VLMX_ERR_INVALID_PARAMETER);
        }
        CSCMAPILsbaserepository command;
        command.m_IncludeInactive = 0;
        const int result = RunApiCommand(*context, command);
        if (result != VLMX_OK) return result;
        // StringAt counts from 1, so i = 0 reads the first name.
        return MakeStringArray(command.m_Names.GetCount(), *mainlineArray, *count,
                               [&](uint32_t i) { return command.m_Names.StringAt(i + 1); });
    });
}

extern "C" VLMX_API int vlmx_get_branches(VLMXContext* context, int includeHidden,
                                          VLMXBranch*** branchArray, int* count) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        int result = VLMX_OK;
        if (!branchArray || !count) {
            SetLastErrorDetail(kInvalidParameterText);
            FollowSession(context);
            return int(VLMX_ERR_INVALID_PARAMETER);
        }
        char* root = nullptr;
        int32_t id = -1;
        // A branch the server does not know is an error, not a list of the mainline.
        result = ResolveRootRepository(context, &root, &id);
        if (result != VLMX_OK) return result;
        CSCMAPILsbranch command;
        command.m_Repository = ApiText(root);
        std::free(root);
        // The tree is found by its mainline, also for a branch whose record names no root.
        if (command.m_Repository.IsEmpty()) command.m_Repository = ApiText(context->mainline);
        // Only this flag follows the caller. The three settings after it are the same for every
        // call.
        command.m_All = FlagArgument(includeHidden);
        command.m_WorkspaceOwners = 1;
        command.m_ShowPaths = 0;
        command.m_IncludeRemoved = 0;
        // id is used only when the context names a branch. Without one, kMainlineOnly takes its
        // place.
        command.m_ParentId = context->branch ? uint32_t(id) : CSCMAPILsbranch::kMainlineOnly;
        result = RunApiCommand(*context, command);
        if (result != VLMX_OK) return result;
        const CSCMBranchList& kept = *command.m_Kept;
        // Carries the index from the first callback to the second, which receives the branch but
        // not its place in the list. This relies on MakeRecordArray filling each record before it
        // asks for the next entry. For i = 0 position is 1, since both lists count from 1.
        uint32_t position = 0;
        return MakeRecordArray(
            kept.GetCount(), *branchArray, *count,
            [&](uint32_t i) {
                position = i + 1;
                return kept.BranchAt(position);
            },
            [&](VLMXBranch* record, const CSCMBranch& branch) {
                // Owner names are matched to branches by position alone, so kept and m_OwnerNames
                // must stay in the same order. A branch without an entry gets an empty owner.
                const CQMString* owner = command.m_OwnerNames.StringAt(position);
                return MakeVLMXBranch(record, &branch, owner ? *owner : CQMString());
            });
    });
}
