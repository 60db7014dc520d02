#pragma once
// Tests and changes of local paths: resolving against the current directory, status, access,
// directories, copies, modes, directory search and file times. Local paths use "/" (see
// PathText.h for the text rules of the other style). None of the functions keeps state, and
// none leaves an error text: each reports by its result.

#include <sys/stat.h>

#include <cstdint>

#include "core/text/CQMString.h"

class COVDateTime;
class CQMStringList;

inline constexpr char kLocalSeparator = '/';

// The current directory, or the path joined to it. A path that begins with "/" or "\", or has
// ":" as its second character, is absolute and taken as it is. A trailing "*" right after a
// separator is dropped and makes the path stand for its contents: singleItem is then false, as
// it is for "*" alone; "." and "*" give the current directory itself.
bool ResolveLocalPath(const CQMString& path, CQMString& fullPath, bool* singleItem);

// Appends the full paths of a directory's entries to the list, in the order the system gives
// them: a readable regular file alone; otherwise the path itself first with includeSelf, then
// its entries, and with recurse each readable subdirectory's own path before its content. A
// symbolic link is listed but never followed, so a link loop cannot trap the walk. A directory
// that cannot be searched adds nothing more and still gives true; a failed subdirectory walk
// gives false.
bool ListLocalFiles(const CQMString& path, CQMStringList& list, bool recurse, bool includeSelf);

// access: 'f' exists, 'r' readable, 'w' writable (any other character: exists). With a record,
// the path's status (mode bits 0x4000 directory, 0x8000 regular file) is read first, trailing
// slashes tolerated; a failure gives false.
bool GetPathStat(const CQMString& path, char access, struct stat* record);
bool IsDirectoryPath(const CQMString& path);
bool IsRegularFilePath(const CQMString& path);
// True unless the path is both readable and writable; true for a missing path.
bool IsPathReadOnly(const CQMString& path);

// Makes the directory, and with createParents its missing parents; false when it exists.
bool CreateDirectoryPath(const CQMString& path, bool createParents);
// Whether the directory can be used as the place a name from the server leads to: the root
// (the caller's choice, taken as it is, made when missing and create is set) or a directory
// below it, reached component by component without passing through a symbolic link, each
// missing component made when create is set. ".." is refused. False with the reason ("a
// symbolic link is on the way", the system's text otherwise).
bool ResolveDirectoryBelow(const CQMString& root, const CQMString& directory, bool create,
                           CQMString* reason);
bool RemoveFilePath(const CQMString& path);
// Moves a private temporary file of ours to target in one rename when nothing is there, where it
// takes the mode a create gives a new file (0666 less the umask); false, with both as they were,
// when something is (or the file system cannot tell in one step).
bool MovePathIfAbsent(const CQMString& source, const CQMString& target);
// Copies a file onto target, replacing it; the copy takes the source's mode.
// With a reason, a failure leaves the system's text of it there.
bool CopyFilePath(const CQMString& source, const CQMString& target, CQMString* reason = nullptr);
// Read-only clears every write bit; writable adds the owner's. 0, or -1 on failure.
int32_t SetPathReadOnly(const CQMString& path);
int32_t SetPathWritable(const CQMString& path);

bool GetCurrentDirectoryText(CQMString& out);

// Directory search: the names of a directory's entries in the order the system gives them,
// "." and ".." included. The first call empties name and gives null when the directory cannot
// be searched; close every handle it gave.
namespace posixfs {
struct DirectorySearch;
}
using PathSearchHandle = posixfs::DirectorySearch*;
PathSearchHandle FindFirstPathEntry(const CQMString& directory, CQMString& name);
bool FindNextPathEntry(PathSearchHandle search, CQMString& name);
// True for a null handle; otherwise whether the search could be closed.
bool CloseFind(PathSearchHandle search);

// The modification time of the path (the file a link names) in UTC; false when it is missing.
bool GetFileModificationTime(const CQMString& path, COVDateTime& time);
// Sets the access and modification times of an existing path to the whole second. A moment
// before 1970, or an invalid one, is refused: the system would not keep it as that moment.
bool SetFilePathTime(const CQMString& path, const COVDateTime& time);
