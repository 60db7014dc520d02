#pragma once
// A link of a change to an item of the issue tracker over one tracker connection, as the
// changelist records and the attach-with-events request carry them. On the wire: u32 first
// number, u32 second number, the connection (record header and fields), str first text,
// str second text, u16 event present, the tracker event when present, u32 record id (last).
//
// The tracker event record that may follow the presence word is not built in this library:
// an action is always written without one, and reading an action that says one follows
// fails with a text (the event has no length on the wire, so nothing after it can be found).

#include <cstdint>

#include "core/text/CQMString.h"
#include "model/CSCMQMDatabaseConfiguration.h"
#include "model/WireForms.h"

class CQMReqBuffer;

class CSCMFixDefectAction {
public:
    static constexpr uint32_t kMinWireBytes =
        2 * 4 + CSCMQMDatabaseConfiguration::kMinWireBytes + 2 * 4 + 2 + 4;

    CSCMFixDefectAction() = default;
    virtual ~CSCMFixDefectAction() = default;
    CSCMFixDefectAction(const CSCMFixDefectAction&) = delete;
    CSCMFixDefectAction& operator=(const CSCMFixDefectAction&) = delete;

    // The presence word is 0: no event is held. True.
    bool Write(CQMReqBuffer& buffer) const;
    // A short body reads as zero values and empty texts. False, with the error text set and
    // the cursor at the end of the body, when an event is said to follow.
    bool Read(CQMReqBuffer& buffer, CQMString* error = nullptr);

    uint32_t recordId = 0xFFFFFFFFu;
    uint32_t firstNumber = 0;   // carried
    uint32_t secondNumber = 0;  // carried
    CSCMQMDatabaseConfiguration connection;
    CQMString firstText;   // carried
    CQMString secondText;  // carried
};

// Owned actions in insertion order.
class CSCMFixDefectActionList : public OwningList<CSCMFixDefectAction, LList> {
public:
    CSCMFixDefectAction* ActionAt(uint32_t position) const { return Entry(position); }
};

// -1 for no list; else the count and each action. True.
bool WriteFixDefectActionList(CQMReqBuffer& buffer, const CSCMFixDefectActionList* list);
// Appends the actions read behind those the list holds. False for the count -1 (the list
// unchanged), and at an action that cannot be read: the actions before it stay, the error
// text says why and the cursor is at the end of the body.
bool ReadFixDefectActionList(CQMReqBuffer& buffer, CSCMFixDefectActionList& list,
                             CQMString* error = nullptr);
