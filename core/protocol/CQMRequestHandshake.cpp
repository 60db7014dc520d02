#include "core/protocol/CQMRequestHandshake.h"

bool CQMRequestHandshakeResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    first.Write(buffer);
    second.Write(buffer);
    return true;
}

bool CQMRequestHandshakeResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    first.Read(buffer);
    second.Read(buffer);
    return true;
}
