#pragma once
// The workflow states of a mainline: named states that files pass through. Commands name a
// state only by its id; the list report looks states up by id to order its lines by name.
// Wire form of a state: record header (the record id is the state id), str name, str second
// text.

#include <cstdint>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/text/CQMString.h"
#include "model/PlainCountRecordList.h"

class CQMReqBuffer;

class CSCMState : public CItemWithDBRecordId {
public:
    static constexpr uint32_t kMinWireBytes = kHeaderBytes + 4 + 4;

    CSCMState() = default;

    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    // A copy through the wire form: record id and flags come along.
    virtual CSCMState* Clone() const;
    void CopyTo(CSCMState& target) const;

    CQMString name;
    CQMString secondText;  // carried
};

// The states in the order read; sorting orders them by signed record id. Owns its states. On
// the wire: u32 count (no absent form), then each state.
class CSCMStateList : public PlainCountRecordList {
public:
    CItemWithDBRecordId* NewItem() const override { return new CSCMState; }

    CSCMState* StateAt(uint32_t index) const { return static_cast<CSCMState*>(RecordAt(index)); }

protected:
    uint32_t MinItemBytes() const override { return CSCMState::kMinWireBytes; }
};
