/*
 * Writes and reads the bodies of the query and mainline upgrade messages and registers six request
 * and answer pairs. Requests made only of texts, and the upgrade answer, inherit their bodies from
 * shared base classes, so they appear here just in the table. The answers written here put the
 * response base first and their own fields after it. Runs of fields of the same type go through
 * loops, where the order of the loop is the wire order and has to match between Write and Read.
 */
#include "messages/QueryMessages.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/FactoryEntries.h"
#include "messages/OptionalListAnswer.h"
#include "messages/StringListField.h"

namespace {

// The answer classes declare no kTypeId of their own, so each answer entry names its request class
// as well, and the pair stays under one id.
const MessageFactoryEntry kQueryMessages[] = {
    RequestEntry<CSCMRequestGetLabelList>("CSCMRequestGetLabelList"),
    AnswerEntry<CSCMRequestGetLabelList, CSCMRequestGetLabelListResp>(
        "CSCMRequestGetLabelListResp"),
    RequestEntry<CSCMRequestGetSCCIQueryInfoData>("CSCMRequestGetSCCIQueryInfoData"),
    AnswerEntry<CSCMRequestGetSCCIQueryInfoData, CSCMRequestGetSCCIQueryInfoDataResp>(
        "CSCMRequestGetSCCIQueryInfoDataResp"),
    RequestEntry<CSCMRequestDoesWorkingDirMapToChildOfRepository>(
        "CSCMRequestDoesWorkingDirMapToChildOfRepository"),
    AnswerEntry<CSCMRequestDoesWorkingDirMapToChildOfRepository,
                CSCMRequestDoesWorkingDirMapToChildOfRepositoryResp>(
        "CSCMRequestDoesWorkingDirMapToChildOfRepositoryResp"),
    RequestEntry<CSCMRequestDiffDetails>("CSCMRequestDiffDetails"),
    AnswerEntry<CSCMRequestDiffDetails, CSCMRequestDiffDetailsResp>("CSCMRequestDiffDetailsResp"),
    RequestEntry<CSCMRequestGetCommonAncestor>("CSCMRequestGetCommonAncestor"),
    AnswerEntry<CSCMRequestGetCommonAncestor, CSCMRequestGetCommonAncestorResp>(
        "CSCMRequestGetCommonAncestorResp"),
    RequestEntry<CSCMRequestUpgradeMainline>("CSCMRequestUpgradeMainline"),
    AnswerEntry<CSCMRequestUpgradeMainline, CSCMRequestUpgradeMainlineResp>(
        "CSCMRequestUpgradeMainlineResp"),
};

// N is deduced from the array, so one template writes six texts for the common ancestor request
// and five for its answer. It writes no count, which means that changing an array's length changes
// the wire form.
template <size_t N>
void WriteTexts(CQMReqBuffer& buffer, const CQMString (&texts)[N]) {
    for (const CQMString& text : texts) buffer.WriteReqString(text);
}

// The number of texts read comes from the destination array, not from the buffer. Reading into an
// array of another length than the one written would shift every field that follows.
template <size_t N>
void ReadTexts(CQMReqBuffer& buffer, CQMString (&texts)[N]) {
    for (CQMString& text : texts) ReadReqString(buffer, text);
}

}  // namespace

bool CSCMRequestGetLabelListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    labels.WriteTo(buffer, &MemberBody<CSCMLabelList>::Write);
    // The static Write functions of these two list types take a pointer, so lambdas pass the
    // address of the member; labels goes through MemberBody instead.
    names.WriteTo(buffer,
                  [](CQMReqBuffer& b, const CQMStringList& l) { CQMStringList::Write(b, &l); });
    labelLists.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMLabelListList& l) {
        CSCMLabelListList::Write(b, &l);
    });
    return true;
}

bool CSCMRequestGetLabelListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    labels.ReadFrom(buffer, &MemberBody<CSCMLabelList>::Read);
    // The static Read fills the list by reference, and its result is handed back to ReadFrom.
    names.ReadFrom(buffer,
                   [](CQMReqBuffer& b, CQMStringList& l) { return CQMStringList::Read(b, l); });
    labelLists.ReadFrom(buffer, &MemberBody<CSCMLabelListList>::Read);
    return true;
}

bool CSCMRequestGetSCCIQueryInfoData::Write(CQMReqBuffer& buffer) {
    WriteReqArray(buffer, numbers);
    // The pointer list fixes the wire order as first, second, third. Read uses the same order, so
    // each list returns to the member it came from.
    for (const CQMStringList* list : {&firstList, &secondList, &thirdList}) {
        CQMStringList::Write(buffer, list);
    }
    return true;
}

