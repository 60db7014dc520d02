#include "model/CSCMCommitChangelistResult.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

bool CSCMCommitChangelistResult::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU16(firstNumber);
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqU8(getFlag);
    firstDate.Write(buffer);
    secondDate.Write(buffer);
    buffer.WriteReqString(fourthText);
    buffer.WriteReqString(getText);
    buffer.WriteReqU32(lastValue);
    return true;
}

bool CSCMCommitChangelistResult::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqU16(buffer, firstNumber);
    ReadReqU8(buffer, firstFlag);
    ReadReqString(buffer, thirdText);
    ReadReqU8(buffer, getFlag);
    firstDate.Read(buffer);
    secondDate.Read(buffer);
    ReadReqString(buffer, fourthText);
    ReadReqString(buffer, getText);
    ReadReqU32(buffer, lastValue);
    return true;
}

void CSCMCommitChangelistResult::CopyFrom(const CSCMCommitChangelistResult& other) {
    if (&other != this) CopyObjectThroughBuffer(other, *this);
}

bool CSCMCommitChangelistResultList::Write(CQMReqBuffer& buffer,
                                           const CSCMCommitChangelistResultList* list) {
    if (!list) {
        buffer.WriteReqU32(kAbsentListCount);
        return true;
    }
    WriteObjectList<CSCMCommitChangelistResult>(*list, buffer);
    buffer.WriteReqString(list->listText);
    buffer.WriteReqU32(list->listValue);
    return true;
}

bool CSCMCommitChangelistResultList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    if (!ReadNewItems<CSCMCommitChangelistResult>(
            buffer, *this, CSCMCommitChangelistResult::kMinWireBytes, true)) {
        return false;
    }
    ReadReqString(buffer, listText);
    ReadReqU32(buffer, listValue);
    return true;
}
