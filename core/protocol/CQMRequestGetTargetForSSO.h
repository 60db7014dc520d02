#pragma once
// Asks for the name of the server's single-sign-on service target (no body); the answer carries
// it after the response body.

#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"

class CQMRequestGetTargetForSSO : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 392;
    CQMRequestGetTargetForSSO() : CQMRequest(kTypeId) {}
};

class CQMRequestGetTargetForSSOResp : public CQMRequestResponse {
public:
    CQMRequestGetTargetForSSOResp() : CQMRequestResponse(CQMRequestGetTargetForSSO::kTypeId) {}
    bool Reset() override {
        targetName.Clear();
        return true;
    }
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString targetName;
};
