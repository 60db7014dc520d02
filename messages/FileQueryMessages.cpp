/*
 * Writes and reads the bodies for thumbnails, branch differences, file copies, annotations and the
 * lookup of a file in a related branch. An answer puts the response base in front of its own
 * fields, and Read follows the same order. Lists, records and parameters that may be missing are
 * held in OptionalMember, which gets a function for the member's body. Two of the requests also
 * have a Prepare that tells whether their required parts are set, and their Reset clears just
 * those parts.
 */
#include "messages/FileQueryMessages.h"

#include "core/protocol/FactoryEntries.h"
#include "messages/OptionalListAnswer.h"
#include "messages/StringListField.h"

namespace {

// The branch difference answer grows its buffer in larger steps: its list is long.
constexpr uint32_t kBranchDiffAnswerStep = 4096;

// An answer row names its request class too, since an answer is filed under the id of its request.
const MessageFactoryEntry kFileQueryMessages[] = {
    RequestEntry<CSCMRequestGetThumbnails>("CSCMRequestGetThumbnails"),
    AnswerEntry<CSCMRequestGetThumbnails, CSCMRequestGetThumbnailsResp>(
        "CSCMRequestGetThumbnailsResp"),
    RequestEntry<CSCMRequestGetBranchDiff>("CSCMRequestGetBranchDiff"),
    AnswerEntry<CSCMRequestGetBranchDiff, CSCMRequestGetBranchDiffResp>(
        "CSCMRequestGetBranchDiffResp"),
    RequestEntry<CSCMRequestCopyFile>("CSCMRequestCopyFile"),
    AnswerEntry<CSCMRequestCopyFile, CSCMRequestCopyFileResp>("CSCMRequestCopyFileResp"),
    RequestEntry<CSCMRequestGetAnnotation>("CSCMRequestGetAnnotation"),
    AnswerEntry<CSCMRequestGetAnnotation, CSCMRequestGetAnnotationResp>(
        "CSCMRequestGetAnnotationResp"),
    RequestEntry<CSCMRequestGetFileInRelatedBranch>("CSCMRequestGetFileInRelatedBranch"),
    AnswerEntry<CSCMRequestGetFileInRelatedBranch, CSCMRequestGetFileInRelatedBranchResp>(
        "CSCMRequestGetFileInRelatedBranchResp"),
};

// Shared by the thumbnail request and its answer, so a change to this layout alters both and has
// to be matched in ReadTextAndLists.
void WriteTextAndLists(CQMReqBuffer& buffer, const CQMString& text, const CQMStringList& first,
                       const CQMStringList& second) {
    buffer.WriteReqString(text);
    CQMStringList::Write(buffer, &first);
    CQMStringList::Write(buffer, &second);
}

void ReadTextAndLists(CQMReqBuffer& buffer, CQMString& text, CQMStringList& first,
                      CQMStringList& second) {
    ReadReqString(buffer, text);
    ReadReplacingStringList(buffer, first);
    ReadReplacingStringList(buffer, second);
}

// Shared by the copy answer and the related branch answer. The entry may be absent, and WriteTo
// records that too, so the fields after it stay in place for the reader.
void WriteFileEntry(CQMReqBuffer& buffer, const OptionalMember<CSCMFileListObj>& entry) {
    entry.WriteTo(buffer, &MemberBody<CSCMFileListObj>::Write);
}

void ReadFileEntry(CQMReqBuffer& buffer, OptionalMember<CSCMFileListObj>& entry) {
    entry.ReadFrom(buffer, &MemberBody<CSCMFileListObj>::Read);
}

}  // namespace

bool CSCMRequestGetThumbnails::Write(CQMReqBuffer& buffer) {
    WriteTextAndLists(buffer, text, firstList, secondList);
    return true;
}

bool CSCMRequestGetThumbnails::Read(CQMReqBuffer& buffer) {
    ReadTextAndLists(buffer, text, firstList, secondList);
    return true;
}

bool CSCMRequestGetThumbnailsResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    WriteTextAndLists(buffer, text, firstList, secondList);
    // WriteList takes a pointer, OptionalMember hands over a reference; the lambda only bridges
    // the two.
    thumbnails.WriteTo(buffer, [](CQMReqBuffer& b, const COVThumbnailList& l) {
        COVThumbnailList::WriteList(b, &l);
    });
    return true;
}

bool CSCMRequestGetThumbnailsResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadTextAndLists(buffer, text, firstList, secondList);
    thumbnails.ReadFrom(buffer, &MemberBody<COVThumbnailList>::Read);
    return true;
}

// The two flags sit between the third and fourth texts, and the two numbers close the body. Read
// has to keep this order, because the fields are told apart by position only.
bool CSCMRequestGetBranchDiff::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqU8(secondFlag);
    buffer.WriteReqString(fourthText);
    buffer.WriteReqU32(firstValue);
    buffer.WriteReqU32(secondValue);
    return true;
}

