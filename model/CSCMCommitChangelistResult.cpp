/*
 * Carries the results of committing a changelist through the request buffer. Each result writes
 * and reads its members in one fixed order, and copying reuses that wire form. The list puts a
 * text and a number of its own behind the entries, so they can be reached only after every entry
 * has been read in full.
 */
#include "model/CSCMCommitChangelistResult.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

bool CSCMCommitChangelistResult::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU16(firstNumber);
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqU8(getBack);
    firstDate.Write(buffer);
    secondDate.Write(buffer);
    buffer.WriteReqString(versionText);
    buffer.WriteReqString(localDirectory);
    buffer.WriteReqU32(branchRepositoryId);
    return true;
}

bool CSCMCommitChangelistResult::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqU16(buffer, firstNumber);
    ReadReqU8(buffer, firstFlag);
    ReadReqString(buffer, thirdText);
    ReadReqU8(buffer, getBack);
    firstDate.Read(buffer);
    secondDate.Read(buffer);
    ReadReqString(buffer, versionText);
    ReadReqString(buffer, localDirectory);
    ReadReqU32(buffer, branchRepositoryId);
    return true;
}

// The copy takes over just what Write and Read carry, so a new member must be added to both, at
// the same place, to be copied.
void CSCMCommitChangelistResult::CopyFrom(const CSCMCommitChangelistResult& other) {
    if (&other != this) CopyObjectThroughBuffer(other, *this);
}

bool CSCMCommitChangelistResultList::Write(CQMReqBuffer& buffer,
                                           const CSCMCommitChangelistResultList* list) {
    if (!list) {
        // An absent list consists of this marker alone; the list's text and number are not
        // written, and Read accordingly stops before them.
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
        // At this point the old entries are already deleted, but listText and listValue still hold
        // their earlier values.
        return false;
    }
    ReadReqString(buffer, listText);
    ReadReqU32(buffer, listValue);
    return true;
}
