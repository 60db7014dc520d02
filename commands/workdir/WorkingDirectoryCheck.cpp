#include "commands/workdir/WorkingDirectoryCheck.h"

#include <sys/stat.h>

#include "commands/workdir/CSCMClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"

bool IsSymbolicLinkPath(const CQMString& path) {
    struct stat st {};
    return lstat(path.GetText(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsPlainFilePath(const CQMString& path) {
    struct stat st {};
    return lstat(path.GetText(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsWorkingDirectoryOf(const CQMString& directory, const CQMString& branch,
                          const CQMString& repository) {
    if (!IsUsableWorkingDirectory(directory) || IsSymbolicLinkPath(directory)) return false;
    CSCMClientHiddenFile hidden(directory);
    return hidden.Exists() && hidden.IsSameBranchAndRepository(branch, repository);
}
