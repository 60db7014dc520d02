/*
 * Fills the C result records from model objects or plain values. Most fillers check their
 * pointers, reset the record, set the numbers and then copy the texts; they answer 0 or the
 * out-of-memory code, which also stands for a null argument. Texts copied before a failure stay in
 * the record for its release function to free. The overloads that take a listing entry or a
 * repository file only translate its fields and pass them to the overload for plain values. Share
 * and changelist records also get arrays, built by the shared array helpers.
 */
#include "api/c/ResultRecordFillers.h"

#include "api/c/ResultAllocation.h"
#include "core/text/CQMStringList.h"
#include "model/CRepositoryFile.h"
#include "model/CSCMBranch.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMCheckoutInfo.h"
#include "model/CSCMEnhancedLabel.h"
#include "model/CSCMEvent.h"
#include "model/CSCMFileList.h"
#include "model/FileTypeNames.h"

namespace {

constexpr int kOk = VLMX_OK;
constexpr int kNoMemory = VLMX_ERR_OUT_OF_MEMORY;
constexpr int32_t kMainlineBranchType = 3;
constexpr int32_t kNotCounted = -1;

// Every field back to zero and NULL but the size the record was given.
template <class Record>
void Reset(Record& record) {
    // The size must survive the reset, because the release functions leave a record alone unless
    // its size equals sizeof. Old text pointers are overwritten without being freed, so a record
    // that still owns texts must be released before it is filled again.
    const uint32_t size = record.size;
    record = Record{};
    record.size = size;
}

int32_t FileTypeField(int32_t code) {
    // Codes outside the range from text to symlink, both ends included, are reported as unknown.
    return code >= kFileTypeText && code <= kFileTypeSymlink ? code : kFileTypeUnknown;
}

int32_t Flag(uint32_t bits, uint32_t mask) {
    // The mask may hold several bits and one match is enough: bits 6 with mask 12 give 1, with
    // mask 9 they give 0.
    return (bits & mask) != 0 ? 1 : 0;
}

// The branch an event names beside its own and the version there, for the kinds that have one.
struct ActionBranch {
    // Points into the event itself, so it must not outlive the event. Null means that there is no
    // other branch to report.
    const CQMString* branch = nullptr;
    uint32_t version = 0;
};

ActionBranch ActionBranchOf(const CSCMEvent& event) {
    // The type picks the class to expect and dynamic_cast confirms it. An event whose object is of
    // another class leaves the switch and counts as having no other branch.
    switch (event.type) {
        case kEventAddedToBranch:
            if (const auto* added = dynamic_cast<const CSCMEventAddedToBranch*>(&event)) {
                // The version is fixed at 1 for this kind, not read from the event.
                return {&added->branch, 1};
            }
            break;
        case kEventAddedFromBranch:
        case kEventRebased:
        case kEventRebasedWithMerge:
        case kEventPromotedToBranch:
        case kEventPromotedFromBranchWithMerge:
        case kEventPromotedFromBranchWithoutMerge:
        case kEventRollbackFile:
            if (const auto* from = dynamic_cast<const CSCMEventAddedFromBranch*>(&event)) {
                return {&from->branch, ResultNumber(from->branchVersion)};
            }
            break;
        default:
            break;
    }
    return {};
}

}  // namespace

int MakeVLMXFile(VLMXFile* record, const CQMString& branch, const CQMString& repository,
                 const CQMString& name, int64_t lastModified, int64_t lastCheckedIn,
                 uint32_t fileSize, int32_t expandKeywords, uint8_t shared, uint32_t version,
                 int32_t fileType) {
    // A failed allocation can be passed straight in: a null record gives the same code as a failed
    // text copy.
    if (!record) return kNoMemory;
    Reset(*record);
    record->version = version;
    record->lastModified = lastModified;
    record->lastCheckedIn = lastCheckedIn;
    record->fileSize = int32_t(fileSize);
    record->expandKeywords = expandKeywords;
    record->fileType = FileTypeField(fileType);
    record->isShared = shared != 0 ? 1 : 0;
    // The chain stops at the first copy that fails: if repository fails, branch stays filled and
    // name stays NULL.
    if (!StoreText(record->branch, branch) || !StoreText(record->repository, repository) ||
        !StoreText(record->name, name)) {
        return kNoMemory;
    }
    return kOk;
}

int MakeVLMXFile(VLMXFile* record, const CQMString& branch, const CSCMFileListObj* entry) {
    if (!entry) return kNoMemory;
    // Listing entries get the default keyword setting, while the overload for a repository file
    // passes the file's own. A share base counts as shared too, since either flag bit gives 1.
    return MakeVLMXFile(record, branch, entry->repositoryPath, entry->name,
                        ResultTime(entry->modified), ResultTime(entry->lastCheckin), entry->size,
                        kKeywordExpansionDefault,
                        uint8_t(Flag(entry->flags, kFileListShared | kFileListShareBase)),
                        ResultNumber(entry->version), entry->fileType);
}

