#pragma once
// Names and identities of a repository that survive a rename or move: GetIDFromPath (0x6E7)
// turns a branch and mainline name into the mainline's UUID; GetPathFromID (0x6E8) turns the
// mainline UUID and branch repository id that a working directory's hidden file records into
// the branch and repository path under which the server keeps that repository now.

#include <cstdint>

#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"

class CSCMRequestGetIDFromPath : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6E7;
    CSCMRequestGetIDFromPath() : CQMRequest(kTypeId) {}
    bool Reset() override;
    // str branch, str mainline
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString branch;
    CQMString mainline;
};

class CSCMRequestGetIDFromPathResp : public CQMRequestResponse {
public:
    CSCMRequestGetIDFromPathResp() : CQMRequestResponse(CSCMRequestGetIDFromPath::kTypeId) {}
    bool Reset() override;
    // The response base, str mainline UUID, u32 id
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString mainlineUuid;
    uint32_t id = 0xFFFFFFFFu;  // not used by the client
};

class CSCMRequestGetPathFromID : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6E8;
    static constexpr uint32_t kNoId = 0xFFFFFFFFu;
    CSCMRequestGetPathFromID() : CQMRequest(kTypeId) {}
    CSCMRequestGetPathFromID(const CQMString& uuid, uint32_t id)
        : CQMRequest(kTypeId), mainlineUuid(uuid), branchRepositoryId(id) {}
    bool Reset() override;
    // str mainline UUID, u32 branch repository id
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString mainlineUuid;
    uint32_t branchRepositoryId = kNoId;
};

class CSCMRequestGetPathFromIDResp : public CQMRequestResponse {
public:
    CSCMRequestGetPathFromIDResp() : CQMRequestResponse(CSCMRequestGetPathFromID::kTypeId) {}
    // The response base, str branch, str repository path
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString branch;
    CQMString repositoryPath;
};

bool RegisterRepositoryIdMessages();
