// The repository's side of branch administration: whole branches copied, renamed, removed
// and restored, and the changes of files carried from one branch to another (promote, rebase).

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "core/protocol/StatusCodes.h"
#include "testserver/TestServerRepository.h"

namespace {

// Repository paths as the server keeps them: "/" separated, no "/" at either end.
std::string TrimmedPath(const std::string& path) {
    // Both slash kinds are cut from the two ends, while separators inside the path stay as given:
    // "/Main/src/" gives "Main/src". For a path of slashes alone begin meets end, and the result
    // is empty.
    size_t begin = 0;
    size_t end = path.size();
    while (begin < end && (path[begin] == '/' || path[begin] == '\\')) ++begin;
    while (end > begin && (path[end - 1] == '/' || path[end - 1] == '\\')) --end;
    return path.substr(begin, end - begin);
}

bool HasLabel(const RepositoryFileVersion& version, const std::string& label) {
    return std::find(version.labels.begin(), version.labels.end(), label) != version.labels.end();
}

// How many of the file's versions the choice takes (0: the file has none it picks).
size_t ChosenCount(const RepositoryFileRecord& file,
                   const TestServerRepository::VersionChoice& choice) {
    // With neither label nor moment the first pass of the loop returns, so the choice is simply
    // every version. A removed file never gets that far without one of them.
    const bool selective = !choice.label.empty() || choice.moment != 0;
    if (file.removed && (!selective || !choice.includeRemoved)) return 0;
    // The search runs from the newest version down, and one version has to meet both the label and
    // the moment when both are given. With four versions and the label on version 2, the result is
    // 2: versions 1 and 2 are taken, the first one even without the label.
    for (size_t n = file.versions.size(); n > 0; --n) {
        const RepositoryFileVersion& version = file.versions[n - 1];
        if (!choice.label.empty() && !HasLabel(version, choice.label)) continue;
        if (choice.moment != 0 && version.checkedIn > choice.moment) continue;
        return n;
    }
    return 0;
}

// True when the first count versions of shorter hold what the same versions of longer hold.
bool BeginsWith(const std::vector<RepositoryFileVersion>& longer, size_t longerCount,
                const std::vector<RepositoryFileVersion>& shorter) {
    // This also keeps longer[k] in range below. An empty shorter passes, so a record without
    // versions counts as the start of any history.
    if (shorter.size() > longerCount) return false;
    for (size_t k = 0; k < shorter.size(); ++k) {
        // Only contents are compared; a different label, time, user or comment does not make two
        // histories differ.
        if (shorter[k].content != longer[k].content) return false;
    }
    return true;
}

}  // namespace

bool TestServerRepository::HasBranch(const std::string& branch) const {
    Lock lock(mutex);
    // A removed branch is held in the other map and so counts as absent here.
    return branches.count(branch) != 0;
}

std::string TestServerRepository::BranchMainline(const std::string& branch) const {
    Lock lock(mutex);
    const auto it = branches.find(branch);
    // An empty result means the branch is unknown or removed.
    return it == branches.end() ? std::string() : it->second.mainline;
}

bool TestServerRepository::CopyBranch(const std::string& parent, const std::string& child,
                                      const VersionChoice& choice) {
    Lock lock(mutex);
    const auto source = branches.find(parent);
    // The name of a removed branch stays reserved, so that RestoreBranch can put it back under
    // that name.
    if (source == branches.end() || branches.count(child) || removedBranches.count(child)) {
        return false;
    }
    Branch copy;
    copy.mainline = source->second.mainline;
    // A file shared between repositories of the parent stays shared between them in the child.
    std::map<const RepositoryFileRecord*, std::shared_ptr<RepositoryFileRecord>> copies;
    for (const auto& [path, folder] : source->second.folders) {
        // The repository is created before its files are looked at, so it exists in the child even
        // when the choice picks none of them.
        RepositoryFolder& made = copy.folders[path];
        made.id = nextId++;
        made.workingDirectories = folder.workingDirectories;
        for (const auto& [name, file] : folder.files) {
            const size_t count = file ? ChosenCount(*file, choice) : 0;
            if (count == 0) continue;
            // The map is keyed by the parent's record. When "Main/a" and "Main/b" share a file,
            // the first makes the copy and the second finds it here, so both point to one new
            // record. Reuse is sound because the same record and choice give the same count.
            std::shared_ptr<RepositoryFileRecord>& taken = copies[file.get()];
            if (!taken) {
                taken = std::make_shared<RepositoryFileRecord>();
                taken->versions.assign(file->versions.begin(),
                                       file->versions.begin() + std::ptrdiff_t(count));
                // The check-out is not copied: the child's file starts with nobody holding it.
                taken->removed = file->removed;
            }
            made.files[name] = taken;
        }
    }
    branches[child] = std::move(copy);
    return true;
}

