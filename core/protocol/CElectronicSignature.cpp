/*
 * Carries a signature block to and from a buffer, the moment first. Nothing on the wire names the
 * fields, so Write and Read must keep the same order; both return true whatever was read.
 */
#include "core/protocol/CElectronicSignature.h"

#include "core/protocol/CQMReqBuffer.h"

bool CElectronicSignature::Write(CQMReqBuffer& buffer) const {
    date.Write(buffer);
    buffer.WriteReqU32(value1);
    buffer.WriteReqU32(id);
    buffer.WriteReqString(text);
    buffer.WriteReqU32(value2);
    buffer.WriteReqU32(value3);
    buffer.WriteReqU32(value4);
    return true;
}

bool CElectronicSignature::Read(CQMReqBuffer& buffer) {
    date.Read(buffer);
    ReadReqU32(buffer, value1);
    ReadReqU32(buffer, id);
    ReadReqString(buffer, text);
    ReadReqU32(buffer, value2);
    ReadReqU32(buffer, value3);
    ReadReqU32(buffer, value4);
    return true;
}
