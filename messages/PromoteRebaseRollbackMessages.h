#pragma once
// After a promote or a rebase the server can list the files the operation changed and roll
// single files back to their state before it. The client never sends these messages; it
// understands them when they arrive. What their texts, values and flags name is the server's.

#include <cstdint>

#include "core/protocol/CQMServerRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"
#include "messages/TextRequests.h"
#include "model/CRollbackFileResult.h"
#include "model/CSCMBranch.h"

// The answer of the two file rollbacks: one u32 after the response base, 0 by default.
class RollbackFileAnswer : public CQMServerRequestResponse {
public:
    explicit RollbackFileAnswer(MessageTypeId type) : CQMServerRequestResponse(type) { Reset(); }
    bool Reset() override {
        resultValue = 0;
        return true;
    }
};

class CSCMRequestGetFilesChangedDuringLastRebase : public TwoTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x66A;
    CSCMRequestGetFilesChangedDuringLastRebase() : TwoTextRequest(kTypeId) {}
};

// str text, opt result list (one result per changed file)
class CSCMRequestGetFilesChangedDuringLastRebaseResp : public CQMRequestResponse {
public:
    CSCMRequestGetFilesChangedDuringLastRebaseResp()
        : CQMRequestResponse(CSCMRequestGetFilesChangedDuringLastRebase::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
    OptionalMember<CRollbackFileResultList> results;
};

class CSCMRequestRollbackLastRebaseOfFile : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x66B;
    CSCMRequestRollbackLastRebaseOfFile() : CQMRequest(kTypeId) {}
    // str, str, str, date, str, u8 flag (1 when set)
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    COVDateTime moment;
    CQMString fourthText;
    uint8_t flag = 0;
};

class CSCMRequestRollbackLastRebaseOfFileResp : public RollbackFileAnswer {
public:
    CSCMRequestRollbackLastRebaseOfFileResp()
        : RollbackFileAnswer(CSCMRequestRollbackLastRebaseOfFile::kTypeId) {}
};

class CSCMRequestGetBranchesPromotedTo : public TwoTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x66C;
    CSCMRequestGetBranchesPromotedTo() : TwoTextRequest(kTypeId) {}
};

// opt branch list: the branches that received promotes
class CSCMRequestGetBranchesPromotedToResp : public OptionalListAnswer<CSCMBranchList> {
public:
    CSCMRequestGetBranchesPromotedToResp()
        : OptionalListAnswer(CSCMRequestGetBranchesPromotedTo::kTypeId) {}
};

// str, u32 (0), str, str
class CSCMRequestGetFilesChangedDuringPromote : public TextValueTextsRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x66D;
    CSCMRequestGetFilesChangedDuringPromote() : TextValueTextsRequest(kTypeId, 0) {}
};

// opt result list
class CSCMRequestGetFilesChangedDuringPromoteResp
    : public OptionalListAnswer<CRollbackFileResultList> {
public:
    CSCMRequestGetFilesChangedDuringPromoteResp()
        : OptionalListAnswer(CSCMRequestGetFilesChangedDuringPromote::kTypeId) {}
};

class CSCMRequestRollbackPromoteOfFile : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x66E;
    CSCMRequestRollbackPromoteOfFile() : CQMRequest(kTypeId) {}
    // str, u32, str, str, str, date, str, u8 flag (1 when set)
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    uint32_t value = 0;
    CQMString secondText;
    CQMString thirdText;
    CQMString fourthText;
    COVDateTime moment;
    CQMString fifthText;
    uint8_t flag = 0;
};

class CSCMRequestRollbackPromoteOfFileResp : public RollbackFileAnswer {
public:
    CSCMRequestRollbackPromoteOfFileResp()
        : RollbackFileAnswer(CSCMRequestRollbackPromoteOfFile::kTypeId) {}
};

class CSCMRequestGetVersionInfoForManualPromoteRebaseRollback : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x66F;
    CSCMRequestGetVersionInfoForManualPromoteRebaseRollback() : CQMRequest(kTypeId) {}
    // u8 flag, str, str, str, and only when the flag is 0: str, u32
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t flag = 1;
    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    CQMString fourthText;  // on the wire only with flag 0
    uint32_t value = 0;    // on the wire only with flag 0
};

// str, str
class CSCMRequestGetVersionInfoForManualPromoteRebaseRollbackResponse : public CQMRequestResponse {
public:
    CSCMRequestGetVersionInfoForManualPromoteRebaseRollbackResponse()
        : CQMRequestResponse(CSCMRequestGetVersionInfoForManualPromoteRebaseRollback::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
};

// Adds the promote and rebase rollback family to the message factory.
bool RegisterPromoteRebaseRollbackMessages();
