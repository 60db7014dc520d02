/*
 * Keeps a record per branch and answers the requests that create, rename, remove, restore, promote
 * and rebase branches. A handler takes the lock, finds the branch through Lookup or in the map,
 * checks it, lets the repository change the files, and then updates its own record and the
 * listings, so that the three agree. Promote and both rebases only differ in how they fill a
 * MergeAsk; AnswerMerge then runs the merge and builds the answer. Refusals go out as generic
 * answers with a status and a text.
 */
#include "testserver/TestServerBranches.h"

#include <memory>

#include "core/containers/LList.h"
#include "core/protocol/StatusCodes.h"
#include "messages/BranchAdminMessages.h"
#include "messages/BranchMessages.h"
#include "model/CSCMBranch.h"
#include "model/CSCMFileList.h"
#include "testserver/TestServerListings.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSession.h"

namespace {

using Choice = TestServerRepository::VersionChoice;
using Entry = TestServerRepository::MergeEntry;

std::string Text(const CQMString& s) {
    return s.GetText();
}

CQMString Wire(const std::string& s) {
    CQMString out;
    out.SetFromUtf8Text(s.c_str());
    return out;
}

// Brings a path to the one form in which paths are compared here: forward slashes, none at either
// end. "\Main\src\" becomes "Main/src", and a path of separators alone becomes empty.
std::string TrimmedPath(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    while (!path.empty() && path.front() == '/') path.erase(path.begin());
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// The first component of the path: "/Main/src" gives "Main". Without a slash, find returns npos
// and substr yields the whole path, so "Main" gives "Main".
std::string MainlineOf(const std::string& path) {
    const std::string trimmed = TrimmedPath(path);
    return trimmed.substr(0, trimmed.find('/'));
}

// An invalid moment is not copied, so the choice keeps its default there and the merge or copy
// sees that no moment was asked for.
Choice ChoiceOf(const CQMString& label, const COVDateTime& moment) {
    Choice choice;
    choice.label = Text(label);
    if (moment.IsValid()) choice.moment = moment.GetValue();
    return choice;
}

// The list counts from 1, hence the loop bounds; positions without a string are skipped, so the
// result can be shorter than the list.
std::vector<std::string> PathsOf(const CQMStringList& items) {
    std::vector<std::string> out;
    for (uint32_t i = 1; i <= items.GetCount(); ++i) {
        if (const CQMString* item = items.StringAt(i)) out.push_back(Text(*item));
    }
    return out;
}

void Append(CAdvDynamicArray& codes, uint32_t value) {
    codes.Insert(1, LArray::kLast, &value, sizeof value);
}

}  // namespace

// The default choice is what a promote uses, as AnswerPromote never sets it; the rebases fill it
// from their label and timestamp. The promote flag picks the result codes and the answer type in
// AnswerMerge.
struct TestServerBranches::MergeAsk {
    bool promote = false;
    std::string from;
    std::string to;
    std::vector<std::string> paths;
    bool recursive = false;
    Choice choice;
    bool preview = false;
    std::string labelToApply;
};

TestServerBranches::TestServerBranches(TestServerRepository& files, TestServerListings& listed)
    : repository(files), listings(listed) {}

// Lookup may add a record for a branch met for the first time, which is why a const method has to
// cast constness away. The record is copied out under the lock, so the caller holds no pointer
// into the map. When the branch is unknown, out stays untouched.
bool TestServerBranches::Find(const std::string& branch, BranchRecord& out) const {
    Lock lock(mutex);
    const BranchRecord* record = const_cast<TestServerBranches*>(this)->Lookup(branch);
    if (record) out = *record;
    return record != nullptr;
}

// The key is trimmed so that it equals the path AnswerMerge builds from repository path and file
// name. A second call for the same path replaces the codes of the first.
void TestServerBranches::ScriptEntry(const std::string& fullPath, uint32_t status,
                                     uint32_t action) {
    Lock lock(mutex);
    scripted[TrimmedPath(fullPath)] = {status, action};
}

// The caller must hold the mutex. Removed branches are returned too, so callers check the removed
// flag themselves. The pointer stays valid while other records are added, as std::map does not
// move its elements, but not once this record is erased.
TestServerBranches::BranchRecord* TestServerBranches::Lookup(const std::string& branch) {
    const auto it = records.find(branch);
    if (it != records.end()) return &it->second;
    if (branch.empty() || !repository.HasBranch(branch)) return nullptr;
    BranchRecord made;
    // A record made here takes the mainline as its parent. For the mainline itself that makes the
    // parent its own name, and id 0 stays; another branch gets the next id, the first one 100, and
    // keeps type 0.
    made.mainline = repository.BranchMainline(branch);
    made.parent = made.mainline;
    if (branch == made.mainline) {
        made.type = kMainlineType;
    } else {
        made.rootRepository = made.mainline;
        made.id = nextId++;
    }
    return &(records[branch] = made);
}

// The checks run from cheap to costly and all come before CopyBranch, so a refused request leaves
// records, files and listings without the new branch.
void TestServerBranches::AnswerAdd(TestServerSession& session, CQMRequest& request) {
    Lock lock(mutex);
    auto& add = static_cast<CSCMRequestAddBranch&>(request);
    const std::string name = Text(add.newBranch);
    const std::string parentName = Text(add.parentBranch);
    const std::string root = TrimmedPath(Text(add.repository));
    if (name.empty() || root.empty()) {
        return session.SendGenericAnswer(request, cmdstat::kMissingParameter,
                                         "A branch name and a repository are required.");
    }
    const BranchRecord* parent = Lookup(parentName);
    if (!parent || parent->removed) {
        return session.SendGenericAnswer(request, cmdstat::kInvalidBranch,
                                         ("The branch " + parentName + " was not found.").c_str());
    }
    if (repository.GetRepositoryId(parentName, root) == kNoRepositoryId) {
        return session.SendGenericAnswer(
            request, cmdstat::kInvalidRepository,
            ("Repository " + root + " not found in branch " + parentName + ".").c_str());
    }
    // A name is taken in three ways: by a record, which removed branches keep, by a branch the
    // repository holds without a record, and by one the repository has marked as removed.
    if (records.count(name) || repository.HasBranch(name) || repository.IsRemovedBranch(name)) {
        return session.SendGenericAnswer(request, cmdstat::kBranchExists,
                                         ("The branch " + name + " already exists.").c_str());
    }
    Choice choice = ChoiceOf(add.label, add.timestamp);
    choice.includeRemoved = add.includeRemoved != 0;
    // The copy comes before the record is made: when it fails, nothing has to be taken back.
    if (!repository.CopyBranch(parentName, name, choice)) {
        return session.SendGenericAnswer(request, cmdstat::kGeneral,
                                         "The stand-in could not copy the branch.");
    }
    BranchRecord record;
    record.mainline = parent->mainline;
    record.parent = parentName;
    record.type = uint16_t(add.branchType);
    record.rootRepository = root;
    record.id = nextId++;
    // Inserting does not invalidate the parent pointer, which is still read below for the parent's
    // id.
    records[name] = record;
    // The tree the listings show holds the mainline too.
    if (!listings.ChangeBranch(record.mainline, record.mainline, [](CSCMBranch&) {})) {
        // The change above does nothing to the entry; its result just tells whether the mainline
        // is listed. Id 0 matches the id in the mainline's record, so branches made directly from
        // it can name it as parent.
        CSCMBranch mainline;
        mainline.SetId(0);
        mainline.name = Wire(record.mainline);
        mainline.parent = 0;
        listings.AddBranch(record.mainline, mainline);
    }
    CSCMBranch listed;
    listed.SetId(int32_t(record.id));
    listed.name = Wire(name);
    listed.type = record.type;
    // The listing links to the parent by id where the record links by name. A branch made from the
    // mainline gets parent 0, one made from branch 100 gets parent 100.
    listed.parent = parent->id;
    listed.createdFromPath = Wire(root);
    listed.comment.Assign(add.comment);
    listings.AddBranch(record.mainline, listed);
    session.SendGenericAnswer(request);
}

// Moves the record to a new key while keeping its id and type. The base repository must lie in the
// branch's mainline, otherwise the branch counts as not found.
void TestServerBranches::AnswerRename(TestServerSession& session, CQMRequest& request) {
    Lock lock(mutex);
    auto& rename = static_cast<CSCMRequestRenameBranch&>(request);
    const std::string from = Text(rename.currentName);
    const std::string to = Text(rename.newName);
    BranchRecord* record = Lookup(from);
    if (!record || record->removed || record->mainline != MainlineOf(Text(rename.baseRepository))) {
        return session.SendGenericAnswer(request, cmdstat::kInvalidBranch,
                                         ("The branch " + from + " was not found.").c_str());
    }
    if (record->type == kMainlineType) {
        return session.SendGenericAnswer(request, cmdstat::kInvalidParameter,
                                         "The stand-in does not rename mainlines.");
    }
    // RenameBranch stands last so that the files are renamed only when the new name is free.
    // Renaming a branch to its present name is refused too, as Lookup finds it.
    if (Lookup(to) || repository.IsRemovedBranch(to) || !repository.RenameBranch(from, to)) {
        return session.SendGenericAnswer(request, cmdstat::kBranchExists,
                                         ("The branch " + to + " already exists.").c_str());
    }
    // The record is copied first because erasing its key destroys what the pointer refers to.
    BranchRecord moved = *record;
    records.erase(from);
    records[to] = moved;
    listings.ChangeBranch(moved.mainline, from, [&](CSCMBranch& b) { b.name = Wire(to); });
    // Child records hold the parent's name and must follow the rename. The listings need no such
    // step, since they hold the parent's id.
    for (auto& [name, other] : records) {
        if (other.parent == from) other.parent = to;
    }
    session.SendGenericAnswer(request);
}

// Without destroy, the branch is only marked as removed and AnswerRestore can bring it back; with
// destroy, its record and listing go.
void TestServerBranches::AnswerRemove(TestServerSession& session, CQMRequest& request) {
    Lock lock(mutex);
    auto& remove = static_cast<CSCMRequestRemoveBranch&>(request);
    const std::string name = Text(remove.branch);
    BranchRecord* record = Lookup(name);
    // A removed branch may still be destroyed.
    if (!record || (record->removed && !remove.destroy) ||
        record->mainline != MainlineOf(Text(remove.repository))) {
        return session.SendGenericAnswer(request, cmdstat::kInvalidBranch,
                                         ("The branch " + name + " was not found.").c_str());
    }
    if (record->type == kMainlineType) {
        return session.SendGenericAnswer(request, cmdstat::kInvalidParameter,
                                         "A mainline cannot be removed as a branch.");
    }
    repository.RemoveBranch(name, remove.destroy != 0);
    // Copied because erasing the record below would leave the pointer dangling before the listings
    // are told.
    const std::string mainline = record->mainline;
    if (remove.destroy) {
        records.erase(name);
        listings.DropBranch(mainline, name);
    } else {
        // The record stays, with its id, type and parent, as AnswerRestore looks for exactly such
        // a marked record.
        record->removed = true;
        listings.ChangeBranch(mainline, name, [](CSCMBranch& b) { b.SetDeleted(true); });
    }
    session.SendGenericAnswer(request);
}

// Searches the map directly: only a record already marked as removed can be restored, so making a
// new one through Lookup would be of no use.
void TestServerBranches::AnswerRestore(TestServerSession& session, CQMRequest& request) {
    Lock lock(mutex);
    auto& restore = static_cast<CSCMRequestRestoreBranch&>(request);
    const std::string name = Text(restore.branch);
    const auto it = records.find(name);
    // RestoreBranch comes last in the chain, so the repository is changed only after the record
    // and the mainline have passed.
    if (it == records.end() || !it->second.removed ||
        it->second.mainline != MainlineOf(Text(restore.baseRepository)) ||
        !repository.RestoreBranch(name)) {
        return session.SendGenericAnswer(
            request, cmdstat::kInvalidBranch,
            ("The removed branch " + name + " was not found.").c_str());
    }
    it->second.removed = false;
    listings.ChangeBranch(it->second.mainline, name, [](CSCMBranch& b) { b.SetDeleted(false); });
    session.SendGenericAnswer(request);
}

// Like the rebases, this keeps the lock while AnswerMerge runs. AnswerMerge therefore must not
// lock, as std::mutex cannot be taken twice by one thread.
void TestServerBranches::AnswerPromote(TestServerSession& session, CQMRequest& request) {
    Lock lock(mutex);
    auto& promote = static_cast<CSCMRequestPromoteFile&>(request);
    const BranchRecord* child = Lookup(Text(promote.sourceBranch));
    // A mainline is its own parent in its record, so without this test it would be merged into
    // itself.
    if (!child || child->removed || child->type == kMainlineType) {
        return session.SendGenericAnswer(
            request, cmdstat::kInvalidBranch,
            ("The branch " + Text(promote.sourceBranch) + " has no parent to promote to.").c_str());
    }
    MergeAsk ask;
    ask.promote = true;
    ask.from = Text(promote.sourceBranch);
    ask.to = promote.targetBranch.IsEmpty() ? child->parent : Text(promote.targetBranch);
    ask.paths = PathsOf(promote.items);
    ask.recursive = promote.recursive != 0;
    ask.preview = promote.preview != 0;
    ask.labelToApply = Text(promote.labelToApply);
    AnswerMerge(session, request, ask);
}

// Takes one repository with everything below it, so the path list has a single entry and recursion
// is fixed to true.
void TestServerBranches::AnswerRebaseBranch(TestServerSession& session, CQMRequest& request) {
    Lock lock(mutex);
    auto& rebase = static_cast<CSCMRequestRebaseBranch&>(request);
    const BranchRecord* child = Lookup(Text(rebase.childBranch));
    if (!child || child->removed || child->type == kMainlineType) {
        return session.SendGenericAnswer(
            request, cmdstat::kInvalidBranch,
            ("The branch " + Text(rebase.childBranch) + " has no parent to rebase from.").c_str());
    }
    MergeAsk ask;
    // A named snapshot branch takes the parent's place as the source; the child remains the
    // target.
    ask.from = rebase.snapshotBranch.IsEmpty() ? child->parent : Text(rebase.snapshotBranch);
    ask.to = Text(rebase.childBranch);
    ask.paths = {Text(rebase.repository)};
    ask.recursive = true;
    ask.choice = ChoiceOf(rebase.labelSearch, rebase.timestamp);
    ask.preview = rebase.preview != 0;
    ask.labelToApply = Text(rebase.labelToApply);
    AnswerMerge(session, request, ask);
}

// Differs from AnswerRebaseBranch in taking a list of items and leaving recursion to the request.
void TestServerBranches::AnswerRebaseFile(TestServerSession& session, CQMRequest& request) {
    Lock lock(mutex);
    auto& rebase = static_cast<CSCMRequestRebaseFile&>(request);
    const BranchRecord* child = Lookup(Text(rebase.childBranch));
    if (!child || child->removed || child->type == kMainlineType) {
        return session.SendGenericAnswer(
            request, cmdstat::kInvalidBranch,
            ("The branch " + Text(rebase.childBranch) + " has no parent to rebase from.").c_str());
    }
    MergeAsk ask;
    ask.from = rebase.snapshotBranch.IsEmpty() ? child->parent : Text(rebase.snapshotBranch);
    ask.to = Text(rebase.childBranch);
    ask.paths = PathsOf(rebase.items);
    ask.recursive = rebase.recursive != 0;
    ask.choice = ChoiceOf(rebase.labelSearch, rebase.timestamp);
    ask.preview = rebase.preview != 0;
    ask.labelToApply = Text(rebase.labelToApply);
    AnswerMerge(session, request, ask);
}

// Runs the merge and turns its entries into four parallel sequences: two lists of rows, the
// statuses and the actions. The caller holds the lock, which guards the scripted codes used here.
void TestServerBranches::AnswerMerge(TestServerSession& session, CQMRequest& request,
                                     const MergeAsk& ask) {
    // The scripted paths are handed to the merge so that it can leave those items as they are;
    // their codes are put in below.
    std::vector<std::string> held;
    for (const auto& [path, codes] : scripted) held.push_back(path);
    std::vector<Entry> entries;
    uint8_t status = 0;
    std::string text;
    if (!repository.Merge(ask.from, ask.to, ask.paths, ask.recursive, ask.choice, ask.preview, held,
                          entries, status, text)) {
        return session.SendGenericAnswer(request, status, text.c_str());
    }
    const uint32_t done = ask.promote ? kPromoted : kRebased;
    const uint32_t failed = ask.promote ? kCouldNotPromote : kCouldNotRebase;
    auto results = std::make_unique<CSCMFileList>();
    auto second = std::make_unique<CSCMFileList>();
    auto statuses = std::make_unique<CAdvDynamicArray>();
    auto actions = std::make_unique<CAdvDynamicArray>();
    for (const Entry& entry : entries) {
        // These defaults fit a carried change. Promoting gives status 0 and action 0, rebasing 1
        // and 0; a conflict while rebasing gives 5 and 2, a new item while promoting 0 and 6, and
        // an unchanged one 2 and 0.
        uint32_t entryStatus = done;
        uint32_t action = kModifiedFile;
        switch (entry.outcome) {
            case Entry::kAdded:
            case Entry::kNewRepository:
                action = kNewItem;
                break;
            case Entry::kUnchanged:
                entryStatus = kNothingToDo;
                break;
            case Entry::kConflict:
                entryStatus = failed;
                action = kRequiresMerge;
                break;
            case Entry::kCarried:
                break;
        }
        // An entry without a file name stands for a repository.
        const bool isFile = !entry.name.empty();
        const std::string fullPath =
            isFile ? entry.repositoryPath + "/" + entry.name : entry.repositoryPath;
        if (const auto it = scripted.find(fullPath); it != scripted.end()) {
            entryStatus = it->second.status;
            action = it->second.action;
            // Scripted codes serve one answer, a preview included, and are then dropped.
            scripted.erase(it);
        } else if (!ask.preview && isFile && !ask.labelToApply.empty() &&
                   (entry.outcome == Entry::kAdded || entry.outcome == Entry::kCarried)) {
            // Only a real merge labels, and only files that were added or carried over. The label
            // goes on the last version in the target branch. Entries with scripted codes are not
            // labelled.
            repository.VisitFile(ask.to, fullPath, [&](RepositoryFileRecord& file) {
                if (!file.versions.empty()) file.versions.back().labels.push_back(ask.labelToApply);
            });
        }
        // Both lists get equal but separate rows, because a row is moved into the list that owns
        // it. A repository row repeats its path as its name.
        for (CSCMFileList* list : {results.get(), second.get()}) {
            auto row = std::make_unique<CSCMFileListObj>();
            row->flags = isFile ? 0u : uint32_t(kFileListSubRepository);
            row->repositoryPath = Wire(entry.repositoryPath);
            row->name = Wire(isFile ? entry.name : entry.repositoryPath);
            list->Append(std::move(row));
        }
        // One status and one action are appended per entry, even for unchanged ones, so that the
        // code at a position belongs to the row at that position.
        Append(*statuses, entryStatus);
        Append(*actions, action);
    }
    // The ask does not tell the two rebases apart, so the request's type id decides which answer
    // goes out.
    std::unique_ptr<PromoteRebaseAnswer> answer;
    if (ask.promote) {
        answer = std::make_unique<CSCMRequestPromoteFileResp>();
    } else if (request.typeId == CSCMRequestRebaseBranch::kTypeId) {
        answer = std::make_unique<CSCMRequestRebaseBranchResp>();
    } else {
        answer = std::make_unique<CSCMRequestRebaseFileResp>();
    }
    answer->resultEntries.Own(std::move(results));
    answer->secondEntries.Own(std::move(second));
    answer->statusCodes.Own(std::move(statuses));
    answer->actionCodes.Own(std::move(actions));
    session.SendAnswer(request, *answer);
}
