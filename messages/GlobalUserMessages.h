#pragma once
// The users that the server knows from outside its own user list: the listing (understood
// when it arrives, never sent) and the request that adds named global users to the server's
// own users (the retrieveuser command).

#include "core/protocol/COVUser.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMStringList.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"

// No body.
class CSCMRequestGetGlobalUserList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x65D;
    CSCMRequestGetGlobalUserList() : CQMRequest(kTypeId) {}
};

// opt user list (full user records)
class CSCMRequestGetGlobalUserListResp : public OptionalListAnswer<COVUserList> {
public:
    CSCMRequestGetGlobalUserListResp()
        : OptionalListAnswer(CSCMRequestGetGlobalUserList::kTypeId) {}
};

// opt strlist: the login names of the global users to add. The command lends its own list
// (Borrow); a list that Read made is the request's.
class CSCMRequestRetrieveGlobalUsers : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x65E;
    CSCMRequestRetrieveGlobalUsers() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CQMStringList> userNames;
};

// Adds the global user family to the message factory.
bool RegisterGlobalUserMessages();
