#include "testserver/TestServerRepository.h"

#include <fnmatch.h>
#include <strings.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "core/io/CQMFile.h"
#include "core/protocol/StatusCodes.h"
#include "core/time/COVDateTime.h"
#include "messages/FileListMessages.h"
#include "messages/GetFileMessages.h"
#include "model/CSCMFileList.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerSession.h"

namespace {

// 2026-01-01 00:00:00, where the repository's clock starts.
constexpr double kClockStart = COVDateTime::kUnixEpoch + 1767225600.0;
// In seconds. The first version without a given time is checked in at 00:01:00, the next at
// 00:02:00, so the order of check-ins shows in their times.
constexpr double kClockStep = 60.0;
// Listings give this type to every file; a type set by a property request is not consulted.
constexpr uint16_t kTextFileType = 2;

// Repository paths as the server keeps them: "/" separated, no "/" at either end.
std::string Trimmed(const std::string& path) {
    // Takes separators of both kinds off the ends and leaves those inside alone: "/Main/src\"
    // becomes "Main/src". A path of nothing but separators becomes empty.
    size_t begin = 0;
    size_t end = path.size();
    while (begin < end && (path[begin] == '/' || path[begin] == '\\')) ++begin;
    while (end > begin && (path[end - 1] == '/' || path[end - 1] == '\\')) --end;
    return path.substr(begin, end - begin);
}

std::string MainlineOf(const std::string& path) {
    const std::string trimmed = Trimmed(path);
    // Without a "/", find gives npos and substr returns the whole text, so "Main" is its own
    // mainline.
    return trimmed.substr(0, trimmed.find('/'));
}

std::string LastComponent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Text(const CQMString& s) {
    return s.GetText();
}

CQMString Wire(const std::string& s) {
    CQMString out;
    out.SetFromUtf8Text(s.c_str());
    return out;
}

COVDateTime Moment(double value) {
    COVDateTime out;
    // The second argument marks the date as valid; 0 gives an invalid date, meaning no time.
    out.SetRaw(value, value != 0);
    return out;
}

// The version a listing shows: the newest with the label, the newest checked in by the
// moment, or the newest.
const RepositoryFileVersion* SelectVersion(const RepositoryFileRecord& file,
                                           const CSCMRequestGetFileList& request) {
    // Null means that the file has no fitting version, and the listing then leaves it out.
    const std::string label = Text(request.label);
    for (auto it = file.versions.rbegin(); it != file.versions.rend(); ++it) {
        if (!label.empty()) {
            for (const std::string& l : it->labels) {
                if (l == label) return &*it;
            }
            // With a label, the timestamp is not looked at: a version without the label is passed
            // over whatever its time.
            continue;
        }
        // With versions checked in at 00:01, 00:02 and 00:03 and a timestamp of 00:02, the third
        // is passed over and the second returned. Without a valid timestamp the newest is taken at
        // once.
        if (request.timestamp.IsValid() && it->checkedIn > request.timestamp.GetValue()) continue;
        return &*it;
    }
    return nullptr;
}

// The entry of a repository: its path, name, the user's working directory and its id.
std::unique_ptr<CSCMFileListObj> RepositoryEntry(const std::string& path,
                                                 const RepositoryFolder& folder,
                                                 const std::string& user) {
    auto entry = std::make_unique<CSCMFileListObj>();
    entry->flags = kFileListSubRepository;
    entry->repositoryPath = Wire(path);
    entry->name = Wire(LastComponent(path));
    auto dir = folder.workingDirectories.find(user);
    // The directory held under the empty user name serves anyone without one of their own.
    if (dir == folder.workingDirectories.end()) dir = folder.workingDirectories.find("");
    if (dir != folder.workingDirectories.end()) entry->checkoutLocation = Wire(dir->second);
    entry->ownRepositoryId = folder.id;
    return entry;
}

}  // namespace

TestServerRepository::TestServerRepository() : clock(kClockStart) {}