int MakeVLMXFile(VLMXFile* record, const CQMString& branch, const CQMString& repository,
                 const CQMString& name, const CRepositoryFile* file) {
    if (!file) return kNoMemory;
    // Branch, repository and name come from the caller; the file supplies the numbers, times and
    // flags.
    return MakeVLMXFile(
        record, branch, repository, name, ResultTime(file->lastModified),
        ResultTime(file->lastCheckin), file->size, file->keywordExpansion,
        uint8_t(Flag(file->flags, kRepositoryFileShared | kRepositoryFileShareBase)),
        ResultNumber(file->currentVersion), file->fileType);
}

int MakeVLMXRepo(VLMXRepo* record, const CQMString& comment, const CQMString& branch,
                 const CQMString& repository, int32_t totalFiles, int32_t removedFiles,
                 int32_t totalSubRepos, int32_t removedSubRepos) {
    if (!record) return kNoMemory;
    Reset(*record);
    record->totalFiles = totalFiles;
    record->removedFiles = removedFiles;
    record->totalSubRepos = totalSubRepos;
    record->removedSubRepos = removedSubRepos;
    // An empty branch or repository still gets a block with just the terminating NUL, while an
    // empty comment leaves its field NULL.
    if (!StoreText(record->branch, branch) || !StoreText(record->repository, repository) ||
        !StoreTextUnlessEmpty(record->comment, comment)) {
        return kNoMemory;
    }
    return kOk;
}

int MakeVLMXRepo(VLMXRepo* record, const CQMString& branch, const CSCMFileListObj* entry) {
    if (!entry) return kNoMemory;
    // The four counters become -1, which keeps "not counted" apart from a true count of 0.
    return MakeVLMXRepo(record, CQMString(), branch, entry->repositoryPath, kNotCounted,
                        kNotCounted, kNotCounted, kNotCounted);
}

int MakeVLMXBranch(VLMXBranch* record, const CSCMBranch* branch, const CQMString& ownerName) {
    if (!record || !branch) return kNoMemory;
    Reset(*record);
    const uint32_t bits = branch->attributes;
    record->isMainline = branch->IsMainline() ? 1 : 0;
    // A mainline branch is reported as type 3, whatever its own type field holds.
    record->branchType = branch->IsMainline() ? kMainlineBranchType : int32_t(branch->type);
    // The model marks inactive branches and the record active ones: a set bit gives 1 - 1 = 0, a
    // clear bit gives 1.
    record->active = 1 - Flag(bits, kBranchInactive);
    record->cachedOnDemand = Flag(bits, kBranchCachedOnDemand);
    record->frozen = Flag(bits, kBranchFrozen);
    record->hidden = Flag(bits, kBranchHidden);
    record->removed = branch->IsDeleted() ? 1 : 0;
    if (!StoreText(record->name, branch->name)) return kNoMemory;
    // The owner is copied only for a workspace branch; for other types ownerName is ignored and
    // the field stays NULL.
    if (record->branchType == kBranchWorkspace && !StoreText(record->owner, ownerName)) {
        return kNoMemory;
    }
    return kOk;
}

int MakeVLMXLabel(VLMXLabel* record, const CSCMEnhancedLabel* label) {
    if (!record || !label) return kNoMemory;
    Reset(*record);
    record->created = ResultTime(label->created);
    record->hidden = label->hidden != 0 ? 1 : 0;
    record->global = label->IsGlobal() ? 1 : 0;
    // When the name cannot be copied, the three optional texts below are not tried.
    if (!StoreText(record->name, label->name)) return kNoMemory;
    // Each text on its own: a failed one still leaves the others filled.
    const bool branchName = StoreTextUnlessEmpty(record->branchName, label->branchName);
    const bool description = StoreTextUnlessEmpty(record->description, label->description);
    const bool owner = StoreTextUnlessEmpty(record->owner, label->owner);
    // Tested only now, because joining the calls themselves with && would skip the copies after
    // the first failure.
    return branchName && description && owner ? kOk : kNoMemory;
}

