#include "messages/TextRequests.h"

bool OneTextRequest::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    return true;
}

bool OneTextRequest::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    return true;
}

bool TwoTextRequest::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    return true;
}

bool TwoTextRequest::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    return true;
}

bool TextValueTextsRequest::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqU32(value);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    return true;
}

bool TextValueTextsRequest::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqU32(buffer, value);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    return true;
}
