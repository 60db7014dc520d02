#include "messages/ChangelistMessages.h"

#include "core/protocol/CQMMessageFactory.h"
#include "messages/OptionalListAnswer.h"

namespace {

// A list member's own reader. What it read before a fault (an event it could not rebuild, a
// changelist it could not read) stays with the message; a list that brought nothing, as one
// behind the absent count, is dropped.
template <class List>
bool KeepReadItems(CQMReqBuffer& buffer, List& list) {
    return list.Read(buffer) || list.GetCount() > 0;
}

void ReadStringList(CQMReqBuffer& buffer, CQMStringList& list) {
    list.DeleteAll();
    CQMStringList::Read(buffer, list);
}

const MessageFactoryEntry kChangelistMessages[] = {
    {CSCMRequestNewNameChangelist::kTypeId, false, "CSCMRequestNewNameChangelist",
     &ConstructMessage<CSCMRequestNewNameChangelist>},
    {CSCMRequestNewNameChangelist::kTypeId, true, "CSCMRequestNewNameChangelistResp",
     &ConstructMessage<CSCMRequestNewNameChangelistResp>},
    {CSCMRequestAddEditEventInChangelist::kTypeId, false, "CSCMRequestAddEditEventInChangelist",
     &ConstructMessage<CSCMRequestAddEditEventInChangelist>},
    {CSCMRequestGetChangelists::kTypeId, false, "CSCMRequestGetChangelists",
     &ConstructMessage<CSCMRequestGetChangelists>},
    {CSCMRequestGetChangelists::kTypeId, true, "CSCMRequestGetChangelistsResp",
     &ConstructMessage<CSCMRequestGetChangelistsResp>},
    {CSCMRequestMoveRemoveEventsInChangelist::kTypeId, false,
     "CSCMRequestMoveRemoveEventsInChangelist",
     &ConstructMessage<CSCMRequestMoveRemoveEventsInChangelist>},
    {CSCMRequestRemoveChangelist::kTypeId, false, "CSCMRequestRemoveChangelist",
     &ConstructMessage<CSCMRequestRemoveChangelist>},
    {CSCMRequestStartChangelistCommitQueue::kTypeId, false, "CSCMRequestStartChangelistCommitQueue",
     &ConstructMessage<CSCMRequestStartChangelistCommitQueue>},
    {CSCMRequestEndChangelistCommitQueue::kTypeId, false, "CSCMRequestEndChangelistCommitQueue",
     &ConstructMessage<CSCMRequestEndChangelistCommitQueue>},
    {CSCMRequestEndChangelistCommitQueue::kTypeId, true, "CSCMRequestEndChangelistCommitQueueResp",
     &ConstructMessage<CSCMRequestEndChangelistCommitQueueResp>},
};

}  // namespace

CSCMRequestNewNameChangelist::CSCMRequestNewNameChangelist() : CQMRequest(kTypeId) {
    CSCMRequestNewNameChangelist::Reset();
}

bool CSCMRequestNewNameChangelist::Reset() {
    mainline.Clear();
    changelistId = kNoChangelistId;
    name.Clear();
    branch.Clear();
    return true;
}

bool CSCMRequestNewNameChangelist::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(mainline);
    buffer.WriteReqU32(changelistId);
    buffer.WriteReqString(name);
    buffer.WriteReqString(branch);
    return true;
}

bool CSCMRequestNewNameChangelist::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, mainline);
    ReadReqU32(buffer, changelistId);
    ReadReqString(buffer, name);
    ReadReqString(buffer, branch);
    return true;
}

bool CSCMRequestAddEditEventInChangelist::Reset() {
    changelistId = kNoChangelistId;
    return true;
}

bool CSCMRequestAddEditEventInChangelist::Write(CQMReqBuffer& buffer) {
    events.WriteTo(buffer, &MemberBody<CSCMChangelistEventList>::Write);
    buffer.WriteReqU32(changelistId);
    buffer.WriteReqString(path);
    return true;
}

