/*
 * Converts branch administration messages to and from wire bytes and lists them for the message
 * factory. Each Write here has a Read that takes the same fields in the same order, and since
 * nothing on the wire marks where a field begins, one cannot change without the other. The Write
 * and Read bodies here always return true, so their result says nothing about the content.
 */
#include "messages/BranchAdminMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

// Three ids appear twice, once with false for the request and once with true for its answer; the
// other seven have a request entry only. An answer is built from the id of its request, so both
// rows must name the same kTypeId.
const MessageFactoryEntry kBranchAdminMessages[] = {
    {CSCMRequestGetBranchProperties::kTypeId, false, "CSCMRequestGetBranchProperties",
     &ConstructMessage<CSCMRequestGetBranchProperties>},
    {CSCMRequestGetBranchProperties::kTypeId, true, "CSCMRequestGetBranchPropertiesResp",
     &ConstructMessage<CSCMRequestGetBranchPropertiesResp>},
    {CSCMRequestSetBranchProperties::kTypeId, false, "CSCMRequestSetBranchProperties",
     &ConstructMessage<CSCMRequestSetBranchProperties>},
    {CSCMRequestFreezeBranch::kTypeId, false, "CSCMRequestFreezeBranch",
     &ConstructMessage<CSCMRequestFreezeBranch>},
    {CSCMRequestUnfreezeBranch::kTypeId, false, "CSCMRequestUnfreezeBranch",
     &ConstructMessage<CSCMRequestUnfreezeBranch>},
    {CSCMRequestSetBranchAttributes::kTypeId, false, "CSCMRequestSetBranchAttributes",
     &ConstructMessage<CSCMRequestSetBranchAttributes>},
    {CSCMRequestRenameBranch::kTypeId, false, "CSCMRequestRenameBranch",
     &ConstructMessage<CSCMRequestRenameBranch>},
    {CSCMRequestBranchHistory::kTypeId, false, "CSCMRequestBranchHistory",
     &ConstructMessage<CSCMRequestBranchHistory>},
    {CSCMRequestBranchHistory::kTypeId, true, "CSCMRequestBranchHistoryResp",
     &ConstructMessage<CSCMRequestBranchHistoryResp>},
    {CSCMRequestRestoreBranch::kTypeId, false, "CSCMRequestRestoreBranch",
     &ConstructMessage<CSCMRequestRestoreBranch>},
    {CSCMRequestGetBranchListForRestoreDestroy::kTypeId, false,
     "CSCMRequestGetBranchListForRestoreDestroy",
     &ConstructMessage<CSCMRequestGetBranchListForRestoreDestroy>},
    {CSCMRequestGetBranchListForRestoreDestroy::kTypeId, true,
     "CSCMRequestGetBranchListForRestoreDestroyResp",
     &ConstructMessage<CSCMRequestGetBranchListForRestoreDestroyResp>},
    {CSCMRequestChangeBranchType::kTypeId, false, "CSCMRequestChangeBranchType",
     &ConstructMessage<CSCMRequestChangeBranchType>},
};

}  // namespace

bool CSCMRequestGetBranchPropertiesResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    // The holder is handed the function that writes the branch body, and Read hands it the
    // counterpart; both must name the same class. The security mode has no fixed offset, because
    // it starts where the branch ends.
    branch.WriteTo(buffer, &MemberBody<CSCMBranch>::Write);
    buffer.WriteReqU32(securityMode);
    return true;
}

bool CSCMRequestGetBranchPropertiesResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    branch.ReadFrom(buffer, &MemberBody<CSCMBranch>::Read);
    ReadReqU32(buffer, securityMode);
    return true;
}

bool CSCMRequestSetBranchProperties::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(mainline);
    buffer.WriteReqString(branch);
    // Two neighbours of the same width: exchanging them on one side only would still leave the
    // length right, and the values would arrive swapped with no sign of it.
    buffer.WriteReqU32(securityMode);
    buffer.WriteReqU32(ownSecuritySource);
    return true;
}