bool TestServerRepository::RenameBranch(const std::string& from, const std::string& to) {
    Lock lock(mutex);
    const auto it = branches.find(from);
    // Renaming a branch to its own name fails too, since that name is taken.
    if (it == branches.end() || branches.count(to) || removedBranches.count(to)) return false;
    // Only the key changes. The repositories keep their ids, files and check-outs, and the branch
    // keeps its mainline.
    Branch moved = std::move(it->second);
    branches.erase(it);
    branches[to] = std::move(moved);
    return true;
}

bool TestServerRepository::RemoveBranch(const std::string& branch, bool destroy) {
    Lock lock(mutex);
    auto it = branches.find(branch);
    if (it == branches.end()) {
        // Destroying a branch that was removed before ends it for good too.
        return destroy && removedBranches.erase(branch) != 0;
    }
    // The contents must be moved aside before the erase, which ends the entry they live in.
    if (!destroy) removedBranches[branch] = std::move(it->second);
    branches.erase(it);
    return true;
}

bool TestServerRepository::RestoreBranch(const std::string& branch) {
    Lock lock(mutex);
    const auto it = removedBranches.find(branch);
    // A live branch of the same name is never overwritten; the removed one then stays where it is.
    if (it == removedBranches.end() || branches.count(branch)) return false;
    branches[branch] = std::move(it->second);
    removedBranches.erase(it);
    return true;
}

bool TestServerRepository::IsRemovedBranch(const std::string& branch) const {
    Lock lock(mutex);
    return removedBranches.count(branch) != 0;
}

