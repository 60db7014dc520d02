#include <gtest/gtest.h>

#include <string>

#include "model/CSCMChangelist.h"
#include "tests/model/TrackerWire.h"

namespace {

using namespace wire;

constexpr double k1970 = 62167219200.0;

std::vector<uint8_t> NewChangelistBytes() {
    return Cat({NewRecordHeader(), Str(""), Str(""), Str(""), Str(""), U8(1), NoDate(), U32(0),
                U32(0), U32(0), U32(0xFFFFFFFF)});
}

// A remove event of "/r/f.c" as a list holds it, without its code.
std::vector<uint8_t> RemoveEventBytes() {
    return Cat({Str("b"), Str("/r"), Str("f.c"), Str("remove"), Str(""), U8(0), U32(0xFFFFFFFF),
                U32(0xFFFFFFFF), U32(0), U16(2), Str("gone"), U8(1), U8(0)});
}

// Id 7 "cl" with one remove event, one fix-defect action and one attach action.
std::vector<uint8_t> FilledChangelistBytes() {
    const auto removeEvent = RemoveEventBytes();
    const auto fixAction =
        Cat({U32(1), U32(2), ConnectionBytes("qa"), Str("x"), Str("y"), U16(0), U32(5)});
    return Cat({U32(7), U8(1), U8(0), Str("cl"), Str("b"), Str("me"), Str("pc"), U8(0),
                Date(true, k1970), U32(1), U16(2), removeEvent, U32(1), fixAction, U32(1),
                FilledAttachActionBytes(), U32(9)});
}

TEST(CSCMChangelist, GoldenBytesRoundTripAndClone) {
    EXPECT_EQ(Written(CSCMChangelist()), NewChangelistBytes());

    CSCMChangelist c;
    c.events.Append(std::make_unique<CSCMChangelistAddEvent>());  // replaced by the read
    CQMReqBuffer b;
    Load(b, FilledChangelistBytes());
    c.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_EQ(c.GetId(), 7);
    EXPECT_EQ(c.computer, "pc");
    ASSERT_EQ(c.events.GetCount(), 1u);
    EXPECT_STREQ(GetChangelistOperationName(*c.events.EventAt(1)), "Remove");
    EXPECT_EQ(c.fixDefectActions.GetCount(), 1u);
    EXPECT_EQ(c.attachActions.GetCount(), 1u);
    EXPECT_EQ(Written(c), FilledChangelistBytes());

    std::unique_ptr<CSCMChangelist> copy(c.Clone());
    EXPECT_EQ(Written(*copy), FilledChangelistBytes());
    CQMString name;
    EXPECT_STREQ(c.GetName(name), "--Not Set--");
}

TEST(CSCMChangelistList, ReadRobustness) {
    CheckStoppingReads<CSCMChangelistList>(
        {
            {"two", Cat({U32(2), FilledChangelistBytes(), NewChangelistBytes()}), true, 2, false},
            // Absent inner lists read as empty ones.
            {"absent inner lists",
             Cat({U32(1), NewRecordHeader(), Str(""), Str(""), Str(""), Str(""), U8(1), NoDate(),
                  U32(0xFFFFFFFF), U32(0xFFFFFFFF), U32(0xFFFFFFFF), U32(3)}),
             true, 1, false},
            {"count -1", U32(0xFFFFFFFF), false, 0, false},
            {"no bytes", {}, true, 0, false},
            {"huge count, one changelist", Cat({U32(0x7FFFFFFE), NewChangelistBytes()}), true, 1,
             false},
        },
        [](CQMReqBuffer& b, CSCMChangelistList& list, CQMString*) { return list.Read(b); },
        // The read empties the list first.
        [](CSCMChangelistList& list) { list.Append(std::make_unique<CSCMChangelist>()); });
}

// An operation of a newer server takes its two bytes alone: the events around it, the lists
// after them and the next changelist are read as sent.
TEST(CSCMChangelistList, AnOperationOfANewerServerIsPassedOver) {
    const auto changelist = Cat({U32(7), U8(1), U8(0), Str("cl"), Str("b"), Str("me"), Str("pc"),
                                 U8(0), Date(true, k1970), U32(3), U16(2), RemoveEventBytes(),
                                 U16(40), U16(2), RemoveEventBytes(), U32(0), U32(0), U32(9)});
    CQMReqBuffer b;
    Load(b, Cat({U32(2), changelist, NewChangelistBytes()}));
    CSCMChangelistList list;
    ASSERT_TRUE(list.Read(b));
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    ASSERT_EQ(list.GetCount(), 2u);
    const CSCMChangelist& first = *list.ChangelistAt(1);
    ASSERT_EQ(first.events.GetCount(), 2u);
    EXPECT_STREQ(GetChangelistOperationName(*first.events.EventAt(2)), "Remove");
    EXPECT_EQ(first.lastValue, 9u);
}

TEST(CSCMChangelistList, WireFormAndSettings) {
    CSCMChangelistList list;
    EXPECT_EQ(list.GetListTypeTag(), CItemToTrack::FourCC('s', 'c', 'c', 'l'));
    EXPECT_EQ(list.GetPrimaryColumn(), 0u);
    EXPECT_EQ(list.GetSecondaryColumn(), CItemToTrackList::kNoColumn);
    EXPECT_EQ(list.GetGrowBy(), 3);
    EXPECT_EQ(Written(list), U32(0));
    list.Append(std::make_unique<CSCMChangelist>());
    EXPECT_EQ(Written(list), Cat({U32(1), NewChangelistBytes()}));
    CQMReqBuffer none;
    CSCMItemToTrackList::WriteList(none, nullptr);
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));
}

TEST(CSCMChangelistList, SortOrders) {
    // Names, creation days and record ids of four changelists; the order is that of names.
    const struct {
        const char* name;
        double created;  // 0: no date
        int32_t id;
    } rows[] = {{"b", 3, 40}, {"A", 0, 10}, {"c", 1, 30}, {"a2", 1, 35}};
    const SortCase cases[] = {
        {"as built: by name", 0, 0, CItemToTrackList::kNoColumn, "A a2 b c"},
        {"name descending", 1, CItemToTrackList::kDescending, CItemToTrackList::kNoColumn,
         "c b a2 A"},
        {"created, then name", 2, CItemToTrackList::kAscending, CItemToTrackList::kNoColumn,
         "A a2 c b"},
        {"created, then record id", 2, CItemToTrackList::kAscending,
         CItemToTrackList::kRecordIdColumn, "A c a2 b"},
        {"record id descending", CItemToTrackList::kRecordIdColumn, CItemToTrackList::kDescending,
         CItemToTrackList::kNoColumn, "b a2 c A"},
        {"unknown column, then name", 99, CItemToTrackList::kAscending, CItemToTrackList::kNoColumn,
         "A a2 b c"},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMChangelistList list;
        if (c.primary != 0) list.SetSort(c.primary, c.direction, c.secondary, 1);
        for (const auto& r : rows) {
            auto cl = std::make_unique<CSCMChangelist>();
            cl->name = r.name;
            cl->SetId(r.id);
            if (r.created != 0) cl->created.SetRaw(k1970 + r.created * 86400, true);
            list.Append(std::move(cl));
        }
        list.Sort();
        std::string order;
        for (uint32_t i = 1; i <= list.GetCount(); ++i) {
            if (!order.empty()) order += " ";
            order += list.ChangelistAt(i)->name.GetText();
        }
        EXPECT_EQ(order, c.expected);
    }
}

}  // namespace
