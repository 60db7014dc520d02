#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/containers/CItemToTrack.h"
#include "core/protocol/CQMRecordList.h"
#include "core/time/COVDateTime.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

constexpr uint32_t kDfct = CItemToTrack::FourCC('d', 'f', 'c', 't');
constexpr uint32_t kTask = CItemToTrack::FourCC('t', 'a', 's', 'k');
constexpr uint32_t kFold = CItemToTrack::FourCC('f', 'o', 'l', 'd');

std::vector<uint8_t> Column(uint32_t table, uint32_t type, bool totaled) {
    return Cat({U32(table), U32(1), U32(type), Str("c"), U8(totaled ? 1 : 0), U8(0)});
}

std::vector<uint8_t> Head(uint32_t rows) {
    return Cat({U32(kDfct), U16(1), U16(1), U32(0), U32(0xFFFFFFFF), U32(rows)});
}

std::vector<uint8_t> Row(uint32_t recordType, uint32_t cells, std::vector<uint8_t> cellBytes) {
    return Cat({U32(0), U32(recordType), U32(0), U32(0), U32(0), U32(0xFFFFFFFF), U32(0xFFFFFFFF),
                U32(cells), cellBytes});
}

std::vector<uint8_t> Rewritten(CQMRecordList& list) {
    CQMReqBuffer out;
    CQMRecordList::Write(out, &list);
    return BodyOf(out);
}

TEST(CQMRecordList, CellsTypedByTheirColumn) {
    // a text column of dfct and a date column of fold; a dfct row has both cells, a task row
    // only the date (its text cell does not apply and carries nothing)
    const std::vector<uint8_t> body =
        Cat({U32(2), Column(kDfct, 2, false), Column(kFold, 26, false), Head(2),
             Row(kDfct, 2, Cat({U8(1), Str("ab"), U8(1), Date(true, 63000000000.0)})),
             Row(kTask, 2, Cat({U8(0)}))});
    CQMReqBuffer b;
    Load(b, body);
    CQMRecordList list;
    ASSERT_TRUE(CQMRecordList::Read(b, list));
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    ASSERT_EQ(list.GetRowCount(), 2u);
    const CQMRecordListRow* dfct = list.RowAt(1);
    EXPECT_STREQ(dfct->ObjectAt<CQMString>(1)->GetText(), "ab");
    EXPECT_TRUE(dfct->ObjectAt<COVDateTime>(2)->IsValid());
    const CQMRecordListRow* task = list.RowAt(2);
    EXPECT_EQ(task->CellTypeAt(1), CQMRecordList::kNotApplicable);
    EXPECT_EQ(task->CellTypeAt(2), 26u);
    EXPECT_EQ(task->CellAt(2), 0u);
    EXPECT_EQ(Rewritten(list), body);

    // string cells cut to the maximum characters only above 2
    list.maxChars = 2;
    EXPECT_EQ(Rewritten(list), body);
}

