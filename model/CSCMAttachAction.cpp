/*
 * Serializes and copies the actions that attach a file to a tracker item. Write, Read and CopyFrom
 * each go through the members one by one, so a new member has to be added to all three and to
 * kMinWireBytes. The tracker password is private, and each path that replaces it wipes the old
 * text first.
 */
#include "model/CSCMAttachAction.h"

#include "core/io/SecureWipe.h"
#include "core/protocol/CQMReqBuffer.h"
#include "model/ObjectListWriter.h"

CSCMAttachAction::~CSCMAttachAction() {
    // The destructor body runs before the members are destroyed, so the string still holds its
    // text when it is wiped.
    WipeBlock(trackerPassword);
}

void CSCMAttachAction::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(itemType);
    buffer.WriteReqU32(itemKey);
    buffer.WriteReqU32(itemNumber);
    connection.Write(buffer);
    buffer.WriteReqString(trackerLogin);
    buffer.WriteReqString(trackerPassword);
    buffer.WriteReqString(filePath);
    buffer.WriteReqU32(firstValue);
    date.Write(buffer);
    buffer.WriteReqString(comment);
    buffer.WriteReqString(text);
    buffer.WriteReqU32(secondValue);
    buffer.WriteReqU8(flag);
    buffer.WriteReqU32(thirdValue);
    buffer.WriteReqU32(fourthValue);
}

void CSCMAttachAction::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, itemType);
    ReadReqU32(buffer, itemKey);
    ReadReqU32(buffer, itemNumber);
    connection.Read(buffer);
    ReadReqString(buffer, trackerLogin);
    // The wipe has to come before the read, since afterwards the old text can no longer be reached
    // through this member.
    WipeBlock(trackerPassword);
    ReadReqString(buffer, trackerPassword);
    ReadReqString(buffer, filePath);
    ReadReqU32(buffer, firstValue);
    date.Read(buffer);
    ReadReqString(buffer, comment);
    ReadReqString(buffer, text);
    ReadReqU32(buffer, secondValue);
    ReadReqU8(buffer, flag);
    ReadReqU32(buffer, thirdValue);
    ReadReqU32(buffer, fourthValue);
}

void CSCMAttachAction::SetTrackerPassword(const CQMString& password) {
    // Setting the password to itself would otherwise wipe the argument before it was copied.
    if (&password == &trackerPassword) return;
    WipeBlock(trackerPassword);
    trackerPassword = password;
}

void CSCMAttachAction::CopyFrom(const CSCMAttachAction& source) {
    if (&source == this) return;
    itemType = source.itemType;
    itemKey = source.itemKey;
    itemNumber = source.itemNumber;
    connection.CopyFrom(source.connection);
    trackerLogin = source.trackerLogin;
    // Goes through the setter, not a plain assignment, so that the password held until now is
    // wiped.
    SetTrackerPassword(source.trackerPassword);
    filePath = source.filePath;
    firstValue = source.firstValue;
    date = source.date;
    comment = source.comment;
    text = source.text;
    secondValue = source.secondValue;
    flag = source.flag;
    thirdValue = source.thirdValue;
    fourthValue = source.fourthValue;
}

bool CSCMAttachActionList::Write(CQMReqBuffer& buffer, const CSCMAttachActionList* list) {
    return WriteObjectListOrAbsent<CSCMAttachAction>(buffer, list);
}

bool CSCMAttachActionList::Read(CQMReqBuffer& buffer) {
    // The smallest action is 58 bytes plus the smallest connection: 24 for six u32 values before
    // and among the texts is not assumed here, only the sum in kMinWireBytes.
    return ReadNewItems<CSCMAttachAction>(buffer, *this, CSCMAttachAction::kMinWireBytes, true);
}
