#pragma once
// Queued mail messages and their recipients, as data: addresses and texts from the server are
// carried, never used to send mail here.
//
// Wire forms: a recipient is the record header, two texts, u16 kind and u16 value (the low 16
// bits; read back sign-extended), u8 flag, u32 recipient id. A message is the record header,
// texts 1 to 4, u8 flag 1, u16 value, date 2, date 1 (that order), text 5, u8 flag 2 and its
// recipients.
// Both lists are i32 count (-1 for none) and the records.

#include <cstdint>

#include "core/protocol/OwnedRecordList.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

class CQMMailRecipient : public CItemWithDBRecordId {
public:
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    CQMString text1;
    CQMString text2;
    int32_t kind = 3;
    int32_t value = 1;
    uint8_t flag = 0;
    uint32_t recipientId = 0;  // the recipient's own number, apart from the record id
};

// Read replaces the content; false for the absent count.
class CQMMailRecipientList : public OwnedRecordList<CQMMailRecipient> {};

class CQMMailMessage : public CItemWithDBRecordId {
public:
    static constexpr uint32_t kText5Spaces = 512;

    CQMMailMessage();
    void Write(CQMReqBuffer& buffer) const override;
    // The recipients held before are replaced by those read.
    void Read(CQMReqBuffer& buffer) override;

    CQMString text1;
    CQMString text2;
    CQMString text3;
    CQMString text4;
    CQMString text5;  // 512 spaces when made
    uint8_t flag1 = 0;
    uint16_t value = 0;
    COVDateTime date1;
    COVDateTime date2;
    CQMMailRecipientList recipients;
    uint8_t flag2 = 0;
};

class CQMMailMessageList : public OwnedRecordList<CQMMailMessage> {};
