#pragma once
// The security lists of a session. No request body; the answer carries three optional u32
// arrays and the optional field security settings, which it owns.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"
#include "core/protocol/CFieldSecurity.h"
#include "core/protocol/CQMRequestResponse.h"

// Adds both classes to the message factory.
bool RegisterSessionSecurityMessages();

class CQMRequestGetSessionSecurityList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x37;
    CQMRequestGetSessionSecurityList() : CQMRequest(kTypeId) {}
};

// Optional array A, optional array B, optional field security, optional array C.
class CQMRequestGetSessionSecurityListResp : public CQMRequestResponse {
public:
    CQMRequestGetSessionSecurityListResp()
        : CQMRequestResponse(CQMRequestGetSessionSecurityList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<CAdvDynamicArray> arrayA;
    std::unique_ptr<CAdvDynamicArray> arrayB;
    std::unique_ptr<CFieldSecurityList> fieldSecurity;
    std::unique_ptr<CAdvDynamicArray> arrayC;
};
