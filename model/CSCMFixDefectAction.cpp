#include "model/CSCMFixDefectAction.h"

#include <memory>

#include "core/protocol/CQMReqBuffer.h"
#include "model/ObjectListWriter.h"

bool CSCMFixDefectAction::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(firstNumber);
    buffer.WriteReqU32(secondNumber);
    connection.Write(buffer);
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU16(event ? 1 : 0);
    if (event) event->Write(buffer);
    buffer.WriteReqU32(recordId);
    return true;
}

void CSCMFixDefectAction::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, firstNumber);
    ReadReqU32(buffer, secondNumber);
    connection.Read(buffer);
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    uint16_t eventPresent = 0;
    ReadReqU16(buffer, eventPresent);
    if (eventPresent == 0) {
        event.reset();
    } else {
        if (!event) event = std::make_unique<CQMEvent>();
        event->Read(buffer);
    }
    ReadReqU32(buffer, recordId);
}

bool WriteFixDefectActionList(CQMReqBuffer& buffer, const CSCMFixDefectActionList* list) {
    return WriteObjectListOrAbsent<CSCMFixDefectAction>(buffer, list);
}

bool ReadFixDefectActionList(CQMReqBuffer& buffer, CSCMFixDefectActionList& list) {
    const ListCount n = ReadListCount(buffer, CSCMFixDefectAction::kMinWireBytes);
    if (n.absent) return false;
    list.Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto action = std::make_unique<CSCMFixDefectAction>();
        action->Read(buffer);
        list.Append(std::move(action));
    }
    return true;
}
