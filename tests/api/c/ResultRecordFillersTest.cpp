// The fillers copy the domain records into the public records field by field; a failed
// allocation anywhere leaves a record that its release function frees completely (the
// sanitizers of the test build report any block left over).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "api/c/ResultAllocation.h"
#include "api/c/ResultRecordFillers.h"
#include "api/c/vlmx.h"
#include "core/text/CQMStringList.h"
#include "model/CRepositoryFile.h"
#include "model/CSCMBranch.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMCheckoutInfo.h"
#include "model/CSCMEnhancedLabel.h"
#include "model/CSCMEvent.h"
#include "model/CSCMFileList.h"
#include "tests/api/c/FailingResultAllocations.h"

namespace {

// The value these tests expect in a public time field when the source time is unset or lies before
// 1970. It is the largest unsigned 32-bit number, held in 64 bits so that it stays positive and
// compares equal to the record's field.
constexpr int64_t kNoTime = 4294967295;

// A moment the given number of seconds after 1970-01-01 00:00:00 UTC.
COVDateTime At(int64_t seconds) {
    // The offset is added as whole seconds to the raw value of the epoch, so a negative argument
    // gives a moment before 1970: At(86400) is midnight of 1970-01-02, At(-5) is five seconds
    // before the epoch.
    COVDateTime moment;
    moment.SetRaw(COVBaseDateTime::kUnixEpoch + double(seconds), true);
    return moment;
}

// A record allocated outside the failing allocator's count, filled by fill and released by
// release; the fill's result.
template <class Record, class Fill>
int FillAndRelease(Fill&& fill, void (*release)(Record*)) {
    // Zeroed memory matters here: a fill that stops early leaves the pointers it never reached
    // NULL, and the release can then skip them instead of freeing garbage.
    auto* record = static_cast<Record*>(std::calloc(1, sizeof(Record)));
    // The release functions leave a record of another size alone, so without this line the texts
    // of the fill would never be freed.
    record->size = sizeof(Record);
    const int result = fill(record);
    // The release runs whether the fill succeeded or not; the failed runs are the ones that show a
    // half-filled record can be released. The result is read before this, since the record may be
    // gone afterwards.
    release(record);
    return result;
}

// The release of a caller-owned record leaves the record itself to its owner.
template <class Record, void (*ReleaseTexts)(Record*)>
void ReleaseCallerOwned(Record* record) {
    // The release function is a template argument, not a parameter, so that each instantiation is
    // itself a plain function of one record and fits the release pointer of FillAndRelease.
    ReleaseTexts(record);
    std::free(record);
}

// The texts and times are the same for every caller, and only the flags and the file type vary.
// The version is text, as in the domain record, and has to arrive as the number 12; the check-in
// time before 1970 has to arrive as kNoTime.
std::unique_ptr<CSCMFileListObj> FileEntry(uint32_t flags, uint16_t fileType) {
    auto entry = std::make_unique<CSCMFileListObj>();
    entry->flags = flags;
    entry->repositoryPath = "/proj/src";
    entry->name = "main.c";
    entry->fileType = fileType;
    entry->size = 1234;
    entry->version = "12";
    entry->modified = At(1000);
    entry->lastCheckin = At(-5);  // 1969
    return entry;
}

TEST(ResultRecordFillers, FileFromAListEntry) {
    struct Case {
        uint32_t flags;
        uint16_t fileType;
        int32_t isShared;
        int32_t typeField;
    };
    // Either share flag alone sets isShared, while the checked-out flag does not. The types 2, 5
    // and 7 pass through unchanged; 1 and 9 become 0.
    const Case cases[] = {
        {0, 2, 0, 2},
        {kFileListShared, 7, 1, 7},
        {kFileListShareBase, 5, 1, 5},
        {kFileListCheckedOut, 1, 0, 0},  // auto-detect is no type of a stored file
        {0, 9, 0, 0},
    };
    for (const Case& c : cases) {
        const auto entry = FileEntry(c.flags, c.fileType);
        VLMXFile* file = NewResultRecord<VLMXFile>();
        ASSERT_EQ(MakeVLMXFile(file, CQMString("dev"), entry.get()), 0);
        // The filler is not what sets this size: the record has it from NewResultRecord, and the
        // release below depends on it.
        EXPECT_EQ(file->size, sizeof(VLMXFile));
        EXPECT_STREQ(file->branch, "dev");
        EXPECT_STREQ(file->repository, "/proj/src");
        EXPECT_STREQ(file->name, "main.c");
        EXPECT_EQ(file->version, 12u);
        EXPECT_EQ(file->lastModified, 1000);
        EXPECT_EQ(file->lastCheckedIn, kNoTime);
        EXPECT_EQ(file->fileSize, 1234);
        EXPECT_EQ(file->expandKeywords, 0);
        EXPECT_EQ(file->fileType, c.typeField) << c.fileType;
        EXPECT_EQ(file->isShared, c.isShared) << c.flags;
        EXPECT_EQ(file->state, nullptr);
        // This releases the texts only. The record came from the library's allocator but counts as
        // caller-owned for this function, so the free that follows is needed as well.
        vlmx_free_file_props(file);
        std::free(file);
    }
}

// This overload takes the branch, the path and the name as arguments and the remaining values from
// the property answer, whereas the list entry overload finds the path and the name in the entry
// itself.
TEST(ResultRecordFillers, FileOfAPropertyAnswerIntoTheCallersRecord) {
    CRepositoryFile source;
    source.flags = kRepositoryFileShareBase;
    source.keywordExpansion = kKeywordExpansionOn;
    source.fileType = 3;
    source.currentVersion = "";  // no text: version 0
    // A caller's record with stale pointers: the filler overwrites every field but the size.
    VLMXFile file{};
    file.size = sizeof file;
    // The stale pointer is the address of a stack object. If the filler left it in place, the
    // release at the end would pass that address to the allocator, so the filler must reset state
    // even though it has no text for it.
    file.state = reinterpret_cast<char*>(&file);
    ASSERT_EQ(MakeVLMXFile(&file, CQMString(""), CQMString("/r"), CQMString("f"), &source), 0);
    // An empty branch is copied as an empty string, not turned into NULL. The empty comment of a
    // repository record is treated the other way.
    EXPECT_STREQ(file.branch, "");
    EXPECT_EQ(file.state, nullptr);
    EXPECT_EQ(file.version, 0u);
    EXPECT_EQ(file.expandKeywords, 2);
    EXPECT_EQ(file.fileType, 3);
    EXPECT_EQ(file.isShared, 1);
    EXPECT_EQ(file.lastModified, kNoTime);  // unset
    vlmx_free_file_props(&file);

    // A missing record and a missing source both give -105, the same result the tests below expect
    // of a failed allocation. No release follows these two calls, so nothing may be allocated
    // before the arguments are checked.
    EXPECT_EQ(MakeVLMXFile(nullptr, CQMString("b"), CQMString("r"), CQMString("n"), &source), -105);
    EXPECT_EQ(MakeVLMXFile(&file, CQMString("b"), CQMString("r"), CQMString("n"), nullptr), -105);
}

TEST(ResultRecordFillers, Repository) {
    VLMXRepo repo{};
    repo.size = sizeof repo;
    // The texts go in as comment, branch, repository, and the numbers as total and removed files,
    // then total and removed subrepositories. Four different numbers are used so that two swapped
    // fields would show.
    ASSERT_EQ(MakeVLMXRepo(&repo, CQMString(""), CQMString("dev"), CQMString("/proj"), 4, 1, 2, 0),
              0);
    EXPECT_EQ(repo.comment, nullptr);
    EXPECT_STREQ(repo.repository, "/proj");
    EXPECT_EQ(repo.totalFiles, 4);
    EXPECT_EQ(repo.removedFiles, 1);
    EXPECT_EQ(repo.totalSubRepos, 2);
    EXPECT_EQ(repo.removedSubRepos, 0);
    vlmx_free_repo_props(&repo);

    const auto entry = FileEntry(kFileListSubRepository, 0);
    // The same record is filled a second time. That works because the release cleared its texts
    // and left its size valid.
    ASSERT_EQ(MakeVLMXRepo(&repo, CQMString("dev"), entry.get()), 0);
    EXPECT_STREQ(repo.branch, "dev");
    EXPECT_STREQ(repo.repository, "/proj/src");
    EXPECT_EQ(repo.comment, nullptr);
    // The list entry overload is given no counts and stores -1, which a caller can tell from a
    // real 0 such as removedSubRepos above.
    EXPECT_EQ(repo.totalFiles, -1);
    EXPECT_EQ(repo.removedSubRepos, -1);
    vlmx_free_repo_props(&repo);
}

TEST(ResultRecordFillers, Branch) {
    struct Case {
        int32_t id;
        uint16_t type;
        uint32_t attributes;
        bool deleted;
        int32_t branchType;
        bool hasOwner;
    };
    // Workspace, baseline and snapshot map to 0, 1 and 2, and id 0 overrides the type with 3. The
    // first row has the workspace type and still gets no owner, so the filler has to test for the
    // mainline before it looks at the type.
    const Case cases[] = {
        {0, kBranchWorkspace, 0, false, 3, false},  // the mainline, whatever its type says
        {5, kBranchWorkspace, kBranchFrozen | kBranchHidden, false, 0, true},
        {6, kBranchBaseline, kBranchInactive | kBranchCachedOnDemand, true, 1, false},
        {7, kBranchSnapshot, 0, false, 2, false},
    };
    for (const Case& c : cases) {
        CSCMBranch source;
        source.SetId(c.id);
        source.name = "Branch";
        source.type = c.type;
        source.attributes = c.attributes;
        source.SetDeleted(c.deleted);
        VLMXBranch* branch = NewResultRecord<VLMXBranch>();
        // The owner's name is passed for every row, so a NULL owner below comes from the filler's
        // own choice and not from a missing argument.
        ASSERT_EQ(MakeVLMXBranch(branch, &source, CQMString("alice")), 0);
        EXPECT_STREQ(branch->name, "Branch");
        EXPECT_EQ(branch->isMainline, c.id == 0 ? 1 : 0);
        EXPECT_EQ(branch->branchType, c.branchType);
        // This flag is inverted on the way: the source marks inactive branches, the public record
        // active ones. The other attributes keep their sense.
        EXPECT_EQ(branch->active, (c.attributes & kBranchInactive) ? 0 : 1);
        EXPECT_EQ(branch->frozen, (c.attributes & kBranchFrozen) ? 1 : 0);
        EXPECT_EQ(branch->hidden, (c.attributes & kBranchHidden) ? 1 : 0);
        EXPECT_EQ(branch->cachedOnDemand, (c.attributes & kBranchCachedOnDemand) ? 1 : 0);
        EXPECT_EQ(branch->removed, c.deleted ? 1 : 0);
        if (c.hasOwner) {
            EXPECT_STREQ(branch->owner, "alice");
        } else {
            EXPECT_EQ(branch->owner, nullptr) << c.id;
        }
        vlmx_free_branch(branch);
    }
}

TEST(ResultRecordFillers, LabelScopeAndEmptyTexts) {
    struct Case {
        uint32_t branchId;
        const char* branchName;
        int32_t global;
    };
    // A label is global through the branch id of all one bits or through the text of its branch
    // name. The third row differs from the second only in its first letter, which shows that the
    // comparison is case-sensitive.
    const Case cases[] = {
        {0xFFFFFFFFu, "", 1},
        {4, "Global for mainline Main", 1},
        {4, "global for mainline Main", 0},
        {4, "dev", 0},
    };
    for (const Case& c : cases) {
        CSCMEnhancedLabel source;
        source.branchId = c.branchId;
        source.branchName = c.branchName;
        source.hidden = 1;
        source.created = At(-1);  // 1969
        VLMXLabel* label = NewResultRecord<VLMXLabel>();
        ASSERT_EQ(MakeVLMXLabel(label, &source), 0);
        EXPECT_EQ(label->global, c.global) << c.branchName;
        // The name is the one text of a label that is never NULL after a successful fill; an empty
        // description, owner or branch name is stored as NULL and costs no allocation.
        EXPECT_STREQ(label->name, "");  // copied even when empty
        EXPECT_EQ(label->description, nullptr);
        EXPECT_EQ(label->owner, nullptr);
        EXPECT_EQ(label->hidden, 1);
        EXPECT_EQ(label->created, kNoTime);
        if (*c.branchName) {
            EXPECT_STREQ(label->branchName, c.branchName);
        } else {
            EXPECT_EQ(label->branchName, nullptr);
        }
        vlmx_free_label(label);
    }
    EXPECT_EQ(MakeVLMXLabel(nullptr, nullptr), -105);
}

TEST(ResultRecordFillers, HistoryItemNamesTheOtherBranchOfItsKind) {
    struct Case {
        std::unique_ptr<CSCMEvent> event;
        const char* actionBranch;
        uint32_t actionVersion;
    };
    // The events are built through their own types first, because branch and branchVersion have to
    // be set before the pointers are moved into the table as plain CSCMEvent. No version is set on
    // this one, yet 1 is expected for it.
    auto addedTo = std::make_unique<CSCMEventAddedToBranch>();
    addedTo->branch = "dev";
    auto rebased = std::make_unique<CSCMEventRebased>();
    rebased->branch = "main";
    rebased->branchVersion = "17";
    auto rolledBack = std::make_unique<CSCMEventRollbackFile>();
    rolledBack->branch = "dev";
    rolledBack->branchVersion = "";
    Case cases[3 + 1] = {
        {std::move(addedTo), "dev", 1},
        {std::move(rebased), "main", 17},
        {std::move(rolledBack), "dev", 0},
        {std::make_unique<CSCMEventCheckedIn>(), nullptr, 0},
    };
    for (Case& c : cases) {
        c.event->user = "bob";
        // The empty comment has to arrive as an empty string, unlike the comment of a checkout or
        // of a changelist file, where empty becomes NULL.
        c.event->comment = "";
        c.event->version = "3";
        c.event->date = At(86400);
        FileHistoryItem* item = NewResultRecord<FileHistoryItem>();
        ASSERT_EQ(MakeFileHistoryItem(item, c.event.get()), 0);
        EXPECT_EQ(item->action, c.event->type);
        if (c.actionBranch) {
            EXPECT_STREQ(item->actionBranch, c.actionBranch);
        } else {
            EXPECT_EQ(item->actionBranch, nullptr);
        }
        // This is the version on the other branch, not the file's own: the rebase event gives 17
        // here and 3 in the version field below. An empty version text gives 0.
        EXPECT_EQ(item->actionVersion, c.actionVersion) << c.event->type;
        EXPECT_STREQ(item->username, "bob");
        EXPECT_STREQ(item->comment, "");
        EXPECT_EQ(item->version, 3u);
        EXPECT_EQ(item->timestamp, 86400);
        vlmx_free_history_item(item);
    }
}

TEST(ResultRecordFillers, CheckoutInfo) {
    CSCMCheckoutInfo source;
    source.user = "carol";
    source.checkedOutAt = At(60);
    source.directory = "C:\\work";
    source.computer = "PC1";
    source.version = "99999999999";  // beyond the field: the largest value, no overflow
    source.flags = kCheckoutExclusive;
    CheckoutInfo* info = NewResultRecord<CheckoutInfo>();
    ASSERT_EQ(MakeCheckoutInfo(info, &source), 0);
    EXPECT_STREQ(info->username, "carol");
    EXPECT_EQ(info->checkoutTime, 60);
    EXPECT_STREQ(info->location, "C:\\work");
    EXPECT_STREQ(info->computer, "PC1");
    // The limit is 2^31 - 1 although the field is unsigned: 99999999999 is cut to 2147483647, not
    // to 4294967295.
    EXPECT_EQ(info->version, 2147483647u);
    EXPECT_EQ(info->exclusive, 1);
    EXPECT_EQ(info->comments, nullptr);
    vlmx_free_checkoutinfo(info);
}

TEST(ResultRecordFillers, ShareInfoOnlyForSharedFiles) {
    CRepositoryFile source;
    ShareInfo share{};
    // A file that is not shared is a success and not an error, so a caller cannot learn from the
    // result whether the record was filled.
    ASSERT_EQ(MakeShareInfo(&share, &source), 0);
    EXPECT_EQ(share.size, 0u);  // neither shared nor a share base: untouched

    source.sharePaths = std::make_unique<CQMStringList>();
    source.sharePaths->AddText("/base/f");
    source.sharePaths->AddText("/other/f");
    source.flags = kRepositoryFileShared;
    ASSERT_EQ(MakeShareInfo(&share, &source), 0);
    // This filler sets the size itself, on a record that arrived with 0. Without it
    // vlmx_free_share_info would take the record for one of another size and keep its texts.
    EXPECT_EQ(share.size, sizeof share);
    EXPECT_EQ(share.isBase, 0);
    // The first path serves as the base and also stays in the list, so two source paths give a
    // count of 2 and the second path stands at index 1.
    EXPECT_STREQ(share.baseShare, "/base/f");
    ASSERT_EQ(share.sharedFileCount, 2);
    EXPECT_STREQ(share.sharedFiles[1], "/other/f");
    vlmx_free_share_info(&share);

    source.flags = kRepositoryFileShareBase;
    source.sharePaths.reset();
    // The missing path list is accepted and treated like an empty one.
    ASSERT_EQ(MakeShareInfo(&share, &source), 0);
    EXPECT_EQ(share.isBase, 1);
    EXPECT_EQ(share.baseShare, nullptr);
    EXPECT_EQ(share.sharedFileCount, 0);
    EXPECT_NE(share.sharedFiles, nullptr);  // an empty list is still an array
    vlmx_free_share_info(&share);
}

// A changelist of three operations: an add with a version and a comment, a rename without a
// comment, and a check-in without a version yet.
std::unique_ptr<CSCMChangelist> ThreeOperationChangelist() {
    auto changelist = std::make_unique<CSCMChangelist>();
    changelist->SetId(42);
    changelist->name = "fix";
    changelist->user = "dave";
    changelist->computer = "PC2";
    changelist->created = At(-100);  // 1969
    auto add = std::make_unique<CSCMChangelistAddEvent>();
    add->repository = "/proj";
    add->name = "a.c";
    add->version = "4";
    add->comment = "new file";
    auto rename = std::make_unique<CSCMChangelistRenameEvent>();
    rename->repository = "/proj";
    rename->name = "b.c";
    rename->version = "9";  // counts only for adds and check-ins
    auto checkIn = std::make_unique<CSCMChangelistCheckInEvent>();
    checkIn->name = "c.c";
    // Append takes over each event, and the order of the calls is the order in which the tests
    // find the files at indexes 0, 1 and 2.
    changelist->events.Append(std::move(add));
    changelist->events.Append(std::move(rename));
    changelist->events.Append(std::move(checkIn));
    return changelist;
}

TEST(ResultRecordFillers, ChangelistWithItsOperations) {
    const auto source = ThreeOperationChangelist();
    Changelist* changelist = NewResultRecord<Changelist>();
    ASSERT_EQ(MakeChangelist(changelist, source.get()), 0);
    EXPECT_STREQ(changelist->name, "fix");
    EXPECT_EQ(changelist->branchName, nullptr);
    EXPECT_STREQ(changelist->username, "dave");
    EXPECT_STREQ(changelist->computer, "PC2");
    EXPECT_EQ(changelist->changelistID, 42u);
    EXPECT_EQ(changelist->timestamp, kNoTime);
    // A wrong count has to end the test here, because the lines below index the array up to 2.
    ASSERT_EQ(changelist->fileCount, 3);
    const ChangelistFile* add = changelist->files[0];
    EXPECT_EQ(add->size, sizeof(ChangelistFile));
    EXPECT_STREQ(add->repository, "/proj");
    EXPECT_STREQ(add->name, "a.c");
    EXPECT_EQ(add->version, 4u);
    EXPECT_STREQ(add->action, "Add");
    EXPECT_STREQ(add->comment, "new file");
    const ChangelistFile* rename = changelist->files[1];
    EXPECT_EQ(rename->version, 0u);
    EXPECT_STREQ(rename->action, "Rename");
    EXPECT_EQ(rename->comment, nullptr);
    const ChangelistFile* checkIn = changelist->files[2];
    // An unset repository is copied as an empty string, so it still costs an allocation; the
    // failure count in the next test includes it. An empty comment becomes NULL and costs none.
    EXPECT_STREQ(checkIn->repository, "");
    EXPECT_EQ(checkIn->version, 0u);
    vlmx_free_changelist(changelist);

    // Without operations the file array still exists, empty.
    CSCMChangelist empty;
    changelist = NewResultRecord<Changelist>();
    ASSERT_EQ(MakeChangelist(changelist, &empty), 0);
    EXPECT_EQ(changelist->fileCount, 0);
    EXPECT_NE(changelist->files, nullptr);
    // Unlike a label's name, an empty changelist name is stored as NULL.
    EXPECT_EQ(changelist->name, nullptr);
    vlmx_free_changelist(changelist);
}

TEST(ResultRecordFillers, ChangelistSkipsItsFilesWhenATextFailed) {
    const auto source = ThreeOperationChangelist();
    auto* changelist = static_cast<Changelist*>(std::calloc(1, sizeof(Changelist)));
    changelist->size = sizeof *changelist;
    {
        // The name succeeds; the user and the computer are still tried after that.
        FailingResultAllocations failing(1);
        // One allocation is allowed and every later one fails. The error of a text ends the fill
        // before the file array and the numbers, which is why the id is still 0 below.
        EXPECT_EQ(MakeChangelist(changelist, source.get()), -105);
    }
    EXPECT_STREQ(changelist->name, "fix");
    EXPECT_EQ(changelist->files, nullptr);
    EXPECT_EQ(changelist->fileCount, 0);
    EXPECT_EQ(changelist->changelistID, 0u);
    vlmx_free_changelist(changelist);

    // Every other failure point, in the texts, the array and the files, releases cleanly.
    EXPECT_EQ(FailingResultAllocations::AtEveryPoint([&] {
                  return FillAndRelease<Changelist>(
                      [&](Changelist* r) { return MakeChangelist(r, source.get()); },
                      vlmx_free_changelist);
              }),
              // Three texts, the array, each file and its texts (4, 3 and 3).
              3 + 1 + (1 + 4) + (1 + 3) + (1 + 3));
}

TEST(ResultRecordFillers, EveryFailedAllocationLeavesAReleasableRecord) {
    const auto entry = FileEntry(0, 2);
    CSCMBranch workspace;
    // Any id but 0 will do. With 0 the branch would be the mainline, its owner would be dropped,
    // and the count below would be 1 instead of 2.
    workspace.SetId(3);
    CSCMEventAddedFromBranch event;
    CSCMCheckoutInfo checkout;
    // An empty comment is stored without an allocation, so it needs a text here for all four texts
    // of the record to be put to the test.
    checkout.comment = "c";
    CRepositoryFile shared;
    shared.flags = kRepositoryFileShared;
    shared.sharePaths = std::make_unique<CQMStringList>();
    shared.sharePaths->AddText("/a");
    shared.sharePaths->AddText("/b");

    // Three allocations: branch, repository and name. The state stays NULL, and the record itself
    // is not counted because FillAndRelease allocates it.
    EXPECT_EQ(FailingResultAllocations::AtEveryPoint([&] {
                  return FillAndRelease<VLMXFile>(
                      [&](VLMXFile* r) { return MakeVLMXFile(r, CQMString("b"), entry.get()); },
                      ReleaseCallerOwned<VLMXFile, vlmx_free_file_props>);
              }),
              3);
    // The comment is not empty here, since an empty one would become NULL and leave only two
    // allocations.
    EXPECT_EQ(FailingResultAllocations::AtEveryPoint([&] {
                  return FillAndRelease<VLMXRepo>(
                      [&](VLMXRepo* r) {
                          return MakeVLMXRepo(r, CQMString("c"), CQMString("b"), CQMString("r"), 0,
                                              0, 0, 0);
                      },
                      ReleaseCallerOwned<VLMXRepo, vlmx_free_repo_props>);
              }),
              3);
    EXPECT_EQ(
        FailingResultAllocations::AtEveryPoint([&] {
            return FillAndRelease<VLMXBranch>(
                [&](VLMXBranch* r) { return MakeVLMXBranch(r, &workspace, CQMString("alice")); },
                vlmx_free_branch);
        }),
        2);
    // The event has no texts set, yet all three of the record are allocated, as empty strings.
    EXPECT_EQ(FailingResultAllocations::AtEveryPoint([&] {
                  return FillAndRelease<FileHistoryItem>(
                      [&](FileHistoryItem* r) { return MakeFileHistoryItem(r, &event); },
                      vlmx_free_history_item);
              }),
              3);
    EXPECT_EQ(FailingResultAllocations::AtEveryPoint([&] {
                  return FillAndRelease<CheckoutInfo>(
                      [&](CheckoutInfo* r) { return MakeCheckoutInfo(r, &checkout); },
                      vlmx_free_checkoutinfo);
              }),
              4);
    // The base path, the array and its two elements make four; the first path is copied twice.
    EXPECT_EQ(FailingResultAllocations::AtEveryPoint([&] {
                  return FillAndRelease<ShareInfo>(
                      [&](ShareInfo* r) { return MakeShareInfo(r, &shared); },
                      ReleaseCallerOwned<ShareInfo, vlmx_free_share_info>);
              }),
              4);
}

TEST(ResultRecordFillers, LabelKeepsFillingAfterAFailedSecondaryText) {
    CSCMEnhancedLabel source;
    source.name = "L";
    source.branchName = "dev";
    source.description = "d";
    source.owner = "o";
    auto* label = static_cast<VLMXLabel*>(std::calloc(1, sizeof(VLMXLabel)));
    label->size = sizeof *label;
    {
        // The name and the branch name succeed, the description fails; the owner is still
        // tried and fails as well, since every later allocation fails.
        FailingResultAllocations failing(2);
        EXPECT_EQ(MakeVLMXLabel(label, &source), -105);
    }
    // What was copied before the failure stays in the record, and the release below has to free
    // it. The fill does not undo its own work.
    EXPECT_STREQ(label->name, "L");
    EXPECT_STREQ(label->branchName, "dev");
    EXPECT_EQ(label->description, nullptr);
    vlmx_free_label(label);

    label = static_cast<VLMXLabel*>(std::calloc(1, sizeof(VLMXLabel)));
    label->size = sizeof *label;
    {
        FailingResultAllocations failing(0);
        // The name is the only text whose failure ends the fill at once; the others are tried in
        // turn, whatever happened to the one before.
        EXPECT_EQ(MakeVLMXLabel(label, &source), -105);  // the name fails: nothing more
    }
    EXPECT_EQ(label->branchName, nullptr);
    vlmx_free_label(label);
}

TEST(ResultAllocation, ArraysAreWrittenOnlyOnceTheyExist) {
    CQMStringList names;
    names.AddText("a");
    names.AddText("b");
    names.AddText("c");
    char** array = nullptr;
    // An impossible count, so that the check below can tell a count left untouched from one set to
    // 0.
    int32_t count = -7;
    {
        FailingResultAllocations failing(0);
        // The callback gets indexes from 0 while StringAt counts from 1, hence the added 1: index
        // 0 reads "a".
        EXPECT_EQ(MakeStringArray(names.GetCount(), array, count,
                                  [&](uint32_t i) { return names.StringAt(i + 1); }),
                  -105);
    }
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(count, -7);
    {
        // The array and the first text; the copy ends at the second.
        FailingResultAllocations failing(2);
        EXPECT_EQ(MakeStringArray(names.GetCount(), array, count,
                                  [&](uint32_t i) { return names.StringAt(i + 1); }),
                  -105);
    }
    // The count is the full length even though only one text was copied. The release walks all
    // three slots and skips the NULL ones, so a partly filled array needs no special handling.
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(array[0], "a");
    EXPECT_EQ(array[1], nullptr);
    vlmx_free_stringlist(array, count);

    // A null source leaves its slot NULL; a failed fill keeps its record in the array.
    CSCMCheckoutInfo first;
    first.user = "u";
    const CSCMCheckoutInfo* sources[] = {&first, nullptr, &first};
    CheckoutInfo** infos = nullptr;
    {
        // The array, a record with its three texts (no comment), the next record.
        FailingResultAllocations failing(1 + 1 + 3 + 1);
        // Six allocations succeed: the array, the first record, its user, directory and computer,
        // and the third record. The null source uses none, so the seventh, the user of the third
        // record, is the one that fails.
        EXPECT_EQ(
            MakeRecordArray<CheckoutInfo>(
                3, infos, count, [&](uint32_t i) { return sources[i]; },
                [](CheckoutInfo* r, const CSCMCheckoutInfo& s) { return MakeCheckoutInfo(r, &s); }),
            -105);
    }
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(infos[0]->username, "u");
    EXPECT_EQ(infos[1], nullptr);
    // The record has to be in the array, with its size set, before its fill can fail. Otherwise
    // the list release below could not reach it, or would leave it alone as a record of another
    // size.
    ASSERT_NE(infos[2], nullptr);
    EXPECT_EQ(infos[2]->size, sizeof(CheckoutInfo));
    EXPECT_EQ(infos[2]->username, nullptr);
    vlmx_free_checkoutinfo_list(infos, count);
}

}  // namespace
