#include "core/protocol/CQMServerRequestResponse.h"

bool CQMServerRequestResponse::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqU32(resultValue);
    return true;
}

bool CQMServerRequestResponse::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqU32(buffer, resultValue);
    return true;
}
