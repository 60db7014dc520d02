/*
 * Turns the branch, promote and rebase messages into their wire form and back, and registers them
 * with the message factory. Fields travel in a fixed order without names or tags, so each Read
 * must mirror its Write step by step; one field moved on one side shifts everything after it.
 * Requests with a Reset call it from their constructor, which makes Reset the place where a new
 * object's defaults are settled. The promote and rebase answers all go through
 * PromoteRebaseAnswer, whose optional parts are handled by small adapter functions.
 */
#include "messages/BranchMessages.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMMessageFactory.h"

namespace {

constexpr uint32_t kPromoteAnswerStep = 4096;

// The items of a promote or rebase of files: the embedded list is emptied first, so a message
// read twice holds the second list only.
void ReadItems(CQMReqBuffer& buffer, CQMStringList& items) {
    items.DeleteAll();
    CQMStringList::Read(buffer, items);
}

// An answer carries the same type id as its request, so the bool is what tells the two apart:
// 0x61F with false builds CSCMRequestGetBranchList, with true CSCMRequestGetBranchListResp. Adding
// and removing a branch have no answer row here.
const MessageFactoryEntry kBranchMessages[] = {
    {CSCMRequestAddBranch::kTypeId, false, "CSCMRequestAddBranch",
     &ConstructMessage<CSCMRequestAddBranch>},
    {CSCMRequestRemoveBranch::kTypeId, false, "CSCMRequestRemoveBranch",
     &ConstructMessage<CSCMRequestRemoveBranch>},
    {CSCMRequestGetBranchList::kTypeId, false, "CSCMRequestGetBranchList",
     &ConstructMessage<CSCMRequestGetBranchList>},
    {CSCMRequestGetBranchList::kTypeId, true, "CSCMRequestGetBranchListResp",
     &ConstructMessage<CSCMRequestGetBranchListResp>},
    {CSCMRequestPromoteBranch::kTypeId, false, "CSCMRequestPromoteBranch",
     &ConstructMessage<CSCMRequestPromoteBranch>},
    {CSCMRequestPromoteBranch::kTypeId, true, "CSCMRequestPromoteBranchResp",
     &ConstructMessage<CSCMRequestPromoteBranchResp>},
    {CSCMRequestPromoteFile::kTypeId, false, "CSCMRequestPromoteFile",
     &ConstructMessage<CSCMRequestPromoteFile>},
    {CSCMRequestPromoteFile::kTypeId, true, "CSCMRequestPromoteFileResp",
     &ConstructMessage<CSCMRequestPromoteFileResp>},
    {CSCMRequestRebaseBranch::kTypeId, false, "CSCMRequestRebaseBranch",
     &ConstructMessage<CSCMRequestRebaseBranch>},
    {CSCMRequestRebaseBranch::kTypeId, true, "CSCMRequestRebaseBranchResp",
     &ConstructMessage<CSCMRequestRebaseBranchResp>},
    {CSCMRequestRebaseFile::kTypeId, false, "CSCMRequestRebaseFile",
     &ConstructMessage<CSCMRequestRebaseFile>},
    {CSCMRequestRebaseFile::kTypeId, true, "CSCMRequestRebaseFileResp",
     &ConstructMessage<CSCMRequestRebaseFileResp>},
};

// Adapts the list writer to the form WriteTo is given below: buffer first and list by reference,
// where CSCMFileList::Write takes a pointer first and the buffer second.
void WriteFileList(CQMReqBuffer& buffer, const CSCMFileList& list) {
    CSCMFileList::Write(&list, buffer);
}

void WriteCodes(CQMReqBuffer& buffer, const CAdvDynamicArray& codes) {
    WriteReqArray(buffer, codes);
}

}  // namespace

// Reset is virtual, but called from a constructor it runs this class's own version, even when a
// derived object is being built.
CSCMRequestAddBranch::CSCMRequestAddBranch() : CQMRequest(kTypeId) {
    Reset();
}

