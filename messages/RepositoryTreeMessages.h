#pragma once
// The repository tree (0x696: a whole tree of repositories in one answer) and the issue-tracker
// integration settings of repositories (0x67A). Both pairs are understood when they arrive and
// never sent by the client.

#include <cstdint>

#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "messages/DatedOptionalAnswer.h"
#include "messages/OptionalMember.h"
#include "model/CSCMQMProRepositoryIntegration.h"
#include "model/CSCMRepositoryTreeObj.h"

// u8 T1, u8 T2, u32 T3, u8 T4, u8 T5, str T6, str T7, opt strlist (the server's meanings)
class CSCMRequestGetRepositoryTree : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x696;
    CSCMRequestGetRepositoryTree() : CQMRequest(kTypeId) {}
    // T5 1, every other member 0 or empty, no string list.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t t1 = 0;
    uint8_t t2 = 0;
    uint32_t t3 = 0;
    uint8_t t4 = 0;
    uint8_t t5 = 1;
    CQMString t6;
    CQMString t7;
    OptionalMember<CQMStringList> strings;
};

// opt repository tree (the root node and all below it), date
class CSCMRequestGetRepositoryTreeResp : public DatedOptionalAnswer<CSCMRepositoryTreeObj> {
public:
    CSCMRequestGetRepositoryTreeResp()
        : DatedOptionalAnswer(CSCMRequestGetRepositoryTree::kTypeId) {}
};

// str I1, strlist I2 (the server's meanings)
class CSCMRequestGetRepoQMProIntegrationSettings : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x67A;
    CSCMRequestGetRepoQMProIntegrationSettings() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString i1;
    CQMStringList i2;
};

// str R1, strlist R2, the integration settings list
class CSCMRequestGetRepoQMProIntegrationSettingsResp : public CQMRequestResponse {
public:
    CSCMRequestGetRepoQMProIntegrationSettingsResp()
        : CQMRequestResponse(CSCMRequestGetRepoQMProIntegrationSettings::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString r1;
    CQMStringList r2;
    CSCMQMProRepositoryIntegrationList settings;
};

bool RegisterRepositoryTreeMessages();
