#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/containers/CItemToTrackList.h"
#include "tests/core/containers/RecordTestTypes.h"
#include "tests/core/containers/WireBytes.h"

namespace {

using records::Named;
using records::NamedList;

std::vector<int32_t> Ids(const CItemToTrackList& list) {
    std::vector<int32_t> ids;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) ids.push_back(list.RecordAt(i)->GetId());
    return ids;
}

// Records (id, name, value) added in this order: names and values repeat.
void Fill(CItemToTrackList& list) {
    const struct {
        int32_t id;
        const char* name;
        uint32_t value;
    } rows[] = {{5, "b", 1}, {2, "a", 2}, {9, "b", 2}, {1, "c", 1}, {7, "a", 1}};
    for (const auto& r : rows) list.Add(new Named(r.id, r.name, r.value));
}

TEST(CItemToTrackList, SortsByColumnsDirectionsAndRecordId) {
    struct Case {
        const char* what;
        uint32_t primary;
        uint16_t primaryDir;
        uint32_t secondary;
        uint16_t secondaryDir;
        std::vector<int32_t> order;
    };
    const uint32_t none = CItemToTrackList::kNoColumn;
    const Case cases[] = {
        {"name, then id", 1, 1, none, 1, {2, 7, 5, 9, 1}},
        // Equal names fall to descending record ids as well.
        {"name descending", 1, 2, none, 1, {1, 9, 5, 7, 2}},
        {"name, then value", 1, 1, 2, 1, {7, 2, 5, 9, 1}},
        {"name, then value descending", 1, 1, 2, 2, {2, 7, 9, 5, 1}},
        {"value, then name", 2, 1, 1, 1, {7, 5, 1, 2, 9}},
        {"record id", CItemToTrackList::kRecordIdColumn, 1, none, 1, {1, 2, 5, 7, 9}},
        {"any other direction counts as ascending", 1, 7, none, 1, {2, 7, 5, 9, 1}},
    };
    for (const Case& c : cases) {
        NamedList list;
        list.SetSort(c.primary, c.primaryDir, c.secondary, c.secondaryDir);
        Fill(list);
        EXPECT_EQ(Ids(list), c.order) << c.what << " (added one by one)";
        // A record compares equal to itself in either direction, so the halving finds each.
        for (uint32_t i = 1; i <= list.GetCount(); ++i) {
            EXPECT_EQ(list.FindSorted(list.ItemAt(i)), i) << c.what;
        }
        // Sorting a list read in another order gives the same.
        NamedList shuffled;
        shuffled.SetSort(c.primary, c.primaryDir, c.secondary, c.secondaryDir);
        for (int32_t id : {9, 1, 7, 2, 5}) {
            Named* n = static_cast<Named*>(list.FindById(id));
            shuffled.AppendPointer(new Named(id, n->name.GetText(), n->value));
        }
        shuffled.Sort();
        EXPECT_EQ(Ids(shuffled), c.order) << c.what << " (sorted)";
    }
}

TEST(CItemToTrackList, NameFallbackOrderHasNoIdTieBreak) {
    struct Case {
        uint32_t primary;
        uint16_t primaryDir;
        uint32_t secondary;
        std::vector<int32_t> order;
    };
    const uint32_t none = CItemToTrackList::kNoColumn;
    const Case cases[] = {
        // Equal values fall back to the name; equal names keep the order they came in.
        {2, 1, none, {7, 5, 1, 2, 9}},
        {2, 2, none, {9, 2, 1, 5, 7}},
        // Sorted by name: no further key, equal names stay in arrival order.
        {1, 1, none, {2, 7, 5, 9, 1}},
        {1, 2, 2, {1, 9, 5, 2, 7}},
    };
    for (const Case& c : cases) {
        records::NameFallbackList list;
        list.SetSort(c.primary, c.primaryDir, c.secondary, 1);
        Fill(list);
        EXPECT_EQ(Ids(list), c.order) << c.primary << "/" << c.primaryDir << "/" << c.secondary;
    }
}