// Touches these two members only. The texts, timestamp, branch type and custom field source keep
// their values, so a reused request must have them set again by the caller.
bool CSCMRequestAddBranch::Reset() {
    includeRemoved = 1;
    stateId = 0;
    return true;
}

bool CSCMRequestAddBranch::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(newBranch);
    buffer.WriteReqString(parentBranch);
    timestamp.Write(buffer);
    buffer.WriteReqString(label);
    buffer.WriteReqString(repository);
    buffer.WriteReqString(comment);
    buffer.WriteReqU32(branchType);
    buffer.WriteReqU8(includeRemoved);
    buffer.WriteReqU32(customFieldSource);
    buffer.WriteReqU32(stateId);
    return true;
}

// The result is true in every case and says nothing about whether all fields arrived; a caller
// cannot use it to detect a short message.
bool CSCMRequestAddBranch::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, newBranch);
    ReadReqString(buffer, parentBranch);
    timestamp.Read(buffer);
    ReadReqString(buffer, label);
    ReadReqString(buffer, repository);
    ReadReqString(buffer, comment);
    ReadReqU32(buffer, branchType);
    ReadReqU8(buffer, includeRemoved);
    ReadReqU32(buffer, customFieldSource);
    ReadReqU32(buffer, stateId);
    return true;
}

CSCMRequestRemoveBranch::CSCMRequestRemoveBranch() : CQMRequest(kTypeId) {
    Reset();
}

bool CSCMRequestRemoveBranch::Reset() {
    // A reused request falls back to the restorable kind of removal; the caller has to ask for
    // destroy again each time. The three texts are left as they were.
    destroy = 0;
    owner.Reset();
    return true;
}

bool CSCMRequestRemoveBranch::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(branch);
    buffer.WriteReqString(repository);
    buffer.WriteReqString(comment);
    buffer.WriteReqU8(destroy);
    // The owner fields write themselves and come last, after the destroy byte; Read hands over to
    // them at the same point.
    owner.Write(buffer);
    return true;
}

bool CSCMRequestRemoveBranch::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, branch);
    ReadReqString(buffer, repository);
    ReadReqString(buffer, comment);
    ReadReqU8(buffer, destroy);
    owner.Read(buffer);
    return true;
}

bool CSCMRequestGetBranchList::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(fileName);
    buffer.WriteReqString(repository);
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqU8(secondFlag);
    return true;
}

bool CSCMRequestGetBranchList::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, fileName);
    ReadReqString(buffer, repository);
    ReadReqU8(buffer, firstFlag);
    ReadReqU8(buffer, secondFlag);
    return true;
}

bool CSCMRequestGetBranchListResp::Write(CQMReqBuffer& buffer) {
    // The inherited body goes first because the date follows the optional list on the wire. The
    // date is written whether or not a list is present.
    OptionalListAnswer::Write(buffer);
    date.Write(buffer);
    return true;
}

bool CSCMRequestGetBranchListResp::Read(CQMReqBuffer& buffer) {
    // The inherited result is not looked at, so the date is read even when the list part reports
    // failure.
    OptionalListAnswer::Read(buffer);
    date.Read(buffer);
    return true;
}

CSCMRequestPromoteBranch::CSCMRequestPromoteBranch() : CQMRequest(kTypeId) {
    Reset();
}

bool CSCMRequestPromoteBranch::Reset() {
    value = 0xFFFFFFFFu;
    firstFlag = 0;
    secondFlag = 1;
    thirdFlag = 0;
    return true;
}

bool CSCMRequestPromoteBranch::Write(CQMReqBuffer& buffer) {
    // No count goes ahead of the texts: both sides rely on the array holding exactly five.
    // Changing its size changes the message layout and moves the number and the flags behind it.
    for (const CQMString& text : texts) buffer.WriteReqString(text);
    buffer.WriteReqU32(value);
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqU8(secondFlag);
    buffer.WriteReqU8(thirdFlag);
    return true;
}

