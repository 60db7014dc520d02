/*
 * Works out which branch and repository path an item on the command line belongs to, and maps
 * paths between the repository and the local tree. An option given by the caller wins; without one
 * the names come from a hidden file through CSCMClientHiddenFile. Repository paths may use "/" or
 * "\", while local paths are split at "/" only. The functions that return a repository path or map
 * one refuse a ".." component, and the two mapping functions set their result only on success.
 */
#include "commands/workdir/PathResolution.h"

#include <cstring>

#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/io/PathText.h"

namespace {

bool IsRepositorySeparator(char c) {
    return c == '/' || c == '\\';
}

// Always answers false, so that a caller can refuse and return in one expression. A null errorText
// is allowed for callers that need no message.
bool Refuse(CQMString* errorText, const char* reason, const CQMString& path) {
    if (errorText) errorText->Format("%s: %s", reason, path.GetText());
    return false;
}

// Calls visit(start, length) for every component between separators, empty ones included;
// stops at the first visit that answers false.
template <typename Visit>
bool ForEachComponent(const CQMString& path, Visit visit) {
    const char* text = path.GetText();
    uint32_t start = 0;
    // The loop runs one step past the last byte so that the final component is visited too. "a//b"
    // gives "a", "" and "b", and an empty path gives one empty component.
    for (uint32_t i = 0; i <= path.GetLength(); ++i) {
        if (i < path.GetLength() && !IsRepositorySeparator(text[i])) continue;
        if (!visit(text + start, i - start)) return false;
        start = i + 1;
    }
    return true;
}

bool IsComponent(const char* text, uint32_t n, const char* name) {
    // The length is compared first, as the component is not NUL-terminated: in "../a" the text
    // behind ".." goes on.
    return n == std::strlen(name) && std::strncmp(text, name, n) == 0;
}

// A component that can become a local name below the directory the client chose.
bool IsLocalComponent(const char* text, uint32_t n) {
    if (IsComponent(text, n, ".") || IsComponent(text, n, "..")) return false;
    for (uint32_t i = 0; i < n; ++i) {
        if (text[i] == '\r' || text[i] == '\n') return false;
    }
    return true;
}

// The item's directory part and bare name by the local rule: split at the last "/".
void SplitItem(const CQMString& item, CQMString& directoryPart, CQMString& bareName) {
    uint32_t slash = 0;
    if (!item.FindLastChar(kLocalSeparator, &slash)) {
        directoryPart.Clear();
        bareName = item;
        return;
    }
    directoryPart =
        slash == 0 ? CQMString("/") : CQMString::Left(item, static_cast<int32_t>(slash));
    bareName = CQMString::MidFrom(item, static_cast<int32_t>(slash + 1));
}

void RemoveTrailingSlashes(CQMString& path) {
    path.TrimRightChars("/");
}

// The hidden file of a local directory given as typed (empty: the current directory).
bool ReadDirectoryNames(const CQMString& directoryPart, CQMString& branch, CQMString& repository) {
    // Both results are cleared first, so a path that cannot be resolved does not leave old values
    // in them.
    branch.Clear();
    repository.Clear();
    CQMString full;
    if (!ResolveLocalPath(directoryPart.IsEmpty() ? CQMString(".") : directoryPart, full, nullptr))
        return false;
    CSCMClientHiddenFile hidden(full);
    return hidden.ReadBranchAndRepository(branch, repository);
}

bool CheckRepositoryPath(const CQMString& path, CQMString* errorText) {
    return !HasParentComponent(path) ||
           Refuse(errorText, "A repository path may not hold \"..\"", path);
}

}  // namespace

// The visitor stops the walk at the first "..", which makes ForEachComponent answer false, hence
// the negation. Only whole components count: "a..b" passes, while "a\..\b" is found.
bool HasParentComponent(const CQMString& repositoryPath) {
    return !ForEachComponent(
        repositoryPath, [](const char* text, uint32_t n) { return !IsComponent(text, n, ".."); });
}

// The repository is that of the item's own directory, so the item's directory part is not appended
// to it; GetItemRepositoryPath is the one that appends it. When the hidden file cannot be read the
// answer is false and errorText stays as it was, because only the ".." refusal sets it.
bool GetItemDirectoryRepository(const CQMString& item, const CQMString& repositoryOption,
                                CQMString& bareName, CQMString& repository, CQMString* errorText) {
    CQMString directoryPart, branch;
    SplitItem(item, directoryPart, bareName);
    bool ok = true;
    if (!repositoryOption.IsEmpty())
        repository = repositoryOption;
    else
        ok = ReadDirectoryNames(directoryPart, branch, repository);
    RemoveTrailingSlashes(repository);
    return ok && CheckRepositoryPath(repository, errorText);
}

bool GetItemDirectoryBranch(const CQMString& item, const CQMString& branchOption,
                            CQMString& branch) {
    if (!branchOption.IsEmpty()) {
        branch = branchOption;
        return true;
    }
    // The bare name and the repository are needed only to make the calls and are dropped.
    CQMString directoryPart, bareName, repository;
    SplitItem(item, directoryPart, bareName);
    return ReadDirectoryNames(directoryPart, branch, repository);
}

