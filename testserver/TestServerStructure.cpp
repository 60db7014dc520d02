#include "testserver/TestServerStructure.h"

#include <strings.h>

#include <memory>
#include <vector>

#include "core/protocol/StatusCodes.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/RenameRollbackMessages.h"
#include "messages/RepositoryIdMessages.h"
#include "messages/RepositoryMessages.h"
#include "testserver/TestServerFiles.h"
#include "testserver/TestServerSession.h"

namespace {

constexpr uint8_t kRepositoryExists = 59;
constexpr uint8_t kRemovedFileExists = 60;
constexpr uint8_t kRemovedRepositoryExists = 61;
constexpr uint8_t kRepositoryNotRemoved = 65;
constexpr uint8_t kFileNotRemoved = 66;
constexpr uint8_t kRenameFlagBit = 0x1;

std::string Text(const CQMString& s) {
    return s.GetText();
}

CQMString Wire(const std::string& s) {
    CQMString out;
    out.SetFromUtf8Text(s.c_str());
    return out;
}

// Without the separators at both ends.
std::string Trimmed(const std::string& path) {
    size_t from = 0;
    size_t to = path.size();
    while (from < to && (path[from] == '/' || path[from] == '\\')) ++from;
    while (to > from && (path[to - 1] == '/' || path[to - 1] == '\\')) --to;
    return path.substr(from, to - from);
}

std::string MainlineOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// The key of the path in the folders, ignoring case; null when there is none.
const std::string* FindKey(const RepositoryFolders& folders, const std::string& path) {
    const auto exact = folders.find(path);
    if (exact != folders.end()) return &exact->first;
    for (const auto& [key, folder] : folders) {
        if (strcasecmp(key.c_str(), path.c_str()) == 0) return &key;
    }
    return nullptr;
}

bool IsAtOrBelow(const std::string& key, const std::string& top) {
    return key == top || key.compare(0, top.size() + 1, top + "/") == 0;
}

// Moves the folder at top and every folder below it from one map into another, under the new
// top (the same top when newTop is empty).
void MoveSubtree(RepositoryFolders& from, const std::string& top, RepositoryFolders& to,
                 const std::string& newTop) {
    std::vector<std::string> keys;
    for (const auto& [key, folder] : from) {
        if (IsAtOrBelow(key, top)) keys.push_back(key);
    }
    for (const std::string& key : keys) {
        const std::string moved = newTop.empty() ? key : newTop + key.substr(top.size());
        to[moved] = std::move(from.at(key));
        from.erase(key);
    }
}

using Outcome = TestServerOutcome;

// Runs visit (folders, the path's key, outcome) on the branch's folders; a branch or a
// repository path it does not hold is refused as a server refuses them.
template <class Visit>
Outcome VisitFolder(TestServerRepository& repository, const std::string& branch,
                    const std::string& path, Visit visit) {
    Outcome outcome;
    const bool found = repository.VisitBranch(branch, [&](RepositoryFolders& folders) {
        const std::string* key = FindKey(folders, path);
        if (!key) {
            return outcome.Fail(cmdstat::kInvalidRepository,
                                "Repository " + path + " not found in branch " + branch + ".");
        }
        visit(folders, *key, outcome);
    });
    if (!found) outcome.Fail(cmdstat::kInvalidBranch, "Branch " + branch + " not found.");
    return outcome;
}

}  // namespace

TestServerStructure::TestServerStructure(TestServerRepository& files,
                                         std::function<std::string(uint32_t)> userOf)
    : repository(files), userLookup(std::move(userOf)) {}

bool TestServerStructure::IsRemovedRepository(const std::string& branch,
                                              const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto b = removed.find(branch);
    return b != removed.end() && FindKey(b->second, Trimmed(path)) != nullptr;
}

std::vector<std::string> TestServerStructure::RemovedRepositoriesIn(const std::string& branch,
                                                                    const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> names;
    const auto b = removed.find(branch);
    if (b == removed.end()) return names;
    const std::string prefix = Trimmed(path) + "/";
    for (const auto& [key, folder] : b->second) {
        if (strncasecmp(key.c_str(), prefix.c_str(), prefix.size()) != 0) continue;
        const std::string rest = key.substr(prefix.size());
        if (rest.find('/') == std::string::npos) names.push_back(rest);
    }
    return names;
}

void TestServerStructure::AnswerAddFile(TestServerSession& session, CQMRequest& request) {
    auto& upload = static_cast<CSCMRequestAddFile&>(request);
    const auto& event = upload.event;
    std::string content;
    std::string refusal;
    if (!TakeUploadContent(session, upload.size, content, refusal)) {
        return session.SendGenericAnswer(request, cmdstat::kGeneral, refusal.c_str());
    }
    const std::string user = userLookup ? userLookup(request.sessionId) : std::string();
    AddedFile added;
    const Outcome done = AddFile(event, content, user, added);
    if (!done.Done()) return session.SendGenericAnswer(request, done.status, done.text.c_str());
    CSCMRequestAddFileResp answer;
    answer.versionText = Wire(std::to_string(added.made.number));
    answer.repositoryId = added.repositoryId;
    answer.text = Wire(added.workingDirectory);
    answer.name.Assign(upload.name);
    if (!event.skipGet) {
        if (!TestServerRepository::StageVersion(added.made, answer)) {
            return session.SendGenericAnswer(request, cmdstat::kGeneral,
                                             "The stand-in could not stage the file.");
        }
        answer.bodyReturned = 1;
    }
    answer.Prepare();
    session.SendAnswer(request, answer);
}

