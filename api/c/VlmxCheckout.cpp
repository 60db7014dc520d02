// The check-out function: one file of a repository checked out of the server into the
// caller's local directory, on the adapter of the checkout command.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPICheckout.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"

namespace {

constexpr const char* kNoLocalPath = "Local file path not defined.";

int RunCheckout(VLMXContext* context, const char* repositoryArgument, const char* fileNameArgument,
                const char* localPathArgument, const char* commentArgument,
                const CheckoutOptions* options, uint32_t changelistId) {
    if (const int begun = BeginOperation(context)) return begun;
    const CQMString branch = ApiText(context->branch);
    const CQMString repository = ApiText(repositoryArgument);
    const CQMString fileName = ApiText(fileNameArgument);
    const CQMString localPath = ApiText(localPathArgument);
    const CQMString comment = ApiText(commentArgument);
    const CheckoutOptions none{};
    const CheckoutOptions& opts = options ? *options : none;
    int result = VLMX_OK;
    if (!CheckItemArguments(repository, fileName, branch, result)) return result;
    if (localPath.IsEmpty()) {
        SetLastErrorDetail(kNoLocalPath);
        return VLMX_ERR_INVALID_PARAMETER;
    }
    CSCMAPICheckout command;
    command.SetParameters(*context, fileName, branch, repository, localPath, comment,
                          opts.exclusive ? 1 : 0, uint32_t(opts.timestampType), opts.version,
                          changelistId);
    return RunApiCommand(*context, command);
}

}  // namespace

extern "C" VLMX_API int vlmx_checkout(VLMXContext* context, const char* repository,
                                      const char* filename, const char* localPath,
                                      const char* comment, CheckoutOptions* opts,
                                      uint32_t changeListID) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        return RunCheckout(context, repository, filename, localPath, comment, opts, changeListID);
    });
}
