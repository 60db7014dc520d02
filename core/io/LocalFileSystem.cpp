/*
 * Resolves, tests, creates, moves and lists local paths with POSIX calls and the posixfs helpers,
 * converting between CQMString and std::string on the way. ResolveDirectoryBelow is the strict
 * path check: it compares texts first and then has the directories walked. A directory search is a
 * handle that FindFirstPathEntry opens, FindNextPathEntry advances and CloseFind ends, and
 * ListLocalFiles runs one such search for each directory level.
 */
#include "core/io/LocalFileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "core/io/CQMFile.h"
#include "core/io/PathText.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "platform/PosixFileSystem.h"

namespace {

// The path without trailing slashes ("/" stays), as stat wants a file named with one.
std::string WithoutTrailingSlashes(const CQMString& path) {
    std::string p(path.GetText(), path.GetLength());
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    // "a/b//" becomes "a/b"; an empty path stays empty.
    return p;
}

void SetText(CQMString& out, const std::string& s) {
    out.SetFromUtf8(s.data(), static_cast<uint32_t>(s.size()));
}

}  // namespace

bool GetCurrentDirectoryText(CQMString& out) {
    std::string directory;
    if (posixfs::GetCurrentDirectory(directory) != 0) return false;
    SetText(out, directory);
    return true;
}

bool ResolveLocalPath(const CQMString& path, CQMString& fullPath, bool* singleItem) {
    CQMString copy(path);
    bool wildcard = false;
    const char* text = copy.GetText();
    uint32_t n = copy.GetLength();
    if (n > 1 && text[n - 1] == '*') {
        uint32_t end = n;
        while (end > 0 && text[end - 1] == '*') --end;
        if (end > 0 && (text[end - 1] == '\\' || text[end - 1] == '/')) {
            copy.SetFromUtf8(text, end);
            wildcard = true;
        }
    }
    // The text may have been replaced above, so the pointer and length are read again.
    text = copy.GetText();
    n = copy.GetLength();
    // A leading backslash or a colon in second place also counts as absolute, so "C:x" is passed
    // on without the current directory.
    const bool absolute = n > 0 && (text[0] == '/' || text[0] == '\\' || (n > 1 && text[1] == ':'));
    if (absolute) {
        fullPath.Assign(copy);
    } else {
        CQMString current;
        if (!GetCurrentDirectoryText(current)) return false;
        if (copy == "." || copy == "*")
            fullPath.Assign(current);
        else
            JoinPathParts(current, copy, fullPath, kLocalSeparator);
    }
    if (singleItem) *singleItem = !(copy == "*") && !wildcard;
    return true;
}

bool GetPathStat(const CQMString& path, char access, struct stat* record) {
    const std::string p = WithoutTrailingSlashes(path);
    if (record) {
        // Zeroing first gives the caller a defined record even when stat fails.
        std::memset(record, 0, sizeof(*record));
        if (stat(p.c_str(), record) != 0) return false;
    }
    // Any letter other than 'r' or 'w' asks only whether the path exists.
    const int mode = access == 'r' ? R_OK : access == 'w' ? W_OK : F_OK;
    return ::access(p.c_str(), mode) == 0;
}

bool IsDirectoryPath(const CQMString& path) {
    struct stat st {};
    // Because 'r' is asked for, a directory that exists but cannot be read also gives false.
    return GetPathStat(path, 'r', &st) && S_ISDIR(st.st_mode);
}

bool IsRegularFilePath(const CQMString& path) {
    struct stat st {};
    return GetPathStat(path, 'r', &st) && S_ISREG(st.st_mode);
}

bool IsPathReadOnly(const CQMString& path) {
    // True as well for a path that is missing or cannot be read, not only for one that lacks write
    // permission.
    return !(access(path.GetText(), W_OK) == 0 && access(path.GetText(), R_OK) == 0);
}

