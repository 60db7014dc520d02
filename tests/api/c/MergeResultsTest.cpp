// The result lines the promote and rebase adapters keep, and when an entry counts as done.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/c/CSCMAPIPromoteRebase.h"
#include "core/containers/LList.h"
#include "model/CSCMFileList.h"

namespace {

// Gives KeepMergeResults a fixed list of two entries together with handmade status and action
// codes, then checks the completion flag it returns and the text it leaves in out. The code arrays
// run parallel to the list: the first code belongs to the file a.c, the second to the repository
// sub. The order of the Append and Add calls therefore decides which entry a code describes.
std::unique_ptr<CSCMFileList> Entries() {
    auto list = std::make_unique<CSCMFileList>();
    auto file = std::make_unique<CSCMFileListObj>();
    file->repositoryPath = "Main/src";
    file->name = "a.c";
    list->Append(std::move(file));
    auto repository = std::make_unique<CSCMFileListObj>();
    repository->flags = kFileListSubRepository;
    // The path already ends in the name; the expected line "Main/src/sub" shows that the name is
    // not added again for a repository.
    repository->repositoryPath = "Main/src/sub";
    repository->name = "sub";
    list->Append(std::move(repository));
    return list;
}

void Add(CAdvDynamicArray& codes, uint32_t value) {
    // Appends one 4-byte code behind the last element.
    codes.Insert(1, LArray::kLast, &value, sizeof value);
}

// The result is true only if both entries count as done, and the promote flag decides which status
// does. The codes 1 and 0 fail in both directions: a promote stops at the 1, a rebase at the 0.
// Status 6 with action 21 passes only when broken shares are ignored.
TEST(MergeResults, LinesAndCompletion) {
    const auto entries = Entries();
    struct Case {
        const char* name;
        bool promote;
        uint32_t firstStatus, firstAction, secondStatus, secondAction;
        bool ignoreBrokenShares;
        bool completed;
    };
    const Case cases[] = {
        {"promoted and nothing to do", true, 0, 0, 2, 6, false, true},
        {"a promote's status 1", true, 1, 0, 0, 6, false, false},
        {"a rebase's status 0", false, 1, 0, 0, 6, false, false},
        {"a rebase that could not", false, 1, 0, 5, 2, false, false},
        {"a broken share, warnings ignored", false, 6, 21, 1, 6, true, true},
        {"a broken share, warnings shown", false, 6, 21, 1, 6, false, false},
    };
    for (const Case& c : cases) {
        CAdvDynamicArray statuses;
        CAdvDynamicArray actions;
        Add(statuses, c.firstStatus);
        Add(statuses, c.secondStatus);
        Add(actions, c.firstAction);
        Add(actions, c.secondAction);
        CQMString out;
        EXPECT_EQ(KeepMergeResults(out, entries.get(), &statuses, &actions, c.promote, false,
                                   c.ignoreBrokenShares),
                  c.completed)
            << c.name;
    }
    // Status 4 for the file makes the whole result false although the repository was promoted, and
    // both entries still get their line.
    CAdvDynamicArray statuses;
    CAdvDynamicArray actions;
    Add(statuses, 4);
    Add(statuses, 0);
    Add(actions, 2);
    Add(actions, 6);
    CQMString out;
    EXPECT_FALSE(KeepMergeResults(out, entries.get(), &statuses, &actions, true, false, false));
    EXPECT_STREQ(out.GetText(),
                 "Main/src/a.c: Could not promote   Modified requiring merge\n"
                 "Main/src/sub: Promoted   New repository\n");
}

TEST(MergeResults, AnEntryWithoutItsCodesNeverCompletes) {
    const auto entries = Entries();
    CAdvDynamicArray statuses;
    CAdvDynamicArray actions;
    Add(statuses, 0);
    Add(actions, 0);
    CQMString out;
    // Two entries, one status and one action: the second entry reads "unknown".
    EXPECT_FALSE(KeepMergeResults(out, entries.get(), &statuses, &actions, true, false, false));
    // The first entry is done, so the missing codes of the second alone make the result false.
    EXPECT_STREQ(out.GetText(),
                 "Main/src/a.c: Promoted   Modified file\nMain/src/sub: unknown   unknown\n");
    out.Clear();
    // No lists at all, and codes of another element size, count as missing too.
    EXPECT_FALSE(KeepMergeResults(out, entries.get(), nullptr, nullptr, false, false, false));
    // Two elements are inserted to fit the two entries, so that the number of codes is right and
    // only their 8-byte size is not.
    CAdvDynamicArray wide(sizeof(uint64_t));
    const uint64_t value = 1;
    wide.Insert(1, LArray::kLast, &value, sizeof value);
    wide.Insert(1, LArray::kLast, &value, sizeof value);
    EXPECT_FALSE(KeepMergeResults(out, entries.get(), &wide, &wide, false, false, false));
}

}  // namespace