TestServerOutcome TestServerStructure::AddFile(const CSCMChangelistAddEvent& event,
                                               const std::string& content, const std::string& user,
                                               AddedFile& added) {
    const std::string path = Trimmed(Text(event.repository));
    const std::string branch = event.branch.IsEmpty() ? MainlineOf(path) : Text(event.branch);
    const std::string name = Text(event.name);
    return VisitFolder(
        repository, branch, path,
        [&](RepositoryFolders& folders, const std::string& found, Outcome& outcome) {
            const std::string* key = &found;
            RepositoryFolder& folder = folders.at(*key);
            std::shared_ptr<RepositoryFileRecord>& file = folder.files[name];
            if (file && !file->removed) {
                return outcome.Fail(cmdstat::kFileExists,
                                    "File already exists: " + *key + "/" + name);
            }
            if (file && !event.restoreRemoved) {
                return outcome.Fail(
                    kRemovedFileExists,
                    "A removed file of the same name already exists: " + *key + "/" + name);
            }
            if (!file) file = std::make_shared<RepositoryFileRecord>();
            file->removed = false;
            const double modified = event.modified.IsValid() ? event.modified.GetValue() : 0;
            repository.AppendVersion(*file, content, 0, modified);
            if (!event.label.IsEmpty()) file->versions.back().labels.push_back(Text(event.label));
            if (event.checkOut) file->HoldCheckout(user, event.exclusive != 0);
            added.made = file->versions.back();
            added.repositoryId = folder.id;
            const auto own = folder.workingDirectories.find(user);
            const auto shared = folder.workingDirectories.find("");
            if (own != folder.workingDirectories.end()) {
                added.workingDirectory = own->second;
            } else if (shared != folder.workingDirectories.end()) {
                added.workingDirectory = shared->second;
            }
        });
}

void TestServerStructure::AnswerAddRepository(TestServerSession& session, CQMRequest& request) {
    const Outcome done = AddRepository(static_cast<CSCMRequestAddRepository&>(request).event);
    session.SendGenericAnswer(request, done.status, done.text.c_str());
}

TestServerOutcome TestServerStructure::AddRepository(
    const CSCMChangelistCreateRepositoryEvent& event) {
    const std::string parent = Trimmed(Text(event.repository));
    const std::string branch = event.branch.IsEmpty() ? MainlineOf(parent) : Text(event.branch);
    const std::string name = Text(event.name);
    std::string made;
    Outcome done = VisitFolder(
        repository, branch, parent,
        [&](RepositoryFolders& folders, const std::string& found, Outcome& outcome) {
            const std::string* key = &found;
            made = *key + "/" + name;
            if (name.empty() || name.find('/') != std::string::npos) {
                return outcome.Fail(cmdstat::kInvalidParameter, "Not a repository name: " + name);
            }
            if (FindKey(folders, made)) {
                return outcome.Fail(kRepositoryExists, "Repository already exists: " + made);
            }
        });
    if (done.status == cmdstat::kOk && IsRemovedRepository(branch, made)) {
        done.Fail(kRemovedRepositoryExists,
                  "A removed repository of the same name already exists: " + made);
    }
    if (done.Done()) repository.AddRepository(branch, made, Text(event.comment));
    return done;
}

void TestServerStructure::AnswerRemove(TestServerSession& session, CQMRequest& request) {
    const Outcome done = Remove(static_cast<CSCMRequestDeleteFileOrDirectory&>(request).event);
    session.SendGenericAnswer(request, done.status, done.text.c_str());
}

TestServerOutcome TestServerStructure::Remove(const CSCMChangelistRemoveEvent& event) {
    const std::string path = Trimmed(Text(event.repository));
    const std::string branch = event.branch.IsEmpty() ? MainlineOf(path) : Text(event.branch);
    const std::string name = Text(event.name);
    std::lock_guard<std::mutex> lock(mutex);
    return VisitFolder(
        repository, branch, path,
        [&](RepositoryFolders& folders, const std::string& found, Outcome& outcome) {
            const std::string* key = &found;
            RepositoryFolder& folder = folders.at(*key);
            const auto file = folder.files.find(name);
            if (file != folder.files.end() && !file->second->removed) {
                if (event.destroy) {
                    folder.files.erase(file);
                } else {
                    file->second->removed = true;
                }
                return;
            }
            const std::string* child = FindKey(folders, *key + "/" + name);
            if (!child) {
                return outcome.Fail(cmdstat::kRecordNotFound,
                                    "No such file or repository: " + *key + "/" + name);
            }
            const std::string top = *child;
            bool empty = true;
            for (const auto& [below, held] : folders) {
                if (below != top && IsAtOrBelow(below, top)) empty = false;
            }
            for (const auto& [fileName, record] : folders.at(top).files) {
                if (!record->removed) empty = false;
            }
            if (!empty && !event.force) {
                return outcome.Fail(cmdstat::kGeneral, "Repository " + top + " is not empty.");
            }
            RepositoryFolders gone;
            MoveSubtree(folders, top, event.destroy ? gone : removed[branch], std::string());
        });
}

