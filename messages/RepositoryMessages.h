#pragma once
// Creating a repository (0x622), removing a file or repository (0x623) and restoring a removed
// one (0x624), all with the plain answer; and two messages this client never sends: setting a
// working directory (0x626) and changing a password (0x627). The create and remove requests
// carry only the recorded operation, the same event a command adds to a pending changelist
// when the user names one.

#include <cstdint>

#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "messages/OneEventRequest.h"
#include "model/CSCMChangelistEvent.h"

// The event names the parent repository (second text) and the new repository (third).
class CSCMRequestAddRepository : public OneEventRequest<CSCMChangelistCreateRepositoryEvent> {
public:
    static constexpr MessageTypeId kTypeId = 0x622;
    CSCMRequestAddRepository() : OneEventRequest(kTypeId) {}
};

// The event's options say whether to destroy and whether to remove a repository with all it
// holds.
class CSCMRequestDeleteFileOrDirectory : public OneEventRequest<CSCMChangelistRemoveEvent> {
public:
    static constexpr MessageTypeId kTypeId = 0x623;
    CSCMRequestDeleteFileOrDirectory();
};

class CSCMRequestUndeleteFileOrDirectory : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x624;
    CSCMRequestUndeleteFileOrDirectory() : CQMRequest(kTypeId) {}
    // str name, str branch, str repository, str comment, u8 recursive.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString name;  // of the file or repository
    CQMString branch;
    CQMString repository;  // holds it
    CQMString comment;
    uint8_t recursive = 0;
};

// Every field is the server's.
class CSCMRequestSetWorkDirectory : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x626;
    CSCMRequestSetWorkDirectory() : CQMRequest(kTypeId) {}
    // str, str, str, u8, str, u32.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString texts[3];
    uint8_t flag = 0;
    CQMString fourthText;
    uint32_t value = 0;
};

class CSCMRequestSetWorkDirectoryResp : public CQMRequestResponse {
public:
    CSCMRequestSetWorkDirectoryResp();
    // The text empty, the value -1.
    bool Reset() override;
    // The response base, str text, u32 value.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
    uint32_t value = 0xFFFFFFFFu;
};

// The password travels scrambled; it is wiped when the message goes.
class CSCMRequestChangePassword : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x627;
    CSCMRequestChangePassword() : CQMRequest(kTypeId) {}
    ~CSCMRequestChangePassword() override;
    // pwd password.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString password;
};

bool RegisterRepositoryMessages();
