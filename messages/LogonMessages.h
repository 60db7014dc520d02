#pragma once
// The login messages: Logon (0x600) opens a user session and its answer gives the session id
// that every later request carries; Logoff (0x602, no body, plain answer) closes the session
// that its header's session id names.

#include <cstdint>

#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "messages/OptionalMember.h"
#include "model/CSCMBranch.h"
#include "model/CSCMCustomField.h"
#include "model/CSCMSecurity.h"

class CClientAuthData;

class CSCMRequestLogon : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x600;

    CSCMRequestLogon();
    // Wipes the password.
    ~CSCMRequestLogon() override;
    // Empties user name, password and the seventh text, clears the flags and the last field,
    // and drops the credential; the command name and the fifth text stay.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString userName;
    CQMString password;  // scrambled on the wire
    // The command on whose behalf the login runs ("API" for the public interface's connect).
    CQMString commandName;
    uint8_t reservedByte = 0;
    CQMString reservedText;
    uint8_t singleSignOn = 0;  // 1 when the credential goes along
    CQMString ssoText;
    // The single-sign-on credential: borrowed from the login, owned when Read made it.
    OptionalMember<CClientAuthData> authData;
    uint16_t loginMarker = 0;  // 1 when the session's login sends it
};

class CSCMRequestLogonResp : public CQMRequestResponse {
public:
    CSCMRequestLogonResp();
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    // The client reads the status, the session id and passwordMustChange; the other fields
    // are the server's and are read in their order and kept.
    uint16_t field1 = 0;
    COVDateTime field2;
    OptionalMember<CSCMNewSecurity> security;  // the user's rights
    OptionalMember<CQMStringList> field4;
    OptionalMember<COVDateTimeList> field5;
    OptionalMember<CSCMBranchListList> branchLists;
    uint16_t field7 = 0;
    uint8_t field8 = 0;
    uint8_t field9 = 0;
    CQMString field10;
    uint8_t passwordMustChange = 0;  // non-zero: the user's password has expired
    uint8_t field12 = 0;
    CQMStringList field13;
    OptionalMember<CSCMCustomFieldList> customFields;
};

class CSCMRequestLogoff : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x602;
    CSCMRequestLogoff() : CQMRequest(kTypeId) {}
};

// Adds the login family to the message factory.
bool RegisterLogonMessages();
