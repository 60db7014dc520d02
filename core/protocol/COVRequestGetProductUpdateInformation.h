#pragma once
// Asks for product update information: a date and four texts. No request body.

#include "core/protocol/CQMRequestResponse.h"
#include "core/time/COVDateTime.h"

class COVRequestGetProductUpdateInformation : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x174;
    COVRequestGetProductUpdateInformation() : CQMRequest(kTypeId) {}
};

class COVRequestGetProductUpdateInformationResponse : public CQMRequestResponse {
public:
    COVRequestGetProductUpdateInformationResponse();
    // The date becomes 0 and not valid, the texts empty.
    bool Reset() override;
    // date (u8 valid, double), then the four strings
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    COVDateTime date;
    CQMString text1;
    CQMString text2;
    CQMString text3;
    CQMString text4;
};
