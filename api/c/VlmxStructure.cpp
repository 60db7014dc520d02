// The structure functions: create a repository, rename, remove (or destroy) and restore files
// and repositories, each on the adapter of its command.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIMkrepository.h"
#include "api/c/CSCMAPIRename.h"
#include "api/c/CSCMAPIRestore.h"
#include "api/c/CSCMAPIRm.h"
#include "api/c/FlagArgument.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/StructureArguments.h"
#include "api/c/vlmx.h"

namespace {

// Turns C calls that create, rename, remove and restore items into commands, treating a repository
// as an item of its parent. The exported functions for files pass repository and name as given;
// those that rename, delete or restore a repository first split its path, so both kinds share
// RenameItem, RemoveItem and RestoreItem. These three expect the exported function to have called
// BeginOperation already, whereas CreateRepository calls it itself. Every helper then reads the
// context's branch, checks the texts and runs its command, and a failed check returns its code
// before the command is made.
int CreateRepository(VLMXContext* context, const char* parentArgument, const char* newArgument,
                     const char* commentArgument, uint32_t changelistId) {
    if (const int begun = BeginOperation(context)) return begun;
    const CQMString parent = ApiText(parentArgument);
    const CQMString newRepository = ApiText(newArgument);
    const CQMString branch = ApiText(context->branch);
    int result = VLMX_OK;
    // The check wants the new name, then the branch, then the parent, which is also the order
    // SetParameters takes them in below.
    if (!CheckCreateRepositoryArguments(newRepository, branch, parent, result)) return result;
    CSCMAPIMkrepository command;
    command.SetParameters(*context, newRepository, branch, parent, ApiText(commentArgument),
                          changelistId);
    return RunApiCommand(*context, command);
}

// Renames oldName to newName inside repository, for files and repositories alike. The caller must
// have begun the operation, and newName must already be without its parent path.
int RenameItem(VLMXContext* context, const CQMString& repository, const CQMString& oldName,
               const CQMString& newName, const char* commentArgument, uint32_t changelistId) {
    const CQMString branch = ApiText(context->branch);
    int result = VLMX_OK;
    if (!CheckRenameArguments(repository, branch, oldName, newName, result)) return result;
    CSCMAPIRename command;
    // Branch and repository lead here, while the remove and restore commands take the item first.
    command.SetParameters(*context, branch, repository, oldName, newName, ApiText(commentArgument),
                          changelistId);
    return RunApiCommand(*context, command);
}

// Removes item from repository after the caller has begun the operation. For a repository, item is
// its last path part and repository its parent.
int RemoveItem(VLMXContext* context, const CQMString& repository, const CQMString& item,
               const char* commentArgument, int permanent, int recursive, uint32_t changelistId) {
    const CQMString branch = ApiText(context->branch);
    int result = VLMX_OK;
    if (!CheckItemArguments(repository, item, branch, result)) {
        return result;
    }
    CSCMAPIRm command;
    // The flags change places: this function receives permanent before recursive, but the command
    // takes recursive first. Mixing them up would turn a recursive removal into a permanent one,
    // and two ints give no compile error.
    command.SetParameters(*context, item, branch, repository, ApiText(commentArgument),
                          FlagArgument(recursive), FlagArgument(permanent), changelistId);
    return RunApiCommand(*context, command);
}

// Restores item in repository, again after the caller's BeginOperation. It has no changelist id to
// pass on, unlike the rename and remove helpers.
int RestoreItem(VLMXContext* context, const CQMString& repository, const CQMString& item,
                const char* commentArgument, int recursive) {
    const CQMString branch = ApiText(context->branch);
    int result = VLMX_OK;
    if (!CheckItemArguments(repository, item, branch, result)) {
        return result;
    }
    CSCMAPIRestore command;
    command.SetParameters(*context, item, branch, repository, ApiText(commentArgument),
                          FlagArgument(recursive));
    return RunApiCommand(*context, command);
}

}  // namespace

extern "C" VLMX_API int vlmx_create_repo(VLMXContext* context, const char* parentRepository,
                                         const char* newRepository, const char* comment,
                                         unsigned int changeListId) {
    // Nothing but the forwarding happens here, since CreateRepository begins the operation itself;
    // a second BeginOperation in this lambda would open it twice.
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        return CreateRepository(context, parentRepository, newRepository, comment, changeListId);
    });
}

extern "C" VLMX_API int vlmx_rename_file(VLMXContext* context, const char* repository,
                                         const char* oldFilename, const char* newFilename,
                                         const char* comment, unsigned int changeListID) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        // RenameItem does not begin the operation, so this must stay ahead of it, and inside the
        // lambda so that WithoutExceptions covers it.
        if (const int begun = BeginOperation(context)) return begun;
        // The converted texts are temporaries bound to const references; they live until this full
        // expression ends, which is after RenameItem has returned.
        return RenameItem(context, ApiText(repository), ApiText(oldFilename), ApiText(newFilename),
                          comment, changeListID);
    });
}

extern "C" VLMX_API int vlmx_rename_repo(VLMXContext* context, const char* oldRepository,
                                         const char* newRepository, const char* comment,
                                         unsigned int changeListID) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        if (const int begun = BeginOperation(context)) return begun;
        // For "Main/A/B" the parent is "Main/A" and the last part "B". A new name of "C" or
        // "Main/A/C" comes out of WithoutParentPrefix as "C", so RenameItem gets repository
        // "Main/A", old name "B" and new name "C".
        const RepositorySplit split = SplitRepositoryPath(ApiText(oldRepository));
        return RenameItem(context, split.parent, split.last,
                          WithoutParentPrefix(ApiText(newRepository), split), comment,
                          changeListID);
    });
}

extern "C" VLMX_API int vlmx_delete_file(VLMXContext* context, const char* repository,
                                         const char* filename, const char* comment, int permanent,
                                         unsigned int changeListID) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        if (const int begun = BeginOperation(context)) return begun;
        // The literal 0 is the recursive flag, which has no meaning for a file name and so is not
        // offered to the caller.
        return RemoveItem(context, ApiText(repository), ApiText(filename), comment, permanent, 0,
                          changeListID);
    });
}

extern "C" VLMX_API int vlmx_delete_repo(VLMXContext* context, const char* repository,
                                         const char* comment, int permanent, int recursive,
                                         unsigned int changeListID) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        if (const int begun = BeginOperation(context)) return begun;
        // "Main/Src/Old" becomes item "Old" in "Main/Src", the form RemoveItem expects. The split
        // must outlive the call, as its parts are passed by reference.
        const RepositorySplit split = SplitRepositoryPath(ApiText(repository));
        return RemoveItem(context, split.parent, split.last, comment, permanent, recursive,
                          changeListID);
    });
}

extern "C" VLMX_API int vlmx_restore_file(VLMXContext* context, const char* repository,
                                          const char* filename, const char* comment) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        if (const int begun = BeginOperation(context)) return begun;
        // The closing 0 switches recursion off for a single file.
        return RestoreItem(context, ApiText(repository), ApiText(filename), comment, 0);
    });
}

extern "C" VLMX_API int vlmx_restore_repo(VLMXContext* context, const char* repository,
                                          const char* comment, int recursive) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        if (const int begun = BeginOperation(context)) return begun;
        // The same split as for deletion, so a repository is restored under the parent and name it
        // was removed with.
        const RepositorySplit split = SplitRepositoryPath(ApiText(repository));
        return RestoreItem(context, split.parent, split.last, comment, recursive);
    });
}
