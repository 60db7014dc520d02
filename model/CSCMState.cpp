/*
 * Carries a workflow state through the buffer as a record header and two texts, and makes its
 * copies through that same wire form.
 */
#include "model/CSCMState.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMState::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqString(secondText);
}

void CSCMState::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqString(buffer, name);
    ReadReqString(buffer, secondText);
}

CSCMState* CSCMState::Clone() const {
    return CloneThroughBuffer(*this);
}

void CSCMState::CopyTo(CSCMState& target) const {
    // Fills a state the caller already has, where Clone makes a new one.
    CopyRecordThroughBuffer(&target, *this);
}
