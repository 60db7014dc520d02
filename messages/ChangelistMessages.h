#pragma once
// Pending changelists: named sets of operations that the server records instead of carrying
// them out, and carries out together when the changelist is committed. A command given a
// changelist name finds it (0x674) or creates it (0x672) and records its operation there
// (0x673) instead of sending the operation's own request; a commit runs between 0x677 and
// 0x678, whose answer reports on each committed operation.

#include <cstdint>

#include "core/protocol/CQMServerRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "messages/OptionalMember.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMCommitChangelistResult.h"

inline constexpr uint32_t kNoChangelistId = 0xFFFFFFFFu;

// Creates a changelist; the answer's result value is its id.
class CSCMRequestNewNameChangelist : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x672;
    CSCMRequestNewNameChangelist();
    bool Reset() override;
    // str mainline, u32 changelist id, str name, str branch.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString mainline;
    uint32_t changelistId = kNoChangelistId;  // always new from this client
    CQMString name;
    CQMString branch;  // the command's; empty from the public interface
};

class CSCMRequestNewNameChangelistResp : public CQMServerRequestResponse {
public:
    CSCMRequestNewNameChangelistResp()
        : CQMServerRequestResponse(CSCMRequestNewNameChangelist::kTypeId) {}
};

// Records operations in a changelist. The event list is the sender's unless the request owns
// it (what Read made, or what was handed over with Own).
class CSCMRequestAddEditEventInChangelist : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x673;
    CSCMRequestAddEditEventInChangelist() : CQMRequest(kTypeId) {}
    // The changelist id only.
    bool Reset() override;
    // opt event list, u32 changelist id, str path.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMChangelistEventList> events;
    uint32_t changelistId = kNoChangelistId;
    // The operation's repository path without leading slashes, or only its mainline.
    CQMString path;
};

// Lists changelists, or finds one.
class CSCMRequestGetChangelists : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x674;
    CSCMRequestGetChangelists();
    bool Reset() override;
    // u8 first flag, u8 pending only, str mainline, str user, u32 changelist id, u32 page,
    // u32 page size, str branch, str client name.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t firstFlag = 0;    // never set by this client
    uint8_t pendingOnly = 1;  // 0: committed changelists
    CQMString mainline;
    CQMString user;                           // empty: every user's
    uint32_t changelistId = kNoChangelistId;  // kNoChangelistId: any
    uint32_t pageNumber = 0;
    uint32_t pageSize = 0;
    CQMString branch;
    CQMString clientName;  // the command's name field
};

// A command that keeps the changelists takes the list with changelists.Release().
class CSCMRequestGetChangelistsResp : public CQMRequestResponse {
public:
    CSCMRequestGetChangelistsResp() : CQMRequestResponse(CSCMRequestGetChangelists::kTypeId) {}
    // The response base, opt changelist list, u32 further value.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMChangelistList> changelists;
    uint32_t furtherValue = 0;  // the server's
};

// Never sent by this client; every field is the server's.
class CSCMRequestMoveRemoveEventsInChangelist : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x675;
    CSCMRequestMoveRemoveEventsInChangelist() : CQMRequest(kTypeId) {}
    // Both numbers and both lists.
    bool Reset() override;
    // str text, u32 first number, u32 second number, strlist first list, strlist second list.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
    uint32_t firstNumber = kNoChangelistId;
    uint32_t secondNumber = kNoChangelistId;
    CQMStringList firstList;
    CQMStringList secondList;
};

// Never sent by this client.
class CSCMRequestRemoveChangelist : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x676;
    CSCMRequestRemoveChangelist() : CQMRequest(kTypeId) {}
    bool Reset() override;
    // u32 changelist id, str mainline (the number first, unlike the commit start).
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t changelistId = kNoChangelistId;
    CQMString mainline;
};

// Opens the commit of one changelist.
class CSCMRequestStartChangelistCommitQueue : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x677;
    CSCMRequestStartChangelistCommitQueue() : CQMRequest(kTypeId) {}
    bool Reset() override;
    // str mainline, u32 changelist id.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString mainline;
    uint32_t changelistId = kNoChangelistId;
};

// Closes the commit; no body.
class CSCMRequestEndChangelistCommitQueue : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x678;
    CSCMRequestEndChangelistCommitQueue() : CQMRequest(kTypeId) {}
};

// One result per committed operation, in the changelist's event order. A command that keeps
// them takes the list with results.Release().
class CSCMRequestEndChangelistCommitQueueResp : public CQMRequestResponse {
public:
    CSCMRequestEndChangelistCommitQueueResp()
        : CQMRequestResponse(CSCMRequestEndChangelistCommitQueue::kTypeId) {}
    // The response base, opt result list, u8 attach failed, str attach error.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMCommitChangelistResultList> results;
    // 1: committed, but the files could not be attached to the issue-tracker items.
    uint8_t attachFailed = 0;
    CQMString attachError;
};

bool RegisterChangelistMessages();
