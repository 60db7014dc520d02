#include <gtest/gtest.h>

#include <string>

#include "model/CSCMLabel.h"
#include "tests/model/RuleWire.h"

namespace {

using namespace wire;

std::vector<uint8_t> LabelBytes(uint32_t id, const char* name, uint32_t secondId,
                                const char* comment = "", uint8_t flag = 0) {
    return Cat({U32(id), U8(0), U8(0), Str(name), Str(comment), NoDate(), U32(0), U32(secondId),
                U8(flag)});
}

std::string Names(const CSCMLabelList& list) {
    std::string out;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        out += (i > 1 ? " " : "") + std::string(list.LabelAt(i)->name.GetText());
    }
    return out;
}

TEST(CSCMLabel, GoldenBytesRoundTripAndClone) {
    EXPECT_EQ(Written(CSCMLabel()), LabelBytes(0xFFFFFFFF, "", 0xFFFFFFFF));
    EXPECT_EQ(Written(CSCMLabel()).size(), CSCMLabel::kMinWireBytes);

    CSCMLabel l;
    l.SetId(5);
    l.SetDeleted(true);
    l.name = "v1.0";
    l.comment = "release";
    l.date = COVDateTime(2024, 5, 6, 7, 8, 9);
    l.value = 77;
    l.flag = 1;
    const auto bytes = Cat({U32(5), U8(0), U8(1), Str("v1.0"), Str("release"),
                            Date(true, l.date.GetValue()), U32(77), U32(5), U8(1)});
    EXPECT_EQ(Written(l), bytes);
    std::unique_ptr<CSCMLabel> copy(l.Clone());
    EXPECT_NE(copy.get(), &l);
    EXPECT_EQ(Written(*copy), bytes);
    CQMString name;
    EXPECT_STREQ(copy->GetName(name), "v1.0");

    // The second record id wins, and any non-zero flag byte reads as 1.
    CQMReqBuffer b;
    Load(b, LabelBytes(3, "x", 9, "", 0x40));
    CSCMLabel back;
    back.Read(b);
    EXPECT_EQ(back.GetId(), 9);
    EXPECT_EQ(back.flag, 1);
}

TEST(CSCMLabelList, ReadingSortsAndDropsSecondNames) {
    CSCMLabelList list;
    EXPECT_EQ(list.GetListTypeTag(), 0x73636C62u);
    list.Add(new CSCMLabel);
    CQMReqBuffer b;
    Load(b, Cat({U32(3), LabelBytes(1, "Beta", 1), LabelBytes(2, "alpha", 2),
                 LabelBytes(3, "ALPHA", 3)}));
    EXPECT_TRUE(list.Read(b));
    EXPECT_EQ(Names(list), "alpha Beta");
    EXPECT_EQ(list.LabelAt(1)->GetId(), 2);

    CSCMLabel wanted;
    wanted.name = "BETA";
    EXPECT_EQ(list.FindByLabelName(wanted), list.LabelAt(2));
    wanted.name = "";
    EXPECT_EQ(list.FindByLabelName(wanted), nullptr);

    // Sorted by another column the scan finds the first of a name: the same labels survive.
    CSCMLabelList byId;
    byId.SetSort(CItemToTrackList::kRecordIdColumn, 2, CItemToTrackList::kNoColumn, 1);
    Load(b, Cat({U32(4), LabelBytes(1, "Beta", 1), LabelBytes(2, "alpha", 2),
                 LabelBytes(3, "ALPHA", 3), LabelBytes(4, "", 4)}));
    EXPECT_TRUE(byId.Read(b));
    EXPECT_EQ(Names(byId), " alpha Beta");

    const auto written = Written(list);
    EXPECT_EQ(written, Cat({U32(2), LabelBytes(2, "alpha", 2), LabelBytes(1, "Beta", 1)}));
    Load(b, U32(0xFFFFFFFF));
    EXPECT_FALSE(list.Read(b));
    EXPECT_EQ(list.GetCount(), 0u);
    CheckListReader<CSCMLabelList>(LabelBytes(1, "", 1), true);
    CheckCutAndDamaged(written, ReadFresh<CSCMLabelList>());
}

TEST(CSCMLabelList, Sorting) {
    const SortCase cases[] = {
        {"name", 1, 1, CItemToTrackList::kNoColumn, " alpha Beta"},
        {"comment, then name", 2, 1, CItemToTrackList::kNoColumn, "Beta  alpha"},
        {"date: unset first", 3, 1, CItemToTrackList::kNoColumn, " alpha Beta"},
        {"date descending: latest first, unset last", 3, 2, CItemToTrackList::kNoColumn,
         "Beta alpha "},
        {"record id", CItemToTrackList::kRecordIdColumn, 1, CItemToTrackList::kNoColumn,
         "alpha Beta "},
        {"unknown column falls back to the name", 9, 1, CItemToTrackList::kNoColumn, " alpha Beta"},
    };
    for (const SortCase& c : cases) {
        CSCMLabelList list;
        list.SetSort(c.primary, c.direction, c.secondary, 1);
        const char* names[] = {"Beta", "", "alpha"};
        const char* comments[] = {"a", "b", "b"};
        const int32_t days[] = {20, 0, 10};
        for (int i = 0; i < 3; ++i) {
            auto* l = new CSCMLabel;
            l->name = names[i];
            l->comment = comments[i];
            if (days[i]) l->date = COVDateTime(2024, 1, days[i], 0, 0, 0);
            l->SetId(i == 2 ? 1 : i + 2);
            list.Add(l);
        }
        list.Sort();
        EXPECT_EQ(Names(list), c.expected) << c.what;
    }
}

TEST(CSCMLabelListList, WireForms) {
    CSCMLabelListList lists;
    auto inner = std::make_unique<CSCMLabelList>();
    auto* l = new CSCMLabel;
    l->name = "a";
    inner->Add(l);
    lists.Append(std::move(inner));
    lists.Append(std::make_unique<CSCMLabelList>());
    CQMReqBuffer b;
    CSCMLabelListList::Write(b, &lists);
    const auto bytes = BodyOf(b);
    EXPECT_EQ(bytes, Cat({U32(2), U32(1), LabelBytes(0xFFFFFFFF, "a", 0xFFFFFFFF), U32(0)}));
    CQMReqBuffer none;
    CSCMLabelListList::Write(none, nullptr);
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));

    CSCMLabelListList back;
    back.Append(std::make_unique<CSCMLabelList>());
    Load(b, bytes);
    EXPECT_TRUE(back.Read(b));
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.Entry(1)->GetCount(), 1u);
    CheckListReader<CSCMLabelListList>(U32(0), true);
    CheckCutAndDamaged(bytes, ReadFresh<CSCMLabelListList>());
}

}  // namespace
