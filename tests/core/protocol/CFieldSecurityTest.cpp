/*
 * Checks the wire form of field security lists: a block of optional entries followed by subtype
 * groups, each with its own entries. Lists are built in memory or as raw bytes, then read, written
 * and compared. Two rules matter to callers: subtype groups are held sorted by key1 and then key2,
 * and entries are appended to those already held. The entry list itself is an optional object that
 * may be null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/protocol/CFieldSecurity.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

// The leading 1 says that an entry is present. A single 0 byte in its place stands for a missing
// entry and has no fields behind it.
std::vector<uint8_t> Entry(uint32_t id1, uint32_t id2, uint16_t s1, uint16_t s2) {
    return Cat({U8(1), U32(id1), U32(id2), U16(s1), U16(s2)});
}

std::vector<uint8_t> BytesOf(const CFieldSecurityList& list) {
    CQMReqBuffer b;
    list.Write(b);
    return BodyOf(b);
}

std::unique_ptr<CSubtypeFieldSecurity> Subtype(uint32_t key1, uint32_t key2) {
    auto s = std::make_unique<CSubtypeFieldSecurity>();
    s->key1 = key1;
    s->key2 = key2;
    return s;
}

TEST(CFieldSecurityList, WireFormAndOrderOfTheSubtypes) {
    CFieldSecurityList empty;
    // no entries, no subtype groups
    EXPECT_EQ(BytesOf(empty), Cat({U32(0), U32(0)}));

    CFieldSecurityList sent;
    sent.entries = std::make_unique<CFieldSecurityEntryList>();
    auto entry = std::make_unique<CFieldSecurity>();
    entry->id1 = 4;
    entry->id2 = 5;
    entry->setting1 = 6;
    entry->setting2 = 7;
    sent.entries->Append(std::move(entry));
    // The groups go in as 2/1, 1/5, 1/3 and come out as 1/3, 1/5, 2/1. This Append takes a raw
    // pointer, so release() gives up ownership; the entry lists take the unique_ptr itself.
    sent.subtypes.Append(Subtype(2, 1).release());
    auto withEntry = Subtype(1, 5);
    withEntry->SetId(9);
    withEntry->entries.Append(std::make_unique<CFieldSecurity>());
    sent.subtypes.Append(withEntry.release());
    sent.subtypes.Append(Subtype(1, 3).release());

    // The groups that were given no id have 0xFFFFFFFF in their record header.
    const std::vector<uint8_t> expected =
        Cat({U32(1), Entry(4, 5, 6, 7), U32(3),                     //
             Header(0xFFFFFFFF), U32(1), U32(3), U32(0),            //
             Header(9), U32(1), U32(5), U32(1), Entry(0, 0, 0, 0),  //
             Header(0xFFFFFFFF), U32(2), U32(1), U32(0)});
    EXPECT_EQ(BytesOf(sent), expected);

    CQMReqBuffer b;
    Load(b, expected);
    CFieldSecurityList got;
    EXPECT_TRUE(got.Read(b));
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_EQ(BytesOf(got), expected);
    ASSERT_EQ(got.subtypes.GetCount(), 3u);
    EXPECT_EQ(got.subtypes.At(2)->key2, 5u);

    // groups read out of order take their places; equal keys keep their arrival
    Load(b, Cat({U32(0), U32(3), Header(1), U32(2), U32(1), U32(0), Header(2), U32(1), U32(3),
                 U32(0), Header(3), U32(1), U32(3), U32(0)}));
    CFieldSecurityList unordered;
    unordered.Read(b);
    ASSERT_EQ(unordered.subtypes.GetCount(), 3u);
    // Arrival was id 1 with keys 2/1, then ids 2 and 3, both with keys 1/3. Sorting moves id 1 to
    // the end, while 2 stays ahead of 3 because equal keys are not swapped.
    EXPECT_EQ(unordered.subtypes.At(1)->GetId(), 2);
    EXPECT_EQ(unordered.subtypes.At(2)->GetId(), 3);
    EXPECT_EQ(unordered.subtypes.At(3)->GetId(), 1);
}

TEST(CFieldSecurityList, EntriesReadBehindThoseHeldAndMissingOnesAreNotKept) {
    CQMReqBuffer b;
    // three entries announced: one missing between two present ones
    Load(b, Cat({U32(3), Entry(1, 0, 0, 0), U8(0), Entry(2, 0, 0, 0), U32(0)}));
    CFieldSecurityList got;
    got.entries = std::make_unique<CFieldSecurityEntryList>();
    got.entries->Append(std::make_unique<CFieldSecurity>());
    got.Read(b);
    // One entry held before, plus three announced, less the missing one, gives three. The missing
    // entry leaves no gap: the second one present lands directly at position 3.
    ASSERT_EQ(got.entries->GetCount(), 3u);
    EXPECT_EQ(got.entries->EntryAt(2)->id1, 1u);
    EXPECT_EQ(got.entries->EntryAt(3)->id1, 2u);

    // no entries on the wire: the list stays absent
    Load(b, Cat({U32(0), U32(0)}));
    CFieldSecurityList none;
    none.Read(b);
    // Callers must test entries for null after a read, as a count of 0 does not create the list.
    EXPECT_EQ(none.entries, nullptr);
}

TEST(CFieldSecurityList, DamagedBodies) {
    CQMReqBuffer b;
    // a count far beyond the body: no more entries than bytes
    Load(b, Cat({U32(0x40000000), U8(1), U32(1)}));
    CFieldSecurityList got;
    got.Read(b);
    // The entry breaks off after id1. Whether such a partial entry is kept is left open; what
    // matters is that the count of 0x40000000 does not drive the number of entries.
    EXPECT_LE(got.entries->GetCount(), 1u);
    EXPECT_LE(b.GetCursor(), b.GetEnd());

    const std::vector<uint8_t> full = Cat(
        {U32(1), Entry(4, 5, 6, 7), U32(1), Header(3), U32(1), U32(2), U32(1), Entry(1, 1, 1, 1)});
    ReadEveryPrefix<CFieldSecurityList>(
        full, [](CFieldSecurityList& l, CQMReqBuffer& in) { l.Read(in); });
}

}  // namespace
