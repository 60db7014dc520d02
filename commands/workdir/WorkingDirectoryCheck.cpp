/*
 * Tests local paths against the file system on each call and keeps nothing between calls.
 * IsWorkingDirectoryOf opens the hidden file last, after ResolveServerNamedDirectory has walked
 * the directory from "/", so no hidden file is looked for behind a link.
 */
#include "commands/workdir/WorkingDirectoryCheck.h"

#include <sys/stat.h>

#include "commands/workdir/CSCMClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"
#include "core/io/LocalFileSystem.h"

bool IsSymbolicLinkPath(const CQMString& path) {
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report its target, so S_ISLNK could
    // not hold.
    return lstat(path.GetText(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool ResolveServerNamedDirectory(const CQMString& callerRoot, const CQMString& directory,
                                 bool create, CQMString& why) {
    const CQMString root = callerRoot.IsEmpty() ? CQMString("/") : callerRoot;
    return ResolveDirectoryBelow(root, directory, create, &why);
}

bool IsPlainFilePath(const CQMString& path) {
    struct stat st {};
    return lstat(path.GetText(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsWorkingDirectoryOf(const CQMString& directory, const CQMString& branch,
                          const CQMString& repository) {
    CQMString why;
    if (!IsUsableWorkingDirectory(directory) ||
        !ResolveServerNamedDirectory(CQMString(), directory, false, why)) {
        return false;
    }
    CSCMClientHiddenFile hidden(directory);
    return hidden.Exists() && hidden.IsSameBranchAndRepository(branch, repository);
}