bool CSCMRequestGetSCCIQueryInfoData::Read(CQMReqBuffer& buffer) {
    ReadReqArray(buffer, numbers);
    for (CQMStringList* list : {&firstList, &secondList, &thirdList}) {
        ReadReplacingStringList(buffer, *list);
    }
    return true;
}

bool CSCMRequestGetSCCIQueryInfoDataResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    // Three arrays in a row with nothing between them to name them; reordering the pointers here
    // without doing so in Read would swap their contents.
    for (const CAdvDynamicArray* array : {&firstArray, &secondArray, &thirdArray}) {
        WriteReqArray(buffer, *array);
    }
    return true;
}

bool CSCMRequestGetSCCIQueryInfoDataResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    for (CAdvDynamicArray* array : {&firstArray, &secondArray, &thirdArray}) {
        ReadReqArray(buffer, *array);
    }
    return true;
}

// Puts both fields back to their values in a new answer, so a reused object does not carry over an
// earlier result.
bool CSCMRequestDoesWorkingDirMapToChildOfRepositoryResp::Reset() {
    mapsToChild = 0;
    text.Clear();
    return true;
}

bool CSCMRequestDoesWorkingDirMapToChildOfRepositoryResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqU8(mapsToChild);
    buffer.WriteReqString(text);
    return true;
}

bool CSCMRequestDoesWorkingDirMapToChildOfRepositoryResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqU8(buffer, mapsToChild);
    ReadReqString(buffer, text);
    return true;
}

// The flag follows the three texts and is 1 on a new request, so a sender that leaves it alone
// sends 1.
bool CSCMRequestDiffDetails::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqU8(flag);
    return true;
}

bool CSCMRequestDiffDetails::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqU8(buffer, flag);
    return true;
}

bool CSCMRequestDiffDetailsResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    // The loop covers the fixed array of four lists, and no count of lists is written. An unused
    // list still has to be written, or Read would take the next field for it.
    for (const CQMStringList& list : lists) CQMStringList::Write(buffer, &list);
    return true;
}

bool CSCMRequestDiffDetailsResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    for (CQMStringList& list : lists) ReadReplacingStringList(buffer, list);
    return true;
}

bool CSCMRequestGetCommonAncestor::Reset() {
    for (CQMString& text : texts) text.Clear();
    return true;
}

// Position is all that tells the six texts apart: texts[2] goes out third and is read back into
// texts[2].
bool CSCMRequestGetCommonAncestor::Write(CQMReqBuffer& buffer) {
    WriteTexts(buffer, texts);
    return true;
}

bool CSCMRequestGetCommonAncestor::Read(CQMReqBuffer& buffer) {
    ReadTexts(buffer, texts);
    return true;
}

bool CSCMRequestGetCommonAncestorResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    WriteTexts(buffer, texts);
    return true;
}

// Five texts follow the base here, one fewer than in the request, because the array in this class
// has five elements.
bool CSCMRequestGetCommonAncestorResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadTexts(buffer, texts);
    return true;
}

// Covers all seven fields of the request. A field added to the class needs a line here as well as
// in Write and Read, or a reused request would keep its old content.
bool CSCMRequestUpgradeMainline::Reset() {
    firstText.Clear();
    secondText.Clear();
    flag = 0;
    customFields.Drop();
    states.Drop();
    workflows.Drop();
    value = 0;
    return true;
}

bool CSCMRequestUpgradeMainline::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU8(flag);
    customFields.WriteTo(buffer, &MemberBody<CSCMCustomFieldList>::Write);
    states.WriteTo(buffer, &MemberBody<CSCMStateList>::Write);
    workflows.WriteTo(buffer, &MemberBody<CSCMWorkflowList>::Write);
    // This value comes after three optional lists, so its place in the buffer varies with what
    // they wrote. Read can reach it only after reading all three in the same order.
    buffer.WriteReqU32(value);
    return true;
}

bool CSCMRequestUpgradeMainline::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqU8(buffer, flag);
    customFields.ReadFrom(buffer, &MemberBody<CSCMCustomFieldList>::Read);
    states.ReadFrom(buffer, &MemberBody<CSCMStateList>::Read);
    workflows.ReadFrom(buffer, &MemberBody<CSCMWorkflowList>::Read);
    ReadReqU32(buffer, value);
    return true;
}

bool RegisterQueryMessages() {
    return CQMMessageFactory::Register(kQueryMessages);
}
