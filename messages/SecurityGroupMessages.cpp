/*
 * Registers the security group messages with the factory and carries the one body that is spelled
 * out field by field, that of the set request. Its Write and Read are mirror images, and the
 * fields are known by position only, so a change to one needs the same change in the other. The
 * remaining messages inherit their bodies.
 */
#include "messages/SecurityGroupMessages.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMMessageFactory.h"
#include "messages/StringListField.h"

namespace {

// 0x606 and 0x607 have no row marked true, so no answer class is listed for them; the other three
// ids each have a request row and an answer row.
const MessageFactoryEntry kSecurityGroupMessages[] = {
    {CSCMRequestSetSecGroupInfo::kTypeId, false, "CSCMRequestSetSecGroupInfo",
     &ConstructMessage<CSCMRequestSetSecGroupInfo>},
    {CSCMRequestRemoveSecGroup::kTypeId, false, "CSCMRequestRemoveSecGroup",
     &ConstructMessage<CSCMRequestRemoveSecGroup>},
    {CSCMRequestGetSecGroupList::kTypeId, false, "CSCMRequestGetSecGroupList",
     &ConstructMessage<CSCMRequestGetSecGroupList>},
    {CSCMRequestGetSecGroupList::kTypeId, true, "CSCMRequestGetSecGroupListResp",
     &ConstructMessage<CSCMRequestGetSecGroupListResp>},
    {CSCMRequestGetSecGroupSummaryList::kTypeId, false, "CSCMRequestGetSecGroupSummaryList",
     &ConstructMessage<CSCMRequestGetSecGroupSummaryList>},
    {CSCMRequestGetSecGroupSummaryList::kTypeId, true, "CSCMRequestGetSecGroupSummaryListResp",
     &ConstructMessage<CSCMRequestGetSecGroupSummaryListResp>},
    {CSCMRequestFetchSecurityObject::kTypeId, false, "CSCMRequestFetchSecurityObject",
     &ConstructMessage<CSCMRequestFetchSecurityObject>},
    {CSCMRequestFetchSecurityObject::kTypeId, true, "CSCMRequestFetchSecurityObjectResp",
     &ConstructMessage<CSCMRequestFetchSecurityObjectResp>},
};

}  // namespace

bool CSCMRequestSetSecGroupInfo::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(s1);
    buffer.WriteReqU8(s2);
    // s2 and s3 have the same width, so swapping them on one side only would leave the later
    // fields aligned and still exchange the two values.
    buffer.WriteReqU8(s3);
    buffer.WriteReqString(s4);
    buffer.WriteReqU8(s5);
    buffer.WriteReqString(s6);
    CQMStringList::Write(buffer, &s7);
    CQMStringList::Write(buffer, &s8);
    WriteReqArray(buffer, s9);
    WriteReqArray(buffer, s10);
    return true;
}

bool CSCMRequestSetSecGroupInfo::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, s1);
    ReadReqU8(buffer, s2);
    ReadReqU8(buffer, s3);
    ReadReqString(buffer, s4);
    ReadReqU8(buffer, s5);
    ReadReqString(buffer, s6);
    ReadReplacingStringList(buffer, s7);
    ReadReplacingStringList(buffer, s8);
    // Both arrays are set up in the header with elements the size of a uint32_t.
    ReadReqArray(buffer, s9);
    ReadReqArray(buffer, s10);
    return true;
}

bool CSCMRequestRemoveSecGroup::Reset() {
    // The inherited text member is this request's whole body, so clearing it is all a reset has to
    // do.
    firstText.Clear();
    return true;
}

bool RegisterSecurityGroupMessages() {
    return CQMMessageFactory::Register(kSecurityGroupMessages);
}