// Does nothing for a name already held, so AddRepository can call it each time. A mainline is also
// a branch of the same name, with a root folder named after it.
void TestServerRepository::AddMainline(const std::string& name) {
    Lock lock(mutex);
    if (mainlines.count(name)) return;
    char uuid[40];
    // The id is built from two counters, so the same calls in the same order give the same ids in
    // each run. The text takes 36 characters and its end mark, which fits the 40 bytes.
    std::snprintf(uuid, sizeof uuid, "5c0e%04x-0000-4000-8000-%012x", unsigned(mainlines.size()),
                  unsigned(nextId));
    mainlines[name] = uuid;
    Branch& branch = branches[name];
    branch.mainline = name;
    branch.folders[name].id = nextId++;
}

// Copies all folders and files of the source as they are now; later check-ins on one side don't
// reach the other. The source may itself be a branch, and the copy then keeps the same mainline.
bool TestServerRepository::AddBranch(const std::string& mainline, const std::string& name) {
    Lock lock(mutex);
    const auto source = branches.find(mainline);
    if (source == branches.end() || branches.count(name)) return false;
    // This copies the folders but just the pointers to the files; until the loop below has
    // replaced them, both branches point to the same records.
    Branch copy = source->second;
    // The branch gets files of its own; a file shared in the mainline stays shared between the
    // same repositories of the branch.
    std::map<const RepositoryFileRecord*, std::shared_ptr<RepositoryFileRecord>> copies;
    for (auto& [path, folder] : copy.folders) {
        folder.id = nextId++;
        for (auto& [fileName, file] : folder.files) {
            // Keyed by the old record: if a.c is shared by Main/src and Main/lib, the first visit
            // makes the copy and the second finds it, so both folders of the branch point to one
            // new record.
            std::shared_ptr<RepositoryFileRecord>& own = copies[file.get()];
            if (!own) own = std::make_shared<RepositoryFileRecord>(*file);
            file = own;
        }
    }
    branches[name] = std::move(copy);
    return true;
}

// Makes the repository and any missing parent. A branch not held yet is created with these folders
// alone, not as a copy of the mainline. Existing folders keep their id and files.
void TestServerRepository::AddRepository(const std::string& branchName, const std::string& path,
                                         const std::string& notes) {
    Lock lock(mutex);
    const std::string trimmed = Trimmed(path);
    const std::string mainline = MainlineOf(trimmed);
    AddMainline(mainline);
    Branch& branch = branches[branchName];
    branch.mainline = mainline;
    // Each round takes one component more: "Main/src/lib" gives "Main", "Main/src" and, when find
    // returns npos, the whole path. That last round is the one that gets the notes.
    for (size_t end = 0; end != std::string::npos;) {
        end = trimmed.find('/', end + 1);
        RepositoryFolder& folder = branch.folders[trimmed.substr(0, end)];
        // An id of 0 marks a folder that the line above has just created.
        if (folder.id == 0) folder.id = nextId++;
        if (end == std::string::npos && !notes.empty()) folder.notes = notes;
    }
}

// Gives the path in its stored spelling, as a pointer to the map's own key, which is good while
// the folder stays in the map. Callers need that spelling for exact lookups and prefix
// comparisons.
const std::string* TestServerRepository::FindFolderPath(const std::string& branch,
                                                        const std::string& path) const {
    const auto b = branches.find(branch);
    if (b == branches.end()) return nullptr;
    const std::string wanted = Trimmed(path);
    const auto exact = b->second.folders.find(wanted);
    if (exact != b->second.folders.end()) return &exact->first;
    // An exact match was tried first, so of two folders differing in case the one spelled as asked
    // wins. The branch name has to match exactly.
    for (const auto& [key, folder] : b->second.folders) {
        if (strcasecmp(key.c_str(), wanted.c_str()) == 0) return &key;
    }
    return nullptr;
}

RepositoryFolder* TestServerRepository::FindFolder(const std::string& branch,
                                                   const std::string& path) {
    const std::string* key = FindFolderPath(branch, path);
    // Uses at, not [], so that a lookup can't create a branch or folder.
    return key ? &branches.at(branch).folders.at(*key) : nullptr;
}