bool CSCMRequestPromoteBranch::Read(CQMReqBuffer& buffer) {
    for (CQMString& text : texts) ReadReqString(buffer, text);
    ReadReqU32(buffer, value);
    ReadReqU8(buffer, firstFlag);
    ReadReqU8(buffer, secondFlag);
    ReadReqU8(buffer, thirdFlag);
    return true;
}

CSCMRequestPromoteFile::CSCMRequestPromoteFile() : CQMRequest(kTypeId) {
    Reset();
}

// Unlike the Reset of CSCMRequestRebaseFile, this one leaves labelToApply alone, so a label set
// earlier is still sent after a Reset.
bool CSCMRequestPromoteFile::Reset() {
    items.DeleteAll();
    sourceBranch.Clear();
    targetBranch.Clear();
    comment.Clear();
    value = 0xFFFFFFFFu;
    preview = 0;
    autoMerge = 1;
    recursive = 0;
    reservedFlag = 0;
    ignoreBrokenShare = 0;
    return true;
}

bool CSCMRequestPromoteFile::Write(CQMReqBuffer& buffer) {
    CQMStringList::Write(buffer, &items);
    buffer.WriteReqString(sourceBranch);
    buffer.WriteReqString(targetBranch);
    buffer.WriteReqString(comment);
    buffer.WriteReqString(labelToApply);
    buffer.WriteReqU32(value);
    buffer.WriteReqU8(preview);
    buffer.WriteReqU8(autoMerge);
    buffer.WriteReqU8(recursive);
    buffer.WriteReqU8(reservedFlag);
    buffer.WriteReqU8(ignoreBrokenShare);
    return true;
}

bool CSCMRequestPromoteFile::Read(CQMReqBuffer& buffer) {
    // Goes through ReadItems rather than the list's own Read, so items already held by the object
    // do not mix with those of the message.
    ReadItems(buffer, items);
    ReadReqString(buffer, sourceBranch);
    ReadReqString(buffer, targetBranch);
    ReadReqString(buffer, comment);
    ReadReqString(buffer, labelToApply);
    ReadReqU32(buffer, value);
    ReadReqU8(buffer, preview);
    ReadReqU8(buffer, autoMerge);
    ReadReqU8(buffer, recursive);
    ReadReqU8(buffer, reservedFlag);
    ReadReqU8(buffer, ignoreBrokenShare);
    return true;
}

CSCMRequestRebaseBranch::CSCMRequestRebaseBranch() : CQMRequest(kTypeId) {
    Reset();
}

bool CSCMRequestRebaseBranch::Reset() {
    preview = 0;
    autoMerge = 1;
    ignoreBrokenShare = 0;
    stateId = 0;
    value = 0xFFFFFFFFu;
    labelToApply.Clear();
    return true;
}

bool CSCMRequestRebaseBranch::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(childBranch);
    timestamp.Write(buffer);
    buffer.WriteReqString(labelSearch);
    buffer.WriteReqString(repository);
    buffer.WriteReqString(comment);
    buffer.WriteReqString(snapshotBranch);
    buffer.WriteReqU8(preview);
    buffer.WriteReqU8(autoMerge);
    buffer.WriteReqU8(ignoreBrokenShare);
    // Here the state id sits next to the number, after the flags. In the rebase of files it comes
    // earlier, between the label search and the snapshot branch, so the two bodies cannot share
    // one routine.
    buffer.WriteReqU32(stateId);
    buffer.WriteReqU32(value);
    buffer.WriteReqString(labelToApply);
    return true;
}

bool CSCMRequestRebaseBranch::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, childBranch);
    timestamp.Read(buffer);
    ReadReqString(buffer, labelSearch);
    ReadReqString(buffer, repository);
    ReadReqString(buffer, comment);
    ReadReqString(buffer, snapshotBranch);
    ReadReqU8(buffer, preview);
    ReadReqU8(buffer, autoMerge);
    ReadReqU8(buffer, ignoreBrokenShare);
    ReadReqU32(buffer, stateId);
    ReadReqU32(buffer, value);
    ReadReqString(buffer, labelToApply);
    return true;
}

