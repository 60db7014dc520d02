#pragma once
// Asks whether the server's database is set up; the plain answer says. No body.

#include "core/protocol/CQMRequest.h"

class CQMRequestVerifyServerDbInited : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x11E;
    CQMRequestVerifyServerDbInited() : CQMRequest(kTypeId) {}
};
