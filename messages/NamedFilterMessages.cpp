/*
 * Writes and reads the bodies of the named filter messages and lists the family for the message
 * factory. A Write and its Read must handle the same fields in the same order, since the calls
 * name no field and position alone matches them. Classes in the table with no body code here
 * inherit theirs.
 */
#include "messages/NamedFilterMessages.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMMessageFactory.h"

namespace {

// A request and its answer share one type id and the bool tells them apart: 0x6B2 with false
// builds the list request, 0x6B2 with true its answer.
const MessageFactoryEntry kNamedFilterMessages[] = {
    {CSCMRequestGetNamedFilterList::kTypeId, false, "CSCMRequestGetNamedFilterList",
     &ConstructMessage<CSCMRequestGetNamedFilterList>},
    {CSCMRequestGetNamedFilterList::kTypeId, true, "CSCMRequestGetNamedFilterListResp",
     &ConstructMessage<CSCMRequestGetNamedFilterListResp>},
    {CSCMRequestGetNamedFilter::kTypeId, false, "CSCMRequestGetNamedFilter",
     &ConstructMessage<CSCMRequestGetNamedFilter>},
    {CSCMRequestGetNamedFilter::kTypeId, true, "CSCMRequestGetNamedFilterResp",
     &ConstructMessage<CSCMRequestGetNamedFilterResp>},
    {CSCMRequestAddEditNamedFilter::kTypeId, false, "CSCMRequestAddEditNamedFilter",
     &ConstructMessage<CSCMRequestAddEditNamedFilter>},
    {CSCMRequestDeleteNamedFilter::kTypeId, false, "CSCMRequestDeleteNamedFilter",
     &ConstructMessage<CSCMRequestDeleteNamedFilter>},
};

}  // namespace

bool CSCMRequestGetNamedFilterList::Reset() {
    value = 0;
    return true;
}

bool CSCMRequestGetNamedFilterList::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(value);
    return true;
}

bool CSCMRequestGetNamedFilterList::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, value);
    return true;
}

bool CSCMRequestGetNamedFilterResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    filter.WriteTo(buffer, &MemberBody<CSCMNamedFilter>::Write);
    return true;
}

bool CSCMRequestGetNamedFilterResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    // Drops a filter left from an earlier read. The member can stay empty while the method still
    // returns true, so look at filter.Get() before using it.
    filter.ReadFrom(buffer, &MemberBody<CSCMNamedFilter>::Read);
    return true;
}

bool CSCMRequestAddEditNamedFilter::Write(CQMReqBuffer& buffer) {
    // A request has no response base, so the presence byte opens the body.
    filter.WriteTo(buffer, &MemberBody<CSCMNamedFilter>::Write);
    return true;
}

bool CSCMRequestAddEditNamedFilter::Read(CQMReqBuffer& buffer) {
    filter.ReadFrom(buffer, &MemberBody<CSCMNamedFilter>::Read);
    return true;
}

bool CSCMRequestDeleteNamedFilter::Reset() {
    filterIds.RemoveAll();
    return true;
}

bool CSCMRequestDeleteNamedFilter::Write(CQMReqBuffer& buffer) {
    WriteReqArray(buffer, filterIds);
    return true;
}

bool CSCMRequestDeleteNamedFilter::Read(CQMReqBuffer& buffer) {
    ReadReqArray(buffer, filterIds);
    return true;
}

bool RegisterNamedFilterMessages() {
    return CQMMessageFactory::Register(kNamedFilterMessages);
}