const RepositoryFolder* TestServerRepository::FindFolder(const std::string& branch,
                                                         const std::string& path) const {
    // The cast is sound because the other overload changes nothing itself; it merely returns a
    // pointer that can be written through.
    return const_cast<TestServerRepository*>(this)->FindFolder(branch, path);
}

RepositoryFileRecord* TestServerRepository::FindFile(const std::string& branch,
                                                     const std::string& path,
                                                     const std::string& name) {
    RepositoryFolder* folder = FindFolder(branch, path);
    if (!folder) return nullptr;
    // Unlike the folder's path, the file name must match in case.
    const auto it = folder->files.find(name);
    return it == folder->files.end() ? nullptr : it->second.get();
}

uint32_t TestServerRepository::AddVersion(const std::string& branch, const std::string& path,
                                          const std::string& name, std::string content,
                                          double checkedIn, double modified) {
    Lock lock(mutex);
    // Makes sure the folder exists, so the result of FindFolder below can be used without a null
    // check.
    AddRepository(branch, path);
    std::shared_ptr<RepositoryFileRecord>& held = FindFolder(branch, path)->files[name];
    // A new name gets a null pointer from the map, and its record is made here.
    if (!held) held = std::make_shared<RepositoryFileRecord>();
    return AppendVersion(*held, std::move(content), checkedIn, modified);
}

// Numbers run from 1 without gaps, so version n lies at index n - 1. Label and AnswerGetFile rely
// on this; taking a version out of the list would break them.
uint32_t TestServerRepository::AppendVersion(RepositoryFileRecord& file, std::string content,
                                             double checkedIn, double modified) {
    Lock lock(mutex);
    RepositoryFileVersion version;
    version.number = uint32_t(file.versions.size() + 1);
    version.content = std::move(content);
    // The clock moves on just when no time is given. A missing modification time becomes one
    // second before the check-in.
    if (checkedIn == 0) checkedIn = clock += kClockStep;
    version.checkedIn = checkedIn;
    version.modified = modified != 0 ? modified : checkedIn - 1;
    file.versions.push_back(std::move(version));
    // A check-in brings a removed file back.
    file.removed = false;
    return file.versions.back().number;
}

// Adds the label without taking it off other versions. If several versions have it, a listing by
// label shows the newest of them. Version 0 and numbers past the last are refused.
bool TestServerRepository::Label(const std::string& branch, const std::string& path,
                                 const std::string& name, uint32_t version,
                                 const std::string& label) {
    Lock lock(mutex);
    RepositoryFileRecord* file = FindFile(branch, path, name);
    if (!file || version == 0 || version > file->versions.size()) return false;
    file->versions[version - 1].labels.push_back(label);
    return true;
}

bool TestServerRepository::Remove(const std::string& branch, const std::string& path,
                                  const std::string& name) {
    Lock lock(mutex);
    RepositoryFileRecord* file = FindFile(branch, path, name);
    // Just a mark: the versions stay, and AnswerGetFile can still send them.
    if (file) file->removed = true;
    return file != nullptr;
}

void TestServerRepository::ListRemovedFiles(bool on) {
    Lock lock(mutex);
    listRemoved = on;
}

bool TestServerRepository::CheckOut(const std::string& branch, const std::string& path,
                                    const std::string& name, const std::string& user) {
    Lock lock(mutex);
    RepositoryFileRecord* file = FindFile(branch, path, name);
    if (file) file->HoldCheckout(user, false);
    return file != nullptr;
}

void TestServerRepository::SetWorkingDirectory(const std::string& branch, const std::string& path,
                                               const std::string& directory,
                                               const std::string& user) {
    Lock lock(mutex);
    // Creates the repository if it is missing, so a directory can be recorded before any file is
    // added.
    AddRepository(branch, path);
    FindFolder(branch, path)->workingDirectories[user] = directory;
}

