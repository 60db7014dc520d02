#include "core/protocol/CUserBase.h"

#include "core/protocol/CQMReqBuffer.h"

CUserBase::CUserBase() {
    typeCode = kTypeCode;
}

void CUserBase::WriteNames(CQMReqBuffer& buffer) const {
    CItemToTrack::Write(buffer);
    buffer.WriteReqString(firstName);
    buffer.WriteReqString(lastName);
    buffer.WriteReqString(loginName);
}

void CUserBase::ReadNames(CQMReqBuffer& buffer) {
    CItemToTrack::Read(buffer);
    ReadReqString(buffer, firstName);
    ReadReqString(buffer, lastName);
    ReadReqString(buffer, loginName);
}

void CUserBase::WriteClosing(CQMReqBuffer& buffer) const {
    buffer.WriteReqU8(flags[4]);
    buffer.WriteReqU8(flags[7]);
    buffer.WriteReqString(middleInitials);
    buffer.WriteReqString(textB);
    buffer.WriteReqString(textC);
    buffer.WriteReqU8(flags[8]);
}

void CUserBase::ReadClosing(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, flags[4]);
    ReadReqU8(buffer, flags[7]);
    ReadReqString(buffer, middleInitials);
    ReadReqString(buffer, textB);
    ReadReqString(buffer, textC);
    ReadReqU8(buffer, flags[8]);
}

void CUserBase::Write(CQMReqBuffer& buffer) const {
    WriteNames(buffer);
    buffer.WriteReqU8(flags[0]);
    buffer.WriteReqString(textA);
    buffer.WriteReqU8(flags[1]);
    buffer.WriteReqU8(flags[2]);
    buffer.WriteReqU32(number);
    buffer.WriteReqU8(flags[3]);
    buffer.WriteReqU8(flags[5]);
    buffer.WriteReqU8(GetAccountFlag(0));
    WriteClosing(buffer);
}

void CUserBase::Read(CQMReqBuffer& buffer) {
    ReadNames(buffer);
    ReadReqU8(buffer, flags[0]);
    ReadReqString(buffer, textA);
    ReadReqU8(buffer, flags[1]);
    ReadReqU8(buffer, flags[2]);
    ReadReqU32(buffer, number);
    ReadReqU8(buffer, flags[3]);
    ReadReqU8(buffer, flags[5]);
    ReadReqU8(buffer, flags[6]);
    ReadClosing(buffer);
}

const char* CUserBase::GetName(CQMString& out) const {
    out = "--Not Set--";
    return out.GetText();
}

uint8_t CUserBase::GetAccountFlag(uint32_t) const {
    return flags[6];
}

void CUserBase::GetFullName(CQMString& out, uint16_t lastNameFirst) const {
    // Parts are joined by one blank each, so that a missing first name leaves neither a
    // leading blank nor initials run into the last name.
    out.Clear();
    const auto appendPart = [&out](const CQMString& part, const char* separator) {
        if (part.IsEmpty()) return;
        if (!out.IsEmpty()) out.AppendUtf8(separator);
        out.AppendString(&part);
    };
    if (lastNameFirst) {
        appendPart(lastName, " ");
        appendPart(firstName, ", ");
        appendPart(middleInitials, " ");
    } else {
        appendPart(firstName, " ");
        appendPart(middleInitials, " ");
        appendPart(lastName, " ");
    }
}