bool CSCMRequestSetBranchProperties::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, mainline);
    ReadReqString(buffer, branch);
    ReadReqU32(buffer, securityMode);
    ReadReqU32(buffer, ownSecuritySource);
    return true;
}

// Texts and numbers are numbered separately, so the names do not give the wire order: thirdText
// goes between firstValue and secondValue. From the end of thirdText to the start of fourthText
// lie three u32 and one u8, 13 bytes, so widening flag to a u32 would move fourthText by 3.
bool CSCMRequestSetBranchAttributes::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU32(firstValue);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqU32(secondValue);
    buffer.WriteReqU32(thirdValue);
    buffer.WriteReqU32(fourthValue);
    buffer.WriteReqU8(flag);
    buffer.WriteReqString(fourthText);
    return true;
}

bool CSCMRequestSetBranchAttributes::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqU32(buffer, firstValue);
    ReadReqString(buffer, thirdText);
    ReadReqU32(buffer, secondValue);
    ReadReqU32(buffer, thirdValue);
    ReadReqU32(buffer, fourthValue);
    ReadReqU8(buffer, flag);
    ReadReqString(buffer, fourthText);
    return true;
}

// The four texts have one type, so the compiler cannot notice swapped arguments. They stand in
// wire order, the current name before the new one.
CSCMRequestRenameBranch::CSCMRequestRenameBranch(const CQMString& base, const CQMString& current,
                                                 const CQMString& renamed,
                                                 const CQMString& commentText, uint8_t flagValue)
    : CQMRequest(kTypeId),
      baseRepository(base),
      currentName(current),
      newName(renamed),
      comment(commentText),
      flag(flagValue) {}

bool CSCMRequestRenameBranch::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(baseRepository);
    buffer.WriteReqString(currentName);
    buffer.WriteReqString(newName);
    buffer.WriteReqString(comment);
    buffer.WriteReqU8(flag);
    return true;
}

bool CSCMRequestRenameBranch::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, baseRepository);
    ReadReqString(buffer, currentName);
    ReadReqString(buffer, newName);
    ReadReqString(buffer, comment);
    ReadReqU8(buffer, flag);
    return true;
}

// Sets only the two texts that name the branch. The comment and the owner keep their initial
// values until the caller fills them in, and Write sends them either way.
CSCMRequestRestoreBranch::CSCMRequestRestoreBranch(const CQMString& base,
                                                   const CQMString& branchName)
    : CQMRequest(kTypeId), baseRepository(base), branch(branchName) {}

bool CSCMRequestRestoreBranch::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(baseRepository);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(comment);
    // The owner writes its own fields, so its layout is part of this message and a change there
    // changes this request too.
    owner.Write(buffer);
    return true;
}

bool CSCMRequestRestoreBranch::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, baseRepository);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, comment);
    owner.Read(buffer);
    return true;
}

// Eleven fields, six texts and five numbers, again counted separately: fourthText is the sixth
// field on the wire and thirdValue the seventh.
bool CSCMRequestChangeBranchType::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU32(firstValue);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqU32(secondValue);
    buffer.WriteReqString(fourthText);
    buffer.WriteReqU32(thirdValue);
    buffer.WriteReqString(fifthText);
    buffer.WriteReqString(sixthText);
    buffer.WriteReqU32(fourthValue);
    buffer.WriteReqU32(fifthValue);
    return true;
}

bool CSCMRequestChangeBranchType::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqU32(buffer, firstValue);
    ReadReqString(buffer, thirdText);
    // Each read starts where the last one stopped. Without this one, fourthText would begin on the
    // four bytes of secondValue, and the fields after it would be misread as well.
    ReadReqU32(buffer, secondValue);
    ReadReqString(buffer, fourthText);
    ReadReqU32(buffer, thirdValue);
    ReadReqString(buffer, fifthText);
    ReadReqString(buffer, sixthText);
    ReadReqU32(buffer, fourthValue);
    ReadReqU32(buffer, fifthValue);
    return true;
}

// Passes on the factory's result, so the caller learns whether the table was accepted.
bool RegisterBranchAdminMessages() {
    return CQMMessageFactory::Register(kBranchAdminMessages);
}