TEST(CQMRecordList, TotalsWhileReading) {
    const struct {
        uint32_t type;
        std::vector<uint8_t> cells[3];
        double total;
    } cases[] = {
        {60, {Cat({U8(1), F64(1.234)}), Cat({U8(1), F64(-2)}), Cat({U8(1), F64(3.1)})}, 4.33},
        {69, {Cat({U8(1), F64(1.234)}), Cat({U8(1), F64(-2)}), Cat({U8(1), F64(3.1)})}, 2.33},
        {1, {U32(0xFFFFFFFF), U32(1), U32(0)}, 4294967296.0},
        {70, {Cat({U8(1), U32(5)}), Cat({U8(0)}), Cat({U8(1), U32(0)})}, 5},
        {43,
         {Cat({U8(1), U32(0), U32(0), Str("2.5")}), Cat({U8(1), U32(0), U32(0), Str("")}),
          Cat({U8(1), U32(0), U32(0), Str("1")})},
         3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<uint8_t> body = Cat({U32(1), Column(kTask, c.type, true), Head(3)});
        for (const auto& cell : c.cells) {
            const std::vector<uint8_t> row = Row(kDfct, 1, cell);
            body.insert(body.end(), row.begin(), row.end());
        }
        CQMReqBuffer b;
        Load(b, body);
        CQMRecordList list;
        CQMRecordList::Read(b, list);
        EXPECT_EQ(b.GetCursor(), b.GetEnd());
        EXPECT_NEAR(list.ColumnAt(1)->total, c.total, 1e-9);
        EXPECT_EQ(Rewritten(list), body);
    }
}

TEST(CQMRecordList, PhoneListsArraysAndObjects) {
    std::vector<uint8_t> phoneText(33, 0);
    const char number[] = "555-0100";
    std::copy(number, number + 8, phoneText.begin());
    const std::vector<uint8_t> body = Cat(
        {U32(5), Column(kTask, 30, false), Column(kTask, 42, false), Column(kTask, 7, false),
         Column(kTask, 16, false), Column(kTask, 4, false), Head(1),
         Row(kTask, 5, Cat({U8(1), U32(1),    U8(1),           U32(33), phoneText,  // phone list
                            U8(1), U32(4),    U32(2),          U32(7),  U32(8),     // id array
                            U8(1), Header(3), U32(0xFFFFFFFF), U32(1),  Str("0"),   // phone number
                            U8(1), U32(9),    U32(4),          U32(0),              // status
                            U8(0)}))});                                             // no double
    CQMReqBuffer b;
    Load(b, body);
    CQMRecordList list;
    CQMRecordList::Read(b, list);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    const CQMRecordListRow* row = list.RowAt(1);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->ObjectAt<COVPhoneList>(1)->ItemAt(1)->text, "555-0100");
    EXPECT_EQ(row->ObjectAt<COVPhoneList>(1)->ItemAt(2), nullptr);
    EXPECT_EQ(row->ObjectAt<CAdvDynamicArray>(2)->GetCount(), 2u);
    EXPECT_EQ(Rewritten(list), body);
}

TEST(CQMRecordList, AbsentEstimateAndDamagedBodies) {
    CQMReqBuffer b;
    CQMRecordList::Write(b, nullptr);
    EXPECT_EQ(BodyOf(b), U32(0xFFFFFFFF));
    b.SetCursor(MessageHeader::kSize);
    CQMRecordList list;
    EXPECT_FALSE(CQMRecordList::Read(b, list));

    std::vector<uint8_t> body = Cat({U32(3), Column(kTask, 2, false), Column(kTask, 4, false),
                                     Column(kTask, 26, false), Head(10)});
    for (int i = 0; i < 10; ++i) {
        const std::vector<uint8_t> row = Row(kTask, 3, Cat({U8(0), U8(0), U8(0)}));
        body.insert(body.end(), row.begin(), row.end());
    }
    Load(b, body);
    CQMRecordList::Read(b, list);
    EXPECT_EQ(EstimateRecordListSize(&list), 310u);

    ReadEveryPrefix<CQMRecordList>(
        body, [](CQMRecordList& l, CQMReqBuffer& in) { CQMRecordList::Read(in, l); });
    // counts far past the body: no more columns, rows or cells than the bytes can hold
    Load(b, Cat({U32(0x10000000), Column(kTask, 2, false), Head(0x10000000),
                 Row(kTask, 0x10000000, Cat({U8(1), Str("x")}))}));
    CQMRecordList huge;
    EXPECT_TRUE(CQMRecordList::Read(b, huge));
    EXPECT_LE(huge.GetColumnCount(), (b.GetEnd() - MessageHeader::kSize) / 18);
    EXPECT_LE(b.GetCursor(), b.GetEnd());

    // cells of columns that do not apply carry no bytes: many such columns in many short rows
    // keep no more cells than the body can mean
    std::vector<uint8_t> wide = U32(2000);
    for (int i = 0; i < 2000; ++i) {
        const std::vector<uint8_t> c = Column(kDfct, 2, false);
        wide.insert(wide.end(), c.begin(), c.end());
    }
    const std::vector<uint8_t> head = Head(4000);
    wide.insert(wide.end(), head.begin(), head.end());
    for (int i = 0; i < 4000; ++i) {
        const std::vector<uint8_t> row = Row(kTask, 2000, {});
        wide.insert(wide.end(), row.begin(), row.end());
    }
    Load(b, wide);
    CQMRecordList sparse;
    EXPECT_TRUE(CQMRecordList::Read(b, sparse));
    uint64_t cells = 0;
    for (uint32_t r = 1; r <= sparse.GetRowCount(); ++r) cells += sparse.RowAt(r)->GetCellCount();
    EXPECT_LE(cells, uint64_t(wide.size()) * 16 + 2000);
    EXPECT_GT(cells, 0u);
}

}  // namespace
