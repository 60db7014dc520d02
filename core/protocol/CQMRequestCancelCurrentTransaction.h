#pragma once
// Asks the server to stop the transaction in progress. No body.

#include "core/protocol/CQMRequest.h"

class CQMRequestCancelCurrentTransaction : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0xEEEE;
    CQMRequestCancelCurrentTransaction() : CQMRequest(kTypeId) {}
};
