/*
 * Writes and reads the bodies of the promote and rebase rollback messages and lists them for the
 * message factory. The factory picks a row by type id and direction, and the object built there
 * takes its fields from the buffer in the order its Write puts them in. That order is the whole
 * contract, because the calls pass no field names. One request varies its length by its first
 * byte. Table classes without methods here get their bodies from their base classes.
 */
#include "messages/PromoteRebaseRollbackMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

using VersionInfoRequest = CSCMRequestGetVersionInfoForManualPromoteRebaseRollback;
using VersionInfoAnswer = CSCMRequestGetVersionInfoForManualPromoteRebaseRollbackResponse;

// Six type ids with two rows each, false for the request and true for the answer. Both rows of a
// pair take the id from the request class, so the two can't drift apart.
const MessageFactoryEntry kRollbackMessages[] = {
    {CSCMRequestGetFilesChangedDuringLastRebase::kTypeId, false,
     "CSCMRequestGetFilesChangedDuringLastRebase",
     &ConstructMessage<CSCMRequestGetFilesChangedDuringLastRebase>},
    {CSCMRequestGetFilesChangedDuringLastRebase::kTypeId, true,
     "CSCMRequestGetFilesChangedDuringLastRebaseResp",
     &ConstructMessage<CSCMRequestGetFilesChangedDuringLastRebaseResp>},
    {CSCMRequestRollbackLastRebaseOfFile::kTypeId, false, "CSCMRequestRollbackLastRebaseOfFile",
     &ConstructMessage<CSCMRequestRollbackLastRebaseOfFile>},
    {CSCMRequestRollbackLastRebaseOfFile::kTypeId, true, "CSCMRequestRollbackLastRebaseOfFileResp",
     &ConstructMessage<CSCMRequestRollbackLastRebaseOfFileResp>},
    {CSCMRequestGetBranchesPromotedTo::kTypeId, false, "CSCMRequestGetBranchesPromotedTo",
     &ConstructMessage<CSCMRequestGetBranchesPromotedTo>},
    {CSCMRequestGetBranchesPromotedTo::kTypeId, true, "CSCMRequestGetBranchesPromotedToResp",
     &ConstructMessage<CSCMRequestGetBranchesPromotedToResp>},
    {CSCMRequestGetFilesChangedDuringPromote::kTypeId, false,
     "CSCMRequestGetFilesChangedDuringPromote",
     &ConstructMessage<CSCMRequestGetFilesChangedDuringPromote>},
    {CSCMRequestGetFilesChangedDuringPromote::kTypeId, true,
     "CSCMRequestGetFilesChangedDuringPromoteResp",
     &ConstructMessage<CSCMRequestGetFilesChangedDuringPromoteResp>},
    {CSCMRequestRollbackPromoteOfFile::kTypeId, false, "CSCMRequestRollbackPromoteOfFile",
     &ConstructMessage<CSCMRequestRollbackPromoteOfFile>},
    {CSCMRequestRollbackPromoteOfFile::kTypeId, true, "CSCMRequestRollbackPromoteOfFileResp",
     &ConstructMessage<CSCMRequestRollbackPromoteOfFileResp>},
    {VersionInfoRequest::kTypeId, false, "CSCMRequestGetVersionInfoForManualPromoteRebaseRollback",
     &ConstructMessage<VersionInfoRequest>},
    {VersionInfoRequest::kTypeId, true,
     "CSCMRequestGetVersionInfoForManualPromoteRebaseRollbackResponse",
     &ConstructMessage<VersionInfoAnswer>},
};

// The rollback flags travel as 0 or 1 whatever the member holds.
void WriteFlag(CQMReqBuffer& buffer, uint8_t flag) {
    // A member holding 5 goes out as 1, so the byte can differ from the member.
    buffer.WriteReqU8(flag ? 1 : 0);
}

void ReadFlag(CQMReqBuffer& buffer, uint8_t& flag) {
    ReadReqU8(buffer, flag);
    // Brings any non-zero byte down to 1: a received 7 is stored as 1, and code may compare the
    // flag with 1.
    flag = flag ? 1 : 0;
}

}  // namespace

bool CSCMRequestGetFilesChangedDuringLastRebaseResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    // The text is written even when there is no result list; the list then adds just a presence
    // byte of 0.
    buffer.WriteReqString(text);
    results.WriteTo(buffer, &MemberBody<CRollbackFileResultList>::Write);
    return true;
}

bool CSCMRequestGetFilesChangedDuringLastRebaseResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, text);
    // Replaces any earlier list. It ends up empty when the presence byte is 0 or the list's own
    // reader returns false, and the method returns true in both cases.
    results.ReadFrom(buffer, &MemberBody<CRollbackFileResultList>::Read);
    return true;
}

bool CSCMRequestRollbackLastRebaseOfFile::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    // The date sits between the third and fourth text here, but after the fourth in the promote
    // rollback, so the two bodies are not interchangeable.
    moment.Write(buffer);
    buffer.WriteReqString(fourthText);
    WriteFlag(buffer, flag);
    return true;
}

bool CSCMRequestRollbackLastRebaseOfFile::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    moment.Read(buffer);
    ReadReqString(buffer, fourthText);
    ReadFlag(buffer, flag);
    return true;
}

bool CSCMRequestRollbackPromoteOfFile::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    // The number comes second, between two strings; moving it here without moving it in Read would
    // make the reader take string data as a number.
    buffer.WriteReqU32(value);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqString(fourthText);
    moment.Write(buffer);
    buffer.WriteReqString(fifthText);
    WriteFlag(buffer, flag);
    return true;
}

bool CSCMRequestRollbackPromoteOfFile::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqU32(buffer, value);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqString(buffer, fourthText);
    moment.Read(buffer);
    ReadReqString(buffer, fifthText);
    ReadFlag(buffer, flag);
    return true;
}

bool CSCMRequestGetVersionInfoForManualPromoteRebaseRollback::Write(CQMReqBuffer& buffer) {
    // Goes out as it is, not through WriteFlag, so a 2 stays a 2. It has to come first because
    // Read needs it to know whether the last two fields follow.
    buffer.WriteReqU8(flag);
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    // With the default flag of 1 the body ends after the third text, and a fourthText or value set
    // by the sender is not sent.
    if (flag == 0) {
        buffer.WriteReqString(fourthText);
        buffer.WriteReqU32(value);
    }
    return true;
}

bool CSCMRequestGetVersionInfoForManualPromoteRebaseRollback::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, flag);
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    // Tests the flag just read, with the same condition as Write. For a non-zero flag fourthText
    // and value keep what they held before, so use them only when flag is 0.
    if (flag == 0) {
        ReadReqString(buffer, fourthText);
        ReadReqU32(buffer, value);
    }
    return true;
}

bool CSCMRequestGetVersionInfoForManualPromoteRebaseRollbackResponse::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    return true;
}

bool CSCMRequestGetVersionInfoForManualPromoteRebaseRollbackResponse::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    return true;
}

// The table is local to this source, so its rows reach the factory only through this call, whose
// result is passed on unchanged.
bool RegisterPromoteRebaseRollbackMessages() {
    return CQMMessageFactory::Register(kRollbackMessages);
}
