#pragma once
// Shadow folder and working directory messages: list, add, update and remove the shadow
// folders the server keeps, and list and remove the working directories it has recorded. The
// client never sends them: the message factory builds them when they arrive and their bodies
// are carried unchanged.

#include <cstdint>

#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CQMRequestRetrieveArchivedFile.h"
#include "core/text/CQMString.h"
#include "messages/OptionalMember.h"
#include "messages/TextRequests.h"
#include "model/CSCMBranch.h"
#include "model/CSCMUserDetail.h"
#include "model/CShadowFolderStub.h"

class CSCMRequestGetShadowFolderStubList : public TwoTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x64C;
    CSCMRequestGetShadowFolderStubList() : TwoTextRequest(kTypeId) {}
};

class CSCMRequestGetShadowFolderStubListResp : public CQMRequestResponse {
public:
    CSCMRequestGetShadowFolderStubListResp()
        : CQMRequestResponse(CSCMRequestGetShadowFolderStubList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CShadowFolderStubList> stubs;
};

class CSCMRequestAddShadowFolder : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x64D;
    CSCMRequestAddShadowFolder() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    uint8_t firstFlag = 0;
    uint8_t secondFlag = 0;
};

class CSCMRequestRemoveShadowFolder : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x64E;
    CSCMRequestRemoveShadowFolder() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t flag = 0;
    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    uint32_t unsentValue = 0;  // neither written nor read
};

class CSCMRequestUpdateShadowFolder : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x652;
    CSCMRequestUpdateShadowFolder() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    uint8_t firstFlag = 0;
    uint8_t secondFlag = 0;
    uint32_t firstValue = 0;
    uint8_t thirdFlag = 0;
    uint32_t secondValue = 0;
    uint8_t fourthFlag = 0;
    uint8_t fifthFlag = 0;
};

// str name, u8 flag (1 when new): the body of the core's archived-file request.
class CSCMRequestGetWorkingDirectories : public CQMRequestRetrieveArchivedFile {
public:
    static constexpr MessageTypeId kTypeId = 0x663;
    CSCMRequestGetWorkingDirectories() : CQMRequestRetrieveArchivedFile(kTypeId) { flag = 1; }
};

class CSCMRequestGetWorkingDirectoriesResp : public CQMRequestResponse {
public:
    CSCMRequestGetWorkingDirectoriesResp()
        : CQMRequestResponse(CSCMRequestGetWorkingDirectories::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMWorkingDirList> workingDirectories;
    OptionalMember<CSCMBranchList> branches;
};

// Three texts and a value.
class CSCMRequestRemoveWorkingDirectory : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x664;
    CSCMRequestRemoveWorkingDirectory() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    uint32_t value = 0xFFFFFFFFu;
};

// Adds the shadow folder and working directory family to the message factory.
bool RegisterShadowFolderMessages();
