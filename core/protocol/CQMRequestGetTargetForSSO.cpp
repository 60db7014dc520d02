#include "core/protocol/CQMRequestGetTargetForSSO.h"

bool CQMRequestGetTargetForSSOResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(targetName);
    return true;
}

bool CQMRequestGetTargetForSSOResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, targetName);
    return true;
}
