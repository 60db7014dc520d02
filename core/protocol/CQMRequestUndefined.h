#pragma once
// What the factory builds for a request id that has no class: no body, type id 0.

#include "core/protocol/CQMRequest.h"

class CQMRequestUndefined : public CQMRequest {
public:
    CQMRequestUndefined() : CQMRequest(0) {}
};
