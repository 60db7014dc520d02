/*
 * Checks the six-byte record header, the record list built on it and the free functions that write
 * lists of records. Most tests write objects into one CQMReqBuffer, compare the body with literal
 * bytes, then set the cursor back behind the message header and read the same bytes again in
 * writing order. The other tests follow ownership: whether removing a record marks it, deletes it
 * or just drops it from the list depends on whether it was ever stored and on whether the list
 * owns its items.
 */
#include <gtest/gtest.h>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/containers/CItemWithDBRecordIdList.h"
#include "core/containers/ListWireForms.h"
#include "tests/core/containers/RecordTestTypes.h"
#include "tests/core/containers/WireBytes.h"

namespace {

using wire::BodyOf;

// The header is the id as four bytes, lowest first, then one byte for modified and one for
// deleted: 0x01020304 with modified set becomes 4, 3, 2, 1, 1, 0. A new record has id -1, hence
// the four 0xFF.
TEST(CItemWithDBRecordId, HeaderWireForm) {
    CQMReqBuffer b;
    CItemWithDBRecordId fresh;
    fresh.Write(b);
    CItemWithDBRecordId stored;
    stored.SetId(0x01020304);
    stored.SetModified(true);
    stored.Write(b);
    // Reset has to bring back both the id -1 and the cleared flag, or the third group of bytes
    // would differ from the first.
    stored.Reset();
    stored.Write(b);
    EXPECT_EQ(BodyOf(b), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0,  //
                                               4, 3, 2, 1, 1, 0,              //
                                               0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
    b.SetCursor(MessageHeader::kSize);
    CItemWithDBRecordId r;
    r.Read(b);
    EXPECT_TRUE(r.IsNew());
    // The same object is read into again, so each read must overwrite what the one before left
    // behind.
    r.Read(b);
    EXPECT_EQ(r.GetId(), 0x01020304);
    EXPECT_TRUE(r.IsModified());
    EXPECT_FALSE(r.IsDeleted());
    // A body that ends early reads the missing fields as 0.
    wire::Load(b, {7, 0, 0, 0, 1});
    r.Read(b);
    EXPECT_EQ(r.GetId(), 7);
    EXPECT_TRUE(r.IsModified());
    EXPECT_FALSE(r.IsDeleted());
}

// A record counts as changed when it is new or when either flag is set. Id 0 is an ordinary stored
// id: with both flags clear it is unchanged, so the test for new must not be "id below 1".
TEST(CItemWithDBRecordId, IsChanged) {
    struct Case {
        int32_t id;
        bool modified, deleted, changed;
    };
    const Case cases[] = {{-1, false, false, true},
                          {5, false, false, false},
                          {5, true, false, true},
                          {5, false, true, true},
                          {0, false, false, false}};
    for (const Case& c : cases) {
        CItemWithDBRecordId r;
        r.SetId(c.id);
        r.SetModified(c.modified);
        r.SetDeleted(c.deleted);
        EXPECT_EQ(r.IsChanged(), c.changed) << c.id << c.modified << c.deleted;
    }
}

TEST(CopyRecordThroughBuffer, CopiesEveryWrittenField) {
    // The literal is split before the final e because a hex escape takes as many hex digits as
    // follow it; joined, \x9Fe would be one escape that does not fit a char.
    records::Named source(42,
                          "Gr\xC3\xBC\xC3\x9F"
                          "e",
                          7);  // UTF-8 travels unchanged
    source.SetDeleted(true);
    records::Named target;
    CopyRecordThroughBuffer(&target, source);
    EXPECT_EQ(target.GetId(), 42);
    EXPECT_TRUE(target.IsDeleted());
    EXPECT_FALSE(target.IsModified());
    EXPECT_TRUE(target.name == source.name);
    EXPECT_EQ(target.value, 7u);
    // A null target is accepted and leaves nothing to check but that the call returns.
    CopyRecordThroughBuffer(nullptr, source);
    // Clone hands back the base type and leaves the caller to delete the object.
    CItemToTrack* clone = source.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(static_cast<records::Named*>(clone)->name == source.name);
    delete clone;
}

// A record found by a number of its own rather than its record id.
class Keyed : public CItemWithDBRecordId {
public:
    // The id is a base class member, so it is assigned in the body; an initializer list can name
    // just the class's own members and its bases.
    explicit Keyed(int32_t recordId, uint32_t k) : key(k) { id = recordId; }
    uint32_t GetKeyId() const override { return key; }
    uint32_t key;
};

// Record ids (10, -1, 11) and keys (100, 200, 300) are kept apart, so each lookup shows which of
// the two it uses. Positions count from 1, and 0 means not found.
TEST(CItemWithDBRecordIdList, RemovingStoredAndNewRecords) {
    CItemWithDBRecordIdList list;
    CItemWithDBRecordId* stored = new Keyed(10, 100);
    CItemWithDBRecordId* fresh = new Keyed(-1, 200);
    list.Append(stored);
    list.Append(fresh);
    list.Append(new Keyed(11, 300));

    CItemWithDBRecordId* p = stored;
    // RemoveItem takes the pointer by reference. A stored record stays in the list, marked as
    // deleted, and p is left alone; the count stays 3 while two are not deleted. For a new record
    // p comes back null.
    EXPECT_TRUE(list.RemoveItem(p));
    EXPECT_EQ(p, stored);
    EXPECT_TRUE(stored->IsDeleted());
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.CountNotDeleted(), 2u);

    p = fresh;
    EXPECT_TRUE(list.RemoveItem(p));  // deleted: ASan would report a use or a leak
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(list.GetCount(), 2u);

    // This record is in no list, and with two entries left, positions 0 and 3 are both out of
    // range; the three calls must report false.
    CItemWithDBRecordId outsider;
    p = &outsider;
    EXPECT_FALSE(list.RemoveItem(p));
    EXPECT_FALSE(list.RemoveAt(0));
    EXPECT_FALSE(list.RemoveAt(3));

    EXPECT_EQ(list.FindById(300), list.RecordAt(2));
    EXPECT_EQ(list.FindById(11), nullptr);  // found by key, not by record id
    EXPECT_EQ(list.IndexOfKeyId(100), 1u);
    EXPECT_EQ(list.IndexOfKeyId(5), 0u);

    // Here 10 is matched against the record id, since that record's key is 100; FindById above
    // went by the key.
    list.DeleteById(10);  // stored or not, it goes
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.RecordAt(1)->GetId(), 11);
    list.RemoveAllItems();  // the stored one stays, marked
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.CountNotDeleted(), 0u);
}

