#pragma once
// Whether a local path that the server recorded or named may be read from or written to as a
// working file: the path must not be a link, and its directory must be a working directory
// whose hidden file names the branch and repository the file belongs to. No state.

#include "core/text/CQMString.h"

// The path itself is a symbolic link (a missing path is none).
bool IsSymbolicLinkPath(const CQMString& path);
// The path names a regular file and is not a link.
bool IsPlainFilePath(const CQMString& path);
// A usable working directory (LocalNames.h), not itself a link, whose hidden file exists and
// names that branch and repository.
bool IsWorkingDirectoryOf(const CQMString& directory, const CQMString& branch,
                          const CQMString& repository);
