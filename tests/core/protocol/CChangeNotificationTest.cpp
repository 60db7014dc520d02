/*
 * Checks how a change notification list merges entries while it reads them, and the exact wire
 * form of the records. Helpers build a list body, a buffer loaded with it is read into a list, and
 * the tests look at the types, values or bytes that remain. Merging happens inside Read and
 * depends on arrival order, so the sequence of items in a case matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/protocol/CChangeNotification.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

// Neither folder nor requirement, so the cases that use it show the general merge rules.
constexpr uint32_t kOther = CItemToTrack::FourCC('a', 'b', 'c', 'd');
constexpr uint32_t kFold = CChangeNotification::kFolder;
constexpr uint32_t kRqmt = CChangeNotification::kRequirement;

// The kind comes twice: the first copy belongs to the list, the second to the record, whose own
// Write starts at the object id.
std::vector<uint8_t> Plain(uint32_t object, uint32_t kind, uint16_t type) {
    return Cat({U32(kind), U32(object), U32(kind), U16(type), U32(0xFFFFFFFF)});
}

// A plain record with four more values. The type is repeated as values 1 and 2, which lets a test
// see whose values an entry holds after a merge.
std::vector<uint8_t> Folder(uint32_t object, uint16_t type, uint32_t v3, uint32_t v4) {
    return Cat({Plain(object, kFold, type), U32(type), U32(type), U32(v3), U32(v4)});
}

std::vector<uint8_t> ListOf(const std::vector<std::vector<uint8_t>>& items) {
    std::vector<uint8_t> out = U32(uint32_t(items.size()));
    for (const auto& i : items) out.insert(out.end(), i.begin(), i.end());
    return out;
}

// The change types left in the list after reading the notifications in order.
std::vector<int> TypesAfter(const std::vector<std::vector<uint8_t>>& items) {
    CQMReqBuffer b;
    Load(b, ListOf(items));
    CChangeNotificationList list;
    EXPECT_TRUE(list.Read(b));
    // Dropped items must still be consumed in full, or the next one would be read from the wrong
    // place.
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    std::vector<int> types;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        types.push_back(list.NotificationAt(i)->GetChangeType());
    }
    return types;
}

// A plain 1 outlives a 2 in either order, while a requirement keeps 6 beside 1. For a folder, 19
// after 2 leaves 19, but 19 after 1 leaves 1. Two 19s join only when value 3 agrees: 4 and 4 leave
// one entry, 4 and 5 leave two.
TEST(CChangeNotificationList, CoalescesAsItReads) {
    const struct {
        const char* what;
        std::vector<std::vector<uint8_t>> items;
        std::vector<int> left;
    } cases[] = {
        {"2 then 1 replaces", {Plain(5, kOther, 2), Plain(5, kOther, 1)}, {1}},
        {"1 then 2 drops", {Plain(5, kOther, 1), Plain(5, kOther, 2)}, {1}},
        {"3 replaces anything", {Plain(5, kOther, 9), Plain(5, kOther, 3)}, {3}},
        {"a second 3 is dropped", {Plain(5, kOther, 3), Plain(5, kOther, 3)}, {3}},
        {"1 then 6", {Plain(5, kOther, 1), Plain(5, kOther, 6)}, {1}},
        {"1 then 6 of a requirement", {Plain(5, kRqmt, 1), Plain(5, kRqmt, 6)}, {1, 6}},
        {"18 replaces 6", {Plain(5, kOther, 6), Plain(5, kOther, 18)}, {18}},
        {"18 dropped after 20", {Plain(5, kOther, 20), Plain(5, kOther, 18)}, {20}},
        {"18 kept after 7", {Plain(5, kOther, 7), Plain(5, kOther, 18)}, {7, 18}},
        {"a repeated 7 is dropped", {Plain(5, kOther, 7), Plain(5, kOther, 7)}, {7}},
        {"10 dropped only when equal", {Plain(5, kOther, 10), Plain(5, kOther, 10)}, {10}},
        {"other objects stay apart", {Plain(5, kOther, 1), Plain(6, kOther, 1)}, {1, 1}},
        {"other kinds stay apart", {Plain(5, kOther, 1), Plain(5, kRqmt, 1)}, {1, 1}},
        {"same folders", {Folder(5, 2, 1, 1), Folder(5, 2, 1, 1)}, {2}},
        {"folder 2 then 19", {Folder(5, 2, 1, 1), Folder(5, 19, 8, 9)}, {19}},
        {"folder 1 then 19", {Folder(5, 1, 1, 1), Folder(5, 19, 8, 9)}, {1}},
        {"folder 5 then 3", {Folder(5, 5, 1, 1), Folder(5, 3, 1, 1)}, {3}},
        {"folder 6 then 19", {Folder(5, 6, 1, 1), Folder(5, 19, 1, 1)}, {6, 19}},
        {"folder 26 never merges", {Folder(5, 26, 1, 1), Folder(5, 2, 1, 1)}, {26, 2}},
        {"folder 19 then 19, same value 3", {Folder(5, 19, 4, 1), Folder(5, 19, 4, 2)}, {19}},
        {"folder 19 then 19, other value 3", {Folder(5, 19, 4, 1), Folder(5, 19, 5, 1)}, {19, 19}},
    };
    for (const auto& c : cases) EXPECT_EQ(TypesAfter(c.items), c.left) << c.what;
}

// The entry for 1 then 19 keeps type 1, as the case table shows, yet takes the incoming 19, 8 and
// 9. Type and values of one entry can therefore come from different notifications.
TEST(CChangeNotificationList, FolderMergeCarriesTheIncomingValues) {
    CQMReqBuffer b;
    Load(b, ListOf({Folder(5, 1, 1, 1), Folder(5, 19, 8, 9)}));
    CChangeNotificationList list;
    list.Read(b);
    auto* merged = dynamic_cast<CFolderChangeNotification*>(list.NotificationAt(1));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->folderValue1, 19u);
    EXPECT_EQ(merged->folderValue3, 8u);
    EXPECT_EQ(merged->folderValue4, 9u);

    Load(b, ListOf({Folder(5, 19, 4, 1), Folder(5, 19, 4, 2)}));
    CChangeNotificationList same3;
    same3.Read(b);
    auto* kept = dynamic_cast<CFolderChangeNotification*>(same3.NotificationAt(1));
    EXPECT_EQ(kept->folderValue1, 19u);
    EXPECT_EQ(kept->folderValue4, 2u);
}

TEST(CChangeNotification, DocumentWireFormAndClone) {
    CDocumentChangeNotification d;
    d.objectId = 1;
    d.kind = CChangeNotification::kDocument;
    d.changeType = 2;
    d.documentValue1 = 11;
    d.documentValue2 = 12;
    d.documentValue3 = 13;
    d.documentValue4 = 14;
    d.documentValue5 = 15;
    for (uint32_t id : {1u, 2u, 3u}) d.idsA.Insert(1, LArray::kLast, &id, 0);
    // Value 5 goes out between values 2 and 3, so the order is 11, 12, 15, 13, 14; the ids follow,
    // led by their count.
    const std::vector<uint8_t> expected =
        Cat({U32(1), U32(CChangeNotification::kDocument), U16(2), U32(0), U32(11), U32(12), U32(15),
             U32(13), U32(14), U32(3), U32(1), U32(2), U32(3), U32(0)});
    CQMReqBuffer b;
    d.Write(b);
    EXPECT_EQ(BodyOf(b), expected);

    std::unique_ptr<CChangeNotification> copy(d.Clone());
    ASSERT_NE(dynamic_cast<CDocumentChangeNotification*>(copy.get()), nullptr);
    EXPECT_TRUE(copy->IsEqual(d));
    EXPECT_TRUE(d.IsEqual(*copy));
    CQMReqBuffer again;
    copy->Write(again);
    EXPECT_EQ(BodyOf(again), expected);

    // values 3 and 4 are not compared, a plain notification never equals a document
    auto* doc = static_cast<CDocumentChangeNotification*>(copy.get());
    doc->documentValue3 = 99;
    EXPECT_TRUE(d.IsEqual(*copy));
    CChangeNotification plain;
    plain.objectId = 1;
    plain.kind = d.kind;
    plain.changeType = 2;
    plain.extraId = 0;
    EXPECT_FALSE(d.IsEqual(plain));
}

TEST(CChangeNotificationList, AbsentDamagedAndWrittenBack) {
    CQMReqBuffer b;
    // A null list is written as the marker 0xFFFFFFFF in place of a count, and Read returns false
    // on meeting it.
    EXPECT_TRUE(CChangeNotificationList::WriteList(b, nullptr));
    EXPECT_EQ(BodyOf(b), U32(0xFFFFFFFF));
    b.SetCursor(MessageHeader::kSize);
    CChangeNotificationList none;
    EXPECT_FALSE(none.Read(b));

    const std::vector<uint8_t> two = ListOf({Folder(5, 2, 1, 1), Plain(6, kOther, 4)});
    Load(b, two);
    CChangeNotificationList list;
    list.Read(b);
    CQMReqBuffer out;
    CChangeNotificationList::WriteList(out, &list);
    EXPECT_EQ(BodyOf(out), two);

    ReadEveryPrefix<CChangeNotificationList>(
        two, [](CChangeNotificationList& l, CQMReqBuffer& in) { l.Read(in); });
    // The count promises far more than the one record present. Read keeps that record and still
    // returns true, so true does not mean the list was complete.
    Load(b, Cat({U32(0x7FFFFFFF), Plain(6, kOther, 4)}));
    CChangeNotificationList huge;
    EXPECT_TRUE(huge.Read(b));
    EXPECT_EQ(huge.GetCount(), 1u);
}

}  // namespace
