#pragma once
// The actions of a server-side trigger: what the server does when the trigger fires (deny
// with a message, comment, script, e-mail, custom field, workflow state). They are data only:
// nothing in the client runs a script, sends a mail or opens a path an action names. Every
// action's wire form begins with its u32 type; in a list the type stands once more in front,
// so that the reader can rebuild the class.

#include <cstdint>
#include <memory>

#include "core/protocol/CQMMailMessage.h"
#include "core/text/CQMString.h"
#include "model/CSCMCustomFieldValue.h"
#include "model/CSCMDateTimeMediator.h"
#include "model/WireForms.h"

class CQMReqBuffer;

enum TriggerActionType : uint32_t {
    kTriggerActionDeny = 1,
    kTriggerActionComment = 2,
    kTriggerActionScript = 3,
    kTriggerActionEmail = 4,
    kTriggerActionCustomField = 5,
    kTriggerActionState = 6,
};

class CSCMTriggerAction {
public:
    virtual ~CSCMTriggerAction() = default;
    CSCMTriggerAction(const CSCMTriggerAction&) = delete;
    CSCMTriggerAction& operator=(const CSCMTriggerAction&) = delete;

    // The u32 type, then the class's fields. The class decides the type: the u32 read is
    // not taken over.
    virtual void Read(CQMReqBuffer& buffer);
    virtual void Write(CQMReqBuffer& buffer) const;

    uint32_t GetActionType() const { return actionType; }

protected:
    explicit CSCMTriggerAction(uint32_t type) : actionType(type) {}

private:
    const uint32_t actionType;
};

// The deny message or the script: str text after the type.
class CSCMTriggerTextAction : public CSCMTriggerAction {
public:
    void Read(CQMReqBuffer& buffer) override;
    void Write(CQMReqBuffer& buffer) const override;

    CQMString text;

protected:
    using CSCMTriggerAction::CSCMTriggerAction;
};

class CSCMTriggerDenyAction : public CSCMTriggerTextAction {
public:
    CSCMTriggerDenyAction() : CSCMTriggerTextAction(kTriggerActionDeny) {}
};

class CSCMTriggerScriptAction : public CSCMTriggerTextAction {
public:
    CSCMTriggerScriptAction() : CSCMTriggerTextAction(kTriggerActionScript) {}
};

// u8 flag, str text.
class CSCMTriggerCommentAction : public CSCMTriggerAction {
public:
    CSCMTriggerCommentAction() : CSCMTriggerAction(kTriggerActionComment) {}
    void Read(CQMReqBuffer& buffer) override;
    void Write(CQMReqBuffer& buffer) const override;

    uint8_t flag = 0;
    CQMString text;
};

// u32 state id (a CSCMState record id), str text.
class CSCMTriggerStateAction : public CSCMTriggerAction {
public:
    CSCMTriggerStateAction() : CSCMTriggerAction(kTriggerActionState) {}
    void Read(CQMReqBuffer& buffer) override;
    void Write(CQMReqBuffer& buffer) const override;

    uint32_t stateId = 0xFFFFFFFFu;
    CQMString text;
};

// u8 has-recipients and then the recipient list, u8 flag A, u8 flag B, u8 flag C, u32
// value D, str texts E, F, G.
class CSCMTriggerEmailAction : public CSCMTriggerAction {
public:
    CSCMTriggerEmailAction() : CSCMTriggerAction(kTriggerActionEmail) {}
    void Read(CQMReqBuffer& buffer) override;
    void Write(CQMReqBuffer& buffer) const override;

    std::unique_ptr<CQMMailRecipientList> recipients;  // none on a new action
    uint8_t flagA = 1;
    uint8_t flagB = 0;
    uint8_t flagC = 0;
    uint32_t valueD = 0xFFFFFFFEu;
    CQMString textE;
    CQMString textF;
    CQMString textG;
};

// The date rule, then u8 has-value and the custom field value.
class CSCMTriggerCustomFieldAction : public CSCMTriggerAction {
public:
    CSCMTriggerCustomFieldAction() : CSCMTriggerAction(kTriggerActionCustomField) {}
    void Read(CQMReqBuffer& buffer) override;
    void Write(CQMReqBuffer& buffer) const override;

    CSCMDateTimeMediator dateRule;
    std::unique_ptr<CSCMCustomFieldValue> value;  // none on a new action
};

// A new action of the type 1 to 6 with its defaults; null for any other type.
std::unique_ptr<CSCMTriggerAction> CreateTriggerActionFromType(uint32_t type);

// A trigger's owned actions in wire order. On the wire: i32 count (-1 for no list), then per
// action its u32 type and the action's own body.
class CSCMTriggerActionList : public OwningList<CSCMTriggerAction, LList> {
public:
    // The fewest bytes a listed action takes: both types and an empty text.
    static constexpr uint32_t kMinListedActionBytes = 12;

    // Appends the actions read behind those held. False for the count -1, and at a type that
    // no action class has: the actions before it stay, the error text (when given) names the
    // type and the rest of the body is left unread (an action of unknown class has no length
    // to step over).
    bool Read(CQMReqBuffer& buffer, CQMString* error = nullptr);
    // -1 for no list. False when the list held a null entry.
    static bool Write(CQMReqBuffer& buffer, const CSCMTriggerActionList* list);
    bool Write(CQMReqBuffer& buffer) const { return Write(buffer, this); }

    CSCMTriggerAction* ActionAt(uint32_t position) const { return Entry(position); }
};
