/*
 * Turns trigger actions into wire bytes and back. A list entry carries its type twice: the list
 * reader takes the first to pick the class through CreateTriggerActionFromType, and the action's
 * own Read then takes the second through the base class. Each derived Read and Write therefore
 * starts with the base call. The optional parts, mail recipients and custom field value, each
 * follow a byte that says whether they are there.
 */
#include "model/CSCMTriggerAction.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMTriggerAction::Read(CQMReqBuffer& buffer) {
    uint32_t type = 0;
    // Read only to move the cursor past it; actionType is const and set by the constructor.
    ReadReqU32(buffer, type);
}

void CSCMTriggerAction::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(actionType);
}

void CSCMTriggerTextAction::Read(CQMReqBuffer& buffer) {
    CSCMTriggerAction::Read(buffer);
    ReadReqString(buffer, text);
}

void CSCMTriggerTextAction::Write(CQMReqBuffer& buffer) const {
    CSCMTriggerAction::Write(buffer);
    buffer.WriteReqString(text);
}

void CSCMTriggerCommentAction::Read(CQMReqBuffer& buffer) {
    CSCMTriggerAction::Read(buffer);
    ReadReqU8(buffer, flag);
    ReadReqString(buffer, text);
}

void CSCMTriggerCommentAction::Write(CQMReqBuffer& buffer) const {
    CSCMTriggerAction::Write(buffer);
    buffer.WriteReqU8(flag);
    buffer.WriteReqString(text);
}

void CSCMTriggerStateAction::Read(CQMReqBuffer& buffer) {
    CSCMTriggerAction::Read(buffer);
    ReadReqU32(buffer, stateId);
    ReadReqString(buffer, text);
}

void CSCMTriggerStateAction::Write(CQMReqBuffer& buffer) const {
    CSCMTriggerAction::Write(buffer);
    buffer.WriteReqU32(stateId);
    buffer.WriteReqString(text);
}

void CSCMTriggerEmailAction::Read(CQMReqBuffer& buffer) {
    CSCMTriggerAction::Read(buffer);
    uint8_t hasRecipients = 0;
    ReadReqU8(buffer, hasRecipients);
    // Dropped first, so that a zero byte leaves no recipients from an earlier read. When the byte
    // is 1 but the count is -1 the member also stays null, and Write then sends the byte as 0 with
    // no count.
    recipients.reset();
    if (hasRecipients) {
        auto list = std::make_unique<CQMMailRecipientList>();
        // A count of -1 after the byte is no list.
        if (list->Read(buffer)) recipients = std::move(list);
    }
    ReadReqU8(buffer, flagA);
    ReadReqU8(buffer, flagB);
    ReadReqU8(buffer, flagC);
    ReadReqU32(buffer, valueD);
    ReadReqString(buffer, textE);
    ReadReqString(buffer, textF);
    ReadReqString(buffer, textG);
}

void CSCMTriggerEmailAction::Write(CQMReqBuffer& buffer) const {
    CSCMTriggerAction::Write(buffer);
    buffer.WriteReqU8(recipients ? 1 : 0);
    if (recipients) recipients->Write(buffer);
    buffer.WriteReqU8(flagA);
    buffer.WriteReqU8(flagB);
    buffer.WriteReqU8(flagC);
    buffer.WriteReqU32(valueD);
    buffer.WriteReqString(textE);
    buffer.WriteReqString(textF);
    buffer.WriteReqString(textG);
}

void CSCMTriggerCustomFieldAction::Read(CQMReqBuffer& buffer) {
    CSCMTriggerAction::Read(buffer);
    // The date rule has no byte in front and is read every time; only the value is optional.
    dateRule.Read(buffer);
    uint8_t hasValue = 0;
    ReadReqU8(buffer, hasValue);
    value.reset();
    if (hasValue) {
        value = std::make_unique<CSCMCustomFieldValue>(0, kNoCustomFieldId);
        value->Read(buffer);
    }
}

void CSCMTriggerCustomFieldAction::Write(CQMReqBuffer& buffer) const {
    CSCMTriggerAction::Write(buffer);
    dateRule.Write(buffer);
    buffer.WriteReqU8(value ? 1 : 0);
    if (value) value->Write(buffer);
}

std::unique_ptr<CSCMTriggerAction> CreateTriggerActionFromType(uint32_t type) {
    // A new action class needs a case here, or the list reader stops at its type and gives up the
    // rest of the body.
    switch (type) {
        case kTriggerActionDeny:
            return std::make_unique<CSCMTriggerDenyAction>();
        case kTriggerActionComment:
            return std::make_unique<CSCMTriggerCommentAction>();
        case kTriggerActionScript:
            return std::make_unique<CSCMTriggerScriptAction>();
        case kTriggerActionEmail:
            return std::make_unique<CSCMTriggerEmailAction>();
        case kTriggerActionCustomField:
            return std::make_unique<CSCMTriggerCustomFieldAction>();
        case kTriggerActionState:
            return std::make_unique<CSCMTriggerStateAction>();
        default:
            return nullptr;
    }
}

// Nothing is emptied here, so a caller that wants to replace the actions calls DeleteAll first, as
// CSCMTrigger::Read does. A deny action with an empty text arrives as type 1, type 1 again and a
// text length of 0, which makes the minimum of 12 bytes.
bool CSCMTriggerActionList::Read(CQMReqBuffer& buffer, CQMString* error) {
    int32_t wireCount = 0;
    ReadReqI32(buffer, wireCount);
    if (wireCount == -1) return false;
    const uint32_t n =
        wireCount > 0 ? BoundWireCount(buffer, uint32_t(wireCount), kMinListedActionBytes) : 0;
    Reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t type = 0;
        ReadReqU32(buffer, type);
        std::unique_ptr<CSCMTriggerAction> action = CreateTriggerActionFromType(type);
        if (!action) {
            // Moving to the end keeps a caller from taking the unknown action's bytes for the next
            // field.
            buffer.SetCursor(buffer.GetEnd());
            if (error) error->Format("unknown trigger action type %u", type);
            return false;
        }
        action->Read(buffer);
        Append(std::move(action));
    }
    return true;
}

bool CSCMTriggerActionList::Write(CQMReqBuffer& buffer, const CSCMTriggerActionList* list) {
    if (!list) {
        // The -1 and the u32 count below both fill four bytes, so the reader can take either as
        // one i32.
        buffer.WriteReqI32(-1);
        return true;
    }
    const uint32_t present = list->CountPresent();
    buffer.WriteReqU32(present);
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        if (const CSCMTriggerAction* action = list->ActionAt(i)) {
            buffer.WriteReqU32(action->GetActionType());
            action->Write(buffer);
        }
    }
    // Three slots with one null send a count of 2 and two actions, then return false because 2 is
    // not 3; the bytes still match their count.
    return present == list->GetCount();
}
