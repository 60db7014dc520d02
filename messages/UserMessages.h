#pragma once
// Users: SetUserInfo (0x603) adds or changes a user with names, password, issue-tracker login,
// company, phone numbers and e-mail address (plain answer); GetUserSummaryList (0x6C0) asks for
// the summary records of one user by name or of all users; RemoveUser (0x604, plain answer)
// and GetUserList (0x605) are understood but never sent by the client. Both list requests
// carry a name and an id list; both list answers an optional user list and a date.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/protocol/CPhoneNumber.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "messages/OptionalMember.h"
#include "model/CSCMUserDetail.h"

class CSCMRequestSetUserInfo : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x603;
    CSCMRequestSetUserInfo() : CQMRequest(kTypeId) {}
    // Wipes both passwords.
    ~CSCMRequestSetUserInfo() override;
    // str user name, u8 field 2, u8 set password, pwd password, then (u8 flag, value) for the
    // note, first name, initials, last name, tracker user name, tracker password (pwd),
    // company, address, phone numbers and e-mail addresses (record lists), then u8 field 25,
    // u16 field 26, u32 field 27, u8 field 28, str field 29.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString userName;
    uint8_t field2 = 0;
    uint8_t setPassword = 0;
    CQMString password;  // scrambled on the wire
    uint8_t hasNote = 0;
    CQMString note;
    uint8_t hasFirstName = 0;
    CQMString firstName;
    uint8_t hasInitials = 0;
    CQMString initials;
    uint8_t hasLastName = 0;
    CQMString lastName;
    uint8_t hasTrackerUserName = 0;
    CQMString trackerUserName;
    uint8_t hasTrackerPassword = 0;
    CQMString trackerPassword;  // scrambled on the wire
    uint8_t hasCompany = 0;
    CQMString company;
    uint8_t hasAddress = 0;
    CQMString address;
    uint8_t hasPhoneNumbers = 0;
    CPhoneNumberList phoneNumbers;
    uint8_t hasEmailAddresses = 0;
    CEmailList emailAddresses;
    uint8_t field25 = 0;
    uint16_t field26 = 0;
    uint32_t field27 = 0xFFFFFFFFu;
    uint8_t field28 = 0;
    CQMString field29;
};

class CSCMRequestRemoveUser : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x604;
    CSCMRequestRemoveUser() : CQMRequest(kTypeId) {}
    bool Reset() override;
    // str user name
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString userName;
};

// The body both user list requests share.
class CSCMUserListRequest : public CQMRequest {
public:
    explicit CSCMUserListRequest(MessageTypeId type) : CQMRequest(type) {}
    // Empties the name.
    bool Reset() override;
    // str user name (empty for all users), u32array ids (empty from the client)
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString userName;
    CAdvDynamicArray ids;  // u32 elements
};

class CSCMRequestGetUserList : public CSCMUserListRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x605;
    CSCMRequestGetUserList() : CSCMUserListRequest(kTypeId) {}
};

class CSCMRequestGetUserSummaryList : public CSCMUserListRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6C0;
    CSCMRequestGetUserSummaryList() : CSCMUserListRequest(kTypeId) {}
};

// The body both user list answers share.
class CSCMUserListResponse : public CQMRequestResponse {
public:
    explicit CSCMUserListResponse(MessageTypeId type) : CQMRequestResponse(type) {}
    // The response base, opt user list, date
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    // A caller that keeps the list takes it with users.Release().
    OptionalMember<CSCMUserDetailList> users;
    COVDateTime date;  // not read by the client
};

class CSCMRequestGetUserListResp : public CSCMUserListResponse {
public:
    CSCMRequestGetUserListResp() : CSCMUserListResponse(CSCMRequestGetUserList::kTypeId) {}
};

class CSCMRequestGetUserSummaryListResp : public CSCMUserListResponse {
public:
    CSCMRequestGetUserSummaryListResp()
        : CSCMUserListResponse(CSCMRequestGetUserSummaryList::kTypeId) {}
};

bool RegisterUserMessages();
