#pragma once
// Administering branches beside creating and removing them: the security a branch follows,
// freezing, attributes and type, renaming, restoring a removed branch, and its history. The
// client sends the branch-property pair, the rename and the restore; the others it only
// understands when they arrive.

#include <cstdint>

#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "messages/BranchOwnerFields.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"
#include "messages/TextRequests.h"
#include "model/CSCMBranch.h"
#include "model/CSCMEvent.h"

// A history list travels in the event-list form. A list cut short by an event of a kind the
// client does not know keeps the events before it; only a list that brought none is dropped.
template <>
struct MemberBody<CSCMEventList> {
    static void Write(CQMReqBuffer& buffer, const CSCMEventList& list) {
        WriteEventList(&list, buffer);
    }
    static bool Read(CQMReqBuffer& buffer, CSCMEventList& list) {
        return ReadEventList(list, buffer) || list.GetCount() > 0;
    }
};

// Which security a branch follows, in the branch-property messages.
enum BranchSecurityMode : uint32_t {
    kSecurityOfAllBranches = 0,
    kOwnBranchSecurity = 1,
    kParentBranchSecurity = 2,
};

// Where a branch that gets its own security copies it from.
enum OwnSecuritySource : uint32_t {
    kCopyAllBranchesSecurity = 0,
    kCopyParentSecurity = 1,
    kCopyServerSecurity = 2,
};

// str mainline, str branch
class CSCMRequestGetBranchProperties : public TwoTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x646;
    CSCMRequestGetBranchProperties() : TwoTextRequest(kTypeId) {}

    CQMString& mainline = firstText;
    CQMString& branch = secondText;
};

// opt branch, u32 security mode (carried even without the branch)
class CSCMRequestGetBranchPropertiesResp : public CQMRequestResponse {
public:
    CSCMRequestGetBranchPropertiesResp()
        : CQMRequestResponse(CSCMRequestGetBranchProperties::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMBranch> branch;
    uint32_t securityMode = kSecurityOfAllBranches;  // BranchSecurityMode
};

class CSCMRequestSetBranchProperties : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x647;
    CSCMRequestSetBranchProperties() : CQMRequest(kTypeId) {}
    // str mainline, str branch, u32 security mode, u32 own security source
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString mainline;
    CQMString branch;
    uint32_t securityMode = kSecurityOfAllBranches;  // BranchSecurityMode
    // OwnSecuritySource with the own-security mode; 0 with the others.
    uint32_t ownSecuritySource = kCopyAllBranchesSecurity;
};

class CSCMRequestFreezeBranch : public TwoTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x650;
    CSCMRequestFreezeBranch() : TwoTextRequest(kTypeId) {}
};

class CSCMRequestUnfreezeBranch : public TwoTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x651;
    CSCMRequestUnfreezeBranch() : TwoTextRequest(kTypeId) {}
};

// Only understood when it arrives: the texts and values are the server's.
class CSCMRequestSetBranchAttributes : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x691;
    CSCMRequestSetBranchAttributes() : CQMRequest(kTypeId) {}
    // str, str, u32, str, u32, u32, u32, u8, str
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    uint32_t firstValue = 0xFFFFFFFFu;
    CQMString thirdText;
    uint32_t secondValue = 0xFFFFFFFFu;
    uint32_t thirdValue = 0;
    uint32_t fourthValue = 0;
    uint8_t flag = 0;
    CQMString fourthText;
};

class CSCMRequestRenameBranch : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x656;
    CSCMRequestRenameBranch() : CQMRequest(kTypeId) {}
    CSCMRequestRenameBranch(const CQMString& baseRepository, const CQMString& currentName,
                            const CQMString& newName, const CQMString& comment, uint8_t flag);
    // str base repository, str current name, str new name, str comment, u8 flag
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString baseRepository;  // the mainline that holds the branch
    CQMString currentName;
    CQMString newName;
    CQMString comment;
    uint8_t flag = 0;  // the client always sends 0
};

class CSCMRequestBranchHistory : public TwoTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x658;
    CSCMRequestBranchHistory() : TwoTextRequest(kTypeId) {}
};

// opt event list: the branch's history
class CSCMRequestBranchHistoryResp : public OptionalListAnswer<CSCMEventList> {
public:
    CSCMRequestBranchHistoryResp() : OptionalListAnswer(CSCMRequestBranchHistory::kTypeId) {}
};

class CSCMRequestRestoreBranch : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x65B;
    CSCMRequestRestoreBranch() : CQMRequest(kTypeId) {}
    // No owner named (both presence bytes 0, owner id -1).
    CSCMRequestRestoreBranch(const CQMString& baseRepository, const CQMString& branch);
    // str base repository, str branch, str comment, then the owner fields
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString baseRepository;  // the mainline that held the branch
    CQMString branch;
    CQMString comment;
    BranchOwnerFields owner;  // the workspace branch's owner, when one is named
};

// str: the shared one-text body
class CSCMRequestGetBranchListForRestoreDestroy : public OneTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x65C;
    CSCMRequestGetBranchListForRestoreDestroy() : OneTextRequest(kTypeId) {}
};

// opt branch list: the branches that can be restored or destroyed
class CSCMRequestGetBranchListForRestoreDestroyResp : public OptionalListAnswer<CSCMBranchList> {
public:
    CSCMRequestGetBranchListForRestoreDestroyResp()
        : OptionalListAnswer(CSCMRequestGetBranchListForRestoreDestroy::kTypeId) {}
};

// Only understood when it arrives: the texts and values are the server's.
class CSCMRequestChangeBranchType : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x665;
    CSCMRequestChangeBranchType() : CQMRequest(kTypeId) {}
    // str, str, u32, str, u32, str, u32, str, str, u32, u32
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    uint32_t firstValue = 0xFFFFFFFFu;
    CQMString thirdText;
    uint32_t secondValue = 0xFFFFFFFFu;
    CQMString fourthText;
    uint32_t thirdValue = 0xFFFFFFFFu;
    CQMString fifthText;
    CQMString sixthText;
    uint32_t fourthValue = 0;
    uint32_t fifthValue = 0;
    uint32_t unsentValue = 0;  // held with the request, never on the wire
};

// Adds the branch administration family to the message factory.
bool RegisterBranchAdminMessages();
