#include "core/protocol/CQMRequestResponse.h"

void CQMRequestResponse::CopyMessageText(CQMString& out) const {
    out.Assign(messageText);
}

bool CQMRequestResponse::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(cmdStat);
    buffer.WriteReqU32(sessionId);
    buffer.WriteReqBufferAsBlob(messageText);
    return true;
}

bool CQMRequestResponse::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, cmdStat);
    ReadReqU32(buffer, sessionId);
    ReadReqString(buffer, messageText);
    return true;
}

void CQMRequestResponse::CopyHeaderFromRequest(const CQMRequest& request) {
    echoField = request.echoField;
    typeId = request.typeId;
    sessionId = request.sessionId;
    if (request.HasFlag(MessageFlags::Compress)) SetFlag(MessageFlags::Compress, true);
    SetFlag(MessageFlags::Utf8, request.HasFlag(MessageFlags::Utf8));
}

bool CQMRequestResponse::IsResponseTo(const CQMRequest& request) const {
    return HasFlag(MessageFlags::Response) && !HasFlag(MessageFlags::Error) &&
           typeId == request.typeId && echoField == request.echoField;
}
