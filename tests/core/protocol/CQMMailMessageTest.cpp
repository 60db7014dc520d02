/*
 * Checks the wire forms of mail messages with their recipients and of e-mail templates. Expected
 * bytes are put together field by field, then used in both directions: a filled record must write
 * them, and a record read from them must write them again. Fields whose wire order or width
 * differs from the one in memory get values that make the difference visible. Lists are also read
 * from absent, empty and cut bodies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/protocol/CEmailTemplate.h"
#include "core/protocol/CQMMailMessage.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

constexpr double kMoment = 63000000000.0;

// Name, address, flag and id are fixed to the values the test sets on its recipient; kind and
// value are parameters because they are wider in memory than the 16 bits sent.
std::vector<uint8_t> Recipient(uint16_t kind, uint16_t value) {
    return Cat(
        {Header(4), Str("Ann"), Str("ann@example.org"), U16(kind), U16(value), U8(1), U32(8)});
}

template <class T>
std::vector<uint8_t> BytesOf(const T& record) {
    CQMReqBuffer b;
    record.Write(b);
    return BodyOf(b);
}

TEST(CQMMailMessage, WireFormWithTheDatesSwapped) {
    CQMMailMessage fresh;
    // A new message starts with text5 filled with 512 spaces, not empty.
    EXPECT_EQ(std::string(fresh.text5.GetText()), std::string(512, ' '));

    CQMMailMessage m;
    m.SetId(2);
    m.text1 = "from";
    m.text2 = "to";
    m.text3 = "subject";
    m.text4 = "body";
    m.text5 = "x";
    m.flag1 = 1;
    m.value = 0x0102;
    // Only date1 is set, so the bytes show which date goes first: the empty date2 is written
    // before it.
    m.date1.SetRaw(kMoment, true);
    m.flag2 = 3;
    auto* r = new CQMMailRecipient;
    r->SetId(4);
    r->text1 = "Ann";
    r->text2 = "ann@example.org";
    // On the wire -1 is 0xFFFF, and the reader has to extend the sign to get -1 back instead of
    // 65535.
    r->kind = -1;
    // Too large for 16 bits: 70000 - 65536 = 4464 is what gets written and read back.
    r->value = 70000;
    r->flag = 1;
    r->recipientId = 8;
    m.recipients.Append(r);
    const std::vector<uint8_t> expected =
        Cat({Header(2), Str("from"), Str("to"), Str("subject"), Str("body"), U8(1), U16(0x0102),
             NoDate(), Date(true, kMoment), Str("x"), U8(3), U32(1), Recipient(0xFFFF, 4464)});
    EXPECT_EQ(BytesOf(m), expected);

    CQMReqBuffer b;
    Load(b, expected);
    CQMMailMessage got;
    // Two recipients are put in beforehand, so the count of 1 after the read proves that they were
    // replaced and not added to.
    got.recipients.Append(new CQMMailRecipient);
    got.recipients.Append(new CQMMailRecipient);
    got.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    ASSERT_EQ(got.recipients.GetCount(), 1u);
    EXPECT_EQ(got.recipients.At(1)->kind, -1);
    EXPECT_EQ(got.recipients.At(1)->value, 4464);
    EXPECT_TRUE(got.date1.IsValid());
    EXPECT_FALSE(got.date2.IsValid());
    EXPECT_EQ(BytesOf(got), expected);

    std::unique_ptr<CQMMailMessage> copy(CloneThroughBuffer(got));
    EXPECT_EQ(BytesOf(*copy), expected);
}

TEST(CQMMailMessage, ListsAndDamagedBodies) {
    CQMMailMessageList list;
    list.Append(new CQMMailMessage);
    CQMReqBuffer b;
    WriteReqRecordList(&list, b);
    const std::vector<uint8_t> one = BodyOf(b);
    b.SetCursor(MessageHeader::kSize);
    CQMMailMessageList got;
    EXPECT_TRUE(got.Read(b));
    ASSERT_EQ(got.GetCount(), 1u);
    // The 512 spaces survive the trip, so the reader does not trim them.
    EXPECT_EQ(got.At(1)->text5.GetLength(), 512u);

    // In the last row the count says 1000 but one record header follows; reading stops after the
    // message begun from it.
    CheckReads<CQMMailMessageList>({
        {"absent", U32(0xFFFFFFFF), false, 0},
        {"empty", U32(0), true, 0},
        {"count past the body", Cat({U32(1000), Header(1)}), true, 1},
    });
    ReadEveryPrefix<CQMMailMessage>(one, [](CQMMailMessage& m, CQMReqBuffer& in) { m.Read(in); });
}

TEST(CEmailTemplateList, FullTemplatesInWireOrder) {
    auto* t = new CEmailTemplate;
    t->SetId(9);
    t->name = "late";
    t->value = 5;
    uint32_t id = 77;
    t->ids.Insert(1, LArray::kLast, &id, 0);
    t->text1 = "a";
    t->text2 = "b";
    t->text3 = "c";
    t->flag2 = 1;
    t->flag3 = 2;
    CEmailTemplateList sent;
    sent.Append(t);
    sent.Append(new CEmailTemplate);
    // The second template is left as constructed and pins the defaults: record id 0xFFFFFFFF,
    // empty texts, an empty ids array and both closing flags 0. The templates stand in the order
    // they were appended, not sorted by id.
    const std::vector<uint8_t> expected = Cat({U32(2),
                                               Header(9),
                                               Str("late"),
                                               U32(5),
                                               U8(1),
                                               U32(4),
                                               U32(1),
                                               U32(77),
                                               Str("a"),
                                               Str("b"),
                                               Str("c"),
                                               U8(1),
                                               U8(2),  //
                                               Header(0xFFFFFFFF),
                                               Str(""),
                                               U32(0),
                                               U8(1),
                                               U32(4),
                                               U32(0),
                                               Str(""),
                                               Str(""),
                                               Str(""),
                                               U8(0),
                                               U8(0)});
    EXPECT_EQ(BytesOf(sent), expected);

    CQMReqBuffer b;
    Load(b, expected);
    CEmailTemplateList got;
    EXPECT_TRUE(got.Read(b));
    EXPECT_EQ(BytesOf(got), expected);

    CEmailTemplateList copy;
    copy.CopyFrom(got);
    EXPECT_EQ(BytesOf(copy), expected);
    // The copy holds template objects of its own, so changing one list's template does not reach
    // the other.
    EXPECT_NE(copy.TemplateAt(1), got.TemplateAt(1));

    // An absent list makes Read return false, yet the template copied in before is removed as
    // well.
    Load(b, U32(0xFFFFFFFF));
    EXPECT_FALSE(copy.Read(b));
    EXPECT_EQ(copy.GetCount(), 0u);
}

}  // namespace