std::string TestServerRepository::GetMainlineUuid(const std::string& mainline) const {
    Lock lock(mutex);
    const auto it = mainlines.find(mainline);
    return it == mainlines.end() ? std::string() : it->second;
}

uint32_t TestServerRepository::GetRepositoryId(const std::string& branch,
                                               const std::string& path) const {
    Lock lock(mutex);
    const RepositoryFolder* folder = FindFolder(branch, path);
    return folder ? folder->id : kNoRepositoryId;
}

// Appends the folder's own entry, then its files, then what lies below, so a recursive listing has
// each repository ahead of its contents. Runs under the lock taken by List.
void TestServerRepository::ListFolder(const Branch& branch, const std::string& path,
                                      const RepositoryFolder& folder,
                                      const CSCMRequestGetFileList& request,
                                      const std::string& user, const std::string& pattern,
                                      CSCMFileList& out) const {
    std::unique_ptr<CSCMFileListObj> entry = RepositoryEntry(path, folder, user);
    // Read before the entry is moved into the list, as the pointer is null afterwards.
    const std::string workingDirectory = entry->checkoutLocation.GetText();
    out.Append(std::move(entry));

    for (const auto& [name, held] : folder.files) {
        const RepositoryFileRecord& file = *held;
        // The pattern is a shell wildcard and minds case: "*.c" takes "main.c" but not "MAIN.C".
        if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
        if (file.removed && !request.includeRemoved && !listRemoved) continue;
        // "*" (or no name) asks for the files checked out by anyone.
        const std::string owner = Text(request.checkoutUser);
        if (request.checkedOutOnly &&
            (file.checkedOutBy.empty() ||
             (!owner.empty() && owner != "*" && file.checkedOutBy != owner))) {
            continue;
        }
        const RepositoryFileVersion* version = SelectVersion(file, request);
        if (!version) continue;
        auto f = std::make_unique<CSCMFileListObj>();
        f->flags = file.removed ? uint32_t(kFileListRemoved) : 0u;
        if (!file.checkedOutBy.empty()) f->flags |= kFileListCheckedOut;
        // The folder's own pointer counts as one, so a count of 2 means that another folder holds
        // the same record.
        if (held.use_count() > 1) f->flags |= kFileListShared;
        f->repositoryPath = Wire(path);
        f->name = Wire(name);
        f->fileType = kTextFileType;
        f->size = uint32_t(version->content.size());
        f->modified = Moment(version->modified);
        f->lastCheckin = Moment(version->checkedIn);
        f->version = Wire(std::to_string(version->number));
        f->checksum = version->content.Crc();
        f->checkedOutBy = Wire(file.checkedOutBy);
        // The place of a check-out is shown just to the user who holds it, and only when it
        // differs from the working directory recorded for this repository; that directory then
        // goes along as the mismatch.
        if (!file.checkedOutTo.empty() && file.checkedOutBy == user &&
            file.checkedOutTo != workingDirectory) {
            f->checkoutLocation = Wire(file.checkedOutTo);
            f->locationMismatch = std::make_unique<CQMString>(Wire(workingDirectory));
        }
        f->holdingRepositoryId = folder.id;
        out.Append(std::move(f));
    }
    // The closing "/" keeps "Main/src2" from counting as a child of "Main/src".
    const std::string prefix = path + "/";
    for (const auto& [childPath, child] : branch.folders) {
        if (childPath.compare(0, prefix.size(), prefix) != 0) continue;
        // Another "/" past the prefix means a grandchild, which the recursion reaches through its
        // own parent; taking it here would list it twice.
        if (childPath.find('/', prefix.size()) != std::string::npos) continue;
        if (request.recursive) {
            // The pattern goes down unchanged and picks files, not folders: a subfolder's entry is
            // listed even if none of its files match.
            ListFolder(branch, childPath, child, request, user, pattern, out);
        } else if (pattern.empty()) {
            out.Append(RepositoryEntry(childPath, child, user));
        }
    }
}