bool CreateDirectoryPath(const CQMString& path, bool createParents) {
    if (mkdir(path.GetText(), 0777) == 0) return true;
    // Only a missing parent leads on. A path that already exists gives false, so callers that
    // accept one must test for it themselves.
    if (errno != ENOENT || !createParents) return false;
    std::string parent = WithoutTrailingSlashes(path);
    const size_t slash = parent.rfind(kLocalSeparator);
    // No parent is left to create: the path is a bare name or lies directly below the root.
    if (slash == std::string::npos || slash == 0) return false;
    parent.resize(slash);
    CQMString parentText;
    SetText(parentText, parent);
    // The recursion climbs until a mkdir succeeds and creates the rest on the way back: for
    // "a/b/c" with nothing there, "a" is made first, then "a/b", then "a/b/c".
    if (!CreateDirectoryPath(parentText, true)) {
        // A parent made meanwhile (or present all along after a race) is as good as made.
        if (!IsDirectoryPath(parentText)) return false;
    }
    return mkdir(path.GetText(), 0777) == 0;
}

bool ResolveDirectoryBelow(const CQMString& root, const CQMString& directory, bool create,
                           CQMString* reason) {
    auto refuse = [&](const char* why) {
        if (reason) reason->SetFromUtf8Text(why);
        return false;
    };
    std::string top = WithoutTrailingSlashes(root);
    const std::string path = WithoutTrailingSlashes(directory);
    if (top.empty()) top = "/";
    const bool atRoot = top == "/";
    // The character after the root must be a separator, otherwise "/a/bc" would pass as being
    // below "/a/b". The root "/" already ends in one, so it is exempt.
    const bool below =
        path == top || (path.size() > top.size() && path.compare(0, top.size(), top) == 0 &&
                        (atRoot || path[top.size()] == kLocalSeparator));
    if (!below) return refuse("it is not below the directory chosen");
    // For a path equal to the root, the start would be one past the end and substr would throw;
    // min limits it and gives an empty relative path.
    const std::string relative = path.substr(std::min(path.size(), top.size() + (atRoot ? 0 : 1)));
    for (size_t at = 0; at <= relative.size();) {
        size_t end = relative.find(kLocalSeparator, at);
        if (end == std::string::npos) end = relative.size();
        // Only a whole component counts, so names such as "a..b" or "..." are accepted.
        if (relative.compare(at, end - at, "..") == 0 && end - at == 2) {
            return refuse("it has a \"..\" component");
        }
        at = end + 1;
    }
    CQMString topText;
    SetText(topText, top);
    if (create && !IsDirectoryPath(topText) && !CreateDirectoryPath(topText, true)) {
        // Saved at once, because the directory test below makes system calls that can change
        // errno.
        const int made = errno;
        if (!IsDirectoryPath(topText)) return refuse(ErrnoText(made));
    }
    // The text comparison cannot see symbolic links; the walk over the relative part reports one
    // as ELOOP.
    const int error = posixfs::WalkDirectoryBelow(top.c_str(), relative, create);
    if (error == 0) return true;
    return refuse(error == ELOOP ? "a symbolic link is on the way" : ErrnoText(error));
}

bool RemoveFilePath(const CQMString& path) {
    return unlink(path.GetText()) == 0;
}

bool MovePathIfAbsent(const CQMString& source, const CQMString& target) {
    if (posixfs::MoveFileIfAbsent(source.GetText(), target.GetText()) != 0) return false;
    // Until now it had a temporary file's mode, the owner's alone; a failure here leaves it so.
    chmod(target.GetText(), posixfs::NewFileMode());
    // The move is already done, so the result of chmod does not affect the answer.
    return true;
}

bool CopyFilePath(const CQMString& source, const CQMString& target, CQMString* reason) {
    const int error = posixfs::CopyFile(source.GetText(), target.GetText());
    if (error != 0 && reason) reason->SetFromUtf8Text(ErrnoText(error));
    return error == 0;
}

