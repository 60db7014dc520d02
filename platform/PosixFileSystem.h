#pragma once
// The file-system calls of the file and path code that are more than one system call: replacing
// a file in one step (also across file systems), temporary files, copies, directory search,
// file times and the current directory. Every function answers 0 or the errno of the failure.

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace posixfs {

// The mode an ordinary create gives a new file: 0666 less the process's umask. The umask is
// read from /proc/self/status, since umask(2) can only be read by changing it for every thread
// of the process; where that cannot be read, 0600 (the owner's alone).
mode_t NewFileMode();

// Creates an empty file <directory>/QMfXXXXXX with mkstemp (mode 0600, a name nobody can
// guess). An empty directory means $TMPDIR, or /tmp when that is not set.
int CreateTempFile(const std::string& directory, std::string& path);
// The same, leaving the file open for reading and writing in fd (close-on-exec).
int CreateTempFileOpen(const std::string& directory, std::string& path, int& fd);

// Unnamed files: a file made in a directory without a name (O_TMPFILE), open for reading and
// writing, that vanishes when its descriptor closes unless it was linked first. Putting one in
// place is a single link that never replaces; a file system without them answers an error
// (EOPNOTSUPP, EISDIR) and the caller makes a named temporary file instead. It is made with the
// mode a create gives (0666 less the umask): nobody else can open a file without a name.
// An empty directory means $TMPDIR, or /tmp, as for temporary files.
int CreateUnnamedFile(const std::string& directory, int& fd);
// Links the unnamed file at `to`; EEXIST when something (a link too) is there.
int LinkUnnamedFile(int fd, const char* to);
// Gives the unnamed file a temporary name QMfXXXXXX in the directory, with a temporary file's
// mode (0600). Where the system will not
// link it, its content goes into a new named temporary file whose descriptor replaces fd (the
// unnamed one is closed). On failure fd is unchanged.
int NameUnnamedFile(int& fd, const std::string& directory, std::string& path);

// Moves `from` onto `to` with one rename(2), so that `to` is never missing: a failure leaves
// both files as they were. Across file systems (EXDEV) the content goes into a temporary file
// beside `to`, which is then renamed, and `from` is removed. With keepTarget, an existing
// regular target's mode passes to the moved file, and its owner and group where the process may
// set them; where no target is, the moved file (a private temporary one) takes NewFileMode.
int ReplaceFile(const char* from, const char* to, bool keepTarget);
// Moves `from` to `to` with one rename that never replaces: EEXIST when something (a link
// too) is at `to`, and both stay as they were. EINVAL where the file system cannot rename so.
int MoveFileIfAbsent(const char* from, const char* to);

// Copies `from` onto `to`, replacing an existing target in one step; the copy takes the
// source's mode.
int CopyFile(const char* from, const char* to);

// Directory search: the entries in the order the system gives them, "." and ".." included.
struct DirectorySearch;
DirectorySearch* OpenDirectorySearch(const char* directory, int& error);
// The next entry's name; false after the last one.
bool NextDirectoryEntry(DirectorySearch* search, std::string& name);
int CloseDirectorySearch(DirectorySearch* search);

// Modification time in whole seconds since 1970-01-01 UTC (the file a link names).
int GetModificationTime(const char* path, int64_t& seconds);
// Sets the access and modification times of an existing path.
int SetFileTimes(const char* path, int64_t seconds);

int GetCurrentDirectory(std::string& directory);

// Walks from the directory `root` (followed as it is: the caller chose it) down the components
// of `relative` ("a/b"; empty stays at the root) with openat and O_NOFOLLOW, so that no
// component below the root is a symbolic link; with create, a missing component is made
// (mode 0777 before the umask). ELOOP for a link, ENOTDIR for something that is no directory,
// ENOENT for a missing one without create.
int WalkDirectoryBelow(const char* root, const std::string& relative, bool create);

}  // namespace posixfs
