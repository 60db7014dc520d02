// The release functions free what the library allocated, each block once, and leave alone
// what does not carry its record's size. The sanitizers of the test build turn a block freed
// twice into a crash and a block never freed into a failure at exit, so these cases release
// by hand only what a release function must have left alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "api/c/ResultAllocation.h"
#include "api/c/vlmx.h"

namespace {

char* Text(const char* text) {
    return CopyResultText(CQMString(text));
}

template <class Record>
using TextField = char* Record::*;

// A record from the library's allocator with a text in each given field.
template <class Record>
Record* RecordWithTexts(std::initializer_list<TextField<Record>> fields) {
    Record* record = NewResultRecord<Record>();
    for (TextField<Record> field : fields) record->*field = Text("x");
    return record;
}

// A record of the library: ignored as NULL, untouched with another size, released with its
// texts once its size is right again.
template <class Record>
void CheckSingleRelease(void (*release)(Record*), std::initializer_list<TextField<Record>> fields) {
    release(nullptr);
    Record* record = RecordWithTexts<Record>(fields);
    record->size = uint32_t(sizeof(Record) - 8);
    release(record);
    for (TextField<Record> field : fields) EXPECT_STREQ(record->*field, "x");
    record->size = uint32_t(sizeof(Record));
    release(record);
}

// A list of the library: each element released as its kind is, the array with them; NULL
// slots skipped; an element of another size left for the caller (released by hand here).
template <class Record>
void CheckListRelease(void (*releaseList)(Record**, int32_t), void (*releaseByHand)(Record*),
                      std::initializer_list<TextField<Record>> fields) {
    releaseList(nullptr, 3);

    Record** array = NewResultArray<Record>(3);
    array[0] = RecordWithTexts<Record>(fields);
    Record* foreign = RecordWithTexts<Record>(fields);
    foreign->size = 1;
    array[2] = foreign;
    releaseList(array, 3);
    for (TextField<Record> field : fields) EXPECT_STREQ(foreign->*field, "x");
    foreign->size = uint32_t(sizeof(Record));
    releaseByHand(foreign);

    // A count below 1 releases the array alone.
    for (int32_t count : {0, -1}) {
        array = NewResultArray<Record>(1);
        Record* kept = RecordWithTexts<Record>(fields);
        array[0] = kept;
        releaseList(array, count);
        releaseByHand(kept);
    }
}

void ReleaseFileByHand(VLMXFile* file) {
    vlmx_free_file_props(file);
    std::free(file);
}
void ReleaseRepoByHand(VLMXRepo* repo) {
    vlmx_free_repo_props(repo);
    std::free(repo);
}

TEST(ReleaseFunctions, StringListTakesItsTextsUnlessTheCountIsBelowOne) {
    vlmx_free_stringlist(nullptr, 2);

    char** list = NewResultArray<char>(2);
    list[1] = Text("second");
    vlmx_free_stringlist(list, 2);  // the NULL first text is skipped

    for (int32_t count : {0, -3}) {
        list = NewResultArray<char>(1);
        char* kept = Text("kept");
        list[0] = kept;
        vlmx_free_stringlist(list, count);
        EXPECT_STREQ(kept, "kept");
        vlmx_free_string(kept);
    }
}

TEST(ReleaseFunctions, CallerOwnedRecordsLoseTheirTextsOnceAndStayUsable) {
    VLMXFile file{};
    file.size = sizeof file;
    file.branch = Text("b");
    file.repository = Text("r");
    file.name = Text("n");
    file.state = Text("s");
    file.version = 7;
    vlmx_free_file_props(&file);
    EXPECT_EQ(file.branch, nullptr);
    EXPECT_EQ(file.repository, nullptr);
    EXPECT_EQ(file.name, nullptr);
    EXPECT_EQ(file.state, nullptr);
    EXPECT_EQ(file.version, 7u);
    vlmx_free_file_props(&file);  // a second release frees nothing twice

    VLMXRepo repo{};
    repo.size = sizeof repo;
    repo.branch = Text("b");
    repo.repository = Text("r");
    repo.comment = Text("c");
    vlmx_free_repo_props(&repo);
    EXPECT_EQ(repo.branch, nullptr);
    EXPECT_EQ(repo.repository, nullptr);
    EXPECT_EQ(repo.comment, nullptr);
    vlmx_free_repo_props(&repo);

    ShareInfo share{};
    share.size = sizeof share;
    share.baseShare = Text("/base/file");
    share.sharedFiles = NewResultArray<char>(2);
    share.sharedFiles[0] = Text("/a/file");
    share.sharedFiles[1] = Text("/b/file");
    share.sharedFileCount = 2;
    vlmx_free_share_info(&share);
    EXPECT_EQ(share.baseShare, nullptr);
    EXPECT_EQ(share.sharedFiles, nullptr);
    EXPECT_EQ(share.sharedFileCount, 0);
    vlmx_free_share_info(&share);

    vlmx_free_file_props(nullptr);
    vlmx_free_repo_props(nullptr);
    vlmx_free_share_info(nullptr);
}

TEST(ReleaseFunctions, CallerOwnedRecordOfAnotherSizeKeepsItsTexts) {
    // 64 was the size of this record where pointers took four bytes.
    VLMXFile file{};
    file.size = 64;
    file.name = Text("n");
    vlmx_free_file_props(&file);
    ASSERT_STREQ(file.name, "n");
    file.size = sizeof file;
    vlmx_free_file_props(&file);

    ShareInfo share{};
    share.size = 20;
    share.sharedFiles = NewResultArray<char>(1);
    share.sharedFileCount = 1;
    vlmx_free_share_info(&share);
    ASSERT_NE(share.sharedFiles, nullptr);
    share.size = sizeof share;
    vlmx_free_share_info(&share);
}

TEST(ReleaseFunctions, LibraryRecordsGoWithTheirTextsAndOnlyWithTheirOwnSize) {
    CheckSingleRelease<CheckoutInfo>(vlmx_free_checkoutinfo,
                                     {&CheckoutInfo::username, &CheckoutInfo::location,
                                      &CheckoutInfo::computer, &CheckoutInfo::comments});
    CheckSingleRelease<FileHistoryItem>(
        vlmx_free_history_item,
        {&FileHistoryItem::actionBranch, &FileHistoryItem::username, &FileHistoryItem::comment});
    CheckSingleRelease<ChangelistFile>(vlmx_free_changelist_file,
                                       {&ChangelistFile::repository, &ChangelistFile::name,
                                        &ChangelistFile::action, &ChangelistFile::comment});
    CheckSingleRelease<Changelist>(
        vlmx_free_changelist,
        {&Changelist::name, &Changelist::branchName, &Changelist::username, &Changelist::computer});
    CheckSingleRelease<VLMXLabel>(vlmx_free_label, {&VLMXLabel::name, &VLMXLabel::branchName,
                                                    &VLMXLabel::description, &VLMXLabel::owner});
    CheckSingleRelease<VLMXBranch>(vlmx_free_branch, {&VLMXBranch::name, &VLMXBranch::owner});
}

TEST(ReleaseFunctions, ListsReleaseTheirElementsAndTheArray) {
    CheckListRelease<VLMXFile>(
        vlmx_free_file_propslist, ReleaseFileByHand,
        {&VLMXFile::branch, &VLMXFile::repository, &VLMXFile::name, &VLMXFile::state});
    CheckListRelease<VLMXRepo>(vlmx_free_repo_propslist, ReleaseRepoByHand,
                               {&VLMXRepo::branch, &VLMXRepo::repository, &VLMXRepo::comment});
    CheckListRelease<CheckoutInfo>(vlmx_free_checkoutinfo_list, vlmx_free_checkoutinfo,
                                   {&CheckoutInfo::username, &CheckoutInfo::comments});
    CheckListRelease<FileHistoryItem>(vlmx_free_history_itemlist, vlmx_free_history_item,
                                      {&FileHistoryItem::username});
    CheckListRelease<Changelist>(vlmx_free_changelist_list, vlmx_free_changelist,
                                 {&Changelist::name});
    CheckListRelease<VLMXLabel>(vlmx_free_labellist, vlmx_free_label, {&VLMXLabel::name});
    CheckListRelease<VLMXBranch>(vlmx_free_branchlist, vlmx_free_branch, {&VLMXBranch::owner});
}

TEST(ReleaseFunctions, ChangelistTakesItsFiles) {
    // An empty file list is still an array to release.
    Changelist* changelist = NewResultRecord<Changelist>();
    changelist->files = NewResultArray<ChangelistFile>(0);
    vlmx_free_changelist(changelist);

    // Files, a slot left NULL by a failed build, and a file of another size (left alone).
    changelist = NewResultRecord<Changelist>();
    changelist->files = NewResultArray<ChangelistFile>(3);
    changelist->fileCount = 3;
    changelist->files[0] = RecordWithTexts<ChangelistFile>(
        {&ChangelistFile::repository, &ChangelistFile::name, &ChangelistFile::action});
    ChangelistFile* foreign = RecordWithTexts<ChangelistFile>({&ChangelistFile::name});
    foreign->size = 24;
    changelist->files[2] = foreign;
    vlmx_free_changelist(changelist);
    foreign->size = sizeof *foreign;
    vlmx_free_changelist_file(foreign);

    // A count without an array: nothing to walk.
    changelist = NewResultRecord<Changelist>();
    changelist->fileCount = 5;
    vlmx_free_changelist(changelist);
}

}  // namespace
