#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/protocol/CQMReqBuffer.h"
#include "model/CSCMUserDetail.h"

namespace {

struct Entry {
    const char* first;
    uint32_t number;
    const char* second;
    uint8_t flag;
};

void Fill(CSCMWorkingDirList& list, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        auto dir = std::make_unique<CSCMWorkingDirListObj>();
        dir->firstText = e.first;
        dir->number = e.number;
        dir->secondText = e.second;
        dir->flag = e.flag;
        list.Append(std::move(dir));
    }
}

// The first text and number of every entry in list order.
std::string Order(const CSCMWorkingDirList& list) {
    std::string out;
    for (uint32_t k = 1; k <= list.GetCount(); ++k) {
        if (!out.empty()) out += " ";
        out += list.Entry(k)->firstText.GetText() + std::to_string(list.Entry(k)->number);
    }
    return out;
}

TEST(CSCMWorkingDirList, SortsByItsColumnsAndDirection) {
    const std::vector<Entry> entries = {
        {"b", 2, "x", 0}, {"B", 1, "Y", 1}, {"a", 2, "y", 2}, {"b", 1, "X", 1}, {"A", 3, "z", 0},
    };
    struct Case {
        int16_t primary;
        int16_t secondary;
        uint16_t direction;
        const char* order;
    };
    const Case cases[] = {
        // First text byte by byte (upper case first), then the number.
        {1, 2, 1, "A3 B1 a2 b1 b2"},
        {1, 2, 2, "b2 b1 a2 B1 A3"},
        // Equal numbers by the first text when no secondary column is set.
        {2, CSCMWorkingDirList::kNoColumn, 1, "B1 b1 a2 b2 A3"},
        // The second text ignoring case, then the number.
        {3, 2, 1, "b1 b2 B1 a2 A3"},
        // Flags: others first, then 0, then 1; ties by the first text.
        {5, CSCMWorkingDirList::kNoColumn, 1, "a2 A3 b2 B1 b1"},
    };
    for (const Case& c : cases) {
        CSCMWorkingDirList list;
        Fill(list, entries);
        list.primaryColumn = c.primary;
        list.secondaryColumn = c.secondary;
        list.direction = c.direction;
        list.Sort();
        EXPECT_EQ(Order(list), c.order) << c.primary << "/" << c.secondary << "/" << c.direction;
    }
}

TEST(CSCMWorkingDirList, ComparesOneColumnAtATime) {
    CSCMWorkingDirListObj a, b;
    a.thirdText = "Dir";
    b.thirdText = "dir";
    EXPECT_EQ(CompareWorkingDirsByColumn(a, b, 4), 0);
    a.firstText = "Dir";
    b.firstText = "dir";
    EXPECT_EQ(CompareWorkingDirsByColumn(a, b, 1), -1);
    a.number = 0xFFFFFFFFu;
    EXPECT_EQ(CompareWorkingDirsByColumn(a, b, 2), 1);  // unsigned
    EXPECT_EQ(CompareWorkingDirsByColumn(a, b, 6), 0);

    const auto x = reinterpret_cast<uintptr_t>(&a);
    const auto y = reinterpret_cast<uintptr_t>(&b);
    CSCMWorkingDirList list;
    // A primary column outside 1..5 compares nothing; without a secondary column, column 1
    // decides.
    list.primaryColumn = 9;
    list.secondaryColumn = CSCMWorkingDirList::kNoColumn;
    EXPECT_EQ(list.Compare(x, y), -1);
    // A secondary column outside 1..5 that is not "none" settles a tie as equal.
    list.primaryColumn = 4;
    list.secondaryColumn = 7;
    EXPECT_EQ(list.Compare(x, y), 0);
}

TEST(CSCMWorkingDirList, ClearEmptiesTheEntriesAndTheSpareOnce) {
    CSCMWorkingDirList list;
    Fill(list, {{"a", 1, "x", 1}});
    EXPECT_EQ(list.spare.number, 0u);
    list.spare.firstText = "kept";
    list.spare.flag = 1;
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.spare.number, CSCMWorkingDirList::kClearedNumber);
    EXPECT_STREQ(list.spare.firstText.GetText(), "");
    EXPECT_EQ(list.spare.flag, 0);

    // Once cleared, the spare is left alone.
    list.spare.secondText = "later";
    list.Clear();
    EXPECT_STREQ(list.spare.secondText.GetText(), "later");
}

TEST(CSCMWorkingDirList, ReadingAUserLeavesOnlyTheDirectoriesRead) {
    CSCMUserDetail written;
    Fill(written.workingDirectories, {{"w1", 1, "s", 0}, {"w2", 2, "t", 1}});
    CQMReqBuffer buffer;
    written.Write(buffer);

    CSCMUserDetail read;
    Fill(read.workingDirectories, {{"old", 9, "o", 0}});
    buffer.SetCursor(11);
    read.Read(buffer);
    EXPECT_EQ(Order(read.workingDirectories), "w11 w22");
    EXPECT_EQ(read.workingDirectories.Entry(2)->flag, 1);
}

}  // namespace
