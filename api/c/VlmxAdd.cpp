// The add functions: a local file, or a local directory (its files and, when recursive, its
// subdirectories), added to a repository on the add command's adapter.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIAdd.h"
#include "api/c/FlagArgument.h"
#include "api/c/vlmx.h"
#include "core/text/CQMStringList.h"

namespace {

// Without options the server detects the file type. A type given in the options goes to the
// add command as it is, whatever its value: what a code outside 1 to 6 means is the server's
// to decide.
constexpr int kAutoDetect = 1;

int RunAdd(VLMXContext* context, const char* repositoryArgument, const char* itemArgument,
           const char* commentArgument, const AddOptions* options, int recursive,
           uint32_t changelistId) {
    if (const int begun = BeginOperation(context)) return begun;
    const CQMString repository = ApiText(repositoryArgument);
    const CQMString item = ApiText(itemArgument);
    const CQMString branch = ApiText(context->branch);
    const int fileType = options ? options->fileType : kAutoDetect;
    int result = VLMX_OK;
    if (!CheckItemArguments(repository, item, branch, result)) return result;
    CQMStringList items;
    items.AddString(item);
    CSCMAPIAdd command;
    command.SetParameters(*context, items, branch, ApiText(commentArgument), repository,
                          changelistId, uint32_t(fileType),
                          ApiText(options ? options->label : nullptr), FlagArgument(recursive));
    return RunApiCommand(*context, command);
}

}  // namespace

extern "C" VLMX_API int vlmx_add_file(VLMXContext* context, const char* repository,
                                      const char* localfile, const char* comment, AddOptions* opts,
                                      unsigned int changeListID) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        return RunAdd(context, repository, localfile, comment, opts, 0, changeListID);
    });
}

extern "C" VLMX_API int vlmx_add_directory(VLMXContext* context, const char* repository,
                                           const char* localDirectory, const char* comment,
                                           int recursive, unsigned int changeListID) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        return RunAdd(context, repository, localDirectory, comment, nullptr, recursive,
                      changeListID);
    });
}
