#pragma once
// The workflow and state messages: fetching all states and workflows, changing a state or a
// workflow, the default workflow, removing or marking deleted, setting the state of items, and
// resolving conflicts between custom fields, states and workflows. The client never sends
// them: the message factory builds them when they arrive and their bodies are carried
// unchanged.

#include <cstdint>

#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "messages/CustomFieldMessages.h"
#include "messages/FlagRecordRequest.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"
#include "model/CSCMCustomField.h"
#include "model/CSCMState.h"
#include "model/CSCMWorkflow.h"

class CSCMRequestAddDeleteConflictingCustomFieldStateWorkflow : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x69E;
    CSCMRequestAddDeleteConflictingCustomFieldStateWorkflow() : CQMRequest(kTypeId) {}
    // Empties the text and drops the three lists.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
    OptionalMember<CSCMCustomFieldList> customFields;
    OptionalMember<CSCMStateList> states;
    OptionalMember<CSCMWorkflowList> workflows;
};

class CSCMRequestGetWorkflow : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x69F;
    CSCMRequestGetWorkflow() : CQMRequest(kTypeId) {}
};

class CSCMRequestGetWorkflowResp : public CQMRequestResponse {
public:
    CSCMRequestGetWorkflowResp() : CQMRequestResponse(CSCMRequestGetWorkflow::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMStateList> states;
    OptionalMember<CSCMWorkflowList> workflows;
    COVDateTime date;
};

class CSCMRequestChangeState : public FlagRecordRequest<CSCMState> {
public:
    static constexpr MessageTypeId kTypeId = 0x6A0;
    CSCMRequestChangeState() : FlagRecordRequest(kTypeId) {}
};

class CSCMRequestChangeWorkflow : public FlagRecordRequest<CSCMWorkflow> {
public:
    static constexpr MessageTypeId kTypeId = 0x6A1;
    CSCMRequestChangeWorkflow() : FlagRecordRequest(kTypeId) {}
};

// u32 value alone; Reset gives it back its default.
class ValueRequest : public CQMRequest {
public:
    ValueRequest(MessageTypeId type, uint32_t defaultValue)
        : CQMRequest(type), value(defaultValue), initialValue(defaultValue) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t value;

private:
    const uint32_t initialValue;
};

class CSCMRequestChangeDefaultWorkflow : public ValueRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6A2;
    CSCMRequestChangeDefaultWorkflow() : ValueRequest(kTypeId, 1) {}
};

class CSCMRequestSetStateDeleted : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6A3;
    CSCMRequestSetStateDeleted() : CQMRequest(kTypeId) {}
    // The id back to 0xFFFFFFFF, the flag to 0.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t stateId = 0xFFFFFFFFu;
    uint8_t flag = 0;
};

class CSCMRequestRemoveWorkflow : public ValueRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6A4;
    CSCMRequestRemoveWorkflow() : ValueRequest(kTypeId, 0xFFFFFFFFu) {}
};

class CSCMRequestSetState : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6A6;
    CSCMRequestSetState() : CQMRequest(kTypeId) {}
    // The number back to 1 and the flag to 0; the texts stay.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    uint32_t value = 1;
    CQMString fourthText;
    uint8_t flag = 0;
};

class CSCMRequestConflictingStatesAndWorkflows : public FlagTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6A7;
    CSCMRequestConflictingStatesAndWorkflows() : FlagTextRequest(kTypeId) {}
};

class CSCMRequestConflictingStatesAndWorkflowsResp : public CQMRequestResponse {
public:
    CSCMRequestConflictingStatesAndWorkflowsResp()
        : CQMRequestResponse(CSCMRequestConflictingStatesAndWorkflows::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMStateList> states;
    OptionalMember<CSCMWorkflowList> workflows;
};

// u8 flag (1), str text, u32 value (0), u8 last flag (1): the state (0x6A8) and workflow
// (0x6A9) conflict resolutions. Reset restores the three numbers; the text stays.
class CSCMRequestAddDeleteConflictingState : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6A8;
    CSCMRequestAddDeleteConflictingState() : CSCMRequestAddDeleteConflictingState(kTypeId) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t flag = 1;
    CQMString text;
    uint32_t value = 0;
    uint8_t lastFlag = 1;

protected:
    explicit CSCMRequestAddDeleteConflictingState(MessageTypeId type) : CQMRequest(type) {}
};

class CSCMRequestAddDeleteConflictingWorkflow : public CSCMRequestAddDeleteConflictingState {
public:
    static constexpr MessageTypeId kTypeId = 0x6A9;
    CSCMRequestAddDeleteConflictingWorkflow() : CSCMRequestAddDeleteConflictingState(kTypeId) {}
};

class CSCMRequestAddDeleteConflictingWorkflowResp : public OptionalListAnswer<CSCMStateList> {
public:
    CSCMRequestAddDeleteConflictingWorkflowResp()
        : OptionalListAnswer(CSCMRequestAddDeleteConflictingWorkflow::kTypeId) {}
};

// Adds the workflow and state family to the message factory.
bool RegisterWorkflowMessages();
