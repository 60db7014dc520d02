/*
 * Reads and writes the annotation answer's two lists, the text lines and the history events. An
 * event entry may borrow its event or own it, and ownsEvent records which; every change of event
 * passes through Release first. Events read from a buffer are always owned by their entry.
 */
#include "model/CSCMAnnotationLine.h"

#include "core/protocol/CQMReqBuffer.h"
#include "model/CSCMItemToTrackList.h"

void CSCMAnnotationLine::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(text);
    buffer.WriteReqU32(firstNumber);
    buffer.WriteReqU32(secondNumber);
}

void CSCMAnnotationLine::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, text);
    ReadReqU32(buffer, firstNumber);
    ReadReqU32(buffer, secondNumber);
}

bool CSCMAnnotationLineList::Write(CQMReqBuffer& buffer, const CSCMAnnotationLineList* list) {
    return WriteListOfLists<CSCMAnnotationLine>(buffer, list);
}

bool CSCMAnnotationLineList::Read(CQMReqBuffer& buffer) {
    return ReadNewItems<CSCMAnnotationLine>(buffer, *this, CSCMAnnotationLine::kMinWireBytes, true);
}

CSCMAnnotationEventData::~CSCMAnnotationEventData() {
    Release();
}

void CSCMAnnotationEventData::Release() {
    // A borrowed event is left alone because its owner deletes it. Clearing both fields lets
    // Release run again without a second delete.
    if (ownsEvent) delete event;
    event = nullptr;
    ownsEvent = 0;
}

void CSCMAnnotationEventData::SetEvent(CSCMEvent* shared) {
    Release();
    // Release has already set ownsEvent to 0, which marks this event as borrowed.
    event = shared;
}

void CSCMAnnotationEventData::TakeEvent(std::unique_ptr<CSCMEvent> owned) {
    Release();
    event = owned.release();
    // A null pointer leaves the entry empty and not owning.
    ownsEvent = event ? 1 : 0;
}

void CSCMAnnotationEventData::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU8(event ? 1 : 0);
    if (event) WriteTypedEvent(buffer, *event);
}

bool CSCMAnnotationEventData::Read(CQMReqBuffer& buffer) {
    // Dropping the old event first means that a presence byte of 0 leaves the entry empty.
    Release();
    uint8_t present = 0;
    ReadReqU8(buffer, present);
    if (present) TakeEvent(ReadTypedEvent(buffer));
    return true;
}

bool CSCMAnnotationEventDataList::Write(CQMReqBuffer& buffer,
                                        const CSCMAnnotationEventDataList* list) {
    return WriteListOfLists<CSCMAnnotationEventData>(buffer, list);
}

bool CSCMAnnotationEventDataList::Read(CQMReqBuffer& buffer) {
    const ListCount n = ReadListCount(buffer, kMinEntryBytes);
    if (n.absent) return false;
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto entry = std::make_unique<CSCMAnnotationEventData>();
        entry->Read(buffer);
        Append(std::move(entry));
    }
    return true;
}
