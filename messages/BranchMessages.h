#pragma once
// Creating, removing and listing branches, and carrying changes between a branch and its
// ancestors: promote (child to parent or another ancestor) and rebase (parent to child). The
// four promote and rebase answers share one body: the files and repositories concerned, with
// a status code and an action code for each.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "messages/BranchOwnerFields.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"
#include "model/CSCMBranch.h"
#include "model/CSCMFileList.h"

// Creates a child branch, copying the parent's files as of now, of a time or of a label.
class CSCMRequestAddBranch : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x61D;
    enum CustomFieldSource : uint32_t { kDefaultValues = 0, kCopyFromParent = 1 };

    CSCMRequestAddBranch();
    // Include removed files 1, state id 0.
    bool Reset() override;
    // str new branch, str parent, date timestamp, str label, str repository, str comment,
    // u32 branch type, u8 include removed files, u32 custom field source, u32 state id
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString newBranch;
    CQMString parentBranch;  // the mainline when the parent is not named
    COVDateTime timestamp;   // copy the files as of this moment; unset: the latest
    CQMString label;         // copy the files with this label; empty: none
    CQMString repository;    // full repository path
    CQMString comment;
    uint32_t branchType = 0;  // BranchType: workspace, baseline or snapshot
    uint8_t includeRemoved = 1;
    uint32_t customFieldSource = kDefaultValues;  // a snapshot always copies from the parent
    uint32_t stateId = 0;
};

class CSCMRequestRemoveBranch : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x61E;

    CSCMRequestRemoveBranch();
    // Destroy 0, no owner, owner id -1.
    bool Reset() override;
    // str branch, str repository, str comment, u8 destroy, then the owner fields
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString branch;
    CQMString repository;
    CQMString comment;
    uint8_t destroy = 0;      // 1: removed for good, not restorable
    BranchOwnerFields owner;  // the workspace branch's owner, when one is named
};

// The branch tree of the mainline that holds the repository.
class CSCMRequestGetBranchList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x61F;

    CSCMRequestGetBranchList() : CQMRequest(kTypeId) {}
    // str file name, str repository, u8, u8
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString fileName;  // only the branches that hold this file; empty: all
    CQMString repository;
    uint8_t firstFlag = 0;   // carried; the client sends 0
    uint8_t secondFlag = 0;  // carried; the client sends 0
};

// opt branch list, then a date the server adds (carried).
class CSCMRequestGetBranchListResp : public OptionalListAnswer<CSCMBranchList> {
public:
    CSCMRequestGetBranchListResp() : OptionalListAnswer(CSCMRequestGetBranchList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    COVDateTime date;
};

class CSCMRequestPromoteBranch : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x620;

    CSCMRequestPromoteBranch();
    // The number -1 and the three flags 0, 1, 0; the texts stay.
    bool Reset() override;
    // five str, u32, u8, u8, u8
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString texts[5];
    uint32_t value = 0xFFFFFFFFu;
    uint8_t firstFlag = 0;
    uint8_t secondFlag = 1;
    uint8_t thirdFlag = 0;
};

// Promotes files and repositories of a child branch to its parent or another ancestor.
class CSCMRequestPromoteFile : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x635;

    CSCMRequestPromoteFile();
    // Empties the items, source and target branch and comment (the label stays); the number
    // -1; preview 0, auto-merge 1, recursive 0, the fourth flag 0, ignore broken share 0.
    bool Reset() override;
    // strlist items, str source branch, str target branch, str comment, str label to apply,
    // u32, u8 preview, u8 auto-merge, u8 recursive, u8, u8 ignore broken share
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMStringList items;  // repository path "/" item; the repository itself without a "/"
    CQMString sourceBranch;
    CQMString targetBranch;  // empty: the parent branch
    CQMString comment;
    CQMString labelToApply;        // put on the promoted files in the target
    uint32_t value = 0xFFFFFFFFu;  // carried; the client sends -1
    uint8_t preview = 0;           // 1: only report what would happen
    uint8_t autoMerge = 1;
    uint8_t recursive = 0;
    uint8_t reservedFlag = 0;  // carried; the client sends 0
    uint8_t ignoreBrokenShare = 0;
};

