// The property functions: a file's or a repository's properties, a file's current check-outs
// and its share state, read through the property command's adapter without changing any
// setting.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIProperty.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/ResultAllocation.h"
#include "api/c/ResultRecordFillers.h"
#include "api/c/vlmx.h"

namespace {

// Shared by the file and the repository functions for a null output record.
constexpr const char* kNoProperties = "File properties parameter not defined.";
constexpr const char* kNoShareInfo = "Share info parameter not defined.";

// Lets a check set the detail and leave with VLMX_ERR_INVALID_PARAMETER in one statement.
int Refuse(const char* detail) {
    SetLastErrorDetail(detail);
    return VLMX_ERR_INVALID_PARAMETER;
}

// The checks before the command runs, by function.
enum class Target { File, Repository, Checkouts, Shares };

// Runs the property command for the item (empty: the repository itself) once the frame and
// the checks passed; then hands the adapter to use.
template <class Use>
int RunProperty(VLMXContext* context, const char* repositoryArgument, const char* fileArgument,
                Target target, const void* out, const void* count, Use&& use) {
    // Comes before everything else because the next line reads context->branch.
    if (const int begun = BeginOperation(context)) return begun;
    const CQMString branch = ApiText(context->branch);
    const CQMString repository = ApiText(repositoryArgument);
    const CQMString file = ApiText(fileArgument);
    int result = VLMX_OK;
    // The item or repository is checked before the output pointer, so a call that is wrong in both
    // reports the item first. For check-outs one function checks everything, including the array
    // and the count. Here out and count are only tested or passed to that check, so untyped
    // pointers are enough; the typed ones are captured by the callers' lambdas.
    switch (target) {
        case Target::File:
        case Target::Shares:
            if (!CheckItemArguments(repository, file, branch, result)) return result;
            if (!out) return Refuse(target == Target::File ? kNoProperties : kNoShareInfo);
            break;
        case Target::Repository:
            if (!CheckRepositoryArguments(repository, branch, result)) return result;
            if (!out) return Refuse(kNoProperties);
            break;
        case Target::Checkouts:
            if (!CheckCheckoutInfoOutArguments(repository, file, branch, out, count, result)) {
                return result;
            }
            break;
    }
    CSCMAPIProperty command;
    // An empty item asks for the repository itself. For the other three targets the item is the
    // file that was just checked.
    command.SetParameters(*context, target == Target::Repository ? CQMString("") : file, branch,
                          repository);
    result = RunApiCommand(*context, command);
    // use runs only after a successful command, so the callbacks need not look at the result code.
    if (result != VLMX_OK) return result;
    // command and the three texts live in this frame. use must therefore finish its records before
    // it returns and keep no reference to them. Its return value becomes the result of the whole
    // call.
    return use(command, branch, repository, file);
}

}  // namespace

extern "C" VLMX_API int vlmx_file_properties(VLMXContext* context, const char* repository,
                                             const char* file, VLMXFile* fileProperties) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        return RunProperty(context, repository, file, Target::File, fileProperties, nullptr,
                           [&](const CSCMAPIProperty& command, const CQMString& branch,
                               const CQMString& repositoryText, const CQMString& name) {
                               // A successful run without a file object returns VLMX_OK, and
                               // MakeVLMXFile is not called to fill the record.
                               if (!command.m_File) return int(VLMX_OK);
                               return MakeVLMXFile(fileProperties, branch, repositoryText, name,
                                                   command.m_File.get());
                           });
    });
}

extern "C" VLMX_API int vlmx_repo_properties(VLMXContext* context, const char* repository,
                                             VLMXRepo* repoProperties) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        // Passes a null file, since the target Repository neither checks nor sends one.
        return RunProperty(
            context, repository, nullptr, Target::Repository, repoProperties, nullptr,
            [&](const CSCMAPIProperty& command, const CQMString& branch,
                const CQMString& repositoryText, const CQMString&) {
                // A borrowed pointer: command keeps ownership, and the object is valid only during
                // this callback.
                const CRepositoryObj* repo = command.m_Repo.get();
                if (!repo) return int(VLMX_OK);
                // Each total is passed together with the rest that its counting function leaves
                // out. With 10 files of which CountNonDeletedItems counts 7, the record gets 10
                // and 3; with 4 sub-repositories that are all counted, it gets 4 and 0. The counts
                // are cast before subtracting, so the arithmetic is signed.
                const int32_t files = int32_t(repo->files.GetCount());
                const int32_t subs = int32_t(repo->subRepositories.GetCount());
                return MakeVLMXRepo(repoProperties, repo->comment, branch, repositoryText, files,
                                    files - int32_t(CountNonDeletedItems(*repo, false)), subs,
                                    subs - int32_t(repo->CountSubRepositories()));
            });
    });
}

extern "C" VLMX_API int vlmx_file_checkout_info(VLMXContext* context, const char* repository,
                                                const char* file, CheckoutInfo*** checkoutInfoArray,
                                                int* count) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        // The array and count pointers go in twice: untyped for the argument check, and typed
        // through the capture for the callback that fills them.
        return RunProperty(context, repository, file, Target::Checkouts, checkoutInfoArray, count,
                           [&](const CSCMAPIProperty& command, const CQMString&, const CQMString&,
                               const CQMString&) {
                               return command.MakeCheckoutInfoList(checkoutInfoArray, count);
                           });
    });
}

extern "C" VLMX_API int vlmx_file_share_info(VLMXContext* context, const char* repository,
                                             const char* file, ShareInfo* shareInfo) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        // The null passed for count is not looked at for this target; only shareInfo is tested,
        // after the item.
        return RunProperty(context, repository, file, Target::Shares, shareInfo, nullptr,
                           [&](const CSCMAPIProperty& command, const CQMString&, const CQMString&,
                               const CQMString&) { return command.MakeShareInfo(shareInfo); });
    });
}
