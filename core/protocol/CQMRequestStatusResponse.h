#pragma once
// An intermediate status message: the receiver hands it to the status callback and goes on
// waiting for the answer. The connection builds one to report progress (the text is the line).

#include "core/protocol/CQMRequestResponse.h"

class CQMRequestStatusResponse : public CQMRequestResponse {
public:
    explicit CQMRequestStatusResponse(MessageTypeId type = 0)
        : CQMRequestResponse(type,
                             MessageFlags::Response | MessageFlags::Status | MessageFlags::Utf8) {}
};