// Carries the parent's changes into a child branch.
class CSCMRequestRebaseBranch : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x621;

    CSCMRequestRebaseBranch();
    // Preview 0, auto-merge 1, ignore broken share 0, state id 0, the number -1, no label to
    // apply; the other texts and the timestamp stay.
    bool Reset() override;
    // str child branch, date timestamp, str label search, str repository, str comment,
    // str snapshot branch, u8 preview, u8 auto-merge, u8 ignore broken share, u32 state id,
    // u32, str label to apply
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString childBranch;
    COVDateTime timestamp;  // the parent's versions as of this moment; unset: the latest
    CQMString labelSearch;  // the parent's files with this label
    CQMString repository;   // a mainline or a full repository path
    CQMString comment;
    CQMString snapshotBranch;  // rebase from this snapshot branch
    uint8_t preview = 0;
    uint8_t autoMerge = 1;
    uint8_t ignoreBrokenShare = 0;
    uint32_t stateId = 0;
    uint32_t value = 0xFFFFFFFFu;  // carried; the client sends -1
    CQMString labelToApply;        // put on the rebased files in the child
};

class CSCMRequestRebaseFile : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x634;

    CSCMRequestRebaseFile();
    // Every text and the items emptied, the timestamp 0 and not valid, state id 0, preview 0,
    // auto-merge 1, recursive 0, the fourth flag 0, ignore broken share 0, the number -1.
    bool Reset() override;
    // strlist items, str child branch, str comment, date timestamp, str label search,
    // u32 state id, str snapshot branch, u8 preview, u8 auto-merge, u8 recursive, u8,
    // u8 ignore broken share, u32, str label to apply
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMStringList items;  // as for the promote of files
    CQMString childBranch;
    CQMString comment;
    COVDateTime timestamp;
    CQMString labelSearch;
    uint32_t stateId = 0;
    CQMString snapshotBranch;
    uint8_t preview = 0;
    uint8_t autoMerge = 1;
    uint8_t recursive = 0;
    uint8_t reservedFlag = 0;  // carried; the client sends 0
    uint8_t ignoreBrokenShare = 0;
    uint32_t value = 0xFFFFFFFFu;  // carried; the client sends -1
    CQMString labelToApply;
};

// The result of a promote or rebase, one row per file or repository concerned: the entries of
// the first list (a repository entry has flag 0x1) with the status code and the action code
// at the same position of the two arrays.
class PromoteRebaseAnswer : public CQMRequestResponse {
public:
    explicit PromoteRebaseAnswer(MessageTypeId type) : CQMRequestResponse(type) {}
    // opt file list, opt file list, opt u32array, opt u32array
    bool Write(CQMReqBuffer& buffer) override;
    // Every present part is read into a new, owned object, which stays even when its reader
    // finds it cut or absent.
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMFileList> resultEntries;
    OptionalMember<CSCMFileList> secondEntries;    // carried; the commands want it non-empty
    OptionalMember<CAdvDynamicArray> statusCodes;  // u32 per result entry
    OptionalMember<CAdvDynamicArray> actionCodes;  // u32 per result entry
};

class CSCMRequestPromoteBranchResp : public PromoteRebaseAnswer {
public:
    CSCMRequestPromoteBranchResp() : PromoteRebaseAnswer(CSCMRequestPromoteBranch::kTypeId) {}
};

class CSCMRequestPromoteFileResp : public PromoteRebaseAnswer {
public:
    CSCMRequestPromoteFileResp() : PromoteRebaseAnswer(CSCMRequestPromoteFile::kTypeId) {}
};

class CSCMRequestRebaseBranchResp : public PromoteRebaseAnswer {
public:
    CSCMRequestRebaseBranchResp() : PromoteRebaseAnswer(CSCMRequestRebaseBranch::kTypeId) {}
};

class CSCMRequestRebaseFileResp : public PromoteRebaseAnswer {
public:
    CSCMRequestRebaseFileResp() : PromoteRebaseAnswer(CSCMRequestRebaseFile::kTypeId) {}
};

// Adds the branch, promote and rebase family to the message factory.
bool RegisterBranchMessages();
