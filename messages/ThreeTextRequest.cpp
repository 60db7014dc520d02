#include "messages/ThreeTextRequest.h"

bool ThreeTextRequest::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    return true;
}

bool ThreeTextRequest::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    return true;
}
