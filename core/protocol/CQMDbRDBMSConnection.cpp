#include "core/protocol/CQMDbRDBMSConnection.h"

#include "core/protocol/CQMReqBuffer.h"

void CQMDbRDBMSConnection::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU16(kind);
    buffer.WriteReqString(text1);
    buffer.WriteReqString(text5);
    buffer.WriteReqString(text2);
    buffer.WriteReqString(text3);
    buffer.WriteReqString(text4);
    buffer.WriteReqU32(number1);
    buffer.WriteReqU32(number2);
    buffer.WriteReqString(text5);
    buffer.WriteReqString(text6);
    buffer.WriteReqU8(flag);
    buffer.WriteReqU32(number3);
    choices.Write(buffer);
}

void CQMDbRDBMSConnection::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqU16(buffer, kind);
    ReadReqString(buffer, text1);
    ReadReqString(buffer, text5);
    ReadReqString(buffer, text2);
    ReadReqString(buffer, text3);
    ReadReqString(buffer, text4);
    ReadReqU32(buffer, number1);
    ReadReqU32(buffer, number2);
    ReadReqString(buffer, text5);
    ReadReqString(buffer, text6);
    ReadReqU8(buffer, flag);
    ReadReqU32(buffer, number3);
    choices.Clear();
    choices.Read(buffer);
}
