#include "core/protocol/CRecordLock.h"

#include "core/protocol/CQMReqBuffer.h"

void CRecordLock::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(id1);
    buffer.WriteReqU32(id2);
    buffer.WriteReqU32(id3);
    buffer.WriteReqU32(value);
    lockTime.Write(buffer);
}

void CRecordLock::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, id1);
    ReadReqU32(buffer, id2);
    ReadReqU32(buffer, id3);
    ReadReqU32(buffer, value);
    lockTime.Read(buffer);
}