TEST(CItemToTrackList, FindById) {
    NamedList byId;
    byId.SetSort(CItemToTrackList::kRecordIdColumn, 1, CItemToTrackList::kNoColumn, 1);
    Fill(byId);
    uint32_t position = 99;
    EXPECT_EQ(byId.FindByIdWithPosition(7, &position)->GetId(), 7);
    EXPECT_EQ(position, 4u);
    EXPECT_EQ(byId.FindByIdWithPosition(4, &position), nullptr);
    EXPECT_EQ(position, 0u);

    NamedList byName;
    Fill(byName);
    EXPECT_EQ(byName.FindById(9)->GetId(), 9);

    // Sorted by record id in its settings, but read in wire order: still found.
    CQMReqBuffer b;
    byName.Write(b);
    b.SetCursor(MessageHeader::kSize);
    NamedList read;
    ASSERT_TRUE(read.Read(b));
    read.SetSort(CItemToTrackList::kRecordIdColumn, 1, CItemToTrackList::kNoColumn, 1);
    for (int32_t id : {1, 2, 5, 7, 9}) {
        ASSERT_NE(read.FindById(id), nullptr) << id;
        EXPECT_EQ(read.FindById(id)->GetId(), id);
    }
}

TEST(CItemToTrackList, FindByName) {
    NamedList list;
    list.Add(new Named(1, "main  line"));
    list.Add(new Named(2, "Main"));
    list.Add(new Named(3, "main \tline"));
    EXPECT_EQ(list.FindByName(CQMString("Main"), false)->GetId(), 2);
    EXPECT_EQ(list.FindByName(CQMString("main"), false), nullptr);  // case counts
    EXPECT_EQ(list.FindByName(CQMString("main line"), false), nullptr);
    EXPECT_EQ(list.FindByName(CQMString("main line"), true)->GetId(), 1);
    // Each run keeps its last character: blank then tab becomes the tab.
    EXPECT_EQ(list.FindByName(CQMString("main\tline"), true)->GetId(), 3);
}

TEST(CItemToTrackList, MarkDeletedTakesOutOnlyThatRecord) {
    records::NameFallbackList list;
    list.SetSort(1, 1, CItemToTrackList::kNoColumn, 1);
    Named* first = new Named(1, "same");
    Named* second = new Named(2, "same");
    Named* third = new Named(3, "same");
    list.Add(first);
    list.Add(second);
    list.Add(third);
    list.MarkDeleted(second, true);
    EXPECT_TRUE(second->IsDeleted());
    EXPECT_EQ(list.GetCount(), 3u);
    // All three compare equal: the halving meets another one first.
    list.MarkDeleted(third, false);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(third->IsDeleted());
    delete third;  // a record taken out is not deleted by the list
    list.MarkDeleted(first, false);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{2}));
    delete first;
}

TEST(CItemToTrackList, CopyAndEmptyList) {
    NamedList source;
    source.SetSort(2, 2, 1, 2);
    Fill(source);
    {
        NamedList copy;
        copy.CopyFrom(source);
        EXPECT_FALSE(copy.OwnsItems());
        EXPECT_EQ(copy.GetListTypeTag(), source.GetListTypeTag());
        EXPECT_EQ(copy.GetPrimaryColumn(), 2u);
        EXPECT_EQ(copy.GetPrimaryDirection(), 2);
        EXPECT_EQ(copy.GetSecondaryColumn(), 1u);
        EXPECT_EQ(copy.GetSecondaryDirection(), 2);
        EXPECT_EQ(Ids(copy), Ids(source));
        copy.DeleteAll();  // a list that shares its records leaves them alone
        EXPECT_EQ(copy.GetCount(), 5u);
    }
    CItemToTrackList* empty = source.NewEmptyList();
    EXPECT_EQ(empty->GetListTypeTag(), source.GetListTypeTag());
    EXPECT_EQ(empty->GetPrimaryDirection(), 1);
    EXPECT_EQ(empty->GetPrimaryColumn(), 0u);
    EXPECT_EQ(empty->GetSecondaryColumn(), CItemToTrackList::kNoColumn);
    EXPECT_TRUE(empty->OwnsItems());
    delete empty;
}

