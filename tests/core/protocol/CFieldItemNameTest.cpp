/*
 * Drives the named field item lists, their edit variant and the display name lookup list through
 * wire reads, writes and copies. The helpers build a body by hand, load it into a request buffer,
 * let a list read it, and compare either the list's state or the bytes it writes back. The item
 * lists keep a record id index beside their items, so the tests check both after a read or copy.
 * Positions are 1-based throughout. The later tests feed cut bodies and exaggerated counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/protocol/CFieldItemName.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

// The constructor stores this tag in a list and Write puts it in the list header, so hand-built
// bodies must carry the same value to compare equal.
constexpr uint32_t kTag = 0x666C6473;

// Builds one item's bytes in wire order: record header, key, name, value. An edit item starts with
// the same bytes and has its own fields behind them.
std::vector<uint8_t> Item(uint32_t id, uint32_t key, const char* name, uint32_t value,
                          uint8_t modified = 0, uint8_t deleted = 0) {
    return Cat({Header(id, modified, deleted), U32(key), Str(name), U32(value)});
}

// list value, keep-index byte, the 21-byte named-record list header, the items
std::vector<uint8_t> ListBytes(uint32_t listValue, uint8_t keep,
                               const std::vector<std::vector<uint8_t>>& items) {
    std::vector<uint8_t> out = Cat({U32(listValue), U8(keep), U32(uint32_t(items.size())), U16(1),
                                    U32(0), U32(0xFFFFFFFF), U32(kTag), U8(1), U16(1)});
    for (const auto& item : items) out.insert(out.end(), item.begin(), item.end());
    return out;
}

// The items are deliberately unsorted: ids 30, 10, 20 with names c, a, b. A list that reordered
// them on reading would fail both the position checks and the byte comparison.
std::vector<uint8_t> ThreeItems(uint8_t keep) {
    return ListBytes(7, keep, {Item(30, 3, "c", 0), Item(10, 1, "a", 0), Item(20, 2, "b", 0)});
}

template <class T>
std::vector<uint8_t> BytesOf(const T& list) {
    CQMReqBuffer b;
    list.Write(b);
    return BodyOf(b);
}

TEST(CFieldItemNameList, RecordIdIndexFindsOnlyWhenKept) {
    // The keep byte decides whether reading fills the id index. With 1 the index has three
    // entries; with 0 it stays empty although the three items are held.
    for (uint8_t keep : {1, 0}) {
        SCOPED_TRACE(int(keep));
        CQMReqBuffer b;
        Load(b, ThreeItems(keep));
        CFieldItemNameList list(kTag);
        EXPECT_TRUE(list.Read(b));
        EXPECT_EQ(b.GetCursor(), b.GetEnd());
        ASSERT_EQ(list.GetCount(), 3u);
        EXPECT_EQ(list.listValue, 7u);
        // Without an index FindById gives null even though id 20 is in the list at position 3, so
        // a null result does not prove that the item is missing.
        CItemToTrack* found = list.FindById(20);
        EXPECT_EQ(found, keep ? list.NameItemAt(3) : nullptr);
        EXPECT_EQ(list.GetRecordIdIndex().GetCount(), keep ? 3u : 0u);
        // The search by name works in both rounds, so it does not depend on the id index.
        EXPECT_EQ(list.FindByName("a", false), list.NameItemAt(2));
        EXPECT_EQ(BytesOf(list), ThreeItems(keep));
    }
}

TEST(CFieldItemNameList, EditListRoundTripLeavesTheEditValueBehind) {
    CFieldItemNameEditObjList sent(kTag);
    sent.editFlag = 0;
    // editValue has no place in the wire form. The 9 set here must be absent from the expected
    // bytes, and the reading list ends up with 0.
    sent.editValue = 9;
    sent.listValue = 4;
    auto* item = new CFieldItemNameEditObj;
    item->SetId(5);
    item->key = 2;
    item->name = "open";
    item->value = 3;
    item->flag1 = 1;
    item->flag2 = 2;
    item->number = 77;
    item->text = "t";
    // Insert takes the address of the element, and the element here is itself a pointer, hence
    // &item.
    sent.Insert(1, LArray::kLast, &item, 0);

    // The edit form puts editFlag ahead of the plain list's bytes and adds the two flags, number
    // and text behind each item's base bytes.
    const std::vector<uint8_t> expected =
        Cat({U8(0), U32(4), U8(0), U32(1), U16(1), U32(0), U32(0xFFFFFFFF), U32(kTag), U8(1),
             U16(1), Item(5, 2, "open", 3), U8(1), U8(2), U32(77), Str("t")});
    EXPECT_EQ(BytesOf(sent), expected);

    CQMReqBuffer b;
    Load(b, expected);
    CFieldItemNameEditObjList got(kTag);
    EXPECT_TRUE(got.Read(b));
    EXPECT_EQ(got.editFlag, 0);
    EXPECT_EQ(got.editValue, 0);
    EXPECT_EQ(BytesOf(got), expected);
    // The accessor returns the base type, so the cast proves that the edit list created edit items
    // while reading.
    auto* back = dynamic_cast<CFieldItemNameEditObj*>(got.NameItemAt(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->number, 77u);
    // CreateCopy is called through the item and must yield the derived type. A copy cut down to
    // the base would lose the flags, number and text, which the byte comparison below would show.
    std::unique_ptr<CFieldItemName> copy(back->CreateCopy());
    ASSERT_NE(dynamic_cast<CFieldItemNameEditObj*>(copy.get()), nullptr);
    CQMReqBuffer c1, c2;
    copy->Write(c1);
    back->Write(c2);
    EXPECT_EQ(BodyOf(c1), BodyOf(c2));
}

// Two items: one modified, one deleted.
void FillTwo(CFieldItemNameList& list, bool editList) {
    CQMReqBuffer b;
    // the edit items' flags, number and text
    const std::vector<uint8_t> more = Cat({U8(0), U8(0), U32(0), Str("")});
    // Item 1 is modified and item 2 deleted. An edit list needs the extra fields behind each item
    // and the leading edit flag; without them its reader would take the following bytes for the
    // wrong fields.
    const std::vector<uint8_t> items =
        ListBytes(1, 1,
                  {Cat({Item(1, 1, "kept", 8, 1, 0), editList ? more : std::vector<uint8_t>{}}),
                   Cat({Item(2, 2, "gone", 9, 0, 1), editList ? more : std::vector<uint8_t>{}})});
    Load(b, editList ? Cat({U8(1), items}) : items);
    list.Read(b);
}

TEST(CFieldItemNameList, CopiesKeepOrClearTheRecordFlags) {
    CFieldItemNameEditObjList edit(kTag);
    FillTwo(edit, true);
    // Sort settings differing from a fresh list's show below whether CopyTo carries them along.
    edit.SetSort(3, CItemToTrackList::kDescending, CItemToTrackList::kNoColumn, 1);

    CFieldItemNameList plain(kTag);
    // With false the deleted item is left out, so one of two arrives, with its modified flag, the
    // sort settings and a working id index. The copied item stays an edit item although the target
    // is a plain list.
    edit.CopyTo(plain, false);
    ASSERT_EQ(plain.GetCount(), 1u);
    EXPECT_TRUE(plain.NameItemAt(1)->IsModified());
    EXPECT_EQ(plain.GetPrimaryColumn(), 3u);
    EXPECT_EQ(plain.GetPrimaryDirection(), CItemToTrackList::kDescending);
    EXPECT_EQ(plain.FindById(1), plain.NameItemAt(1));
    EXPECT_NE(dynamic_cast<CFieldItemNameEditObj*>(plain.NameItemAt(1)), nullptr);

    CFieldItemNameList fromEdit(kTag);
    // The first true brings deleted items along, the second clears the modified flag. The deleted
    // flag survives. Unlike CopyTo, CopyFrom makes plain items out of the edit items.
    fromEdit.CopyFrom(edit, true, true);
    ASSERT_EQ(fromEdit.GetCount(), 2u);
    for (uint32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(dynamic_cast<CFieldItemNameEditObj*>(fromEdit.NameItemAt(i)), nullptr);
        EXPECT_FALSE(fromEdit.NameItemAt(i)->IsModified());
    }
    EXPECT_TRUE(fromEdit.NameItemAt(2)->IsDeleted());
    EXPECT_STREQ(fromEdit.NameItemAt(2)->name.GetText(), "gone");
    EXPECT_EQ(fromEdit.NameItemAt(2)->value, 9u);
    EXPECT_EQ(fromEdit.FindById(2), fromEdit.NameItemAt(2));

    // A copy done again replaces the content, the index with it.
    fromEdit.CopyFrom(edit, false);
    EXPECT_EQ(fromEdit.GetCount(), 1u);
    EXPECT_EQ(fromEdit.FindById(2), nullptr);
    EXPECT_TRUE(fromEdit.NameItemAt(1)->IsModified());
}

TEST(CFieldItemNameList, RemovalsLeaveTheListAlone) {
    CFieldItemNameList list(kTag);
    FillTwo(list, false);
    CFieldItemName* first = list.NameItemAt(1);
    // MarkDeleted, RemoveSorted and Add have no effect on this list type: the count stays at 2 and
    // the first item's deleted flag stays clear.
    list.MarkDeleted(first, false);
    list.RemoveSorted(uintptr_t(first));
    CFieldItemName outsider;
    list.Add(&outsider);
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_FALSE(first->IsDeleted());
}

TEST(CFieldItemNameList, DamagedBodies) {
    const std::vector<uint8_t> full = ThreeItems(1);
    // Wherever the body is cut, the index must have as many entries as the list. An item that is
    // held but not indexed, or the reverse, would make FindById disagree with the list.
    ReadEveryPrefix<CFieldItemNameList>(full, [](CFieldItemNameList& l, CQMReqBuffer& b) {
        l.Read(b);
        EXPECT_EQ(l.GetRecordIdIndex().GetCount(), l.GetCount());
    });
    // The absent count: false after the two leading fields, nothing held.
    CQMReqBuffer b;
    Load(b, Cat({U32(2), U8(1), U32(0xFFFFFFFF)}));
    CFieldItemNameList list;
    EXPECT_FALSE(list.Read(b));
    EXPECT_EQ(list.listValue, 2u);
    EXPECT_EQ(list.GetCount(), 0u);
    // A count far past what the body holds makes no more items than it can.
    Load(b, Cat({U32(0), U8(1), U32(0x10000000), U16(1), U32(0), U32(0), U32(0), U8(1), U16(1)}));
    CFieldItemNameList huge;
    // The result is still true, because a bounded count differs from the absent one, which gives
    // false.
    EXPECT_TRUE(huge.Read(b));
    EXPECT_EQ(huge.GetCount(), 0u);
}

TEST(CFieldDisplayNameLookupList, KeepsTheOrderAndAppends) {
    CFieldDisplayNameLookupList sent;
    sent.Append("B", "Beta", 2);
    sent.Append("A", "Alpha", 1);
    const std::vector<uint8_t> expected =
        Cat({U32(2), Str("B"), Str("Beta"), U32(2), Str("A"), Str("Alpha"), U32(1)});
    CQMReqBuffer b;
    sent.Write(b);
    EXPECT_EQ(BodyOf(b), expected);

    CFieldDisplayNameLookupList got;
    got.Append("old", "", 0);
    // Write left the cursor behind the body, so it goes back to the first body byte before the
    // same buffer is read.
    b.SetCursor(MessageHeader::kSize);
    got.Read(b);
    // One entry held before plus two read gives three; the old entry stays at position 1.
    ASSERT_EQ(got.GetCount(), 3u);
    EXPECT_STREQ(got.EntryAt(2)->text1.GetText(), "B");
    EXPECT_STREQ(got.EntryAt(3)->text2.GetText(), "Alpha");
    EXPECT_EQ(got.EntryAt(3)->value, 1u);

    Load(b, Cat({U32(0xFFFFFFF0), Str("x")}));
    CFieldDisplayNameLookupList cut;
    // The count promises far more than the body has, and the single text present is not a whole
    // entry, so nothing is kept and the cursor stays within the buffer.
    cut.Read(b);
    EXPECT_EQ(cut.GetCount(), 0u);
    EXPECT_LE(b.GetCursor(), b.GetEnd());
}

}  // namespace
