#pragma once
// Security groups: add or change one (0x606), remove one (0x607), list them in full (0x608) or
// as summaries (0x6C1), and fetch the caller's own rights (0x609). The client registers all of
// them and sends none; answers and removals are plain answers where nothing is listed.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "messages/DatedOptionalAnswer.h"
#include "messages/OptionalListAnswer.h"
#include "messages/TextRequests.h"
#include "messages/UserMessages.h"
#include "model/CSCMSecurity.h"
#include "model/CSCMSecurityGroup.h"

// str S1, u8 S2, u8 S3, str S4, u8 S5, str S6, strlist S7, strlist S8, u32array S9,
// u32array S10 (the server's meanings)
class CSCMRequestSetSecGroupInfo : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x606;
    CSCMRequestSetSecGroupInfo() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString s1;
    uint8_t s2 = 0;
    uint8_t s3 = 0;
    CQMString s4;
    uint8_t s5 = 0;
    CQMString s6;
    CQMStringList s7;
    CQMStringList s8;
    CAdvDynamicArray s9{sizeof(uint32_t)};
    CAdvDynamicArray s10{sizeof(uint32_t)};
};

// str group name
class CSCMRequestRemoveSecGroup : public OneTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x607;
    CSCMRequestRemoveSecGroup() : OneTextRequest(kTypeId) {}
    // Empties the group name.
    bool Reset() override;
};

// str name, u32array ids: the body of the user list requests
class CSCMRequestGetSecGroupList : public CSCMUserListRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x608;
    CSCMRequestGetSecGroupList() : CSCMUserListRequest(kTypeId) {}
};

class CSCMRequestGetSecGroupSummaryList : public CSCMUserListRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6C1;
    CSCMRequestGetSecGroupSummaryList() : CSCMUserListRequest(kTypeId) {}
};

// opt group list, date
class CSCMRequestGetSecGroupListResp : public DatedOptionalAnswer<CSCMSecurityGroupList> {
public:
    CSCMRequestGetSecGroupListResp() : DatedOptionalAnswer(CSCMRequestGetSecGroupList::kTypeId) {}
};

class CSCMRequestGetSecGroupSummaryListResp : public DatedOptionalAnswer<CSCMSecurityGroupList> {
public:
    CSCMRequestGetSecGroupSummaryListResp()
        : DatedOptionalAnswer(CSCMRequestGetSecGroupSummaryList::kTypeId) {}
};

// No body.
class CSCMRequestFetchSecurityObject : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x609;
    CSCMRequestFetchSecurityObject() : CQMRequest(kTypeId) {}
};

// opt rights (the bare right codes)
class CSCMRequestFetchSecurityObjectResp : public OptionalListAnswer<CSCMSecurity> {
public:
    CSCMRequestFetchSecurityObjectResp()
        : OptionalListAnswer(CSCMRequestFetchSecurityObject::kTypeId) {}
    // The rights go (deleted when owned).
    bool Reset() override {
        list.Drop();
        return true;
    }
};

bool RegisterSecurityGroupMessages();
