#pragma once
// Ends a connection politely; no body, answered with the generic response.

#include "core/protocol/CQMRequest.h"

class CQMRequestDisconnect : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 2;
    CQMRequestDisconnect() : CQMRequest(kTypeId) {}
};
