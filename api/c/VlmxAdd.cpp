// The add functions: a local file, or a local directory (its files and, when recursive, its
// subdirectories), added to a repository on the add command's adapter.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIAdd.h"
#include "api/c/FlagArgument.h"
#include "api/c/vlmx.h"
#include "core/text/CQMStringList.h"

namespace {

// The file type codes the add command takes: 1 automatic detection to 6 UTF-16 text.
constexpr int kLowestFileType = 1;
constexpr int kHighestFileType = 6;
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
    if (!CheckRangeArgument(fileType, kLowestFileType, kHighestFileType, "File type", result) ||
        !CheckItemArguments(repository, item, branch, result)) {
        return result;
    }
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
