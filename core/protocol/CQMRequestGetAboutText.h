#pragma once
// Asks for the server's about text. No request body.

#include "core/protocol/CQMRequestResponse.h"

class CQMRequestGetAboutText : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x79;
    CQMRequestGetAboutText() : CQMRequest(kTypeId) {}
};

class CQMRequestGetAboutTextResp : public CQMRequestResponse {
public:
    CQMRequestGetAboutTextResp() : CQMRequestResponse(CQMRequestGetAboutText::kTypeId) {}
    bool Reset() override {
        aboutText.Clear();
        return true;
    }
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString aboutText;
};
