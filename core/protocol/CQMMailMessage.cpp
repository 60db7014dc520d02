/*
 * Writes and reads mail messages and their recipients as flat field sequences with no tags or
 * lengths around them, so each Read must take the fields in the exact order and width its Write
 * used. The record header from the base class goes first, and a message ends with its recipient
 * list, whose records go through the recipient's own pair.
 */
#include "core/protocol/CQMMailMessage.h"

#include "core/protocol/CQMReqBuffer.h"

namespace {

// The wire keeps 16 bits; 0xFFFF comes back as -1.
void ReadSignExtended(CQMReqBuffer& buffer, int32_t& out) {
    int16_t v = 0;
    ReadReqI16(buffer, v);
    // Widening from int16_t carries the sign; through uint16_t the same bits would give 65535.
    out = v;
}

}  // namespace

void CQMMailRecipient::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqString(text1);
    buffer.WriteReqString(text2);
    // Only 16 bits survive: 40000 goes out as 0x9C40 and comes back as -25536.
    buffer.WriteReqU16(uint16_t(kind));
    buffer.WriteReqU16(uint16_t(value));
    buffer.WriteReqU8(flag);
    buffer.WriteReqU32(recipientId);
}

void CQMMailRecipient::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqString(buffer, text1);
    ReadReqString(buffer, text2);
    ReadSignExtended(buffer, kind);
    ReadSignExtended(buffer, value);
    ReadReqU8(buffer, flag);
    ReadReqU32(buffer, recipientId);
}

CQMMailMessage::CQMMailMessage() {
    text5.AppendSpaces(int32_t(kText5Spaces));
}

void CQMMailMessage::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqString(text1);
    buffer.WriteReqString(text2);
    buffer.WriteReqString(text3);
    buffer.WriteReqString(text4);
    buffer.WriteReqU8(flag1);
    buffer.WriteReqU16(value);
    date2.Write(buffer);
    date1.Write(buffer);
    buffer.WriteReqString(text5);
    buffer.WriteReqU8(flag2);
    recipients.Write(buffer);
}

void CQMMailMessage::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqString(buffer, text1);
    ReadReqString(buffer, text2);
    ReadReqString(buffer, text3);
    ReadReqString(buffer, text4);
    ReadReqU8(buffer, flag1);
    ReadReqU16(buffer, value);
    date2.Read(buffer);
    date1.Read(buffer);
    ReadReqString(buffer, text5);
    ReadReqU8(buffer, flag2);
    recipients.Read(buffer);
}
