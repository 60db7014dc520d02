#include "messages/WorkflowMessages.h"

#include "core/protocol/FactoryEntries.h"

namespace {

// The workflow answer grows its buffer in larger steps: its lists are long.
constexpr uint32_t kWorkflowAnswerStep = 4096;

void WriteStatesAndWorkflows(CQMReqBuffer& buffer, const OptionalMember<CSCMStateList>& states,
                             const OptionalMember<CSCMWorkflowList>& workflows) {
    states.WriteTo(buffer, &MemberBody<CSCMStateList>::Write);
    workflows.WriteTo(buffer, &MemberBody<CSCMWorkflowList>::Write);
}

void ReadStatesAndWorkflows(CQMReqBuffer& buffer, OptionalMember<CSCMStateList>& states,
                            OptionalMember<CSCMWorkflowList>& workflows) {
    states.ReadFrom(buffer, &MemberBody<CSCMStateList>::Read);
    workflows.ReadFrom(buffer, &MemberBody<CSCMWorkflowList>::Read);
}

const MessageFactoryEntry kWorkflowMessages[] = {
    RequestEntry<CSCMRequestAddDeleteConflictingCustomFieldStateWorkflow>(
        "CSCMRequestAddDeleteConflictingCustomFieldStateWorkflow"),
    RequestEntry<CSCMRequestGetWorkflow>("CSCMRequestGetWorkflow"),
    AnswerEntry<CSCMRequestGetWorkflow, CSCMRequestGetWorkflowResp>("CSCMRequestGetWorkflowResp"),
    RequestEntry<CSCMRequestChangeState>("CSCMRequestChangeState"),
    RequestEntry<CSCMRequestChangeWorkflow>("CSCMRequestChangeWorkflow"),
    RequestEntry<CSCMRequestChangeDefaultWorkflow>("CSCMRequestChangeDefaultWorkflow"),
    RequestEntry<CSCMRequestSetStateDeleted>("CSCMRequestSetStateDeleted"),
    RequestEntry<CSCMRequestRemoveWorkflow>("CSCMRequestRemoveWorkflow"),
    RequestEntry<CSCMRequestSetState>("CSCMRequestSetState"),
    RequestEntry<CSCMRequestConflictingStatesAndWorkflows>(
        "CSCMRequestConflictingStatesAndWorkflows"),
    AnswerEntry<CSCMRequestConflictingStatesAndWorkflows,
                CSCMRequestConflictingStatesAndWorkflowsResp>(
        "CSCMRequestConflictingStatesAndWorkflowsResp"),
    RequestEntry<CSCMRequestAddDeleteConflictingState>("CSCMRequestAddDeleteConflictingState"),
    RequestEntry<CSCMRequestAddDeleteConflictingWorkflow>(
        "CSCMRequestAddDeleteConflictingWorkflow"),
    AnswerEntry<CSCMRequestAddDeleteConflictingWorkflow,
                CSCMRequestAddDeleteConflictingWorkflowResp>(
        "CSCMRequestAddDeleteConflictingWorkflowResp"),
};

}  // namespace

bool CSCMRequestAddDeleteConflictingCustomFieldStateWorkflow::Reset() {
    text.Clear();
    customFields.Drop();
    states.Drop();
    workflows.Drop();
    return true;
}

bool CSCMRequestAddDeleteConflictingCustomFieldStateWorkflow::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(text);
    customFields.WriteTo(buffer, &MemberBody<CSCMCustomFieldList>::Write);
    WriteStatesAndWorkflows(buffer, states, workflows);
    return true;
}

bool CSCMRequestAddDeleteConflictingCustomFieldStateWorkflow::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, text);
    customFields.ReadFrom(buffer, &MemberBody<CSCMCustomFieldList>::Read);
    ReadStatesAndWorkflows(buffer, states, workflows);
    return true;
}

bool CSCMRequestGetWorkflowResp::Write(CQMReqBuffer& buffer) {
    buffer.SetStep(kWorkflowAnswerStep);
    CQMRequestResponse::Write(buffer);
    WriteStatesAndWorkflows(buffer, states, workflows);
    date.Write(buffer);
    return true;
}

bool CSCMRequestGetWorkflowResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadStatesAndWorkflows(buffer, states, workflows);
    date.Read(buffer);
    return true;
}

bool ValueRequest::Reset() {
    value = initialValue;
    return true;
}

bool ValueRequest::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(value);
    return true;
}

bool ValueRequest::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, value);
    return true;
}

bool CSCMRequestSetStateDeleted::Reset() {
    stateId = 0xFFFFFFFFu;
    flag = 0;
    return true;
}

bool CSCMRequestSetStateDeleted::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(stateId);
    buffer.WriteReqU8(flag);
    return true;
}

bool CSCMRequestSetStateDeleted::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, stateId);
    ReadReqU8(buffer, flag);
    return true;
}

bool CSCMRequestSetState::Reset() {
    value = 1;
    flag = 0;
    return true;
}

bool CSCMRequestSetState::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqU32(value);
    buffer.WriteReqString(fourthText);
    buffer.WriteReqU8(flag);
    return true;
}

bool CSCMRequestSetState::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqU32(buffer, value);
    ReadReqString(buffer, fourthText);
    ReadReqU8(buffer, flag);
    return true;
}

bool CSCMRequestConflictingStatesAndWorkflowsResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    WriteStatesAndWorkflows(buffer, states, workflows);
    return true;
}

bool CSCMRequestConflictingStatesAndWorkflowsResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadStatesAndWorkflows(buffer, states, workflows);
    return true;
}

bool CSCMRequestAddDeleteConflictingState::Reset() {
    flag = 1;
    value = 0;
    lastFlag = 1;
    return true;
}

bool CSCMRequestAddDeleteConflictingState::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(flag);
    buffer.WriteReqString(text);
    buffer.WriteReqU32(value);
    buffer.WriteReqU8(lastFlag);
    return true;
}

bool CSCMRequestAddDeleteConflictingState::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, flag);
    ReadReqString(buffer, text);
    ReadReqU32(buffer, value);
    ReadReqU8(buffer, lastFlag);
    return true;
}

bool RegisterWorkflowMessages() {
    return CQMMessageFactory::Register(kWorkflowMessages);
}