TEST(CItemToTrackList, WireFormHeader) {
    CQMReqBuffer b;
    NamedList empty;
    empty.SetSort(23456, 2, 0xFFFFFFFF, 1);
    EXPECT_TRUE(empty.Write(b));
    EXPECT_TRUE(CItemToTrackList::WriteList(b, nullptr));
    const std::vector<uint8_t> header = {0,    0,    0,    0,     // count
                                         2,    0,                 // primary direction
                                         0xA0, 0x5B, 0,    0,     // primary column 23456
                                         0xFF, 0xFF, 0xFF, 0xFF,  // no secondary column
                                         'r',  'b',  'c',  's',   // 'scbr'
                                         1,                       // owns items
                                         1,    0};                // secondary direction
    ASSERT_EQ(header.size(), CItemToTrackList::kHeaderBytes);
    EXPECT_EQ(wire::BodyOf(b), wire::Cat({header, {0xFF, 0xFF, 0xFF, 0xFF}}));
}

TEST(CItemToTrackList, WireRoundTripKeepsOrderAndSettings) {
    NamedList source;
    source.SetSort(1, 2, 2, 2);
    Fill(source);
    CQMReqBuffer b;
    source.Write(b);
    // The first record starts right after the header.
    EXPECT_EQ(b.Data()[MessageHeader::kSize + 21], uint8_t(source.RecordAt(1)->GetId()));
    b.SetCursor(MessageHeader::kSize);
    NamedList back;
    back.Add(new Named(100, "kept"));  // existing entries stay
    ASSERT_TRUE(back.Read(b));
    std::vector<int32_t> expected = {100};
    for (int32_t id : Ids(source)) expected.push_back(id);
    EXPECT_EQ(Ids(back), expected);
    EXPECT_EQ(back.GetPrimaryDirection(), 2);
    EXPECT_EQ(back.GetSecondaryColumn(), 2u);
    EXPECT_EQ(back.GetSecondaryDirection(), 2);
    EXPECT_STREQ(back.NamedAt(2)->name.GetText(), "c");
}

TEST(CItemToTrackList, OwnsItemsByteIsCarriedNotObeyed) {
    // A wire 0 must not make the list leak its records (ASan's leak check watches), and the
    // byte goes back out as it came.
    const std::vector<uint8_t> header = {1,    0,    0,    0,   1,   0,   1,   0, 0, 0, 0xFF,
                                         0xFF, 0xFF, 0xFF, 'r', 'b', 'c', 's', 0, 1, 0};
    const std::vector<uint8_t> record = {4, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'x', 3, 0, 0, 0};
    CQMReqBuffer b;
    wire::Load(b, wire::Cat({header, record}));
    NamedList list;
    ASSERT_TRUE(list.Read(b));
    EXPECT_EQ(list.GetWireOwnsItems(), 0);
    EXPECT_TRUE(list.OwnsItems());
    CQMReqBuffer out;
    list.Write(out);
    EXPECT_EQ(wire::BodyOf(out), wire::Cat({header, record}));
}

TEST(CItemToTrackList, ReaderRobustness) {
    const std::vector<uint8_t> header = {
        1,    0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF,
        0xFF, 0, 0, 0, 0, 1, 1,    0};  // the 17 bytes after the count
    const std::vector<uint8_t> record = {4, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'x', 3, 0, 0, 0};
    wire::CheckReads<NamedList>({
        {"no body", {}, true, 0},
        {"header cut short", wire::Cat({wire::U32(1), {1, 0, 1}}), true, 0},
        {"absent", wire::U32(0xFFFFFFFF), false, 0},
        {"huge count", wire::Cat({wire::U32(0x7FFFFFFE), header, record}), true, 2},
        // Room for two record headers: the second reads as defaults from what is left.
        {"records end early", wire::Cat({wire::U32(5), header, record, {1, 0}}), true, 2},
    });
}

}  // namespace
