#include <gtest/gtest.h>

#include "model/CSCMAnnotationLine.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

std::vector<uint8_t> NewEventBytes(uint16_t type) {
    return Cat({NewRecordHeader(), U16(type), Str(""), NoDate(), Str(""), Str(""), Str(""), Str(""),
                U32(0xFFFFFFFF)});
}

template <class List>
std::vector<uint8_t> ListBytes(const List* list) {
    CQMReqBuffer b;
    EXPECT_TRUE(List::Write(b, list));
    return BodyOf(b);
}

TEST(CSCMAnnotationLineList, GoldenBytesAndAbsentList) {
    CSCMAnnotationLineList lines;
    auto line = std::make_unique<CSCMAnnotationLine>();
    line->text = "int x;";
    line->firstNumber = 3;
    line->secondNumber = 0xFFFFFFFE;
    lines.Append(std::move(line));
    lines.Append(std::make_unique<CSCMAnnotationLine>());
    const auto bytes =
        Cat({U32(2), Str("int x;"), U32(3), U32(0xFFFFFFFE), Str(""), U32(0), U32(0)});
    EXPECT_EQ(ListBytes(&lines), bytes);

    // A read appends behind what the list holds.
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(lines.Read(b));
    ASSERT_EQ(lines.GetCount(), 4u);
    EXPECT_EQ(lines.Entry(3)->text, "int x;");
    EXPECT_EQ(lines.Entry(3)->secondNumber, 0xFFFFFFFEu);

    const auto none = ListBytes<CSCMAnnotationLineList>(nullptr);
    EXPECT_EQ(none, U32(0xFFFFFFFF));
    Load(b, none);
    EXPECT_FALSE(lines.Read(b));
    EXPECT_EQ(lines.GetCount(), 4u);
}

TEST(CSCMAnnotationEventDataList, GoldenBytesAndOwnership) {
    CSCMAnnotationEventDataList list;
    auto owned = std::make_unique<CSCMAnnotationEventData>();
    auto labeled = std::make_unique<CSCMEventLabeled>();
    labeled->label = "v1";
    owned->TakeEvent(std::move(labeled));
    EXPECT_TRUE(owned->OwnsEvent());
    list.Append(std::move(owned));
    list.Append(std::make_unique<CSCMAnnotationEventData>());
    CSCMEventCheckedIn kept;  // the caller's, never deleted by the entry
    auto shared = std::make_unique<CSCMAnnotationEventData>();
    shared->SetEvent(&kept);
    EXPECT_FALSE(shared->OwnsEvent());
    list.Append(std::move(shared));

    const auto labeledBytes = Cat({NewRecordHeader(), U16(8), Str(""), NoDate(), Str(""), Str(""),
                                   Str("v1"), Str(""), U32(0xFFFFFFFF)});
    const auto bytes =
        Cat({U32(3), U8(1), U16(8), labeledBytes, U8(0), U8(1), U16(4), NewEventBytes(4)});
    EXPECT_EQ(ListBytes(&list), bytes);

    CSCMAnnotationEventDataList copy;
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(copy.Read(b));
    ASSERT_EQ(copy.GetCount(), 3u);
    EXPECT_EQ(ListBytes(&copy), bytes);
    EXPECT_TRUE(copy.Entry(1)->OwnsEvent());
    EXPECT_NE(dynamic_cast<CSCMEventLabeled*>(copy.Entry(1)->GetEvent()), nullptr);
    // An entry read without an event writes back as the single byte 0.
    EXPECT_EQ(copy.Entry(2)->GetEvent(), nullptr);
    EXPECT_EQ(Written(*copy.Entry(2)), U8(0));
    EXPECT_EQ(ListBytes<CSCMAnnotationEventDataList>(nullptr), U32(0xFFFFFFFF));
}

TEST(CSCMAnnotationLists, ReadRobustness) {
    CheckListReader<CSCMAnnotationLineList>(Cat({Str(""), U32(0), U32(0)}), true);
    CheckListReader<CSCMAnnotationEventDataList>(U8(0), true);

    // An event of no known kind is a plain event: the entries after it are read too.
    const auto bytes =
        Cat({U32(3), U8(1), U16(4), NewEventBytes(4), U8(1), U16(40), NewEventBytes(40), U8(0)});
    CQMReqBuffer b;
    Load(b, bytes);
    CSCMAnnotationEventDataList list;
    EXPECT_TRUE(list.Read(b));
    ASSERT_EQ(list.GetCount(), 3u);
    ASSERT_NE(list.Entry(2)->GetEvent(), nullptr);
    EXPECT_EQ(list.Entry(2)->GetEvent()->GetClassType(), 0u);
    EXPECT_EQ(list.Entry(2)->GetEvent()->type, 40u);
    EXPECT_EQ(list.Entry(3)->GetEvent(), nullptr);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
}

}  // namespace
