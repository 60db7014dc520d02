#pragma once
// The event record of the shared record model: one dated entry on a tracked item with two
// texts, ids and numbers, a list of referenced record ids, the item's custom values and its
// file attachments. COVEvent is abstract; CQMEvent is the one kind that travels (inside the
// issue-tracker fix actions) and adds one u32. Most members are carried without meaning here.
//
// Wire form: the record header; u32 id 1, id 3, linked record id A; the date; text 1; u16 short
// 1 (not in the short form); double number 1; u32 value 1, id 2; text 2; u16 short 3; u32 id 4;
// double number 2; u8 flag 2; u32 linked record id B; u16 short 2; the linked record ids as an
// array (u32 element size 4, u32 count, the ids); the custom values (u32 count or 0xFFFFFFFF,
// each value); the attachments (u32 count, each); u8 flag 1. CQMEvent: then u32 id 5.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/protocol/CCustomValue.h"
#include "core/protocol/CFileAttachment.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

class CQMReqBuffer;

class COVEvent : public CItemWithDBRecordId {
public:
    static constexpr uint32_t kNoId = 0xFFFFFFFFu;

    ~COVEvent() override = default;

    // The full form, the one Read takes back.
    void Write(CQMReqBuffer& buffer) const override { WriteEx(buffer, false); }
    // Replaces the whole content, custom values and attachments included, by what the buffer
    // holds.
    void Read(CQMReqBuffer& buffer) override;
    // The short form leaves out short 1, sends text 1 with every CR LF as LF and the
    // attachments without their flag 3; nothing reads it back.
    virtual void WriteEx(CQMReqBuffer& buffer, bool shortForm) const;
    virtual COVEvent* Clone() const = 0;
    // Linked record ids A and B when they equal oldId, and the first such id of the linked
    // record ids, become newId. True when any of them changed.
    virtual bool ReplaceRecordId(uint32_t oldId, uint32_t newId);

    uint32_t id1 = kNoId, id2 = kNoId, id3 = kNoId;
    uint32_t linkedRecordIdA = kNoId;
    COVDateTime date;
    CQMString text1;
    uint16_t short1 = 0;
    CAdvDynamicArray linkedRecordIds;  // u32 record ids
    double number1 = -1.0;
    uint32_t value1 = 0;
    CFileAttachmentList attachments;
    CCustomValueList customValues;
    CQMString text2;
    uint8_t flag1 = 0;
    uint16_t short2 = 2;
    uint16_t short3 = 0;
    uint32_t id4 = kNoId;
    double number2 = -1.0;
    uint8_t flag2 = 0;
    uint32_t linkedRecordIdB = 0;

protected:
    COVEvent() = default;
};

class CQMEvent : public COVEvent {
public:
    CQMEvent() = default;

    void Read(CQMReqBuffer& buffer) override;
    void WriteEx(CQMReqBuffer& buffer, bool shortForm) const override;
    // A new event filled through the wire form (record id and both flags included).
    CQMEvent* Clone() const override;

    uint32_t id5 = kNoId;
};
