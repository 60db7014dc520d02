// The check-in function: one local file checked in to a repository, on the adapter of the
// checkin command.

#include <string>

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPICheckin.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"

namespace {

constexpr const char* kNoLocalPath = "Local file path not defined.";

// The local file split at its last separator into directory and file name. Callers write
// "\" or "/"; a path with neither is all directory and no name.
void SplitLocalFile(const char* localFile, CQMString& directory, CQMString& fileName) {
    const std::string path = localFile ? localFile : "";
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) {
        directory = ApiText(path.c_str());
        return;
    }
    directory = ApiText(path.substr(0, cut).c_str());
    fileName = ApiText(path.substr(cut + 1).c_str());
}

int RunCheckin(VLMXContext* context, const char* repositoryArgument, const char* localFile,
               const char* commentArgument, const CheckinOptions* options, uint32_t changelistId) {
    if (const int begun = BeginOperation(context)) return begun;
    const CQMString branch = ApiText(context->branch);
    const CQMString repository = ApiText(repositoryArgument);
    const CQMString comment = ApiText(commentArgument);
    CQMString directory;
    CQMString fileName;
    SplitLocalFile(localFile, directory, fileName);
    const CheckinOptions none{};
    const CheckinOptions& opts = options ? *options : none;
    const CQMString label = ApiText(opts.label);
    int result = VLMX_OK;
    if (!CheckItemArguments(repository, fileName, branch, result)) return result;
    if (directory.IsEmpty()) {
        SetLastErrorDetail(kNoLocalPath);
        return VLMX_ERR_INVALID_PARAMETER;
    }
    CSCMAPICheckin command;
    command.SetParameters(*context, fileName, branch, repository, directory, comment,
                          opts.forceWithoutMerge ? 1 : 0, opts.keepCheckedOut ? 1 : 0,
                          opts.updateVersionIfNoChanges ? 1 : 0, label, changelistId);
    return RunApiCommand(*context, command);
}

}  // namespace

extern "C" VLMX_API int vlmx_checkin(VLMXContext* context, const char* repository,
                                     const char* localFile, const char* comment,
                                     CheckinOptions* opts, uint32_t changeListID) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        return RunCheckin(context, repository, localFile, comment, opts, changeListID);
    });
}
