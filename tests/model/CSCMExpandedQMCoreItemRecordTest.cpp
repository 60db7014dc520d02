/*
 * Checks the byte layout, summary choice, lookup and copying of expanded item records and their
 * list. The first three tests load hand-built bytes into a request buffer, read a record or list
 * from it, and compare the result with expected values or the bytes it writes back.
 */
#include <gtest/gtest.h>

#include "model/CSCMExpandedQMCoreItemRecord.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// The literal 2 counts the two texts right after it, and index selects one of them; "own" is a
// separate summary outside that list.
std::vector<uint8_t> RecordBytes(uint32_t type, uint32_t number, uint32_t index) {
    return Cat({U32(type), U32(7), U32(number), U32(2), Str("one"), Str("two"), U32(index),
                Str("own"), Str("d"), U8(1), U8(2)});
}

TEST(CSCMExpandedQMCoreItemRecord, GoldenBytesAndRoundTrip) {
    EXPECT_EQ(Written(CSCMExpandedQMCoreItemRecord()), Cat({{'t', 'c', 'f', 'd'},
                                                            U32(0),
                                                            U32(0),
                                                            U32(0),
                                                            U32(0),
                                                            Str(""),
                                                            Str(""),
                                                            U8(0),
                                                            U8(0)}));
    CSCMExpandedQMCoreItemRecord r;
    r.summaryTexts.AddText("stale");
    CQMReqBuffer b;
    Load(b, RecordBytes(kIssueItemRequirement, 9, 1));
    r.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    // Reading replaces the texts the record held.
    EXPECT_EQ(Written(r), RecordBytes(kIssueItemRequirement, 9, 1));
    EXPECT_EQ(r.locked, 1);
}

TEST(CSCMExpandedQMCoreItemRecord, SummaryByIndex) {
    const struct {
        uint32_t index;
        // Index counts from one, so 2 gives "two". Zero falls back on the record's own summary,
        // and an index past the two texts, however large, gives an empty string.
        const char* summary;
    } cases[] = {{0, "own"}, {1, "one"}, {2, "two"}, {3, ""}, {0x7FFFFFFF, ""}, {0xFFFFFFFF, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        CSCMExpandedQMCoreItemRecord r;
        CQMReqBuffer b;
        Load(b, RecordBytes(kIssueItemDefect, 1, c.index));
        r.Read(b);
        EXPECT_EQ(r.GetSummary(), c.summary);
    }
}

TEST(CSCMExpandedQMCoreItemRecordList, FindAndCopy) {
    CSCMExpandedQMCoreItemRecordList list;
    CQMReqBuffer b;
    Load(b, Cat({U32(3), RecordBytes(kIssueItemDefect, 5, 0), RecordBytes(kIssueItemTestCase, 6, 0),
                 RecordBytes(kIssueItemTestCase, 6, 1)}));
    ASSERT_TRUE(list.Read(b));
    ASSERT_EQ(list.GetCount(), 3u);
    // Entries 2 and 3 share type and number, so this pins that the first match wins.
    EXPECT_EQ(list.FindByTypeAndNumber(kIssueItemTestCase, 6), list.Entry(2));
    EXPECT_EQ(list.FindByTypeAndNumber(kIssueItemDefect, 6), nullptr);
    EXPECT_EQ(list.FindByTypeAndNumber(kIssueItemTestCase, 5), nullptr);

    CSCMExpandedQMCoreItemRecordList copy;
    // This entry must vanish: CopyFrom replaces the contents, leaving three records, not four.
    copy.Append(std::make_unique<CSCMExpandedQMCoreItemRecord>());
    copy.CopyFrom(&list);
    EXPECT_EQ(Written(copy), Written(list));
    EXPECT_NE(copy.Entry(1), list.Entry(1));
    // Copying from itself or from null leaves the list as it was.
    copy.CopyFrom(&copy);
    copy.CopyFrom(nullptr);
    EXPECT_EQ(Written(copy), Written(list));

    CQMReqBuffer none;
    CSCMExpandedQMCoreItemRecordList::Write(none, nullptr);
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));
}

TEST(CSCMExpandedQMCoreItemRecordList, ReadRobustness) {
    CheckListReader<CSCMExpandedQMCoreItemRecordList>(Written(CSCMExpandedQMCoreItemRecord()),
                                                      true);
}

}  // namespace