bool CSCMRequestGetBranchDiff::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqU8(buffer, firstFlag);
    ReadReqU8(buffer, secondFlag);
    ReadReqString(buffer, fourthText);
    ReadReqU32(buffer, firstValue);
    ReadReqU32(buffer, secondValue);
    return true;
}

bool CSCMRequestGetBranchDiffResp::Write(CQMReqBuffer& buffer) {
    // Set before the first write, so that the response base and the fields ahead of the list
    // already grow the buffer by the larger step.
    buffer.SetStep(kBranchDiffAnswerStep);
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(text);
    buffer.WriteReqU32(firstValue);
    buffer.WriteReqU32(secondValue);
    // The list comes last, behind the text and the two numbers, and may be absent while those are
    // still written.
    differences.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMBranchDiffResultsList& l) {
        CSCMBranchDiffResultsList::Write(b, &l);
    });
    return true;
}

bool CSCMRequestGetBranchDiffResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, text);
    ReadReqU32(buffer, firstValue);
    ReadReqU32(buffer, secondValue);
    differences.ReadFrom(buffer, &MemberBody<CSCMBranchDiffResultsList>::Read);
    return true;
}

bool CSCMRequestCopyFileResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    WriteFileEntry(buffer, copy);
    return true;
}

bool CSCMRequestCopyFileResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadFileEntry(buffer, copy);
    return true;
}

// Clears exactly what Prepare asks for, so Prepare answers false after a Reset until both texts
// and the parameters are set again. Parameters that were only lent to the message are let go, not
// deleted.
bool CSCMRequestGetAnnotation::Reset() {
    firstText.Clear();
    secondText.Clear();
    parameters.Drop();
    return true;
}

// All three parts are required: two filled texts without parameters still give false. Nothing is
// changed here, so it can be asked repeatedly.
bool CSCMRequestGetAnnotation::Prepare() {
    return !firstText.IsEmpty() && !secondText.IsEmpty() && parameters.Get() != nullptr;
}

// Does not ask Prepare itself. Missing parameters are written as absent and empty texts as empty,
// so completeness has to be checked before this is called.
bool CSCMRequestGetAnnotation::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    parameters.WriteTo(buffer, &MemberBody<CSCMAnnotationParameters>::Write);
    return true;
}

bool CSCMRequestGetAnnotation::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    // Parameters whose range end is of unknown kind are dropped, not half kept.
    parameters.ReadFrom(buffer,
                        [](CQMReqBuffer& b, CSCMAnnotationParameters& p) { return p.Read(b); });
    return true;
}

// Only the two lists go; the fields of the response base keep their values.
bool CSCMRequestGetAnnotationResp::Reset() {
    lines.Drop();
    events.Drop();
    return true;
}

// Lines and events are each optional on their own, so an answer can carry one without the other.
// Lines come first, and Read must take them in that order.
bool CSCMRequestGetAnnotationResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    lines.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMAnnotationLineList& l) {
        CSCMAnnotationLineList::Write(b, &l);
    });
    events.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMAnnotationEventDataList& l) {
        CSCMAnnotationEventDataList::Write(b, &l);
    });
    return true;
}

bool CSCMRequestGetAnnotationResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    lines.ReadFrom(buffer, &MemberBody<CSCMAnnotationLineList>::Read);
    // Passes on the result of the list's own Read, so that a list which reports failure is not
    // kept as if it were present.
    events.ReadFrom(buffer,
                    [](CQMReqBuffer& b, CSCMAnnotationEventDataList& l) { return l.Read(b); });
    return true;
}

bool CSCMRequestGetFileInRelatedBranch::Reset() {
    firstText.Clear();
    secondText.Clear();
    thirdText.Clear();
    fourthText.Clear();
    return true;
}

// One empty text among the four is enough for false, so this also fails right after Reset.
bool CSCMRequestGetFileInRelatedBranch::Prepare() {
    return !firstText.IsEmpty() && !secondText.IsEmpty() && !thirdText.IsEmpty() &&
           !fourthText.IsEmpty();
}

// The entry is deleted only when this message owns it; a caller that wants to keep one that was
// read has to release it before this runs.
bool CSCMRequestGetFileInRelatedBranchResp::Reset() {
    firstText.Clear();
    file.Drop();
    secondText.Clear();
    return true;
}

// The optional entry stands between the two texts, so the second text can only be found after the
// entry has been read to its end.
bool CSCMRequestGetFileInRelatedBranchResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(firstText);
    WriteFileEntry(buffer, file);
    buffer.WriteReqString(secondText);
    return true;
}

bool CSCMRequestGetFileInRelatedBranchResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, firstText);
    ReadFileEntry(buffer, file);
    ReadReqString(buffer, secondText);
    return true;
}

// The factory can build these requests and answers from their ids only after this has run. A new
// message class needs its rows in the table above, not a call of its own.
bool RegisterFileQueryMessages() {
    return CQMMessageFactory::Register(kFileQueryMessages);
}
