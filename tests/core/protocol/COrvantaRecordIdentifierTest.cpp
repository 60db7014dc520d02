/*
 * Reads lists of four-word identifiers from wire bytes and writes them back, so that the order
 * kept in memory shows in the bytes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/protocol/COrvantaRecordIdentifier.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

std::vector<uint8_t> Id(uint32_t a, uint32_t b) {
    return Cat({U32(a), U32(b), U32(0), U32(0)});
}

TEST(COrvantaRecordIdentifierList, InsertSortedOrWireOrder) {
    const std::vector<uint8_t> body = Cat({U32(3), Id(2, 5), Id(1, 9), Id(2, 1)});
    for (bool sorted : {true, false}) {
        CQMReqBuffer b;
        Load(b, body);
        COrvantaRecordIdentifierList list(sorted);
        EXPECT_TRUE(list.Read(b));
        ASSERT_EQ(list.GetCount(), 3u);
        CQMReqBuffer out;
        COrvantaRecordIdentifierList::WriteList(out, &list);
        // Sorting goes by the first word, then the second: (1, 9), (2, 1), (2, 5).
        EXPECT_EQ(BodyOf(out), sorted ? Cat({U32(3), Id(1, 9), Id(2, 1), Id(2, 5)}) : body);
    }
    CQMReqBuffer none;
    COrvantaRecordIdentifierList::WriteList(none, nullptr);
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));

    // Behind the oversized count come one whole 16-byte identifier and four spare bytes; they give
    // a single element, not a partial second one.
    CheckReads<COrvantaRecordIdentifierList>({
        {"absent", U32(0xFFFFFFFF), false, 0},
        {"count past the body", Cat({U32(0x7FFFFFFF), Id(1, 1), U32(1)}), true, 1},
        {"count with nothing behind it", U32(1), true, 0},
    });
}

}  // namespace
