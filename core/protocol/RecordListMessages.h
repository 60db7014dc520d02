#pragma once
// The shared library's messages for list views and record editing: fetching a record list
// with its settings, sorting, duplicating records, fetching and saving a field's named items
// for editing, releasing an item lock and fetching change notifications. The system sends
// none of them; the factory builds them when one arrives. Optional objects are a u8 presence
// byte and the object.

#include <cstdint>
#include <memory>

#include "core/containers/CItemToTrackList.h"
#include "core/containers/LList.h"
#include "core/protocol/CChangeNotification.h"
#include "core/protocol/CElectronicSignature.h"
#include "core/protocol/CFieldItemName.h"
#include "core/protocol/COrvantaRecordIdentifier.h"
#include "core/protocol/CQMDropdownData.h"
#include "core/protocol/CQMRecordList.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CRecordLock.h"

// Adds them to the message factory.
bool RegisterRecordListMessages();

// u32 value 1, u32 value 2, the identifiers (placed in order as they are read).
class CQMRequestGetRecordList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x07;
    CQMRequestGetRecordList() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t value1 = 0;
    uint32_t value2 = 0;
    COrvantaRecordIdentifierList identifiers{true};
};

class CQMRequestGetRecordListResp : public CQMRequestResponse {
public:
    CQMRequestGetRecordListResp()
        : CQMRequestResponse(CQMRequestGetRecordList::kTypeId),
          records(std::make_unique<CQMRecordList>()) {}
    bool Reset() override {
        position = 0;
        return true;
    }
    // Reserves room for the table first (up to a cap: the estimate comes from the table).
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;
    // The fields before the table (value to the lookup list), and after it (ids, flag 3).
    void WriteHead(CQMReqBuffer& buffer) const;
    void WriteTail(CQMReqBuffer& buffer) const;

    uint16_t value = 0;
    CQMDropdownData dropdown1;
    CQMDropdownData dropdown2;
    uint32_t values[4] = {};
    uint16_t shorts[6] = {};
    uint32_t position = 0;
    uint8_t flag1 = 0;
    uint8_t flag2 = 0;
    CQMString text1;
    CQMString text2;
    CFieldDisplayNameLookupList lookupList;  // a read appends to it
    std::unique_ptr<CQMRecordList> records;
    CAdvDynamicArray ids{sizeof(uint32_t)};
    uint8_t flag3 = 0;
};

class CQMRequestGetListAvailFlagsAndFieldLookupList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x13;
    CQMRequestGetListAvailFlagsAndFieldLookupList() : CQMRequest(kTypeId) {}
};

// u16 value 1, u16 value 2, optional lookup list.
class CQMRequestGetListAvailFlagsAndFieldLookupListResp : public CQMRequestResponse {
public:
    CQMRequestGetListAvailFlagsAndFieldLookupListResp()
        : CQMRequestResponse(CQMRequestGetListAvailFlagsAndFieldLookupList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint16_t value1 = 0;
    uint16_t value2 = 0;
    std::unique_ptr<CFieldDisplayNameLookupList> lookupList;
};

// u32 column, u16 value.
class CQMRequestSortOnColumn : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x17;
    CQMRequestSortOnColumn() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t column = 0;
    uint16_t value = 0;
};

// Optional identifiers, optional signature.
class CQMRequestDuplicateRecords : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x1F;
    CQMRequestDuplicateRecords() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<COrvantaRecordIdentifierList> identifiers;
    std::unique_ptr<CElectronicSignature> signature;
};

// u32 value 1, the ids as an array, u32 value 2.
class CQMRequestGetItemToTrackList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x40;
    CQMRequestGetItemToTrackList() : CQMRequest(kTypeId) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t value1 = 0;
    CAdvDynamicArray ids{sizeof(uint32_t)};
    uint32_t value2 = 0xFFFFFFFFu;
};

// u32 list type tag (0 for none), then the named-record list form. The list is read only into
// one its owner attached before the read (of the class the request asked for); without one
// the list bytes stay unread.
class CQMRequestGetItemToTrackListResp : public CQMRequestResponse {
public:
    CQMRequestGetItemToTrackListResp()
        : CQMRequestResponse(CQMRequestGetItemToTrackList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<CItemToTrackList> list;
};

// u32 value.
class CQMRequestGetFieldItemNameEditObjList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x41;
    CQMRequestGetFieldItemNameEditObjList() : CQMRequest(kTypeId) {}
    bool Reset() override {
        value = 0;
        return true;
    }
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t value = 0;
};

// The optional edit list as the edit messages carry it: presence, u32 list type tag, the form.
void WriteOptionalEditList(CQMReqBuffer& buffer,
                           const std::unique_ptr<CFieldItemNameEditObjList>& list);
void ReadOptionalEditList(CQMReqBuffer& buffer, std::unique_ptr<CFieldItemNameEditObjList>& list);

// u8 value, optional edit list, optional lock.
class CQMRequestGetFieldItemNameEditObjListResp : public CQMRequestResponse {
public:
    CQMRequestGetFieldItemNameEditObjListResp()
        : CQMRequestResponse(CQMRequestGetFieldItemNameEditObjList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t value = 0;
    std::unique_ptr<CFieldItemNameEditObjList> list;
    std::unique_ptr<CRecordLock> lock;
};

class CQMRequestSaveFieldItemNameEditObjList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x42;
    CQMRequestSaveFieldItemNameEditObjList() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<CFieldItemNameEditObjList> list;
};

// u32 value 1, u32 value 2.
class CQMRequestUnlockItemToTrack : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x43;
    CQMRequestUnlockItemToTrack() : CQMRequest(kTypeId) {}
    bool Reset() override {
        value1 = value2 = 0;
        return true;
    }
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t value1 = 0;
    uint32_t value2 = 0;
};

class CQMRequestGetChangeNotifications : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x44;
    CQMRequestGetChangeNotifications() : CQMRequest(kTypeId) {}
};

// Optional notification list, coalesced as it is read.
class CQMRequestGetChangeNotificationsResp : public CQMRequestResponse {
public:
    CQMRequestGetChangeNotificationsResp()
        : CQMRequestResponse(CQMRequestGetChangeNotifications::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<CChangeNotificationList> notifications;
};
