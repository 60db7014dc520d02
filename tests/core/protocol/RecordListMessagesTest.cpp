#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestGetSessionSecurityList.h"
#include "core/protocol/MailMessages.h"
#include "core/protocol/RecordListMessages.h"
#include "core/protocol/RegisterCoreMessages.h"
#include "tests/core/protocol/GenericMessageBytes.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

TEST(GenericMessages, FactoryBuildsEachClass) {
    ASSERT_TRUE(RegisterCoreMessages());
    const struct {
        MessageTypeId id;
        uint32_t flags;
        const std::type_info& built;
    } cases[] = {
        {0x07, 0x400, typeid(CQMRequestGetRecordList)},
        {0x07, 0x401, typeid(CQMRequestGetRecordListResp)},
        {0x13, 0x401, typeid(CQMRequestGetListAvailFlagsAndFieldLookupListResp)},
        {0x17, 0x400, typeid(CQMRequestSortOnColumn)},
        {0x17, 0x401, typeid(CQMRequestResponse)},
        {0x1F, 0x400, typeid(CQMRequestDuplicateRecords)},
        {0x37, 0x400, typeid(CQMRequestGetSessionSecurityList)},
        {0x37, 0x401, typeid(CQMRequestGetSessionSecurityListResp)},
        {0x40, 0x401, typeid(CQMRequestGetItemToTrackListResp)},
        {0x41, 0x401, typeid(CQMRequestGetFieldItemNameEditObjListResp)},
        {0x42, 0x400, typeid(CQMRequestSaveFieldItemNameEditObjList)},
        {0x43, 0x400, typeid(CQMRequestUnlockItemToTrack)},
        {0x44, 0x401, typeid(CQMRequestGetChangeNotificationsResp)},
        {0x5B, 0x401, typeid(CQMRequestMailListResp)},
        {0x5C, 0x400, typeid(CQMRequestMailProcess)},
        {0x5F, 0x400, typeid(CQMRequestSendEmail)},
        {0x60, 0x401, typeid(CQMRequestGetEmailTemplateListResp)},
        {0x61, 0x400, typeid(CQMRequestSaveEmailTemplateList)},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CQMRequest> m = BuildFromHeader(c.id, c.flags);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(typeid(*m), c.built) << c.id;
    }
}

TEST(RecordListMessages, RequestBodies) {
    CQMRequestSortOnColumn sort;
    sort.column = 5;
    sort.value = 2;
    EXPECT_EQ(RequestBody(sort), (std::vector<uint8_t>{5, 0, 0, 0, 2, 0}));

    CQMRequestUnlockItemToTrack unlock;
    unlock.value1 = 3;
    unlock.value2 = 4;
    unlock.Reset();
    EXPECT_EQ(RequestBody(unlock), std::vector<uint8_t>(8, 0));

    CQMRequestGetItemToTrackList items;
    uint32_t id = 6;
    items.ids.Insert(1, LArray::kLast, &id, 0);
    EXPECT_EQ(RequestBody(items), Cat({U32(0), U32(4), U32(1), U32(6), U32(0xFFFFFFFF)}));
    items.value2 = 1;
    items.Reset();
    EXPECT_EQ(RequestBody(items), Cat({U32(0), U32(4), U32(0), U32(0xFFFFFFFF)}));

    // the identifiers are placed in order as they are read
    CQMRequestDuplicateRecords duplicate;
    const std::vector<uint8_t> dup =
        Cat({U8(1), U32(2), U32(5), U32(1), U32(0), U32(0), U32(1), U32(0), U32(0), U32(0), U8(0)});
    ReadRequestBody(duplicate, dup);
    ASSERT_NE(duplicate.identifiers, nullptr);
    EXPECT_EQ(duplicate.identifiers->IdentifierAt(1)->number1, 1u);
    EXPECT_EQ(duplicate.signature, nullptr);
}

