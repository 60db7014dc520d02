#include <gtest/gtest.h>

#include "core/containers/ListWireForms.h"
#include "core/text/CQMString.h"
#include "tests/core/containers/WireBytes.h"

namespace {

void Fill(LArray& a, std::initializer_list<uint32_t> values) {
    for (uint32_t v : values) a.Insert(1, LArray::kLast, &v, 0);
}

TEST(ReqArray, U32ArrayWireForm) {
    CAdvDynamicArray ids;
    Fill(ids, {3, 0x01020304});
    CQMReqBuffer b;
    WriteReqArray(b, ids);
    EXPECT_EQ(wire::BodyOf(b),
              wire::Cat({wire::U32(4), wire::U32(2), wire::U32(3), wire::U32(0x01020304)}));
    b.SetCursor(MessageHeader::kSize);
    CAdvDynamicArray back;
    Fill(back, {9, 9, 9});
    ReadReqArray(b, back);
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.GetCapacity(), 8u);  // exactly the items read
    uint32_t v = 0;
    back.GetItem(2, &v);
    EXPECT_EQ(v, 0x01020304u);
    CAdvDynamicArray copy;
    CopyArrayThroughBuffer(copy, ids);
    EXPECT_EQ(copy.GetCount(), 2u);
    EXPECT_NE(copy.GetData(), ids.GetData());
}

TEST(ReqArray, ReaderRobustness) {
    const std::vector<uint8_t> trailer = wire::U32(0xABCD);  // a field that follows the array
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        uint32_t count;
        uint32_t next;  // the u32 read after the array
    };
    const Case cases[] = {
        {"two items", wire::Cat({wire::U32(4), wire::U32(2), wire::U32(1), wire::U32(2), trailer}),
         2, 0xABCD},
        {"empty", wire::Cat({wire::U32(4), wire::U32(0), trailer}), 0, 0xABCD},
        {"wrong element size is skipped",
         wire::Cat({wire::U32(2), wire::U32(2), {1, 0, 2, 0}, trailer}), 0, 0xABCD},
        // Items the body cannot hold leave nothing to read after them.
        {"ends early", wire::Cat({wire::U32(4), wire::U32(3), wire::U32(1)}), 0, 0},
        {"count -1", wire::Cat({wire::U32(4), wire::U32(0xFFFFFFFF), trailer}), 0, 0},
        {"huge count", wire::Cat({wire::U32(4), wire::U32(0x7FFFFFFE), trailer}), 0, 0},
        {"product overflows", wire::Cat({wire::U32(0x40000000), wire::U32(8), trailer}), 0, 0},
        {"size cut short", {4, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        CQMReqBuffer b;
        wire::Load(b, c.body);
        CAdvDynamicArray a;
        ReadReqArray(b, a);
        EXPECT_EQ(a.GetCount(), c.count) << c.what;
        EXPECT_EQ(a.GetElementSize(0), 4u) << c.what;
        uint32_t next = 0;
        ReadReqU32(b, next);
        EXPECT_EQ(next, c.next) << c.what;
    }
}

TEST(FormatArrayAsList, Forms) {
    CAdvDynamicArray four;
    Fill(four, {3, 17, 250});
    CAdvDynamicArray two(2);
    for (uint16_t v : {7, 65535}) two.Insert(1, LArray::kLast, &v, 0);
    CAdvDynamicArray one(1), none;
    const uint8_t byte = 5;
    one.Insert(1, 1, &byte, 0);
    struct Case {
        const LArray& array;
        bool blank;
        const char* expected;
    };
    const Case cases[] = {
        {four, true, "x3, 17, 250"}, {four, false, "x3,17,250"},
        {two, false, "x7,65535"},    {one, true, "x"},
        {none, true, "x"},
    };
    for (const Case& c : cases) {
        CQMString out("x");
        FormatArrayAsList(out, c.array, c.blank);
        EXPECT_STREQ(out.GetText(), c.expected);
    }
}

}  // namespace
