#pragma once
// The properties of one file or repository in a branch: Property (0x62C) asks for them and may
// change the file type, keyword expansion and the repository's issue-tracker integration
// settings in the same message; its answer carries the file or the repository record, the
// item's full path and branch, the user's working directory for it and the removal comments of
// removed items. History (0x62D) asks for the history events of a file or repository; its
// answer carries them with the same path, branch and working-directory texts.

#include <cstdint>

#include "core/protocol/COVThumbnail.h"
#include "core/protocol/CQMDropdownData.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "messages/OptionalMember.h"
#include "model/CRepositoryFile.h"
#include "model/CRepositoryObj.h"
#include "model/CSCMEvent.h"
#include "model/CSCMQMProRepositoryIntegration.h"

class CSCMRequestProperty : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x62C;
    // The kind of the extra value that brings the u32 along.
    static constexpr uint8_t kExtraWithValue = 2;

    CSCMRequestProperty() : CQMRequest(kTypeId) {}
    // str parent path, str branch, str item name, u8 set file type, u32 file type, u8 set
    // keywords, u32 keyword expansion, u8 set integration, u8 inherit integration, the
    // integration settings, u8 extra present [u8 extra kind [u32 extra value]], u8 set
    // override, u8 set defect mode, u8 set requirement mode, u8 set test-case mode, u8 set
    // connection.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    // Fills parent path and item name from a repository path the way every sender that only
    // looks a repository up does: the parent up to and including its last separator and the
    // last part, or, for a path without one, the path with "/" appended and "/" as the item.
    void SetRepositoryPath(const CQMString& repositoryPath);

    CQMString parentPath;
    CQMString branch;
    CQMString itemName;  // "/" for the repository of parentPath itself
    uint8_t setFileType = 0;
    uint32_t fileType = 0;
    uint8_t setKeywords = 0;
    uint32_t keywordExpansion = 0;
    uint8_t setIntegration = 0;
    uint8_t inheritIntegration = 0;
    uint8_t setConnection = 0;
    uint8_t setOverride = 0;
    uint8_t setDefectMode = 0;
    uint8_t setRequirementMode = 0;
    uint8_t setTestCaseMode = 0;
    CSCMQMProRepositoryIntegration integration;
    uint8_t extraPresent = 0;
    uint8_t extraKind = 0;
    uint32_t extraValue = 0;
};

class CSCMRequestPropertyResp : public CQMRequestResponse {
public:
    CSCMRequestPropertyResp() : CQMRequestResponse(CSCMRequestProperty::kTypeId) {}
    // The response base, opt file record, opt repository record, str full path, str branch,
    // str working directory, the removed-file and the removed-repository comments. Read keeps
    // the file records of the repository record's tree unless the buffer's reading drops them
    // (AnswerReading::propertyFileRecordsDropped): each is read in full, then let go, for a
    // caller that wants only a repository's own members, such as its integration settings,
    // whatever the number of its files.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CRepositoryFile> file;
    OptionalMember<CRepositoryObjStub> repository;
    CQMString fullPath;
    CQMString branch;
    // The user's working directory for the item on this machine as the server records it (a
    // local path: compared, never opened).
    CQMString workingDirectory;
    CQMDropdownData removedFileComments;
    CQMDropdownData removedRepositoryComments;
};

class CSCMRequestHistory : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x62D;
    CSCMRequestHistory() : CQMRequest(kTypeId) {}
    // The flag back to 1.
    bool Reset() override;
    // str file name, str branch, str repository path, str fourth text, u8 flag
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString fileName;
    CQMString branch;
    CQMString repositoryPath;
    // Empty for the whole history; a text of the origin event when following a file's origin.
    CQMString fourthText;
    uint8_t flag = 1;  // the history command sends 0
};

class CSCMRequestHistoryResp : public CQMRequestResponse {
public:
    CSCMRequestHistoryResp() : CQMRequestResponse(CSCMRequestHistory::kTypeId) {}
    // The response base, opt events, str full path, str branch, str working directory, u8,
    // opt thumbnails, str fourth text
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    // A command that keeps the events takes them with events.Release().
    OptionalMember<CSCMEventList> events;
    CQMString fullPath;
    CQMString branch;
    CQMString workingDirectory;
    uint8_t value = 0;                            // carried
    OptionalMember<COVThumbnailList> thumbnails;  // carried
    CQMString fourthText;                         // carried
};

bool RegisterPropertyMessages();