TEST(RecordListMessages, EditListAnswer) {
    CQMRequestGetFieldItemNameEditObjListResp none;
    none.value = 7;
    EXPECT_EQ(AnswerBody(none), (std::vector<uint8_t>{7, 0, 0}));

    constexpr uint32_t kTag = 0x12345678;
    CQMRequestGetFieldItemNameEditObjListResp sent;
    sent.list = std::make_unique<CFieldItemNameEditObjList>(kTag);
    auto* item = new CFieldItemNameEditObj;
    item->name = "n";
    sent.list->Insert(1, LArray::kLast, &item, 0);
    sent.lock = std::make_unique<CRecordLock>();
    sent.lock->value = 3;
    CQMRequestGetFieldItemNameEditObjListResp got;
    RoundTrip(sent, got);
    ASSERT_NE(got.list, nullptr);
    EXPECT_EQ(got.list->GetListTypeTag(), kTag);
    ASSERT_EQ(got.list->GetCount(), 1u);
    EXPECT_STREQ(got.list->NameItemAt(1)->name.GetText(), "n");
    ASSERT_NE(got.lock, nullptr);
    EXPECT_EQ(got.lock->value, 3u);
    EXPECT_EQ(AnswerBody(got), AnswerBody(sent));
}

TEST(RecordListMessages, ItemListAnswerReadsOnlyIntoAnAttachedList) {
    CQMRequestGetItemToTrackListResp none;
    EXPECT_EQ(AnswerBody(none), U32(0));

    CQMRequestGetItemToTrackListResp sent;
    sent.list = std::make_unique<CFieldItemNameList>(0x41424344);
    CQMRequestGetItemToTrackListResp attached;
    attached.list = std::make_unique<CFieldItemNameList>();
    RoundTrip(sent, attached);
    ASSERT_NE(attached.list, nullptr);
    EXPECT_EQ(attached.list->GetListTypeTag(), 0x41424344u);
    EXPECT_EQ(AnswerBody(attached), AnswerBody(sent));

    CQMRequestGetItemToTrackListResp bare;
    RoundTrip(sent, bare);
    EXPECT_EQ(bare.list, nullptr);
}

TEST(RecordListMessages, ChangeNotificationsAnswerIsCoalesced) {
    CQMRequestGetChangeNotificationsResp sent;
    sent.notifications = std::make_unique<CChangeNotificationList>();
    for (uint16_t type : {2, 3}) {
        auto* n = new CChangeNotification;
        n->objectId = 5;
        n->kind = 0x61626364;
        n->changeType = type;
        sent.notifications->AppendPointer(n);  // as the server sent them, not coalesced
    }
    CQMRequestGetChangeNotificationsResp got;
    RoundTrip(sent, got);
    ASSERT_NE(got.notifications, nullptr);
    ASSERT_EQ(got.notifications->GetCount(), 1u);
    EXPECT_EQ(got.notifications->NotificationAt(1)->changeType, 3);
}

TEST(RecordListMessages, RecordListAnswerRoundTrip) {
    CQMRequestGetRecordListResp sent;
    sent.value = 1;
    sent.dropdown1.Add(4, "four");
    sent.values[3] = 9;
    sent.shorts[5] = 8;
    sent.position = 7;
    sent.flag2 = 1;
    sent.text2 = "t";
    sent.lookupList.Append("a", "b", 2);
    auto* column = new CQMRecordListColDef;
    column->tableCode = 0x7461736B;  // task: every row
    column->fieldType = 2;
    sent.records->AppendColumn(column);
    auto* row = new CQMRecordListRow;
    row->AppendCell(2, reinterpret_cast<uintptr_t>(new CQMString("cell")));
    sent.records->AppendRow(row);
    uint32_t id = 11;
    sent.ids.Insert(1, LArray::kLast, &id, 0);
    sent.flag3 = 2;

    CQMRequestGetRecordListResp got;
    got.dropdown1.Add(1, "stale");
    RoundTrip(sent, got);
    EXPECT_EQ(got.dropdown1.GetCount(), 1u);
    ASSERT_EQ(got.records->GetRowCount(), 1u);
    EXPECT_STREQ(got.records->RowAt(1)->ObjectAt<CQMString>(1)->GetText(), "cell");
    EXPECT_EQ(got.flag3, 2);
    EXPECT_EQ(AnswerBody(got), AnswerBody(sent));
    got.Reset();
    EXPECT_EQ(got.position, 0u);
    EXPECT_EQ(got.values[3], 9u);
}

}  // namespace
