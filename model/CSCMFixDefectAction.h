#pragma once
// A link of a change to an item of the issue tracker over one tracker connection, as the
// changelist records and the attach-with-events request carry them. On the wire: u32 first
// number, u32 second number, the connection (record header and fields), str first text,
// str second text, u16 event present, the tracker event when present, u32 record id (last).

#include <cstdint>
#include <memory>

#include "core/protocol/COVEvent.h"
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

    // The presence word is 1 exactly when an event is held. True.
    bool Write(CQMReqBuffer& buffer) const;
    // A short body reads as zero values and empty texts. A presence word other than 0 reads
    // the event into the one held (a new one when none is); 0 drops the one held.
    void Read(CQMReqBuffer& buffer);

    uint32_t recordId = 0xFFFFFFFFu;
    uint32_t firstNumber = 0;   // carried
    uint32_t secondNumber = 0;  // carried
    CSCMQMDatabaseConfiguration connection;
    CQMString firstText;              // carried
    CQMString secondText;             // carried
    std::unique_ptr<CQMEvent> event;  // the workflow event to apply to the item, or none
};

// Owned actions in insertion order.
class CSCMFixDefectActionList : public OwningList<CSCMFixDefectAction, LList> {
public:
    CSCMFixDefectAction* ActionAt(uint32_t position) const { return Entry(position); }
};

// -1 for no list; else the count and each action. True.
bool WriteFixDefectActionList(CQMReqBuffer& buffer, const CSCMFixDefectActionList* list);
// Appends the actions read behind those the list holds. False for the count -1 (the list
// unchanged).
bool ReadFixDefectActionList(CQMReqBuffer& buffer, CSCMFixDefectActionList& list);
