/*
 * Registers the shadow folder and working directory messages and carries their bodies as plain
 * sequences of texts, numbers and flags. Fields have no markers, so every Read must follow the
 * order of its Write, and that order differs from message to message. Flags pass through one
 * helper on the way out but are read as raw bytes. The two list answers write the base class part
 * first and then their optional lists.
 */
#include "messages/ShadowFolderMessages.h"

#include "core/protocol/FactoryEntries.h"
#include "messages/OptionalListAnswer.h"

namespace {

// The answer classes declare no kTypeId of their own, so AnswerEntry is given the request class
// first and the answer class second. Add, update and both remove requests have no answer entry.
const MessageFactoryEntry kShadowFolderMessages[] = {
    RequestEntry<CSCMRequestGetShadowFolderStubList>("CSCMRequestGetShadowFolderStubList"),
    AnswerEntry<CSCMRequestGetShadowFolderStubList, CSCMRequestGetShadowFolderStubListResp>(
        "CSCMRequestGetShadowFolderStubListResp"),
    RequestEntry<CSCMRequestAddShadowFolder>("CSCMRequestAddShadowFolder"),
    RequestEntry<CSCMRequestRemoveShadowFolder>("CSCMRequestRemoveShadowFolder"),
    RequestEntry<CSCMRequestUpdateShadowFolder>("CSCMRequestUpdateShadowFolder"),
    RequestEntry<CSCMRequestGetWorkingDirectories>("CSCMRequestGetWorkingDirectories"),
    AnswerEntry<CSCMRequestGetWorkingDirectories, CSCMRequestGetWorkingDirectoriesResp>(
        "CSCMRequestGetWorkingDirectoriesResp"),
    RequestEntry<CSCMRequestRemoveWorkingDirectory>("CSCMRequestRemoveWorkingDirectory"),
};

// Any non-zero flag goes out as 1: a member holding 5 is sent as 1. The Read methods do not do
// this, so a 5 that arrives stays 5 in the member until it is written again.
void WriteFlag(CQMReqBuffer& buffer, uint8_t flag) {
    buffer.WriteReqU8(flag ? 1 : 0);
}

}  // namespace

bool CSCMRequestGetShadowFolderStubListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    // The list is optional, so the member itself decides whether the list writer is needed.
    stubs.WriteTo(buffer, &WriteShadowFolderStubList);
    return true;
}

bool CSCMRequestGetShadowFolderStubListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    stubs.ReadFrom(buffer, &ReadShadowFolderStubList);
    return true;
}

bool CSCMRequestAddShadowFolder::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    // Both numbers come before both flags here; the update request mixes them, so the two bodies
    // cannot share one routine.
    buffer.WriteReqU32(firstValue);
    buffer.WriteReqU32(secondValue);
    WriteFlag(buffer, firstFlag);
    WriteFlag(buffer, secondFlag);
    return true;
}

bool CSCMRequestAddShadowFolder::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqU32(buffer, firstValue);
    ReadReqU32(buffer, secondValue);
    ReadReqU8(buffer, firstFlag);
    ReadReqU8(buffer, secondFlag);
    return true;
}

bool CSCMRequestRemoveShadowFolder::Write(CQMReqBuffer& buffer) {
    // The flag leads this body, ahead of the texts, whereas add and update start with the texts.
    // The member unsentValue is left out on both sides, so it keeps its local value across a Read.
    WriteFlag(buffer, flag);
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    return true;
}

bool CSCMRequestRemoveShadowFolder::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, flag);
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    return true;
}

bool CSCMRequestUpdateShadowFolder::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    // After the texts the order is two flags, a number, a flag, a number, two flags. With 4-byte
    // numbers that makes 1+1+4+1+4+1+1 = 13 bytes, and moving one field on one side shifts those
    // after it.
    WriteFlag(buffer, firstFlag);
    WriteFlag(buffer, secondFlag);
    buffer.WriteReqU32(firstValue);
    WriteFlag(buffer, thirdFlag);
    buffer.WriteReqU32(secondValue);
    WriteFlag(buffer, fourthFlag);
    WriteFlag(buffer, fifthFlag);
    return true;
}

bool CSCMRequestUpdateShadowFolder::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqU8(buffer, firstFlag);
    ReadReqU8(buffer, secondFlag);
    ReadReqU32(buffer, firstValue);
    // The third flag sits between the two numbers; reading both numbers together would take this
    // byte as part of the second one.
    ReadReqU8(buffer, thirdFlag);
    ReadReqU32(buffer, secondValue);
    ReadReqU8(buffer, fourthFlag);
    ReadReqU8(buffer, fifthFlag);
    return true;
}

bool CSCMRequestGetWorkingDirectoriesResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    // WriteTo passes the list by reference while WriteWorkingDirList takes a pointer, so the
    // lambda turns one into the other.
    workingDirectories.WriteTo(
        buffer, [](CQMReqBuffer& b, const CSCMWorkingDirList& l) { WriteWorkingDirList(b, &l); });
    branches.WriteTo(buffer, &MemberBody<CSCMBranchList>::Write);
    return true;
}

bool CSCMRequestGetWorkingDirectoriesResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    // Directories come before branches, as in Write; each is an optional member of its own, so one
    // can be absent while the other is there.
    workingDirectories.ReadFrom(buffer, &ReadWorkingDirList);
    branches.ReadFrom(buffer, &MemberBody<CSCMBranchList>::Read);
    return true;
}

bool CSCMRequestRemoveWorkingDirectory::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    // The value starts as 0xFFFFFFFF, not 0, so a request in which nobody set it sends that
    // number.
    buffer.WriteReqU32(value);
    return true;
}

bool CSCMRequestRemoveWorkingDirectory::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqU32(buffer, value);
    return true;
}

// Must run before the factory can build these messages; the factory's result is passed on
// unchanged.
bool RegisterShadowFolderMessages() {
    return CQMMessageFactory::Register(kShadowFolderMessages);
}
