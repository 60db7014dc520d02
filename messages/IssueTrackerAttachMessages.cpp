#include "messages/IssueTrackerAttachMessages.h"

#include "core/protocol/CQMMessageFactory.h"
#include "messages/PasswordField.h"

namespace {

const MessageFactoryEntry kIssueTrackerAttachMessages[] = {
    {CSCMRequestAttachSCMFileToDefect::kTypeId, false, "CSCMRequestAttachSCMFileToDefect",
     &ConstructMessage<CSCMRequestAttachSCMFileToDefect>},
    {CSCMRequestQueueSCMFileListToDefect::kTypeId, false, "CSCMRequestQueueSCMFileListToDefect",
     &ConstructMessage<CSCMRequestQueueSCMFileListToDefect>},
    {CSCMRequestQueueSCMFileListToDefect::kTypeId, true, "CSCMRequestQueueSCMFileListToDefectResp",
     &ConstructMessage<CSCMRequestQueueSCMFileListToDefectResp>},
    {CSCMRequestFetchQMDefectViewByDefectId::kTypeId, false,
     "CSCMRequestFetchQMDefectViewByDefectId",
     &ConstructMessage<CSCMRequestFetchQMDefectViewByDefectId>},
    {CSCMRequestFetchQMDefectViewByDefectId::kTypeId, true,
     "CSCMRequestFetchQMDefectViewByDefectIdResp",
     &ConstructMessage<CSCMRequestFetchQMDefectViewByDefectIdResp>},
    {CSCMRequestGetQMFieldDisplayNameList::kTypeId, false, "CSCMRequestGetQMFieldDisplayNameList",
     &ConstructMessage<CSCMRequestGetQMFieldDisplayNameList>},
    {CSCMRequestGetQMFieldDisplayNameList::kTypeId, true,
     "CSCMRequestGetQMFieldDisplayNameListResp",
     &ConstructMessage<CSCMRequestGetQMFieldDisplayNameListResp>},
    {CSCMRequestAttachToQuillmarkWithEvents::kTypeId, false,
     "CSCMRequestAttachToQuillmarkWithEvents",
     &ConstructMessage<CSCMRequestAttachToQuillmarkWithEvents>},
    {CSCMRequestAttachToQuillmarkWithEvents::kTypeId, true,
     "CSCMRequestAttachToQuillmarkWithEventsResp",
     &ConstructMessage<CSCMRequestAttachToQuillmarkWithEventsResp>},
};

}  // namespace

bool CSCMRequestQueueSCMFileListToDefect::Reset() {
    event.attachActions.DeleteAll();
    event.keepCheckedOut = 0;
    event.skipGet = 0;
    event.force = 0;
    event.updateAlways = 0;
    event.replaceLabel = 0;
    return true;
}

bool CSCMRequestQueueSCMFileListToDefect::Write(CQMReqBuffer& buffer) {
    return event.WriteEvent(buffer);
}

bool CSCMRequestQueueSCMFileListToDefect::Read(CQMReqBuffer& buffer) {
    event.ReadEvent(buffer);
    return true;
}

CSCMRequestFetchQMDefectViewByDefectId::~CSCMRequestFetchQMDefectViewByDefectId() {
    WipePassword(trackerPassword);
}

bool CSCMRequestFetchQMDefectViewByDefectId::Reset() {
    strings.DeleteAll();
    DeleteListItemsUnchecked<COVDateTime>(dates);
    trackerUserName.Clear();
    WipePassword(trackerPassword);
    connection.CopyFrom(CSCMQMDatabaseConfiguration());
    return true;
}

bool CSCMRequestFetchQMDefectViewByDefectId::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(defectId);
    CQMStringList::Write(buffer, &strings);
    COVDateTimeList::Write(buffer, &dates);
    buffer.WriteReqString(trackerUserName);
    WritePasswordField(buffer, trackerPassword);
    connection.Write(buffer);
    return true;
}

bool CSCMRequestFetchQMDefectViewByDefectId::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, defectId);
    strings.DeleteAll();
    CQMStringList::Read(buffer, strings);
    DeleteListItemsUnchecked<COVDateTime>(dates);
    dates.Read(buffer);
    ReadReqString(buffer, trackerUserName);
    ReadPasswordField(buffer, trackerPassword);
    connection.Read(buffer);
    return true;
}

bool CSCMRequestFetchQMDefectViewByDefectIdResp::Reset() {
    firstText.Clear();
    date.Invalidate();
    secondText.Clear();
    thirdText.Clear();
    return CQMRequestResponse::Reset();
}

bool CSCMRequestFetchQMDefectViewByDefectIdResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(firstText);
    date.Write(buffer);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    return true;
}

bool CSCMRequestFetchQMDefectViewByDefectIdResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, firstText);
    date.Read(buffer);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    return true;
}

bool CSCMRequestGetQMFieldDisplayNameList::Write(CQMReqBuffer& buffer) {
    connection.Write(buffer);
    return true;
}

bool CSCMRequestGetQMFieldDisplayNameList::Read(CQMReqBuffer& buffer) {
    connection.Read(buffer);
    return true;
}

bool CSCMRequestGetQMFieldDisplayNameListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    return names.Write(buffer);
}

bool CSCMRequestGetQMFieldDisplayNameListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    return names.Read(buffer);
}

bool CSCMRequestAttachToQuillmarkWithEvents::Reset() {
    attachActions.DeleteAll();
    fixActions.DeleteAll();
    value = 0;
    return true;
}

bool CSCMRequestAttachToQuillmarkWithEvents::Write(CQMReqBuffer& buffer) {
    attachActions.Write(buffer);
    WriteFixDefectActionList(buffer, &fixActions);
    buffer.WriteReqU8(value);
    return true;
}

bool CSCMRequestAttachToQuillmarkWithEvents::Read(CQMReqBuffer& buffer) {
    attachActions.DeleteAll();
    attachActions.Read(buffer);
    fixActions.DeleteAll();
    ReadFixDefectActionList(buffer, fixActions);
    ReadReqU8(buffer, value);
    return true;
}

bool CSCMRequestAttachToQuillmarkWithEventsResp::Reset() {
    value = 0;
    text.Clear();
    return CQMRequestResponse::Reset();
}

bool CSCMRequestAttachToQuillmarkWithEventsResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqU8(value);
    buffer.WriteReqString(text);
    return true;
}

bool CSCMRequestAttachToQuillmarkWithEventsResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqU8(buffer, value);
    ReadReqString(buffer, text);
    return true;
}

bool RegisterIssueTrackerAttachMessages() {
    return CQMMessageFactory::Register(kIssueTrackerAttachMessages);
}
