/*
 * Reads and writes triggers and lists of them, and keeps track of whether a body was understood to
 * its end. An unknown rule or action type ends the reading of the body. That outcome goes from
 * ReadRules and the action list into readWhole, and from there to the trigger list, which stops at
 * the first trigger cut short.
 */
#include "model/CSCMTrigger.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"

namespace {

// A rule list reads false for its absent count too; only a rule it could not rebuild leaves
// the rest of the body unread.
bool ReadRules(CQMReqBuffer& buffer, CSCMRuleList& rules) {
    rules.DeleteAll();
    const uint32_t before = buffer.GetCursor();
    uint32_t count = 0;
    ReadReqU32(buffer, count);
    // Only a look ahead: rules.Read needs the count again. It returns false both for -1 and for an
    // unknown rule, and the count seen here tells them apart.
    buffer.SetCursor(before);
    return rules.Read(buffer) || count == kAbsentListCount;
}

}  // namespace

void CSCMTrigger::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqU32(value);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU8(flagA);
    buffer.WriteReqU8(flagB);
    buffer.WriteReqU16(valueC);
    buffer.WriteReqU8(flagD);
    buffer.WriteReqU8(flagE);
    buffer.WriteReqU8(flagF);
    firstRules.Write(buffer);
    secondRules.Write(buffer);
    actions.Write(buffer);
}

void CSCMTrigger::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqString(buffer, name);
    ReadReqU32(buffer, value);
    ReadReqString(buffer, secondText);
    ReadReqU8(buffer, flagA);
    ReadReqU8(buffer, flagB);
    ReadReqU16(buffer, valueC);
    ReadReqU8(buffer, flagD);
    ReadReqU8(buffer, flagE);
    ReadReqU8(buffer, flagF);
    readWhole = ReadRules(buffer, firstRules) && ReadRules(buffer, secondRules);
    // Emptied before the early return, so a trigger cut short keeps no actions from an earlier
    // read.
    actions.DeleteAll();
    if (!readWhole) return;
    const uint32_t before = buffer.GetCursor();
    int32_t count = 0;
    ReadReqI32(buffer, count);
    buffer.SetCursor(before);
    readWhole = actions.Read(buffer) || count == -1;
}

bool CSCMTriggerList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    int32_t wireCount = 0;
    ReadReqI32(buffer, wireCount);
    if (wireCount == -1) return false;
    // The test comes before the cast because -2 would turn into 4294967294. Zero and negative
    // counts other than -1 give an empty list and true.
    const uint32_t n =
        wireCount > 0 ? BoundWireCount(buffer, uint32_t(wireCount), CSCMTrigger::kMinWireBytes) : 0;
    Reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        auto* trigger = new CSCMTrigger;
        trigger->Read(buffer);
        Append(trigger);
        if (!trigger->ReadWhole()) return false;
    }
    return true;
}
