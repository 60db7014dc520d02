#include "core/protocol/COldPassword.h"

#include "core/io/SecureWipe.h"
#include "core/protocol/CQMReqBuffer.h"

COldPassword::~COldPassword() {
    WipeBlock(password);
}

void COldPassword::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU32(value);
    buffer.WriteReqString(password);
    changed.Write(buffer);
}

void COldPassword::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqU32(buffer, value);
    WipeBlock(password);
    ReadReqString(buffer, password);
    changed.Read(buffer);
}
