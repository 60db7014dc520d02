#include "core/protocol/COVRequestGetProductUpdateInformation.h"

COVRequestGetProductUpdateInformationResponse::COVRequestGetProductUpdateInformationResponse()
    : CQMRequestResponse(COVRequestGetProductUpdateInformation::kTypeId) {
    COVRequestGetProductUpdateInformationResponse::Reset();
}

bool COVRequestGetProductUpdateInformationResponse::Reset() {
    date.Invalidate();
    text1.Clear();
    text2.Clear();
    text3.Clear();
    text4.Clear();
    return true;
}

bool COVRequestGetProductUpdateInformationResponse::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    date.Write(buffer);
    buffer.WriteReqString(text1);
    buffer.WriteReqString(text2);
    buffer.WriteReqString(text3);
    buffer.WriteReqString(text4);
    return true;
}

bool COVRequestGetProductUpdateInformationResponse::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    date.Read(buffer);
    ReadReqString(buffer, text1);
    ReadReqString(buffer, text2);
    ReadReqString(buffer, text3);
    ReadReqString(buffer, text4);
    return true;
}
