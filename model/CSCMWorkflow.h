#pragma once
// The workflows of a mainline: each one a name, the states it uses (references by state id)
// and a grid of booleans over those states, the allowed transitions. They travel only inside
// the mainline, workflow and upgrade messages; no command reads them. Wire form of a
// workflow: record header (the record id is the workflow id), str name, str second text, u32
// value, u8 flag, the transition grid, the state references (u32 count, then each u32 state
// id).

#include <cstdint>

#include "core/containers/COVBooleanGrid.h"
#include "core/text/CQMString.h"
#include "model/PlainCountRecordList.h"
#include "model/WireForms.h"

class CQMReqBuffer;

// One state a workflow uses: only the record id of a CSCMState.
class CSCMWorkflowState {
public:
    static constexpr uint32_t kNoState = 0xFFFFFFFFu;
    static constexpr uint32_t kWireBytes = 4;

    CSCMWorkflowState() = default;
    explicit CSCMWorkflowState(uint32_t id) : stateId(id) {}
    virtual ~CSCMWorkflowState() = default;
    CSCMWorkflowState(const CSCMWorkflowState&) = delete;
    CSCMWorkflowState& operator=(const CSCMWorkflowState&) = delete;

    virtual void Read(CQMReqBuffer& buffer);
    virtual void Write(CQMReqBuffer& buffer) const;
    virtual CSCMWorkflowState* Clone() const;
    void CopyTo(CSCMWorkflowState& target) const;

    uint32_t stateId = kNoState;
};

// Owns its references, in wire order. On the wire: u32 count, then each state id.
class CSCMWorkflowStateList : public OwningList<CSCMWorkflowState, LList> {
public:
    // Replaces the content with the references read. True.
    bool Read(CQMReqBuffer& buffer);
    bool Write(CQMReqBuffer& buffer) const;
};

class CSCMWorkflow : public CItemWithDBRecordId {
public:
    // A new workflow: empty texts, an empty grid (two empty arrays) and no states.
    static constexpr uint32_t kMinWireBytes = kHeaderBytes + 4 + 4 + 4 + 1 + 16 + 4;

    CSCMWorkflow() = default;

    void Write(CQMReqBuffer& buffer) const override;
    // The grid and the state references replace what the workflow held.
    void Read(CQMReqBuffer& buffer) override;
    // A copy through the wire form: record id and flags come along.
    virtual CSCMWorkflow* Clone() const;
    void CopyTo(CSCMWorkflow& target) const;

    CQMString name;
    CQMString secondText;  // carried
    uint32_t value = 1;    // carried
    uint8_t flag = 0;      // carried
    COVBooleanGrid transitions;
    CSCMWorkflowStateList states;
};

// Owns its workflows; sorting orders them by signed record id. On the wire: u32 count, each
// workflow, then the two list values.
class CSCMWorkflowList : public PlainCountRecordList {
public:
    CItemWithDBRecordId* NewItem() const override { return new CSCMWorkflow; }
    // Replaces the content with the workflows read, then reads the two values (0 when the
    // body ends first). True.
    bool Read(CQMReqBuffer& buffer) override;
    bool Write(CQMReqBuffer& buffer) const override;

    CSCMWorkflow* WorkflowAt(uint32_t index) const {
        return static_cast<CSCMWorkflow*>(RecordAt(index));
    }

    uint32_t firstListValue = 1;   // carried
    uint32_t secondListValue = 1;  // carried

protected:
    uint32_t MinItemBytes() const override { return CSCMWorkflow::kMinWireBytes; }
};
