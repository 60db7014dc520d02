#include "messages/TriggerMessages.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/FactoryEntries.h"

namespace {

const MessageFactoryEntry kTriggerMessages[] = {
    RequestEntry<CSCMRequestGetTriggerList>("CSCMRequestGetTriggerList"),
    AnswerEntry<CSCMRequestGetTriggerList, CSCMRequestGetTriggerListResp>(
        "CSCMRequestGetTriggerListResp"),
    RequestEntry<CSCMRequestChangeTrigger>("CSCMRequestChangeTrigger"),
    RequestEntry<CSCMRequestProcessTriggers>("CSCMRequestProcessTriggers"),
};

}  // namespace

bool CSCMRequestGetTriggerList::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(flag);
    return true;
}

bool CSCMRequestGetTriggerList::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, flag);
    return true;
}

bool CSCMRequestChangeTrigger::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqU8(secondFlag);
    trigger.WriteTo(buffer, &MemberBody<CSCMTrigger>::Write);
    return true;
}

bool CSCMRequestChangeTrigger::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, firstFlag);
    ReadReqU8(buffer, secondFlag);
    trigger.ReadFrom(buffer, &MemberBody<CSCMTrigger>::Read);
    return true;
}

bool CSCMRequestProcessTriggers::Write(CQMReqBuffer& buffer) {
    ids.WriteTo(buffer, [](CQMReqBuffer& b, const CAdvDynamicArray& a) { WriteReqArray(b, a); });
    for (uint8_t flag : flags) buffer.WriteReqU8(flag);
    return true;
}

bool CSCMRequestProcessTriggers::Read(CQMReqBuffer& buffer) {
    ids.ReadFrom(buffer, [](CQMReqBuffer& b, CAdvDynamicArray& a) {
        ReadReqArray(b, a);
        return true;
    });
    for (uint8_t& flag : flags) ReadReqU8(buffer, flag);
    return true;
}

bool RegisterTriggerMessages() {
    return CQMMessageFactory::Register(kTriggerMessages);
}