// On a refusal, status and text are set, while the list and the mainline's id are left as they
// were.
bool TestServerRepository::List(const CSCMRequestGetFileList& request, const std::string& user,
                                CSCMFileList& out, std::string& mainlineUuid, uint8_t& status,
                                std::string& text) const {
    Lock lock(mutex);
    std::string path = Trimmed(Text(request.repositoryPath));
    std::string branchName = Text(request.branch);
    // A mainline's branch has the mainline's name, so the first component of the path names the
    // default branch.
    if (branchName.empty()) branchName = MainlineOf(path);
    const auto b = branches.find(branchName);
    const RepositoryFolder* folder = b == branches.end() ? nullptr : FindFolder(branchName, path);
    // Goes on with the stored spelling, since ListFolder finds children by comparing prefixes
    // exactly.
    if (folder) path = *FindFolderPath(branchName, path);
    if (b == branches.end()) {
        status = cmdstat::kInvalidBranch;
        text = "Branch " + branchName + " not found.";
        return false;
    }
    if (!folder) {
        status = cmdstat::kInvalidRepository;
        text = "Repository " + path + " not found in branch " + branchName + ".";
        return false;
    }
    std::string pattern = Text(request.itemName);
    // An item that names a sub-repository lists that repository.
    const std::string below = path + "/" + pattern;
    // Item "src" in "Main" lists "Main/src" as if that path had been asked for, unless "Main" has
    // a file named "src", which comes first. The pattern is cleared, or it would filter the files
    // of the subfolder.
    if (!pattern.empty() && !folder->files.count(pattern) && b->second.folders.count(below)) {
        path = below;
        folder = &b->second.folders.at(below);
        pattern.clear();
    }
    mainlineUuid = GetMainlineUuid(b->second.mainline);
    ListFolder(b->second, path, *folder, request, user, pattern, out);
    return true;
}

// The request must be a CSCMRequestGetFile, as the cast below doesn't check it. The version is
// picked under the lock and copied, so that staging and sending a large file don't hold up other
// threads.
void TestServerRepository::AnswerGetFile(
    TestServerSession& session, CQMRequest& request,
    const std::function<void(TestServerSession&, CQMRequest&)>& fallback) {
    auto& get = static_cast<CSCMRequestGetFile&>(request);
    const std::string full = Trimmed(Text(get.filePath));
    const size_t slash = full.rfind('/');
    const std::string path = slash == std::string::npos ? std::string() : full.substr(0, slash);
    // Without a "/" slash is npos, and npos + 1 wraps to 0, so the whole text is the name.
    const std::string name = full.substr(slash + 1);
    std::string branch = Text(get.branch);
    if (branch.empty()) branch = MainlineOf(path);

    RepositoryFileVersion version;
    {
        Lock lock(mutex);
        const RepositoryFileRecord* file = FindFile(branch, path, name);
        if (!file) {
            // The fallback runs with the lock still held; it may call this repository from the
            // same thread, but should not wait for another thread that needs it.
            if (fallback) return fallback(session, request);
            return session.SendGenericAnswer(request, cmdstat::kRecordNotFound,
                                             ("No such file: " + full).c_str());
        }
        const std::string wanted = Text(get.version);
        // No version asked for means the newest. Text that doesn't start with a number gives 0 and
        // is refused below, as is any request for a file with no versions.
        const uint32_t number = wanted.empty()
                                    ? uint32_t(file->versions.size())
                                    : uint32_t(std::strtoul(wanted.c_str(), nullptr, 10));
        if (number == 0 || number > file->versions.size()) {
            return session.SendGenericAnswer(request, cmdstat::kInvalidVersion,
                                             ("No version " + wanted + " of " + full).c_str());
        }
        version = file->versions[number - 1];
    }
    CSCMRequestGetFileResp answer;
    answer.name.Assign(get.filePath);
    if (!StageVersion(version, answer)) {
        return session.SendGenericAnswer(request, cmdstat::kGeneral,
                                         "The stand-in could not stage the file.");
    }
    answer.modificationTime = Moment(version.modified);
    answer.checkinTime = Moment(version.checkedIn);
    answer.versionText = Wire(std::to_string(version.number));
    answer.Prepare();
    session.SendAnswer(request, answer);
}

