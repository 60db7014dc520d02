#pragma once
// What the factory builds for a request id that has no class: no body, type id 0.

#include "core/protocol/CQMRequest.h"

class CQMRequestUndefined : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0;
    CQMRequestUndefined() : CQMRequest(kTypeId) {}
};
