#pragma once
// A response that carries one number after the response body (a new changelist id; the
// sub-answer count of a bundle answer).

#include "core/protocol/CQMRequestResponse.h"

class CQMServerRequestResponse : public CQMRequestResponse {
public:
    static constexpr uint32_t kNoResult = 0xFFFFFFFFu;

    explicit CQMServerRequestResponse(MessageTypeId type = 0,
                                      uint32_t headerFlags = MessageFlags::Response |
                                                             MessageFlags::Utf8)
        : CQMRequestResponse(type, headerFlags) {}

    bool Reset() override {
        resultValue = kNoResult;
        return true;
    }
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    virtual void SetResultValue(uint32_t value) { resultValue = value; }
    virtual uint32_t GetResultValue() const { return resultValue; }

    uint32_t resultValue = kNoResult;
};
