/*
 * Registers the security detail family with the message factory and carries the body of the one
 * answer here that holds two optional records. Each table row ties a type id and an answer flag to
 * a function that builds the message, so a request and its answer can share one id. The bodies of
 * the other messages come from the base classes they are declared with.
 */
#include "messages/SecurityDetailMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

// The second column is true for an answer. 0x644 has a row for each direction, while save (0x645),
// set (0x649) and reset (0x64B) have a request row only.
const MessageFactoryEntry kSecurityDetailMessages[] = {
    {CSCMRequestGetSecurityGroupDetail::kTypeId, false, "CSCMRequestGetSecurityGroupDetail",
     &ConstructMessage<CSCMRequestGetSecurityGroupDetail>},
    {CSCMRequestGetSecurityGroupDetail::kTypeId, true, "CSCMRequestGetSecurityGroupDetailResp",
     &ConstructMessage<CSCMRequestGetSecurityGroupDetailResp>},
    {CSCMRequestSaveSecurityGroupDetail::kTypeId, false, "CSCMRequestSaveSecurityGroupDetail",
     &ConstructMessage<CSCMRequestSaveSecurityGroupDetail>},
    {CSCMRequestGetRepositorySecurityProperties::kTypeId, false,
     "CSCMRequestGetRepositorySecurityProperties",
     &ConstructMessage<CSCMRequestGetRepositorySecurityProperties>},
    {CSCMRequestGetRepositorySecurityProperties::kTypeId, true,
     "CSCMRequestGetRepositorySecurityPropertiesResp",
     &ConstructMessage<CSCMRequestGetRepositorySecurityPropertiesResp>},
    {CSCMRequestSetRepositorySecurityProperties::kTypeId, false,
     "CSCMRequestSetRepositorySecurityProperties",
     &ConstructMessage<CSCMRequestSetRepositorySecurityProperties>},
    {CSCMRequestGetNewSecurityObject::kTypeId, false, "CSCMRequestGetNewSecurityObject",
     &ConstructMessage<CSCMRequestGetNewSecurityObject>},
    {CSCMRequestGetNewSecurityObject::kTypeId, true, "CSCMRequestGetNewSecurityObjectResp",
     &ConstructMessage<CSCMRequestGetNewSecurityObjectResp>},
    {CSCMRequestResetSecurityForBaseRepo::kTypeId, false, "CSCMRequestResetSecurityForBaseRepo",
     &ConstructMessage<CSCMRequestResetSecurityForBaseRepo>},
};

void WriteBranches(CQMReqBuffer& buffer, const CSCMBranchesWithSpecificSecurity& list) {
    WriteBranchesWithSpecificSecurity(buffer, list);
}

// Gives the branch reader the bool result that the other reader passed to ReadFrom has; the true
// is fixed and does not come from the read.
bool ReadBranches(CQMReqBuffer& buffer, CSCMBranchesWithSpecificSecurity& list) {
    ReadBranchesWithSpecificSecurity(buffer, list);
    return true;
}

}  // namespace

bool CSCMRequestGetSecurityGroupDetailResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    // Detail first, branches second: Read tells the two members apart by position alone, so both
    // methods must keep this order.
    detail.WriteTo(buffer, &MemberBody<CSCMSecurityGroupDetail>::Write);
    branches.WriteTo(buffer, &WriteBranches);
    return true;
}

bool CSCMRequestGetSecurityGroupDetailResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    detail.ReadFrom(buffer, &MemberBody<CSCMSecurityGroupDetail>::Read);
    branches.ReadFrom(buffer, &ReadBranches);
    return true;
}

// Hands back the factory's own result; these ids are not registered until a caller runs this.
bool RegisterSecurityDetailMessages() {
    return CQMMessageFactory::Register(kSecurityDetailMessages);
}
