#include "messages/LogonMessages.h"

#include "core/crypto/CClientAuthData.h"
#include "core/protocol/CQMMessageFactory.h"
#include "messages/PasswordField.h"

namespace {

// The strlist form: u32 count (0xFFFFFFFF for none), then the strings. The embedded list is
// emptied first, so a message read twice holds the second list only.
bool ReadStringList(CQMReqBuffer& buffer, CQMStringList& list) {
    list.DeleteAll();
    return CQMStringList::Read(buffer, list);
}

constexpr uint32_t kLogonAnswerStep = 4096;

const MessageFactoryEntry kLogonMessages[] = {
    {CSCMRequestLogon::kTypeId, false, "CSCMRequestLogon", &ConstructMessage<CSCMRequestLogon>},
    {CSCMRequestLogon::kTypeId, true, "CSCMRequestLogonResp",
     &ConstructMessage<CSCMRequestLogonResp>},
    {CSCMRequestLogoff::kTypeId, false, "CSCMRequestLogoff", &ConstructMessage<CSCMRequestLogoff>},
};

}  // namespace

CSCMRequestLogon::CSCMRequestLogon() : CQMRequest(kTypeId) {
    Reset();
}

CSCMRequestLogon::~CSCMRequestLogon() {
    WipePassword(password);
}

bool CSCMRequestLogon::Reset() {
    userName.Clear();
    WipePassword(password);
    ssoText.Clear();
    reservedByte = 0;
    singleSignOn = 0;
    loginMarker = 0;
    authData.Drop();
    return true;
}

bool CSCMRequestLogon::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(userName);
    WritePasswordField(buffer, password);
    buffer.WriteReqString(commandName);
    buffer.WriteReqU8(reservedByte);
    buffer.WriteReqString(reservedText);
    buffer.WriteReqU8(singleSignOn);
    buffer.WriteReqString(ssoText);
    authData.WriteTo(buffer, [](CQMReqBuffer& b, const CClientAuthData& a) { a.Write(b); });
    buffer.WriteReqU16(loginMarker);
    return true;
}

bool CSCMRequestLogon::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, userName);
    ReadPasswordField(buffer, password);
    ReadReqString(buffer, commandName);
    ReadReqU8(buffer, reservedByte);
    ReadReqString(buffer, reservedText);
    ReadReqU8(buffer, singleSignOn);
    ReadReqString(buffer, ssoText);
    authData.ReadFrom(buffer, [](CQMReqBuffer& b, CClientAuthData& a) {
        a.Read(b);
        return true;
    });
    ReadReqU16(buffer, loginMarker);
    return true;
}

CSCMRequestLogonResp::CSCMRequestLogonResp() : CQMRequestResponse(CSCMRequestLogon::kTypeId) {
    Reset();
}

bool CSCMRequestLogonResp::Reset() {
    field1 = 0;
    field7 = 0;
    field8 = 0;
    field9 = 0;
    passwordMustChange = 0;
    field12 = 0;
    field13.DeleteAll();
    security.Drop();
    field4.Drop();
    field5.Drop();
    branchLists.Drop();
    customFields.Drop();
    return true;
}

bool CSCMRequestLogonResp::Write(CQMReqBuffer& buffer) {
    buffer.SetStep(kLogonAnswerStep);
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqU16(field1);
    field2.Write(buffer);
    security.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMNewSecurity& r) { r.Write(b); });
    field4.WriteTo(buffer,
                   [](CQMReqBuffer& b, const CQMStringList& l) { CQMStringList::Write(b, &l); });
    field5.WriteTo(
        buffer, [](CQMReqBuffer& b, const COVDateTimeList& l) { COVDateTimeList::Write(b, &l); });
    branchLists.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMBranchListList& l) {
        CSCMBranchListList::Write(b, &l);
    });
    buffer.WriteReqU16(field7);
    buffer.WriteReqU8(field8);
    buffer.WriteReqU8(field9);
    buffer.WriteReqString(field10);
    buffer.WriteReqU8(passwordMustChange);
    buffer.WriteReqU8(field12);
    CQMStringList::Write(buffer, &field13);
    customFields.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMCustomFieldList& l) { l.Write(b); });
    return true;
}

bool CSCMRequestLogonResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqU16(buffer, field1);
    field2.Read(buffer);
    security.ReadFrom(buffer, [](CQMReqBuffer& b, CSCMNewSecurity& r) {
        r.Read(b);
        return true;
    });
    field4.ReadFrom(buffer, ReadStringList);
    field5.ReadFrom(buffer, [](CQMReqBuffer& b, COVDateTimeList& l) { return l.Read(b); });
    branchLists.ReadFrom(buffer, [](CQMReqBuffer& b, CSCMBranchListList& l) { return l.Read(b); });
    ReadReqU16(buffer, field7);
    ReadReqU8(buffer, field8);
    ReadReqU8(buffer, field9);
    ReadReqString(buffer, field10);
    ReadReqU8(buffer, passwordMustChange);
    ReadReqU8(buffer, field12);
    ReadStringList(buffer, field13);
    customFields.ReadFrom(buffer,
                          [](CQMReqBuffer& b, CSCMCustomFieldList& l) { return l.Read(b); });
    return true;
}

bool RegisterLogonMessages() {
    return CQMMessageFactory::Register(kLogonMessages);
}