void TestServerStructure::AnswerRestore(TestServerSession& session, CQMRequest& request) {
    const auto& restore = static_cast<CSCMRequestUndeleteFileOrDirectory&>(request);
    const std::string path = Trimmed(Text(restore.repository));
    const std::string branch = restore.branch.IsEmpty() ? MainlineOf(path) : Text(restore.branch);
    const std::string name = Text(restore.name);
    std::lock_guard<std::mutex> lock(mutex);
    Outcome done = VisitFolder(
        repository, branch, path,
        [&](RepositoryFolders& folders, const std::string& found, Outcome& outcome) {
            const std::string* key = &found;
            RepositoryFolder& folder = folders.at(*key);
            const auto file = folder.files.find(name);
            if (file != folder.files.end()) {
                if (!file->second->removed) {
                    return outcome.Fail(kFileNotRemoved, "File not removed: " + *key + "/" + name);
                }
                file->second->removed = false;
                return;
            }
            const std::string full = *key + "/" + name;
            if (FindKey(folders, full)) {
                return outcome.Fail(kRepositoryNotRemoved, "Repository not removed: " + full);
            }
            RepositoryFolders& held = removed[branch];
            const std::string* gone = FindKey(held, full);
            if (!gone) {
                return outcome.Fail(cmdstat::kRecordNotFound,
                                    "No removed file or repository: " + full);
            }
            MoveSubtree(held, *gone, folders, full);
        });
    session.SendGenericAnswer(request, done.status, done.text.c_str());
}

void TestServerStructure::AnswerRename(TestServerSession& session, CQMRequest& request) {
    const Outcome done = Rename(static_cast<CSCMRequestRenameFileOrRepo&>(request).event);
    session.SendGenericAnswer(request, done.status, done.text.c_str());
}

TestServerOutcome TestServerStructure::Rename(const CSCMChangelistRenameEvent& event) {
    const std::string path = Trimmed(Text(event.repository));
    const std::string branch = event.branch.IsEmpty() ? MainlineOf(path) : Text(event.branch);
    const std::string name = Text(event.name);
    const std::string newName = Text(event.newName);
    std::lock_guard<std::mutex> lock(mutex);
    return VisitFolder(
        repository, branch, path,
        [&](RepositoryFolders& folders, const std::string& found, Outcome& outcome) {
            const std::string* key = &found;
            const std::string parent = *key;
            if (newName.empty() || newName.find('/') != std::string::npos) {
                return outcome.Fail(cmdstat::kInvalidParameter, "Not a name: " + newName);
            }
            RepositoryFolder& folder = folders.at(parent);
            const std::string target = parent + "/" + newName;
            const bool taken = folder.files.count(newName) || FindKey(folders, target);
            const auto file = folder.files.find(name);
            if (file != folder.files.end() && !file->second->removed) {
                if (file->second.use_count() > 1 && (event.flagA & kRenameFlagBit)) {
                    return outcome.Fail(cmdstat::kSharedFileRename, "");
                }
                if (taken)
                    return outcome.Fail(cmdstat::kFileExists, "File already exists: " + target);
                auto record = file->second;
                folder.files.erase(file);
                folder.files[newName] = record;
                return;
            }
            const std::string* child = FindKey(folders, parent + "/" + name);
            if (!child) {
                return outcome.Fail(cmdstat::kRecordNotFound,
                                    "No such file or repository: " + parent + "/" + name);
            }
            if (taken)
                return outcome.Fail(kRepositoryExists, "Repository already exists: " + target);
            RepositoryFolders moved;
            const std::string top = *child;
            MoveSubtree(folders, top, moved, target);
            MoveSubtree(moved, target, folders, target);
        });
}

void TestServerStructure::AnswerMainlineId(TestServerSession& session, CQMRequest& request) {
    const auto& asked = static_cast<CSCMRequestGetIDFromPath&>(request);
    const std::string mainline = Text(asked.mainline);
    const std::string branch = asked.branch.IsEmpty() ? mainline : Text(asked.branch);
    const std::string uuid = repository.GetMainlineUuid(mainline);
    if (uuid.empty() || !repository.HasBranch(branch)) {
        return session.SendGenericAnswer(
            request, uuid.empty() ? cmdstat::kInvalidRepository : cmdstat::kInvalidBranch,
            ("No mainline " + mainline + " in branch " + branch + ".").c_str());
    }
    CSCMRequestGetIDFromPathResp answer;
    answer.mainlineUuid = Wire(uuid);
    answer.id = repository.GetRepositoryId(branch, mainline);
    session.SendAnswer(request, answer);
}
