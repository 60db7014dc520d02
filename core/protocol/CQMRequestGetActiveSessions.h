#pragma once
// The list of active sessions, and timing sessions out. Both answers carry two optional
// dropdown lists (a count of 0xFFFFFFFF for a missing one), which they own.

#include <memory>

#include "core/containers/LList.h"
#include "core/protocol/CQMDropdownData.h"
#include "core/protocol/CQMRequestResponse.h"

class CQMRequestGetActiveSessions : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x5D;
    CQMRequestGetActiveSessions() : CQMRequest(kTypeId) {}
};

// The body both session answers share.
class CQMSessionListsResponse : public CQMRequestResponse {
public:
    explicit CQMSessionListsResponse(MessageTypeId type) : CQMRequestResponse(type) {}
    bool Write(CQMReqBuffer& buffer) override;
    // Replaces both lists by what the body holds.
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<CQMDropdownData> list1;
    std::unique_ptr<CQMDropdownData> list2;
};

class CQMRequestGetActiveSessionsResp : public CQMSessionListsResponse {
public:
    CQMRequestGetActiveSessionsResp()
        : CQMSessionListsResponse(CQMRequestGetActiveSessions::kTypeId) {}
};

class CQMRequestTimeoutSessions : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x5E;
    CQMRequestTimeoutSessions() : CQMRequest(kTypeId) {}
    // Two u32 arrays in the array form.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CAdvDynamicArray arrayA{sizeof(uint32_t)};
    CAdvDynamicArray arrayB{sizeof(uint32_t)};
};

class CQMRequestTimeoutSessionsResp : public CQMSessionListsResponse {
public:
    CQMRequestTimeoutSessionsResp() : CQMSessionListsResponse(CQMRequestTimeoutSessions::kTypeId) {}
};