// The order is by signed id: -1 sorts below 3, where an unsigned comparison would put it last.
// Each insertion must find its own place, as 7 goes in first and -1, 3 and 12 follow.
TEST(CItemWithDBRecordIdList, OrdersByIdWithNewRecordsFirst) {
    CItemWithDBRecordIdList list;
    for (int32_t id : {7, -1, 3, 12}) {
        auto* r = new CItemWithDBRecordId;
        r->SetId(id);
        // AddSorted takes the record's address as an integer, hence the cast.
        list.AddSorted(reinterpret_cast<uintptr_t>(r));
    }
    std::vector<int32_t> ids;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) ids.push_back(list.RecordAt(i)->GetId());
    EXPECT_EQ(ids, (std::vector<int32_t>{-1, 3, 7, 12}));
}

// CopyFrom turns an owning list into one that shares the source's records, so the same pointer
// sits in both lists. The source lives on the heap so that it can be deleted after the copy's
// scope has ended.
TEST(CItemWithDBRecordIdList, CopySharesAndNeverDeletes) {
    auto* source = new CItemWithDBRecordIdList;
    source->Append(new CItemWithDBRecordId);
    {
        CItemWithDBRecordIdList copy;
        copy.Append(new CItemWithDBRecordId);  // its own record is deleted before the copy
        copy.CopyFrom(*source);
        EXPECT_FALSE(copy.OwnsItems());
        EXPECT_EQ(copy.RecordAt(1), source->RecordAt(1));
        // A new record removed from a list that only shares it is not deleted there.
        CItemWithDBRecordId* p = copy.RecordAt(1);
        EXPECT_TRUE(copy.RemoveItem(p));
        EXPECT_EQ(copy.GetCount(), 0u);
    }
    // This reads the shared record once the copy is gone; had the copy deleted it, ASan would
    // report the access.
    EXPECT_TRUE(source->RecordAt(1)->IsNew());
    delete source;
}