// False when the content is larger than a file answer can carry; the answer is then left without a
// file.
bool TestServerRepository::StageVersion(const RepositoryFileVersion& version,
                                        CQMRequestFileTransferResponse& answer) {
    if (version.content.size() > CQMFile::kMaxSendableSize) return false;
    answer.SetFile(std::make_unique<StoredContentFile>(version.content));
    return true;
}

// Calls visit once, under the lock, and gives false without calling it if there is no such file.
// The reference is meant for the time of the call; a caller that needs data later has to copy it.
// An empty branch means the path's mainline.
bool TestServerRepository::VisitFile(const std::string& branch, const std::string& fullPath,
                                     const std::function<void(RepositoryFileRecord&)>& visit) {
    const std::string full = Trimmed(fullPath);
    const size_t slash = full.rfind('/');
    // A path needs a repository and a name; a lone component can't name a file.
    if (slash == std::string::npos) return false;
    const std::string path = full.substr(0, slash);
    Lock lock(mutex);
    RepositoryFileRecord* file =
        FindFile(branch.empty() ? MainlineOf(path) : branch, path, full.substr(slash + 1));
    if (!file) return false;
    visit(*file);
    return true;
}

// Hands out the branch's folders to be read or changed under the lock. An empty branch name is not
// replaced by a mainline here, as there is no path to take it from.
bool TestServerRepository::VisitBranch(const std::string& branch,
                                       const std::function<void(RepositoryFolders&)>& visit) {
    Lock lock(mutex);
    const auto b = branches.find(branch);
    if (b == branches.end()) return false;
    visit(b->second.folders);
    return true;
}

// False means there is no such repository; true with an empty out means it exists but has no
// directory for this user or for everyone.
bool TestServerRepository::WorkingDirectoryOf(const std::string& branch, const std::string& path,
                                              const std::string& user, std::string& out) const {
    Lock lock(mutex);
    const RepositoryFolder* folder = FindFolder(branch.empty() ? MainlineOf(path) : branch, path);
    if (!folder) return false;
    auto dir = folder->workingDirectories.find(user);
    if (dir == folder->workingDirectories.end()) dir = folder->workingDirectories.find("");
    out = dir == folder->workingDirectories.end() ? std::string() : dir->second;
    return true;
}

bool TestServerRepository::Contents(const std::string& branch, const std::string& path,
                                    RepositoryContents& out) const {
    Lock lock(mutex);
    const std::string branchName = branch.empty() ? MainlineOf(Trimmed(path)) : branch;
    const std::string* key = FindFolderPath(branchName, path);
    if (!key) return false;
    const RepositoryFolders& folders = branches.at(branchName).folders;
    const RepositoryFolder& folder = folders.at(*key);
    // Emptied only now that the repository is known to exist, so out is unchanged when the result
    // is false.
    out = RepositoryContents();
    out.notes = folder.notes;
    // Removed files are listed too, with their mark, and the caller chooses what to do with them.
    for (const auto& [name, file] : folder.files) out.files.push_back({name, file->removed});
    const std::string prefix = *key + "/";
    // The map is sorted, so all paths with the prefix lie together: the search starts at the first
    // and ends at the first without it. Deeper paths lie between the direct children, so they are
    // skipped rather than ending the loop.
    for (auto it = folders.lower_bound(prefix); it != folders.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        const std::string rest = it->first.substr(prefix.size());
        if (rest.find('/') == std::string::npos) out.subRepositories.push_back(rest);
    }
    return true;
}

std::vector<std::string> TestServerRepository::Mainlines() const {
    Lock lock(mutex);
    std::vector<std::string> names;
    for (const auto& [name, uuid] : mainlines) names.push_back(name);
    return names;
}