bool TestServerRepository::Merge(const std::string& fromName, const std::string& toName,
                                 const std::vector<std::string>& paths, bool recursive,
                                 const VersionChoice& choice, bool preview,
                                 const std::vector<std::string>& held, std::vector<MergeEntry>& out,
                                 uint8_t& status, std::string& text) {
    Lock lock(mutex);
    const auto from = branches.find(fromName);
    const auto to = branches.find(toName);
    if (from == branches.end() || to == branches.end()) {
        status = cmdstat::kInvalidBranch;
        text = "The branch " + (from == branches.end() ? fromName : toName) + " was not found.";
        return false;
    }
    // What the paths name in from: whole repositories, or single files of one.
    struct Scope {
        std::string folder;
        std::string file;  // empty: every file of the folder
    };
    // All paths are resolved before the target is touched, so a bad path among good ones fails
    // with the target unchanged and no entries in out.
    std::vector<Scope> scopes;
    for (const std::string& given : paths) {
        const std::string path = TrimmedPath(given);
        // A path is tried as a repository first, and as a file only when no repository has that
        // name.
        if (from->second.folders.count(path)) {
            for (const auto& [folderPath, folder] : from->second.folders) {
                // The added "/" keeps siblings out: for "Main/src", "Main/src/ui" is below it but
                // "Main/src2" is not.
                const bool below = folderPath.compare(0, path.size() + 1, path + "/") == 0;
                if (folderPath == path || (recursive && below)) scopes.push_back({folderPath, ""});
            }
            continue;
        }
        // "Main/src/a.c" splits into the folder "Main/src" and the name "a.c".
        const size_t slash = path.rfind('/');
        const std::string folder =
            slash == std::string::npos ? std::string() : path.substr(0, slash);
        const auto holder = from->second.folders.find(folder);
        if (holder == from->second.folders.end()) {
            status = cmdstat::kInvalidRepository;
            text = "Repository " + (folder.empty() ? path : folder) + " not found in branch " +
                   fromName + ".";
            return false;
        }
        const std::string name = path.substr(slash + 1);
        if (!holder->second.files.count(name)) {
            status = cmdstat::kRecordNotFound;
            text = "The file " + path + " was not found.";
            return false;
        }
        scopes.push_back({folder, name});
    }
    Branch& target = to->second;
    for (const Scope& scope : scopes) {
        const RepositoryFolder& source = from->second.folders.at(scope.folder);
        // Taken before the folder can be created below, which would make it look present. In a
        // preview it is never created, so its files are reported as added.
        const bool newFolder = !target.folders.count(scope.folder);
        if (newFolder) out.push_back({scope.folder, "", MergeEntry::kNewRepository});
        RepositoryFolder* folder = nullptr;
        if (!preview) {
            folder = &target.folders[scope.folder];
            // Ids are handed out from 1, so 0 marks a folder that was just created; an existing
            // one keeps its id.
            if (folder->id == 0) folder->id = nextId++;
        }
        for (const auto& [name, shared] : source.files) {
            if (!shared || (!scope.file.empty() && name != scope.file)) continue;
            const RepositoryFileRecord& file = *shared;
            const size_t count = ChosenCount(file, choice);
            if (count == 0) continue;
            const RepositoryFileRecord* have = nullptr;
            if (const auto f = target.folders.find(scope.folder); f != target.folders.end()) {
                const auto it = f->second.files.find(name);
                if (it != f->second.files.end()) have = it->second.get();
            }
            // kCarried stands when the target's versions are a shorter start of the chosen ones:
            // with 3 of 5 the file is carried, with 5 of 5 it is unchanged.
            MergeEntry entry{scope.folder, name, MergeEntry::kCarried};
            if (!have) {
                entry.outcome = MergeEntry::kAdded;
            } else if (BeginsWith(file.versions, count, have->versions)) {
                // The target has part of the history, or all of it.
                if (have->versions.size() == count) entry.outcome = MergeEntry::kUnchanged;
            } else {
                // The reverse test needs the chosen versions as a list of their own. Chosen A, B
                // against a target of A, B, C is unchanged; against A, X it is a conflict.
                const std::vector<RepositoryFileVersion> chosen(
                    file.versions.begin(), file.versions.begin() + std::ptrdiff_t(count));
                // A target that is ahead has nothing to take; else both sides changed.
                entry.outcome = BeginsWith(have->versions, have->versions.size(), chosen)
                                    ? MergeEntry::kUnchanged
                                    : MergeEntry::kConflict;
            }
            // An unchanged file is worth a line only when the path named it.
            if (entry.outcome == MergeEntry::kUnchanged && scope.file.empty()) continue;
            // The entry is added before the preview and held checks, so a held file is still
            // listed with the outcome it would have had.
            out.push_back(entry);
            const bool carries =
                entry.outcome == MergeEntry::kAdded || entry.outcome == MergeEntry::kCarried;
            const bool isHeld =
                std::find(held.begin(), held.end(), scope.folder + "/" + name) != held.end();
            // In a preview folder is null, so this must come before it is used.
            if (preview || !carries || isHeld) continue;
            // An existing record is extended in place, so other repositories of the target that
            // share it get the new versions too.
            std::shared_ptr<RepositoryFileRecord>& slot = folder->files[name];
            if (!slot) slot = std::make_shared<RepositoryFileRecord>();
            RepositoryFileRecord& kept = *slot;
            // Only the missing tail is appended: a target with 3 versions and a count of 5 gets
            // versions 4 and 5. An added file starts at 0 and gets them all.
            for (size_t k = kept.versions.size(); k < count; ++k) {
                RepositoryFileVersion version = file.versions[k];
                // The number follows the position, which keeps the list numbered from 1 without
                // gaps.
                version.number = uint32_t(k + 1);
                kept.versions.push_back(std::move(version));
            }
            kept.removed = file.removed;
        }
    }
    return true;
}
