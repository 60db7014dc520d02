/*
 * Tests calendar events as wire records: the full and short forms, cloning, replacing a record id,
 * and reading damaged bodies. One filled event and its hand-written bytes serve as the reference
 * for most checks. The event contains an id array, custom values and attachments, each with a
 * count of its own on the wire, so a mistake in one shifts what is read after it. Reading an event
 * replaces its content, although the lists inside it append or merge when read alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/protocol/COVEvent.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

constexpr double kMoment = 63000000000.0;

// Puts in a value by reading a body that holds just that one. Because the list's Read keeps what
// is there, repeated calls build up several values.
void AddValue(CCustomValueList& list, uint32_t field, uint16_t kind, const char* text) {
    CQMReqBuffer b;
    Load(b, Cat({U32(1), ValueBytes(0xFFFFFFFF, field, text, kind, 0)}));
    list.Read(b);
}

void AddId(LArray& ids, uint32_t id) {
    ids.Insert(1, LArray::kLast, &id, 0);
}

// Positions run from 1 to GetCount(), and GetItem copies the element to the address given.
std::vector<uint32_t> IdsOf(const LArray& ids) {
    std::vector<uint32_t> out;
    for (uint32_t i = 1; i <= ids.GetCount(); ++i) {
        uint32_t id = 0;
        ids.GetItem(i, &id);
        out.push_back(id);
    }
    return out;
}

void FillEvent(CQMEvent& e) {
    e.SetId(11);
    e.SetModified(true);
    e.id1 = 1;
    e.id2 = 2;
    e.id3 = 3;
    e.linkedRecordIdA = 40;
    e.date.SetRaw(kMoment, true);
    e.text1 = "a\r\nb";
    e.short1 = 7;
    // The repeated 5 checks that the array keeps duplicates and their order, since it is not a
    // set.
    for (const uint32_t id : {5u, 3u, 5u}) AddId(e.linkedRecordIds, id);
    e.number1 = 1.5;
    e.value1 = 8;
    e.attachments.Append(new CFileAttachment);
    AddValue(e.customValues, 7, 1, "v");
    e.text2 = "c\r\nd";
    e.flag1 = 1;
    e.short3 = 9;
    e.id4 = 4;
    e.flag2 = 1;
    e.linkedRecordIdB = 6;
    e.id5 = 10;
}

// The filled event by the wire table, in either form.
std::vector<uint8_t> EventBytes(bool shortForm) {
    // The wire order is not the member order: id2 follows value1, and flag2 comes long before
    // flag1. The short form turns CRLF in text1 into LF, leaves out short1 and uses the short
    // attachment form; text2 keeps its CRLF in both. Ahead of the ids stand their element size, 4,
    // and their count, 3.
    return Cat({Header(11, 1),
                U32(1),
                U32(3),
                U32(40),
                Date(true, kMoment),
                Str(shortForm ? "a\nb" : "a\r\nb"),
                shortForm ? std::vector<uint8_t>{} : U16(7),
                F64(1.5),
                U32(8),
                U32(2),
                Str("c\r\nd"),
                U16(9),
                U32(4),
                F64(-1.0),
                U8(1),
                U32(6),
                U16(2),
                U32(4),
                U32(3),
                U32(5),
                U32(3),
                U32(5),
                U32(1),
                ValueBytes(0xFFFFFFFF, 7, "v", 1, 0),
                U32(1),
                DefaultAttachment(shortForm),
                U8(1),
                U32(10)});
}

std::vector<uint8_t> BytesOf(const COVEvent& e) {
    CQMReqBuffer b;
    e.Write(b);
    return BodyOf(b);
}

TEST(CQMEvent, WireForms) {
    CQMEvent e;
    FillEvent(e);
    EXPECT_EQ(BytesOf(e), EventBytes(false));
    CQMReqBuffer b;
    e.WriteEx(b, true);
    EXPECT_EQ(BodyOf(b), EventBytes(true));

    Load(b, EventBytes(false));
    CQMEvent back;
    back.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_EQ(BytesOf(back), EventBytes(false));
    EXPECT_EQ(IdsOf(back.linkedRecordIds), (std::vector<uint32_t>{5, 3, 5}));
    EXPECT_STREQ(back.text1.GetText(), "a\r\nb");

    std::unique_ptr<CQMEvent> copy(e.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetId(), 11);
    EXPECT_TRUE(copy->IsModified());
    EXPECT_EQ(BytesOf(*copy), EventBytes(false));
    // The copy owns records of its own.
    e.attachments.DeleteAll();
    // With the original's lists emptied, the copy must still write the same bytes, which fails if
    // the two share records.
    e.customValues.DeleteAll();
    EXPECT_EQ(BytesOf(*copy), EventBytes(false));
}

TEST(CQMEvent, DefaultsSurviveTheRoundTrip) {
    CQMEvent e;
    std::unique_ptr<CQMEvent> copy(e.Clone());
    // Several defaults are not zero: -1.0 for the numbers, 2 for short2 and kNoId for id1 and id5.
    // A clone that started from zeroed members would lose them.
    EXPECT_EQ(copy->number1, -1.0);
    EXPECT_EQ(copy->number2, -1.0);
    EXPECT_EQ(copy->short2, 2);
    EXPECT_EQ(copy->id5, COVEvent::kNoId);
    EXPECT_EQ(copy->id1, COVEvent::kNoId);
    EXPECT_EQ(copy->linkedRecordIdB, 0u);
    EXPECT_FALSE(copy->date.IsValid());
    EXPECT_EQ(BytesOf(*copy), BytesOf(e));
}

TEST(CQMEvent, ReadReplacesEverythingHeld) {
    CQMEvent e;
    e.attachments.Append(new CFileAttachment);
    e.attachments.Append(new CFileAttachment);
    // Field 7 also occurs in the body and field 8 does not. If old values were merged in, the
    // count would be 2 instead of 1. The two attachments held before must likewise give way to the
    // one read.
    AddValue(e.customValues, 7, 1, "old");
    AddValue(e.customValues, 8, 0, "old");
    CQMReqBuffer b;
    Load(b, EventBytes(false));
    e.Read(b);
    // Only what the body holds: no value of the earlier content is merged in.
    EXPECT_EQ(e.attachments.GetCount(), 1u);
    ASSERT_EQ(e.customValues.GetCount(), 1u);
    EXPECT_STREQ(e.customValues.At(1)->value.GetText().GetText(), "v");
    EXPECT_EQ(BytesOf(e), EventBytes(false));
}

// One call replaces the id in both single links and in the array, but in the array only at its
// first match: {5, 3, 5} with 5 to 9 becomes {9, 3, 5}. The result is true if anything changed,
// and without a match nothing is touched.
TEST(COVEvent, ReplaceRecordId) {
    const struct {
        uint32_t a, b;
        std::vector<uint32_t> ids;
        uint32_t from, to;
        bool changed;
        uint32_t a2, b2;
        std::vector<uint32_t> ids2;
    } cases[] = {
        {1, 2, {5, 3, 5}, 5, 9, true, 1, 2, {9, 3, 5}},
        {5, 5, {}, 5, 9, true, 9, 9, {}},
        {5, 0, {5}, 5, 9, true, 9, 0, {9}},
        {1, 2, {3, 4}, 5, 9, false, 1, 2, {3, 4}},
    };
    for (const auto& c : cases) {
        CQMEvent e;
        e.linkedRecordIdA = c.a;
        e.linkedRecordIdB = c.b;
        for (const uint32_t id : c.ids) AddId(e.linkedRecordIds, id);
        EXPECT_EQ(e.ReplaceRecordId(c.from, c.to), c.changed);
        EXPECT_EQ(e.linkedRecordIdA, c.a2);
        EXPECT_EQ(e.linkedRecordIdB, c.b2);
        EXPECT_EQ(IdsOf(e.linkedRecordIds), c.ids2);
    }
}

TEST(CQMEvent, ReaderRobustness) {
    ReadEveryPrefix<CQMEvent>(EventBytes(false), [](CQMEvent& e, CQMReqBuffer& b) { e.Read(b); });

    // The fields before the id array: a default event's, up to short 2.
    const std::vector<uint8_t> head =
        Cat({Header(1), U32(1), U32(3), U32(4), NoDate(), Str(""), U16(0), F64(0), U32(0), U32(2),
             Str(""), U16(0), U32(4), F64(0), U8(0), U32(0), U16(2)});
    // Each tail starts with the id element size and count, then goes on to the values,
    // attachments, flag1 and id5. The huge id count is chosen so that 4 times 0x40000000 is 2^32,
    // which wraps to 0 in 32 bits; no id is taken. With an element size of 2 the ids are skipped
    // rather than kept, and flag1 behind them still reads as 1.
    const struct {
        const char* what;
        std::vector<uint8_t> tail;
        uint32_t ids, values, attachments;
        uint8_t flag1;
        uint32_t id5;  // a field past the end reads as 0
    } cases[] = {
        {"absent values, then the rest",
         Cat({U32(4), U32(1), U32(7), U32(0xFFFFFFFF), U32(1), DefaultAttachment(false), U8(1),
              U32(3)}),
         1, 0, 1, 1, 3},
        {"huge id count", Cat({U32(4), U32(0x40000000), U32(7)}), 0, 0, 0, 0, 0},
        {"foreign id size", Cat({U32(2), U32(2), U16(7), U16(8), U32(0), U32(0), U8(1)}), 0, 0, 0,
         1, 0},
        {"huge value count",
         Cat({U32(4), U32(0), U32(0x7FFFFFFF), ValueBytes(0xFFFFFFFF, 7, "x", 0, 0)}), 0, 1, 0, 0,
         0},
        {"huge attachment count",
         Cat({U32(4), U32(0), U32(0), U32(0xFFFFFFFF), DefaultAttachment(false)}), 0, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        CQMReqBuffer b;
        Load(b, Cat({head, c.tail}));
        CQMEvent e;
        e.Read(b);
        EXPECT_EQ(e.linkedRecordIds.GetCount(), c.ids) << c.what;
        EXPECT_EQ(e.customValues.GetCount(), c.values) << c.what;
        EXPECT_EQ(e.attachments.GetCount(), c.attachments) << c.what;
        EXPECT_EQ(e.flag1, c.flag1) << c.what;
        EXPECT_EQ(e.id5, c.id5) << c.what;
        // id4 belongs to the intact head, so it must come out right whatever the damage in the
        // tail.
        EXPECT_EQ(e.id4, 4u) << c.what;
    }
}

}  // namespace