// A list is a 32-bit count followed by its records. A null list is written as the count
// 0xFFFFFFFF, which keeps it distinct from an empty list with count 0.
TEST(CItemWithDBRecordIdList, WireForm) {
    CItemWithDBRecordIdList list;
    auto* r = new CItemWithDBRecordId;
    r->SetId(2);
    list.Append(r);
    list.Append(new CItemWithDBRecordId);
    CQMReqBuffer b;
    EXPECT_TRUE(list.Write(b));
    EXPECT_TRUE(CItemWithDBRecordIdList::WriteList(b, nullptr));
    CItemWithDBRecordIdList empty;
    EXPECT_TRUE(empty.Write(b));
    EXPECT_EQ(BodyOf(b), wire::Cat({wire::U32(2),
                                    {2, 0, 0, 0, 0, 0},
                                    {0xFF, 0xFF, 0xFF, 0xFF, 0, 0},
                                    wire::U32(0xFFFFFFFF),
                                    wire::U32(0)}));
    b.SetCursor(MessageHeader::kSize);
    CItemWithDBRecordIdList back;
    back.Append(new CItemWithDBRecordId);  // replaced by what is read
    EXPECT_TRUE(back.Read(b));
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.RecordAt(1)->GetId(), 2);
    EXPECT_TRUE(back.RecordAt(2)->IsNew());
    // The second form in the buffer is the absent list: Read returns false and still clears the
    // two records held from the read before. The empty list after it returns true.
    EXPECT_FALSE(back.Read(b));
    EXPECT_EQ(back.GetCount(), 0u);
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(back.GetCount(), 0u);
}

// A row gives the body, the expected result of Read and the expected number of records. Whole
// records are kept when the data runs out: a count of 3 with two records and two stray bytes gives
// 2. Just 0xFFFFFFFF means absent; 0x80000000 reads as an empty list.
TEST(CItemWithDBRecordIdList, ReaderRobustness) {
    const std::vector<uint8_t> record = {9, 0, 0, 0, 0, 0};
    wire::CheckReads<CItemWithDBRecordIdList>({
        {"no body", {}, true, 0},
        {"count cut short", {2, 0, 0}, true, 0},
        {"absent", wire::U32(0xFFFFFFFF), false, 0},
        {"negative", wire::U32(0x80000000), true, 0},
        {"huge count", wire::Cat({wire::U32(0x7FFFFFFE), record}), true, 1},
        {"records end early", wire::Cat({wire::U32(3), record, record, {1, 2}}), true, 2},
    });
}

TEST(ListWireForms, RecordListFunctionAndObjectList) {
    LList list;
    CItemWithDBRecordId a, b2;
    b2.SetId(1);
    list.AppendPointer(&a);
    list.AppendPointer(nullptr);
    list.AppendPointer(&b2);
    CQMReqBuffer b;
    // The null entry is left out of the count as well, so three entries are written as 2 and two
    // records, and the result is false.
    EXPECT_FALSE(WriteReqRecordList(&list, b));  // the null entry could not be written
    EXPECT_TRUE(WriteReqRecordList(nullptr, b));
    EXPECT_TRUE(WriteObjectList<CItemWithDBRecordId>(list, b));
    const std::vector<uint8_t> records = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(BodyOf(b),
              wire::Cat({wire::U32(2), records, wire::U32(0xFFFFFFFF), wire::U32(2), records}));
}

}  // namespace
