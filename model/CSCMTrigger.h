#pragma once
// Server-side triggers: a name, a few settings, two filter-rule lists (the conditions) and the
// actions the server runs when the trigger fires. They travel only in the trigger messages
// that the message factory builds when they arrive; no command builds them.

#include <cstdint>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/containers/CItemWithDBRecordIdList.h"
#include "core/text/CQMString.h"
#include "model/CSCMRuleList.h"
#include "model/CSCMTriggerAction.h"

class CQMReqBuffer;

// Wire form: record header, str name, u32 value, str second text, u8 flags A and B, u16
// value C, u8 flags D, E and F, the first and the second rule list, the action list.
class CSCMTrigger : public CItemWithDBRecordId {
public:
    static constexpr uint32_t kMinWireBytes =
        kHeaderBytes + 4 + 4 + 4 + 1 + 1 + 2 + 1 + 1 + 1 + 4 + 4 + 4;

    void Write(CQMReqBuffer& buffer) const override;
    // Replaces the rules and actions held. A rule or an action that could not be rebuilt
    // leaves the rest of the body unread: ReadWhole is false afterwards.
    void Read(CQMReqBuffer& buffer) override;
    bool ReadWhole() const { return readWhole; }

    CQMString name;
    uint32_t value = 0xFFFFFFFFu;  // the other settings are carried unchanged
    CQMString secondText;
    uint8_t flagA = 0;
    uint8_t flagB = 1;
    uint16_t valueC = 1;
    uint8_t flagD = 1;
    uint8_t flagE = 0;
    uint8_t flagF = 0;
    CSCMRuleList firstRules;
    CSCMRuleList secondRules;
    CSCMTriggerActionList actions;

private:
    bool readWhole = true;
};

// Owned triggers. On the wire: i32 count (-1 for no list), then each trigger.
class CSCMTriggerList : public CItemWithDBRecordIdList {
public:
    CItemWithDBRecordId* NewItem() const override { return new CSCMTrigger; }
    // Replaces the content; false for the count -1, and at a trigger that was not read whole
    // (kept, the ones after it not read).
    bool Read(CQMReqBuffer& buffer) override;

    CSCMTrigger* TriggerAt(uint32_t index) const {
        return static_cast<CSCMTrigger*>(RecordAt(index));
    }

    CQMString extraText;  // not on the wire
};
