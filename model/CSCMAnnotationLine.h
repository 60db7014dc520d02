#pragma once
// What the annotation answer carries: the file's lines, each with the two numbers that tie it
// to the change that last touched it, and the history events of the annotated range.

#include <cstdint>
#include <memory>

#include "core/text/CQMString.h"
#include "model/CSCMEvent.h"
#include "model/WireForms.h"

class CQMReqBuffer;

class CSCMAnnotationLine {
public:
    // Text, first number, second number.
    static constexpr uint32_t kMinWireBytes = 4 + 4 + 4;

    CSCMAnnotationLine() = default;
    virtual ~CSCMAnnotationLine() = default;

    virtual void Write(CQMReqBuffer& buffer) const;
    virtual void Read(CQMReqBuffer& buffer);

    CQMString text;
    uint32_t firstNumber = 0;   // carried
    uint32_t secondNumber = 0;  // carried
};

// Both annotation lists travel as 0xFFFFFFFF for no list, else the u32 count and the items.
class CSCMAnnotationLineList : public OwningList<CSCMAnnotationLine, LList> {
public:
    // True.
    static bool Write(CQMReqBuffer& buffer, const CSCMAnnotationLineList* list);
    // False for the absent list. Otherwise appends the lines behind what the list holds.
    bool Read(CQMReqBuffer& buffer);
};

// One event of the annotated range, or none.
class CSCMAnnotationEventData {
public:
    CSCMAnnotationEventData() = default;
    virtual ~CSCMAnnotationEventData();
    CSCMAnnotationEventData(const CSCMAnnotationEventData&) = delete;
    CSCMAnnotationEventData& operator=(const CSCMAnnotationEventData&) = delete;

    // u8 0 without an event; else u8 1 and the event behind its type code.
    virtual void Write(CQMReqBuffer& buffer) const;
    // Replaces the event held; an event of unknown kind is a plain event. True.
    virtual bool Read(CQMReqBuffer& buffer);

    CSCMEvent* GetEvent() const { return event; }
    bool OwnsEvent() const { return ownsEvent != 0; }
    // Holds an event that the caller keeps and deletes.
    void SetEvent(CSCMEvent* shared);
    // Holds an event and deletes it with the entry.
    void TakeEvent(std::unique_ptr<CSCMEvent> owned);

private:
    void Release();

    uint8_t ownsEvent = 0;
    CSCMEvent* event = nullptr;
};

class CSCMAnnotationEventDataList : public OwningList<CSCMAnnotationEventData, LList> {
public:
    // An entry without an event takes one byte.
    static constexpr uint32_t kMinEntryBytes = 1;

    // True.
    static bool Write(CQMReqBuffer& buffer, const CSCMAnnotationEventDataList* list);
    // False for the absent list. Otherwise appends the entries behind what the list holds.
    bool Read(CQMReqBuffer& buffer);
};
