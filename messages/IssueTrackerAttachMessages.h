#pragma once
// Attaching files to issue-tracker items. The add and check-in commands send
// AttachSCMFileToDefect (0x686, no body) once after file requests that carried attach actions;
// the server then carries those actions out. The other requests serve the tracker integration
// on the server: the factory builds them from received ids, the client never sends them.

#include <cstdint>

#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMAttachAction.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMFieldDisplayNameList.h"
#include "model/CSCMFixDefectAction.h"
#include "model/CSCMQMDatabaseConfiguration.h"

// Answered by the plain answer, which the commands delete unread.
class CSCMRequestAttachSCMFileToDefect : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x686;
    CSCMRequestAttachSCMFileToDefect() : CQMRequest(kTypeId) {}
};

class CSCMRequestQueueSCMFileListToDefect : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x695;
    CSCMRequestQueueSCMFileListToDefect() : CQMRequest(kTypeId) { Reset(); }
    // Empties the event's attach actions and sets its five check-in switches (-k, -g-, -f,
    // -u, -o) back to 0; the event's texts stay.
    bool Reset() override;
    // The event's own body.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CSCMChangelistCheckInEvent event;
};

class CSCMRequestQueueSCMFileListToDefectResp : public CQMRequestResponse {
public:
    CSCMRequestQueueSCMFileListToDefectResp()
        : CQMRequestResponse(CSCMRequestQueueSCMFileListToDefect::kTypeId) {}
};

class CSCMRequestFetchQMDefectViewByDefectId : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6AA;
    CSCMRequestFetchQMDefectViewByDefectId() : CQMRequest(kTypeId) {}
    // Wipes the tracker password.
    ~CSCMRequestFetchQMDefectViewByDefectId() override;
    // Empties both lists and the login and resets the connection; the defect id stays.
    bool Reset() override;
    // u32 defect id, strlist, date-time list, str tracker user, pwd tracker password, the
    // connection
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t defectId = 0;
    CQMStringList strings;  // carried
    COVDateTimeList dates;  // carried
    CQMString trackerUserName;
    CQMString trackerPassword;  // scrambled on the wire
    CSCMQMDatabaseConfiguration connection;
};

class CSCMRequestFetchQMDefectViewByDefectIdResp : public CQMRequestResponse {
public:
    CSCMRequestFetchQMDefectViewByDefectIdResp()
        : CQMRequestResponse(CSCMRequestFetchQMDefectViewByDefectId::kTypeId) {}
    // Empties the three texts and clears the date.
    bool Reset() override;
    // The response base, str, date, str, str (all carried)
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    COVDateTime date;
    CQMString secondText;
    CQMString thirdText;
};

class CSCMRequestGetQMFieldDisplayNameList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6E5;
    CSCMRequestGetQMFieldDisplayNameList() : CQMRequest(kTypeId) {}
    // The connection's own body.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CSCMQMDatabaseConfiguration connection;
};

class CSCMRequestGetQMFieldDisplayNameListResp : public CQMRequestResponse {
public:
    CSCMRequestGetQMFieldDisplayNameListResp()
        : CQMRequestResponse(CSCMRequestGetQMFieldDisplayNameList::kTypeId) {}
    // The response base, then the name list's own body.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CSCMFieldDisplayNameList names;
};

class CSCMRequestAttachToQuillmarkWithEvents : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6E6;
    CSCMRequestAttachToQuillmarkWithEvents() : CQMRequest(kTypeId) {}
    // Deletes both action lists' items, the u8 0.
    bool Reset() override;
    // The attach action list, the fix-defect action list, u8
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CSCMAttachActionList attachActions;
    CSCMFixDefectActionList fixActions;
    uint8_t value = 0;  // carried
};

class CSCMRequestAttachToQuillmarkWithEventsResp : public CQMRequestResponse {
public:
    CSCMRequestAttachToQuillmarkWithEventsResp()
        : CQMRequestResponse(CSCMRequestAttachToQuillmarkWithEvents::kTypeId) {}
    // u8 0, the text empty.
    bool Reset() override;
    // The response base, u8, str (both carried)
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t value = 0;
    CQMString text;
};

bool RegisterIssueTrackerAttachMessages();