std::vector<std::string> TestServerRepository::BranchesOf(const std::string& mainline) const {
    Lock lock(mutex);
    std::vector<std::string> names;
    // The mainline's own branch comes first and is left out of the loop, so it isn't named twice.
    if (branches.count(mainline)) names.push_back(mainline);
    for (const auto& [name, branch] : branches) {
        if (branch.mainline == mainline && name != mainline) names.push_back(name);
    }
    return names;
}

// Returns -1 for an unknown branch or repository, which differs from 0 for no matching file. A
// file shared by two visited folders is visited, and counted, in each. The visitor runs under the
// lock inside both loops and must not erase the folder or file it is called for.
int TestServerRepository::VisitMatching(
    const std::string& branch, const std::string& path, const std::string& pattern, bool recursive,
    const std::function<void(const std::string& fullPath, RepositoryFileRecord&)>& visit) {
    Lock lock(mutex);
    const std::string* top = FindFolderPath(branch, path);
    if (!top) return -1;
    const std::string prefix = *top + "/";
    int visited = 0;
    for (auto& [folderPath, folder] : branches.at(branch).folders) {
        const bool below = folderPath.compare(0, prefix.size(), prefix) == 0;
        // The top folder itself passes in either mode; folders below it pass at any depth, but
        // just for a recursive call.
        if (folderPath != *top && !(recursive && below)) continue;
        for (auto& [name, file] : folder.files) {
            if (file->removed) continue;
            if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
            visit(folderPath + "/" + name, *file);
            ++visited;
        }
    }
    return visited;
}

// Adds each file found as a version through the same calls a test uses. It stops at the first
// error, and what was added before stays.
bool TestServerRepository::LoadSeed(const std::string& directory, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failure;
    const std::string tree = directory + "/repository";
    if (!fs::is_directory(tree, failure)) return true;
    // The error code forms are used so that a folder that can't be read ends the loop instead of
    // throwing; failure is then looked at after the loop. The order of entries is up to the file
    // system, so ids and check-in times can differ between machines.
    for (fs::recursive_directory_iterator it(tree, failure), end; !failure && it != end;
         it.increment(failure)) {
        // Folders are passed over: a repository comes into being through the files in or below it.
        if (!it->is_regular_file()) continue;
        // The iterator's paths start with the tree's: no need to resolve links for each.
        const fs::path relative = it->path().lexically_relative(tree);
        // "Main/src/main.c" gives the repository "Main/src" and the name "main.c". A file right in
        // the tree has no parent path and is refused, as it would have no mainline.
        const std::string repository = relative.parent_path().generic_string();
        if (repository.empty()) {
            error = it->path().string() + ": a file must lie inside a mainline folder";
            return false;
        }
        std::ifstream in(it->path(), std::ios::binary);
        std::string content(size_t(it->file_size(failure)), '\0');
        // The buffer has the file's full size, so a file that has become shorter since fails the
        // read rather than being kept with zero bytes at its end.
        if (failure || !in.read(content.data(), std::streamsize(content.size()))) {
            error = "cannot read " + it->path().string();
            return false;
        }
        AddVersion(MainlineOf(repository), repository, relative.filename().string(),
                   std::move(content));
    }
    if (failure) {
        error = "cannot read " + tree;
        return false;
    }
    const std::string workdirs = directory + "/workdirs";
    // If the file is missing, the stream starts out failed, the loop below doesn't run and the
    // seed still counts as loaded.
    std::ifstream lines(workdirs);
    std::string line;
    // Skipped lines are counted too, so the number in an error is the line's place in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        if (equals == 0 || equals == std::string::npos) {
            error = workdirs + ":" + std::to_string(number) + ": expected repository=directory";
            return false;
        }
        // The first "=" divides the line, so the directory may contain more: "Main/src=/tmp/a=b"
        // records "/tmp/a=b". Spaces are kept as part of either side.
        const std::string repository = Trimmed(line.substr(0, equals));
        SetWorkingDirectory(MainlineOf(repository), repository, line.substr(equals + 1));
    }
    return true;
}