namespace {

int32_t ChangeMode(const CQMString& path, mode_t clear, mode_t add) {
    struct stat st {};
    if (stat(path.GetText(), &st) != 0) return -1;
    // The mask drops the file type bits from st_mode. Read-only turns 0666 into 0444; making that
    // writable gives 0644, since only the owner's write bit is added.
    return chmod(path.GetText(), ((st.st_mode & 07777) & ~clear) | add) == 0 ? 0 : -1;
}

}  // namespace

int32_t SetPathReadOnly(const CQMString& path) {
    return ChangeMode(path, 0222, 0);
}

int32_t SetPathWritable(const CQMString& path) {
    return ChangeMode(path, 0, 0200);
}

PathSearchHandle FindFirstPathEntry(const CQMString& directory, CQMString& name) {
    name.Clear();
    int error = 0;
    PathSearchHandle search = posixfs::OpenDirectorySearch(directory.GetText(), error);
    if (!search) return nullptr;
    // A search without a first entry is closed here, so a null result never leaves the caller a
    // handle to close.
    if (!FindNextPathEntry(search, name)) {
        posixfs::CloseDirectorySearch(search);
        return nullptr;
    }
    return search;
}

bool FindNextPathEntry(PathSearchHandle search, CQMString& name) {
    std::string entry;
    if (!posixfs::NextDirectoryEntry(search, entry)) return false;
    SetText(name, entry);
    return true;
}

bool CloseFind(PathSearchHandle search) {
    return posixfs::CloseDirectorySearch(search) == 0;
}

bool ListLocalFiles(const CQMString& path, CQMStringList& list, bool recurse, bool includeSelf) {
    // A regular file is listed as itself, whatever recurse and includeSelf say.
    if (IsRegularFilePath(path)) return list.AddString(path);
    if (includeSelf) list.AddString(path);
    CQMString directory(path);
    if (directory.IsEmpty() || directory.GetText()[directory.GetLength() - 1] != kLocalSeparator)
        directory.AppendChar(kLocalSeparator);
    CQMString name;
    PathSearchHandle search = FindFirstPathEntry(directory, name);
    // A directory that cannot be opened, or has no entries, is not an error: the list just gets
    // nothing more.
    if (!search) return true;
    bool ok = true;
    do {
        // In a do loop, continue still evaluates the condition, so the search moves on to the next
        // entry.
        if (name == "." || name == "..") continue;
        CQMString full;
        JoinPathParts(directory, name, full, kLocalSeparator);
        // lstat: a link to a directory is an entry of its own, never a way down.
        struct stat st {};
        // A directory without read permission is not entered but is still listed as a plain entry.
        const bool walk = recurse && lstat(full.GetText(), &st) == 0 && S_ISDIR(st.st_mode) &&
                          access(full.GetText(), R_OK) == 0;
        if (walk) {
            // Passing true for includeSelf puts each directory in the list ahead of its contents.
            ok = ListLocalFiles(full, list, true, true);
        } else {
            list.AddString(full);
        }
    } while (ok && FindNextPathEntry(search, name));
    // CloseFind stands first so that the handle is closed even when ok is false.
    return CloseFind(search) && ok;
}

bool GetFileModificationTime(const CQMString& path, COVDateTime& time) {
    int64_t seconds = 0;
    if (posixfs::GetModificationTime(path.GetText(), seconds) != 0) return false;
    return time.SetFromTimeT(seconds);
}

bool SetFilePathTime(const CQMString& path, const COVDateTime& time) {
    constexpr double kSecondsBefore1970 = 62167219200.0;
    // Refusing earlier times keeps the difference below from being negative, so trunc always
    // rounds down: 1.5 seconds after the start of 1970 becomes 1.
    if (!time.IsValid() || time.GetValue() < kSecondsBefore1970) return false;
    const int64_t seconds = static_cast<int64_t>(std::trunc(time.GetValue() - kSecondsBefore1970));
    return posixfs::SetFileTimes(path.GetText(), seconds) == 0;
}
