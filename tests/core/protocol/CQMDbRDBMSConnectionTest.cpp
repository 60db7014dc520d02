/*
 * Loads a database connection record from hand-built bytes, writes it back and compares. The body
 * carries text5 at two places, and the helper takes a separate value for each so the test can tell
 * which one the reader keeps. The record then goes through a clone and a list round trip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/protocol/CQMDbRDBMSConnection.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

std::vector<uint8_t> Connection(const char* text5First, const char* text5Second) {
    return Cat({Header(6), U16(3), Str("t1"), Str(text5First), Str("t2"), Str("t3"), Str("t4"),
                U32(999), U32(1), Str(text5Second), Str("t6"), U8(1), U32(1000),
                // choices: one pair, the first one selected
                U32(1), U32(1), U32(42), Str("odbc")});
}

std::vector<uint8_t> BytesOf(const CQMDbRDBMSConnection& c) {
    CQMReqBuffer b;
    c.Write(b);
    return BodyOf(b);
}

TEST(CQMDbRDBMSConnection, TextFiveTravelsTwiceAndTheSecondIsKept) {
    CQMReqBuffer b;
    Load(b, Connection("early", "t5"));
    CQMDbRDBMSConnection c;
    // Read has to drop this entry: the body carries one choice, so a count of 2 would mean it
    // survived.
    c.choices.Add(1, "stale");
    c.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_STREQ(c.text5.GetText(), "t5");
    EXPECT_EQ(c.choices.GetCount(), 1u);
    // The value "early" is gone: the writer puts the one stored text at both places.
    EXPECT_EQ(BytesOf(c), Connection("t5", "t5"));

    CQMDbRDBMSConnectionList list;
    list.Append(CloneThroughBuffer(c));
    CQMReqBuffer out;
    list.Write(out);
    out.SetCursor(MessageHeader::kSize);
    CQMDbRDBMSConnectionList back;
    EXPECT_TRUE(back.Read(out));
    ASSERT_EQ(back.GetCount(), 1u);
    EXPECT_EQ(BytesOf(*back.At(1)), Connection("t5", "t5"));

    CQMDbRDBMSConnection fresh;
    EXPECT_EQ(fresh.number1, 999u);
    EXPECT_EQ(fresh.number3, 1000u);
    ReadEveryPrefix<CQMDbRDBMSConnection>(
        Connection("a", "b"), [](CQMDbRDBMSConnection& r, CQMReqBuffer& in) { r.Read(in); });
}

}  // namespace
