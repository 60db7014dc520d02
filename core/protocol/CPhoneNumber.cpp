#include "core/protocol/CPhoneNumber.h"

#include "core/protocol/CQMReqBuffer.h"

void CContactEntry::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU32(value);
    buffer.WriteReqU32(kind);
    buffer.WriteReqString(text);
}

void CContactEntry::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqU32(buffer, value);
    ReadReqU32(buffer, kind);
    ReadReqString(buffer, text);
}
