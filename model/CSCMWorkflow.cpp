/*
 * Reads, writes and copies workflows together with their transition grid and state references.
 * Copying goes through the wire form, so Read and Write also define what a copy contains: a new
 * field missing from either is lost in copies as well as in messages. The nested parts follow the
 * workflow's own fields, grid first, then states.
 */
#include "model/CSCMWorkflow.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMWorkflowState::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, stateId);
}

void CSCMWorkflowState::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(stateId);
}

// The caller owns the copy.
CSCMWorkflowState* CSCMWorkflowState::Clone() const {
    auto* copy = new CSCMWorkflowState;
    CopyTo(*copy);
    return copy;
}

void CSCMWorkflowState::CopyTo(CSCMWorkflowState& target) const {
    CopyObjectThroughBuffer(*this, target);
}

bool CSCMWorkflowStateList::Read(CQMReqBuffer& buffer) {
    // Makes the read a replacement, which matters when a workflow is read or copied into one that
    // already has states.
    DeleteAll();
    return ReadNewItems<CSCMWorkflowState>(buffer, *this, CSCMWorkflowState::kWireBytes, false);
}

bool CSCMWorkflowStateList::Write(CQMReqBuffer& buffer) const {
    return WriteObjectList<CSCMWorkflowState>(*this, buffer);
}

void CSCMWorkflow::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU32(value);
    buffer.WriteReqU8(flag);
    transitions.Write(buffer);
    states.Write(buffer);
}

void CSCMWorkflow::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqString(buffer, name);
    ReadReqString(buffer, secondText);
    ReadReqU32(buffer, value);
    ReadReqU8(buffer, flag);
    transitions.Read(buffer);
    states.Read(buffer);
}

CSCMWorkflow* CSCMWorkflow::Clone() const {
    return CloneThroughBuffer(*this);
}

void CSCMWorkflow::CopyTo(CSCMWorkflow& target) const {
    // The target comes first here, unlike in CopyObjectThroughBuffer above.
    CopyRecordThroughBuffer(&target, *this);
}

bool CSCMWorkflowList::Read(CQMReqBuffer& buffer) {
    PlainCountRecordList::Read(buffer);
    // The two values stand behind the last workflow, so they can be reached only once the whole
    // list has been read.
    ReadReqU32(buffer, firstListValue);
    ReadReqU32(buffer, secondListValue);
    return true;
}

bool CSCMWorkflowList::Write(CQMReqBuffer& buffer) const {
    PlainCountRecordList::Write(buffer);
    buffer.WriteReqU32(firstListValue);
    buffer.WriteReqU32(secondListValue);
    return true;
}