int MakeFileHistoryItem(FileHistoryItem* record, const CSCMEvent* event) {
    if (!record || !event) return kNoMemory;
    Reset(*record);
    const ActionBranch other = ActionBranchOf(*event);
    record->action = event->type;
    record->actionVersion = other.branch ? other.version : 0;
    record->version = ResultNumber(event->version);
    record->timestamp = ResultTime(event->date);
    // A rebase event that names a branch with version text "7" gives actionVersion 7 and that
    // branch's name. A kind without another branch gives 0 and NULL.
    if (other.branch && !StoreText(record->actionBranch, *other.branch)) return kNoMemory;
    // An empty comment is stored here as an empty text, whereas a checkout record leaves its
    // comments field NULL.
    if (!StoreText(record->username, event->user) || !StoreText(record->comment, event->comment)) {
        return kNoMemory;
    }
    return kOk;
}

int MakeCheckoutInfo(CheckoutInfo* record, const CSCMCheckoutInfo* checkout) {
    if (!record || !checkout) return kNoMemory;
    Reset(*record);
    record->checkoutTime = ResultTime(checkout->checkedOutAt);
    record->version = ResultNumber(checkout->version);
    record->exclusive = checkout->IsExclusive() ? 1 : 0;
    if (!StoreText(record->username, checkout->user) ||
        !StoreText(record->location, checkout->directory) ||
        !StoreText(record->computer, checkout->computer) ||
        !StoreTextUnlessEmpty(record->comments, checkout->comment)) {
        return kNoMemory;
    }
    return kOk;
}

int MakeShareInfo(ShareInfo* record, const CRepositoryFile* file) {
    if (!record || !file) return kNoMemory;
    const bool base = (file->flags & kRepositoryFileShareBase) != 0;
    // A file that takes no part in sharing is a success that leaves the record untouched, so the
    // caller must have put it in a defined state beforehand.
    if (!base && (file->flags & kRepositoryFileShared) == 0) return kOk;
    *record = ShareInfo{};
    // Set here, not kept from the caller; without it vlmx_free_share_info would not free the
    // texts.
    record->size = uint32_t(sizeof(ShareInfo));
    record->isBase = base ? 1 : 0;
    // For a share base, baseShare stays NULL; it also stays NULL when another shared file has no
    // base path.
    const CQMString* baseShare = base ? nullptr : file->GetShareBasePath();
    if (baseShare && !StoreText(record->baseShare, *baseShare)) return kNoMemory;
    const CQMStringList* paths = file->sharePaths.get();
    // Without a path list the count is 0, so the lambda never runs on the null pointer, and
    // sharedFiles is still a block to release. Slots count from 0 and strings from 1: slot 0 takes
    // string 1.
    return MakeStringArray(paths ? paths->GetCount() : 0, record->sharedFiles,
                           record->sharedFileCount,
                           [&](uint32_t i) { return paths->StringAt(i + 1); });
}

int MakeChangelistFile(ChangelistFile* record, const CSCMChangelistEvent* event) {
    if (!record || !event) return kNoMemory;
    Reset(*record);
    const uint32_t operation = event->GetOperation();
    // Only additions and check-ins report a version; for other operations the field stays 0 from
    // the reset.
    if (operation == kOperationAdd || operation == kOperationCheckIn) {
        record->version = ResultNumber(event->version);
    }
    // A null operation name is stored as an empty text, so it does not leave the action field
    // NULL.
    const char* action = GetChangelistOperationName(*event);
    if (!StoreText(record->repository, event->repository) ||
        !StoreText(record->name, event->name) ||
        !StoreText(record->action, CQMString(action ? action : "")) ||
        !StoreTextUnlessEmpty(record->comment, GetChangelistEventComment(*event))) {
        return kNoMemory;
    }
    return kOk;
}

int MakeChangelist(Changelist* record, const CSCMChangelist* changelist) {
    if (!record || !changelist) return kNoMemory;
    Reset(*record);
    record->timestamp = ResultTime(changelist->created);
    // Each text on its own: a failed one still leaves the others filled.
    const bool name = StoreTextUnlessEmpty(record->name, changelist->name);
    const bool branch = StoreTextUnlessEmpty(record->branchName, changelist->branch);
    const bool user = StoreTextUnlessEmpty(record->username, changelist->user);
    const bool computer = StoreTextUnlessEmpty(record->computer, changelist->computer);
    if (!name || !branch || !user || !computer) return kNoMemory;
    // Reached only when the four texts succeeded; after a failed one the id stays 0 and no file
    // array is built.
    record->changelistID = uint32_t(changelist->GetId());
    const CSCMChangelistEventList& events = changelist->events;
    // Slot 0 takes event 1. A null event leaves its slot NULL but still counts: three events with
    // the second one null give fileCount 3 and slots filled, NULL, filled.
    return MakeRecordArray(
        events.GetCount(), record->files, record->fileCount,
        [&](uint32_t i) { return events.EventAt(i + 1); },
        [](ChangelistFile* file, const CSCMChangelistEvent& event) {
            return MakeChangelistFile(file, &event);
        });
}
