#include "core/protocol/CQMRequestGetAboutText.h"

bool CQMRequestGetAboutTextResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(aboutText);
    return true;
}

bool CQMRequestGetAboutTextResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, aboutText);
    return true;
}
