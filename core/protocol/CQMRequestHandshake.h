#pragma once
// The handshake: this library never sends one, but the factory knows both classes. The request
// has no body (its moment is not sent); the answer carries two moments after the response body.

#include "core/protocol/CQMRequestResponse.h"
#include "core/time/COVDateTime.h"

class CQMRequestHandshake : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 3;
    CQMRequestHandshake() : CQMRequest(kTypeId) {}

    COVDateTime moment;  // not on the wire
};

class CQMRequestHandshakeResp : public CQMRequestResponse {
public:
    CQMRequestHandshakeResp() : CQMRequestResponse(CQMRequestHandshake::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    COVDateTime first;
    COVDateTime second;
};
