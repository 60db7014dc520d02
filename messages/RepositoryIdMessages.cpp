/*
 * Serialises the two lookups between a repository's names and its lasting identity, and lists them
 * for the message factory. The first answer yields a mainline UUID, which is one half of the key
 * the second request sends; the other half is a branch repository id. Each Read takes the fields
 * in the order its Write puts them, and the answers begin with the CQMRequestResponse part.
 */
#include "messages/RepositoryIdMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

const MessageFactoryEntry kRepositoryIdMessages[] = {
    {CSCMRequestGetIDFromPath::kTypeId, false, "CSCMRequestGetIDFromPath",
     &ConstructMessage<CSCMRequestGetIDFromPath>},
    {CSCMRequestGetIDFromPath::kTypeId, true, "CSCMRequestGetIDFromPathResp",
     &ConstructMessage<CSCMRequestGetIDFromPathResp>},
    {CSCMRequestGetPathFromID::kTypeId, false, "CSCMRequestGetPathFromID",
     &ConstructMessage<CSCMRequestGetPathFromID>},
    {CSCMRequestGetPathFromID::kTypeId, true, "CSCMRequestGetPathFromIDResp",
     &ConstructMessage<CSCMRequestGetPathFromIDResp>},
};

}  // namespace

// Empties both names, which is also the state of a newly built request.
bool CSCMRequestGetIDFromPath::Reset() {
    branch.Clear();
    mainline.Clear();
    return true;
}

bool CSCMRequestGetIDFromPath::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(branch);
    buffer.WriteReqString(mainline);
    return true;
}

bool CSCMRequestGetIDFromPath::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, branch);
    ReadReqString(buffer, mainline);
    return true;
}

bool CSCMRequestGetIDFromPathResp::Reset() {
    mainlineUuid.Clear();
    // All bits set, not 0: the same value that CSCMRequestGetPathFromID calls kNoId, and the one
    // the member starts with.
    id = 0xFFFFFFFFu;
    return true;
}

bool CSCMRequestGetIDFromPathResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(mainlineUuid);
    buffer.WriteReqU32(id);
    return true;
}

bool CSCMRequestGetIDFromPathResp::Read(CQMReqBuffer& buffer) {
    // The base part stands first in the body, so it has to be consumed before the UUID; otherwise
    // its bytes would be taken for the string.
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, mainlineUuid);
    ReadReqU32(buffer, id);
    return true;
}

bool CSCMRequestGetPathFromID::Reset() {
    mainlineUuid.Clear();
    // Puts back the "no id" mark that the default constructor leaves, so a reset request does not
    // keep naming the previous repository.
    branchRepositoryId = kNoId;
    return true;
}

bool CSCMRequestGetPathFromID::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(mainlineUuid);
    buffer.WriteReqU32(branchRepositoryId);
    return true;
}

// The UUID varies in length, so the id can be found only after the string has been read.
bool CSCMRequestGetPathFromID::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, mainlineUuid);
    ReadReqU32(buffer, branchRepositoryId);
    return true;
}

bool CSCMRequestGetPathFromIDResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(repositoryPath);
    return true;
}

// The branch comes before the path, and both strings together name the place; neither is derived
// from the other here.
bool CSCMRequestGetPathFromIDResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, repositoryPath);
    return true;
}

bool RegisterRepositoryIdMessages() {
    return CQMMessageFactory::Register(kRepositoryIdMessages);
}
