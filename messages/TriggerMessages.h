#pragma once
// The trigger administration messages: list the triggers, change one, have the server process
// triggers. The client never sends them: the message factory builds them when they arrive and
// their bodies are carried unchanged.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/protocol/CQMRequest.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"
#include "model/CSCMTrigger.h"

class CSCMRequestGetTriggerList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x65F;
    CSCMRequestGetTriggerList() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t flag = 0;
};

// A list that stopped at a rule or action it could not rebuild is dropped whole.
class CSCMRequestGetTriggerListResp : public OptionalListAnswer<CSCMTriggerList> {
public:
    CSCMRequestGetTriggerListResp() : OptionalListAnswer(CSCMRequestGetTriggerList::kTypeId) {}
};

class CSCMRequestChangeTrigger : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x660;
    CSCMRequestChangeTrigger() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t firstFlag = 0;
    uint8_t secondFlag = 0;
    OptionalMember<CSCMTrigger> trigger;
};

class CSCMRequestProcessTriggers : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x661;
    CSCMRequestProcessTriggers() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CAdvDynamicArray> ids;  // u32
    uint8_t flags[4] = {0, 0, 0, 0};
};

// Adds the trigger family to the message factory.
bool RegisterTriggerMessages();