bool CSCMRequestAddEditEventInChangelist::Read(CQMReqBuffer& buffer) {
    events.ReadFrom(buffer, &KeepReadItems<CSCMChangelistEventList>);
    ReadReqU32(buffer, changelistId);
    ReadReqString(buffer, path);
    return true;
}

CSCMRequestGetChangelists::CSCMRequestGetChangelists() : CQMRequest(kTypeId) {
    CSCMRequestGetChangelists::Reset();
}

bool CSCMRequestGetChangelists::Reset() {
    firstFlag = 0;
    pendingOnly = 1;
    mainline.Clear();
    user.Clear();
    changelistId = kNoChangelistId;
    pageNumber = 0;
    pageSize = 0;
    branch.Clear();
    clientName.Clear();
    return true;
}

bool CSCMRequestGetChangelists::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqU8(pendingOnly);
    buffer.WriteReqString(mainline);
    buffer.WriteReqString(user);
    buffer.WriteReqU32(changelistId);
    buffer.WriteReqU32(pageNumber);
    buffer.WriteReqU32(pageSize);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(clientName);
    return true;
}

bool CSCMRequestGetChangelists::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, firstFlag);
    ReadReqU8(buffer, pendingOnly);
    ReadReqString(buffer, mainline);
    ReadReqString(buffer, user);
    ReadReqU32(buffer, changelistId);
    ReadReqU32(buffer, pageNumber);
    ReadReqU32(buffer, pageSize);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, clientName);
    return true;
}

bool CSCMRequestGetChangelistsResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    changelists.WriteTo(buffer, &MemberBody<CSCMChangelistList>::Write);
    buffer.WriteReqU32(furtherValue);
    return true;
}

bool CSCMRequestGetChangelistsResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    changelists.ReadFrom(buffer, &KeepReadItems<CSCMChangelistList>);
    ReadReqU32(buffer, furtherValue);
    return true;
}

bool CSCMRequestMoveRemoveEventsInChangelist::Reset() {
    firstNumber = kNoChangelistId;
    secondNumber = kNoChangelistId;
    firstList.DeleteAll();
    secondList.DeleteAll();
    return true;
}

bool CSCMRequestMoveRemoveEventsInChangelist::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(text);
    buffer.WriteReqU32(firstNumber);
    buffer.WriteReqU32(secondNumber);
    CQMStringList::Write(buffer, &firstList);
    CQMStringList::Write(buffer, &secondList);
    return true;
}

bool CSCMRequestMoveRemoveEventsInChangelist::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, text);
    ReadReqU32(buffer, firstNumber);
    ReadReqU32(buffer, secondNumber);
    ReadStringList(buffer, firstList);
    ReadStringList(buffer, secondList);
    return true;
}

bool CSCMRequestRemoveChangelist::Reset() {
    changelistId = kNoChangelistId;
    return true;
}

bool CSCMRequestRemoveChangelist::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(changelistId);
    buffer.WriteReqString(mainline);
    return true;
}

bool CSCMRequestRemoveChangelist::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, changelistId);
    ReadReqString(buffer, mainline);
    return true;
}

bool CSCMRequestStartChangelistCommitQueue::Reset() {
    changelistId = kNoChangelistId;
    return true;
}

bool CSCMRequestStartChangelistCommitQueue::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(mainline);
    buffer.WriteReqU32(changelistId);
    return true;
}

bool CSCMRequestStartChangelistCommitQueue::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, mainline);
    ReadReqU32(buffer, changelistId);
    return true;
}

bool CSCMRequestEndChangelistCommitQueueResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    results.WriteTo(buffer, &MemberBody<CSCMCommitChangelistResultList>::Write);
    buffer.WriteReqU8(attachFailed);
    buffer.WriteReqString(attachError);
    return true;
}

bool CSCMRequestEndChangelistCommitQueueResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    results.ReadFrom(buffer, &KeepReadItems<CSCMCommitChangelistResultList>);
    ReadReqU8(buffer, attachFailed);
    ReadReqString(buffer, attachError);
    return true;
}

bool RegisterChangelistMessages() {
    return CQMMessageFactory::Register(kChangelistMessages);
}
