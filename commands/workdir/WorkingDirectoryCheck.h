#pragma once
// Whether a local path that the server recorded or named may be read from or written to as a
// working file: the path must not be a link, and its directory must be a working directory
// whose hidden file names the branch and repository the file belongs to. No state.

#include "core/text/CQMString.h"

// The path itself is a symbolic link (a missing path is none).
bool IsSymbolicLinkPath(const CQMString& path);
// A directory a name or path from the server leads to, checked (and made when create is set)
// component by component with no symbolic link on the way: below the local directory the
// caller gave, or, where none was given (a working directory the server records), from "/".
bool ResolveServerNamedDirectory(const CQMString& callerRoot, const CQMString& directory,
                                 bool create, CQMString& why);
// The path names a regular file and is not a link.
bool IsPlainFilePath(const CQMString& path);
// A usable working directory (LocalNames.h), with no link anywhere on its path, whose hidden
// file exists and names that branch and repository.
bool IsWorkingDirectoryOf(const CQMString& directory, const CQMString& branch,
                          const CQMString& repository);