CSCMRequestRebaseFile::CSCMRequestRebaseFile() : CQMRequest(kTypeId) {
    Reset();
}

bool CSCMRequestRebaseFile::Reset() {
    items.DeleteAll();
    childBranch.Clear();
    comment.Clear();
    labelSearch.Clear();
    snapshotBranch.Clear();
    labelToApply.Clear();
    // An invalid timestamp stands for the latest versions, so a moment chosen for an earlier
    // rebase does not carry over.
    timestamp.Invalidate();
    stateId = 0;
    preview = 0;
    autoMerge = 1;
    recursive = 0;
    reservedFlag = 0;
    ignoreBrokenShare = 0;
    value = 0xFFFFFFFFu;
    return true;
}

bool CSCMRequestRebaseFile::Write(CQMReqBuffer& buffer) {
    CQMStringList::Write(buffer, &items);
    buffer.WriteReqString(childBranch);
    buffer.WriteReqString(comment);
    timestamp.Write(buffer);
    buffer.WriteReqString(labelSearch);
    buffer.WriteReqU32(stateId);
    buffer.WriteReqString(snapshotBranch);
    buffer.WriteReqU8(preview);
    buffer.WriteReqU8(autoMerge);
    buffer.WriteReqU8(recursive);
    buffer.WriteReqU8(reservedFlag);
    buffer.WriteReqU8(ignoreBrokenShare);
    buffer.WriteReqU32(value);
    buffer.WriteReqString(labelToApply);
    return true;
}

bool CSCMRequestRebaseFile::Read(CQMReqBuffer& buffer) {
    ReadItems(buffer, items);
    ReadReqString(buffer, childBranch);
    ReadReqString(buffer, comment);
    timestamp.Read(buffer);
    ReadReqString(buffer, labelSearch);
    ReadReqU32(buffer, stateId);
    ReadReqString(buffer, snapshotBranch);
    ReadReqU8(buffer, preview);
    ReadReqU8(buffer, autoMerge);
    ReadReqU8(buffer, recursive);
    ReadReqU8(buffer, reservedFlag);
    ReadReqU8(buffer, ignoreBrokenShare);
    ReadReqU32(buffer, value);
    ReadReqString(buffer, labelToApply);
    return true;
}

bool PromoteRebaseAnswer::Write(CQMReqBuffer& buffer) {
    // The step is set before anything is written, so it is in place for the whole answer,
    // including the inherited part.
    buffer.SetStep(kPromoteAnswerStep);
    CQMRequestResponse::Write(buffer);
    // Both file lists have the same form and so do both code arrays; only their position tells
    // them apart. Swapping two of these lines, here or in Read, would exchange their meaning
    // without any error.
    resultEntries.WriteTo(buffer, WriteFileList);
    secondEntries.WriteTo(buffer, WriteFileList);
    statusCodes.WriteTo(buffer, WriteCodes);
    actionCodes.WriteTo(buffer, WriteCodes);
    return true;
}

bool PromoteRebaseAnswer::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    // Reports success whatever the list reader found, which is what keeps a partly read list in
    // the answer. The event list of the branch history differs: it reports failure when no event
    // was read.
    const auto readList = [](CQMReqBuffer& b, CSCMFileList& list) {
        CSCMFileList::Read(b, list);
        return true;
    };
    const auto readCodes = [](CQMReqBuffer& b, CAdvDynamicArray& codes) {
        ReadReqArray(b, codes);
        return true;
    };
    resultEntries.ReadFrom(buffer, readList);
    secondEntries.ReadFrom(buffer, readList);
    // Codes are matched to entries by index: with three result entries, statusCodes[2] and
    // actionCodes[2] belong to the third. The lengths are not compared here, so check the counts
    // before indexing.
    statusCodes.ReadFrom(buffer, readCodes);
    actionCodes.ReadFrom(buffer, readCodes);
    return true;
}

// Hands over the whole table, so a new message of this family needs only its row there. The
// factory's result is passed on unchanged.
bool RegisterBranchMessages() {
    return CQMMessageFactory::Register(kBranchMessages);
}
