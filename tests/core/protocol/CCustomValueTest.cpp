/*
 * Checks custom field values, the list that holds them and three smaller records against exact
 * wire bytes. Values enter a list through AddOrReplace or the list's own Read, and both follow one
 * replacement rule, keyed on the field id and the kind of the entry already there. Buffers are
 * reused: ResetReqHeader drops the old body before a write, and SetCursor goes back to the body's
 * start before a read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/protocol/CCustomFieldColumn.h"
#include "core/protocol/CCustomValue.h"
#include "core/protocol/CElectronicSignature.h"
#include "core/protocol/CObjectStatusColumn.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

// The value is read from wire bytes with id 0xFFFFFFFF and flag 0, so in later output its id tells
// it from values a list has read itself.
std::unique_ptr<CCustomValue> MakeValue(uint32_t field, uint16_t kind, const char* text = "") {
    CQMReqBuffer b;
    Load(b, ValueBytes(0xFFFFFFFF, field, text, kind, 0));
    auto v = std::make_unique<CCustomValue>();
    v->Read(b);
    return v;
}

std::string TextOf(const CCustomValue* v) {
    return v ? v->value.GetText().GetText() : "<none>";
}

TEST(CCustomValue, WireForms) {
    const std::vector<uint8_t> full =
        Cat({Header(4, 1, 0), U32(12),
             Cat({U32(3), {'<', 'b', '>'}, U32(1), U32(3), U32(0), U32(1), U32(1), Str("x&\r\ny")}),
             U16(3), U8(1)});
    CQMReqBuffer b;
    Load(b, full);
    CCustomValue v;
    v.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_EQ(v.GetId(), 4);
    EXPECT_TRUE(v.IsModified());
    EXPECT_EQ(v.fieldId, 12u);
    EXPECT_EQ(v.kind, 3);
    EXPECT_TRUE(v.flag);

    b.ResetReqHeader();
    v.Write(b);
    EXPECT_EQ(BodyOf(b), full);
    b.ResetReqHeader();
    // Write keeps markup and text apart, while WriteEx with true joins them into one string: the
    // tag lands after the x, the ampersand is escaped and CR LF shrinks to LF.
    v.WriteEx(b, true);
    EXPECT_EQ(BodyOf(b), Cat({Header(4, 1, 0), U32(12), Str("x<b>&amp;\ny"), U16(3), U8(1)}));

    // A flag byte other than 0 reads as set; it goes back out as 1.
    Load(b, ValueBytes(1, 2, "", 0, 7));
    v.Read(b);
    EXPECT_TRUE(v.flag);
    CCustomValue copy;
    v.CopyTo(copy);
    b.ResetReqHeader();
    copy.Write(b);
    EXPECT_EQ(BodyOf(b), ValueBytes(1, 2, "", 0, 1));
}

TEST(CCustomValueList, AddOrReplace) {
    CCustomValueList list;
    EXPECT_TRUE(list.AddOrReplace(MakeValue(12, 0, "old")));
    // Whatever the new value's kind, it replaces the field's kind-0 entry.
    EXPECT_TRUE(list.AddOrReplace(MakeValue(12, 3, "new")));
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(TextOf(list.At(1)), "new");
    // The entry is now of kind 3: a later value of the field is added beside it.
    EXPECT_TRUE(list.AddOrReplace(MakeValue(12, 0, "second")));
    EXPECT_EQ(list.GetCount(), 2u);
    // A value without a field and a null pointer are both refused, and the list stays as it was.
    EXPECT_FALSE(list.AddOrReplace(MakeValue(CCustomValue::kNoField, 0)));
    EXPECT_FALSE(list.AddOrReplace(nullptr));
    EXPECT_EQ(list.GetCount(), 2u);

    // Starts at 99 so that the 0 stored on a miss is seen to be written. With any kind allowed,
    // Find returns the first match, the kind-3 entry at position 1; asking for kind 0 passes it by
    // and gives 2.
    uint32_t index = 99;
    EXPECT_EQ(TextOf(list.Find(12, &index, CCustomValueList::kAnyKind)), "new");
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(TextOf(list.Find(12, &index, 0)), "second");
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(list.Find(12, &index, 4), nullptr);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(list.Find(13, nullptr, CCustomValueList::kAnyKind), nullptr);
}

TEST(CCustomValueList, WireFormAndMergingRead) {
    CQMReqBuffer b;
    EXPECT_TRUE(CCustomValueList::WriteList(b, nullptr, false));
    EXPECT_EQ(BodyOf(b), U32(0xFFFFFFFF));
    b.SetCursor(MessageHeader::kSize);
    CCustomValueList list;
    EXPECT_FALSE(list.Read(b));

    list.AddOrReplace(MakeValue(7, 1, "kept"));
    list.AddOrReplace(MakeValue(8, 0, "replaced"));
    // Field 8 of kind 0 is replaced, field 7 of kind 1 stays beside the new field-7 value,
    // and a value without a field is dropped.
    Load(b, Cat({U32(3), ValueBytes(1, 8, "eight", 0, 0), ValueBytes(2, 7, "seven", 0, 0),
                 ValueBytes(3, 0xFFFFFFFF, "none", 0, 0)}));
    // Read merges into the list without emptying it first. The new field-8 value takes over
    // position 2, and the new field-7 value goes to the end.
    EXPECT_TRUE(list.Read(b));
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(TextOf(list.At(1)), "kept");
    EXPECT_EQ(TextOf(list.At(2)), "eight");
    EXPECT_EQ(TextOf(list.At(3)), "seven");

    b.ResetReqHeader();
    EXPECT_TRUE(list.Write(b));
    const std::vector<uint8_t> expected =
        Cat({U32(3), ValueBytes(0xFFFFFFFF, 7, "kept", 1, 0), ValueBytes(1, 8, "eight", 0, 0),
             ValueBytes(2, 7, "seven", 0, 0)});
    EXPECT_EQ(BodyOf(b), expected);

    // A copy holds values of its own.
    CCustomValueList copy;
    copy.CopyFrom(list);
    list.DeleteAll();
    b.ResetReqHeader();
    copy.Write(b);
    EXPECT_EQ(BodyOf(b), expected);
}

TEST(CCustomValueList, ReaderRobustness) {
    const std::vector<uint8_t> one = ValueBytes(1, 5, "v", 0, 0);
    // The columns are the case, the body, what Read returns and the entries left. In these cases
    // false marks only an absent list; damage still gives true. A count of 0x80000000 reads
    // nothing, 0x7FFFFFFF keeps the one value present, and a value that announces 100 bytes but
    // has none is not kept.
    CheckReads<CCustomValueList>({
        {"no body", {}, true, 0},
        {"absent", U32(0xFFFFFFFF), false, 0},
        {"count from 0x80000000", Cat({U32(0x80000000), one}), true, 0},
        {"huge count", Cat({U32(0x7FFFFFFF), one}), true, 1},
        {"value cut", Cat({U32(1), Header(1), U32(5), U32(100)}), true, 0},
    });
    ReadEveryPrefix<CCustomValueList>(Cat({U32(2), one, one}),
                                      [](CCustomValueList& l, CQMReqBuffer& b) { l.Read(b); });
}

TEST(CellRecords, WireForms) {
    CElectronicSignature s;
    s.date.SetRaw(63000000000.0, true);
    s.value1 = 1;
    s.text = "signed";
    s.value2 = 2;
    s.value3 = 3;
    s.value4 = 4;
    CCustomFieldColumn c;
    c.value1 = 9;
    c.value2 = 8;
    c.text = "cell";
    CObjectStatusColumn o;
    o.value = 6;
    // Added as 30, 10, 20, the ids go out as 10, 20, 30, because AddId puts each in its place.
    for (const uint32_t id : {30u, 10u, 20u}) o.AddId(id);
    CQMReqBuffer b;
    EXPECT_TRUE(s.Write(b));
    EXPECT_TRUE(c.Write(b));
    EXPECT_TRUE(o.Write(b));
    // The records follow each other with no separator, so each reader must stop exactly where its
    // record ends. The signature's id was never set and goes out as 0xFFFFFFFF.
    EXPECT_EQ(BodyOf(b), Cat({Date(true, 63000000000.0), U32(1), U32(0xFFFFFFFF), Str("signed"),
                              U32(2), U32(3), U32(4), U32(9), U32(8), Str("cell"), U32(6), U32(4),
                              U32(3), U32(10), U32(20), U32(30)}));

    b.SetCursor(MessageHeader::kSize);
    CElectronicSignature s2;
    CCustomFieldColumn c2;
    CObjectStatusColumn o2;
    EXPECT_TRUE(s2.Read(b));
    EXPECT_TRUE(c2.Read(b));
    EXPECT_TRUE(o2.Read(b));
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_TRUE(s2.date.IsValid());
    EXPECT_EQ(s2.id, 0xFFFFFFFFu);
    EXPECT_STREQ(s2.text.GetText(), "signed");
    EXPECT_EQ(s2.value4, 4u);
    EXPECT_STREQ(c2.text.GetText(), "cell");
    EXPECT_EQ(o2.value, 6u);
    ASSERT_EQ(o2.GetIdCount(), 3u);
    // Ids read keep the wire's order; ids added later find their place.
    Load(b, Cat({U32(1), U32(4), U32(2), U32(50), U32(40)}));
    // Read replaces the three ids held so far; after the unsorted 50, 40 the added 45 lands last.
    o2.Read(b);
    o2.AddId(45);
    EXPECT_EQ((std::vector<uint32_t>{o2.GetIdAt(1), o2.GetIdAt(2), o2.GetIdAt(3)}),
              (std::vector<uint32_t>{50, 40, 45}));
}

TEST(CellRecords, ReaderRobustness) {
    // No ids are kept, even where a 7 follows. An id takes four bytes, so a count of 0x40000000
    // would need 2^32 bytes, a size that wraps to 0 in 32 bits.
    const std::vector<uint8_t> cases[] = {
        {},
        Cat({U32(1), U32(4), U32(0xFFFFFFFF), U32(7)}),
        Cat({U32(1), U32(2), U32(3), U32(7)}),
        Cat({U32(1), U32(4), U32(0x40000000)}),
    };
    for (const auto& body : cases) {
        CQMReqBuffer b;
        Load(b, body);
        CObjectStatusColumn o;
        o.Read(b);
        EXPECT_EQ(o.GetIdCount(), 0u);
    }
    ReadEveryPrefix<CElectronicSignature>(
        Cat({Date(true, 1.0), U32(1), U32(2), Str("t"), U32(3), U32(4), U32(5)}),
        [](CElectronicSignature& s, CQMReqBuffer& b) { s.Read(b); });
    ReadEveryPrefix<CCustomFieldColumn>(Cat({U32(1), U32(2), Str("t")}),
                                        [](CCustomFieldColumn& c, CQMReqBuffer& b) { c.Read(b); });
}

}  // namespace
