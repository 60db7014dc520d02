/*
 * Builds, clears and converts to and from wire bytes the messages that upload one file or void its
 * check-out, and lists them for the message factory. The buffer carries no field names, so a Read
 * must take its fields in the order and width in which the matching Write put them. For uploads
 * and their answers a shared helper handles the common fields first, and the class then adds its
 * own last field, if it has one.
 */
#include "messages/AddCheckinFileMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

// A request and its answer share one type id, and the bool tells them apart: 0x614 with false
// builds the add request, with true its answer.
const MessageFactoryEntry kAddCheckinFileMessages[] = {
    {CSCMRequestAddFile::kTypeId, false, "CSCMRequestAddFile",
     &ConstructMessage<CSCMRequestAddFile>},
    {CSCMRequestAddFile::kTypeId, true, "CSCMRequestAddFileResp",
     &ConstructMessage<CSCMRequestAddFileResp>},
    {CSCMRequestCheckinFile::kTypeId, false, "CSCMRequestCheckinFile",
     &ConstructMessage<CSCMRequestCheckinFile>},
    {CSCMRequestCheckinFile::kTypeId, true, "CSCMRequestCheckinFileResp",
     &ConstructMessage<CSCMRequestCheckinFileResp>},
    {CSCMRequestUncheckoutFile::kTypeId, false, "CSCMRequestUncheckoutFile",
     &ConstructMessage<CSCMRequestUncheckoutFile>},
    {CSCMRequestVoidcheckoutFile::kTypeId, false, "CSCMRequestVoidcheckoutFile",
     &ConstructMessage<CSCMRequestVoidcheckoutFile>},
};

}  // namespace

CSCMRequestAddFile::CSCMRequestAddFile() : FileEventRequest(kTypeId) {
    CSCMRequestAddFile::Reset();
}

bool CSCMRequestAddFile::Reset() {
    // Clears the file fields and the trailing fields but not the event, so the event's bytes are
    // cleared one by one below.
    ResetEventRequest();
    event.checkOut = 0;
    event.exclusive = 0;
    event.skipGet = 0;
    event.optionByte = 0;
    return true;
}

bool CSCMRequestAddFile::Write(CQMReqBuffer& buffer) {
    WriteEventRequest(buffer);
    return true;
}

bool CSCMRequestAddFile::Read(CQMReqBuffer& buffer) {
    ReadEventRequest(buffer);
    return true;
}

CSCMRequestCheckinFile::CSCMRequestCheckinFile() : FileEventRequest(kTypeId) {
    CSCMRequestCheckinFile::Reset();
}

bool CSCMRequestCheckinFile::Reset() {
    ResetEventRequest();
    trailingByte = 0;
    // Emptied along with the attachment fields, which the reset above set to 0 and kNoAttachments,
    // so flag and event still agree.
    event.attachActions.DeleteAll();
    event.keepCheckedOut = 0;
    event.skipGet = 0;
    event.force = 0;
    event.updateAlways = 0;
    event.optionByte = 0;
    return true;
}

bool CSCMRequestCheckinFile::Write(CQMReqBuffer& buffer) {
    WriteEventRequest(buffer);
    // Follows the attachment value. With no attach action the message ends in leading byte 0, flag
    // 0, value 0xFFFFFFFF and this byte 0.
    buffer.WriteReqU8(trailingByte);
    return true;
}

bool CSCMRequestCheckinFile::Read(CQMReqBuffer& buffer) {
    ReadEventRequest(buffer);
    ReadReqU8(buffer, trailingByte);
    return true;
}

// The returned body is only read for its checksum, unless a command moves it into place.
FileEventAnswer::FileEventAnswer(MessageTypeId type) : CQMRequestFileTransferResponse(type) {}

void FileEventAnswer::ResetEventAnswer() {
    // The qualified name matters: a plain Reset() would be virtual, reach the derived class's
    // Reset and come back here without end.
    CQMRequestFileTransferResponse::Reset();
    bodyReturned = 0;
}

void FileEventAnswer::WriteEventAnswer(CQMReqBuffer& buffer) {
    // Qualified for the same reason, since the derived Write is what calls this helper.
    CQMRequestFileTransferResponse::Write(buffer);
    buffer.WriteReqU8(bodyReturned);
    buffer.WriteReqString(text);
    firstDate.Write(buffer);
    secondDate.Write(buffer);
    buffer.WriteReqString(versionText);
}

void FileEventAnswer::ReadEventAnswer(CQMReqBuffer& buffer) {
    CQMRequestFileTransferResponse::Read(buffer);
    ReadReqU8(buffer, bodyReturned);
    ReadReqString(buffer, text);
    firstDate.Read(buffer);
    secondDate.Read(buffer);
    ReadReqString(buffer, versionText);
}

CSCMRequestAddFileResp::CSCMRequestAddFileResp() : FileEventAnswer(CSCMRequestAddFile::kTypeId) {
    CSCMRequestAddFileResp::Reset();
}

bool CSCMRequestAddFileResp::Reset() {
    ResetEventAnswer();
    // Not 0, so that an id of 0 stays distinct from no id.
    repositoryId = kNoRepository;
    return true;
}

bool CSCMRequestAddFileResp::Write(CQMReqBuffer& buffer) {
    WriteEventAnswer(buffer);
    buffer.WriteReqU32(repositoryId);
    return true;
}

bool CSCMRequestAddFileResp::Read(CQMReqBuffer& buffer) {
    ReadEventAnswer(buffer);
    ReadReqU32(buffer, repositoryId);
    return true;
}

CSCMRequestCheckinFileResp::CSCMRequestCheckinFileResp()
    : FileEventAnswer(CSCMRequestCheckinFile::kTypeId) {
    CSCMRequestCheckinFileResp::Reset();
}

bool CSCMRequestCheckinFileResp::Reset() {
    ResetEventAnswer();
    lastByte = 0;
    return true;
}

bool CSCMRequestCheckinFileResp::Write(CQMReqBuffer& buffer) {
    WriteEventAnswer(buffer);
    buffer.WriteReqU8(lastByte);
    return true;
}

bool CSCMRequestCheckinFileResp::Read(CQMReqBuffer& buffer) {
    ReadEventAnswer(buffer);
    ReadReqU8(buffer, lastByte);
    return true;
}

bool CSCMRequestVoidcheckoutFile::Write(CQMReqBuffer& buffer) {
    // No count is written: the array size of three is itself part of the wire format.
    for (const CQMString& t : texts) buffer.WriteReqString(t);
    return true;
}

bool CSCMRequestVoidcheckoutFile::Read(CQMReqBuffer& buffer) {
    for (CQMString& t : texts) ReadReqString(buffer, t);
    return true;
}

bool RegisterAddCheckinFileMessages() {
    return CQMMessageFactory::Register(kAddCheckinFileMessages);
}