// Here the option or the hidden file gives a base, and the item's directory part is added to it:
// base "proj" and item "src/a.c" give "proj/src" and the bare name "a.c". The hidden file is not
// looked up by the item's directory, which would count that directory twice.
bool GetItemRepositoryPath(const CQMString& item, const CQMString& repositoryOption,
                           CQMString& bareName, CQMString& repositoryPath, CQMString* errorText) {
    CQMString directoryPart, base, branch;
    SplitItem(item, directoryPart, bareName);
    if (!repositoryOption.IsEmpty()) {
        base = repositoryOption;
    } else {
        CSCMClientHiddenFile hidden;
        if (!hidden.ReadBranchAndRepository(branch, base)) {
            repositoryPath.Clear();
            return false;
        }
    }
    // A leading "/" is dropped so that the part joins below the base. For "/a.c" nothing is left
    // and the base itself is the answer.
    directoryPart.TrimLeftChars("/");
    if (directoryPart.IsEmpty())
        repositoryPath = base;
    else
        JoinPathParts(base, directoryPart, repositoryPath, '/');
    RemoveTrailingSlashes(repositoryPath);
    return CheckRepositoryPath(repositoryPath, errorText);
}

bool GetDefaultBranch(const CQMString& branchOption, CQMString& branch) {
    // An empty item has an empty directory part, which ReadDirectoryNames takes as ".".
    return GetItemDirectoryBranch(CQMString(""), branchOption, branch);
}

// Cuts the base off the repository path and puts the rest below the local directory. With base
// "proj/src" and directory "/w", the path "proj/src/a\b.c" leaves "/a\b.c", then "a\b.c", and ends
// as "/w/a/b.c". A path equal to the base gives the directory with a "/" at its end.
bool RepositoryToLocalPath(const CQMString& repositoryPath, const CQMString& baseRepository,
                           const CQMString& localDirectory, CQMString& localPath,
                           CQMString* errorText) {
    if (!CheckRepositoryPath(repositoryPath, errorText)) return false;
    const auto baseLength = static_cast<int32_t>(baseRepository.GetLength());
    // The length test is needed as well, because Left of a path shorter than the base cannot hold
    // the whole base.
    if (CQMString::Left(repositoryPath, baseLength).Compare(baseRepository, true) != 0 ||
        repositoryPath.GetLength() < baseRepository.GetLength())
        return Refuse(errorText, "The repository path is not below the base repository",
                      repositoryPath);
    CQMString rest = CQMString::MidFrom(repositoryPath, baseLength);
    const char* base = baseRepository.GetText();
    // "proj/src" is not the base of "proj/srcold": the base must end at a separator.
    const bool atBoundary = rest.IsEmpty() || IsRepositorySeparator(rest.GetText()[0]) ||
                            baseLength == 0 || IsRepositorySeparator(base[baseLength - 1]);
    if (!atBoundary)
        return Refuse(errorText, "The repository path is not below the base repository",
                      repositoryPath);
    if (localDirectory.IsEmpty())
        return Refuse(errorText, "No local directory for the repository path", repositoryPath);
    // Only one separator is removed here; further ones are dropped by the copy loop below.
    if (!rest.IsEmpty() && IsRepositorySeparator(rest.GetText()[0]))
        rest = CQMString::MidFrom(rest, 1);
    // ".." was refused at the top; this adds "." and names with a line end. Empty components pass,
    // as the copy loop merges repeated separators.
    if (!ForEachComponent(
            rest, [](const char* text, uint32_t n) { return n == 0 || IsLocalComponent(text, n); }))
        return Refuse(errorText,
                      "The repository path holds a name that cannot be a local file name",
                      repositoryPath);

    CQMString out(localDirectory);
    if (!out.EndsWith(CQMString("/"))) out.AppendChar(kLocalSeparator);
    const char* text = rest.GetText();
    for (uint32_t i = 0; i < rest.GetLength(); ++i) {
        if (!IsRepositorySeparator(text[i]))
            out.AppendChar(text[i]);
        else if (!out.EndsWith(CQMString("/")))
            out.AppendChar(kLocalSeparator);
    }
    localPath = out;
    return true;
}

// The reverse mapping: "/w/a/b.c" with directory "/w" and base "proj" gives "proj/a/b.c". The ".."
// check runs on the finished path and so covers the base as well as the local part.
bool LocalToRepositoryPath(const CQMString& localPath, const CQMString& baseRepository,
                           const CQMString& localDirectory, CQMString& repositoryPath,
                           CQMString* errorText) {
    const auto directoryLength = static_cast<int32_t>(localDirectory.GetLength());
    CQMString rest = CQMString::MidFrom(localPath, directoryLength);
    // An equal beginning is not enough: "/wx/a" starts with "/w", but its rest "x/a" does not
    // start at a separator, so it is refused. A directory that ends with "/" has its boundary
    // already.
    const bool below = CQMString::Left(localPath, directoryLength) == localDirectory &&
                       localPath.GetLength() >= localDirectory.GetLength() &&
                       (rest.IsEmpty() || rest.GetText()[0] == kLocalSeparator ||
                        directoryLength == 0 || localDirectory.EndsWith(CQMString("/")));
    if (!below)
        return Refuse(errorText, "The local path is not below the local directory", localPath);
    if (!rest.IsEmpty() && rest.GetText()[0] == kLocalSeparator) rest = CQMString::MidFrom(rest, 1);
    CQMString out(baseRepository);
    if (!out.EndsWith(CQMString("/"))) out.AppendChar('/');
    out.AppendString(&rest);
    if (!CheckRepositoryPath(out, errorText)) return false;
    repositoryPath = out;
    return true;
}

void GetMainlineFromPath(const CQMString& repositoryPath, CQMString& mainline) {
    // Works on a copy so that the caller's path keeps its separators: "proj\src" is turned into
    // "proj/src" before the first component is taken.
    CQMString slashes(repositoryPath);
    slashes.ReplaceChar('\\', '/');
    GetFirstPathComponent(slashes, mainline);
}
