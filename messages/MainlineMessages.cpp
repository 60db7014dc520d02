#include "messages/MainlineMessages.h"

#include "core/protocol/CQMMessageFactory.h"
#include "messages/OptionalListAnswer.h"

namespace {

const MessageFactoryEntry kMainlineMessages[] = {
    {CSCMRequestGetBaseRepositoryList::kTypeId, false, "CSCMRequestGetBaseRepositoryList",
     &ConstructMessage<CSCMRequestGetBaseRepositoryList>},
    {CSCMRequestGetBaseRepositoryList::kTypeId, true, "CSCMRequestGetBaseRepositoryListResp",
     &ConstructMessage<CSCMRequestGetBaseRepositoryListResp>},
    {CSCMRequestAddBaseRepository::kTypeId, false, "CSCMRequestAddBaseRepository",
     &ConstructMessage<CSCMRequestAddBaseRepository>},
    {CSCMRequestAddBaseRepository::kTypeId, true, "CSCMRequestAddBaseRepositoryResp",
     &ConstructMessage<CSCMRequestAddBaseRepositoryResp>},
    {CSCMRequestRemoveBaseRepository::kTypeId, false, "CSCMRequestRemoveBaseRepository",
     &ConstructMessage<CSCMRequestRemoveBaseRepository>},
    {CSCMRequestGetSCMOptions::kTypeId, false, "CSCMRequestGetSCMOptions",
     &ConstructMessage<CSCMRequestGetSCMOptions>},
    {CSCMRequestGetSCMOptions::kTypeId, true, "CSCMRequestGetSCMOptionsResp",
     &ConstructMessage<CSCMRequestGetSCMOptionsResp>},
    {CSCMRequestSetSCMOptions::kTypeId, false, "CSCMRequestSetSCMOptions",
     &ConstructMessage<CSCMRequestSetSCMOptions>},
    {CSCMRequestDestroyMainline::kTypeId, false, "CSCMRequestDestroyMainline",
     &ConstructMessage<CSCMRequestDestroyMainline>},
};

}  // namespace

bool CSCMRequestGetBaseRepositoryList::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(includeInactive);
    return true;
}

bool CSCMRequestGetBaseRepositoryList::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, includeInactive);
    return true;
}

bool CSCMRequestGetBaseRepositoryListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    names.WriteTo(buffer,
                  [](CQMReqBuffer& b, const CQMStringList& l) { CQMStringList::Write(b, &l); });
    dates.WriteTo(buffer,
                  [](CQMReqBuffer& b, const COVDateTimeList& l) { COVDateTimeList::Write(b, &l); });
    date.Write(buffer);
    return true;
}

bool CSCMRequestGetBaseRepositoryListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    names.ReadFrom(buffer,
                   [](CQMReqBuffer& b, CQMStringList& l) { return CQMStringList::Read(b, l); });
    dates.ReadFrom(buffer, &MemberBody<COVDateTimeList>::Read);
    date.Read(buffer);
    return true;
}

bool CSCMRequestAddBaseRepository::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(a1);
    buffer.WriteReqString(a2);
    buffer.WriteReqString(a3);
    buffer.WriteReqU8(a4);
    buffer.WriteReqU32(a5);
    buffer.WriteReqString(a6);
    buffer.WriteReqU8(a7);
    return true;
}

bool CSCMRequestAddBaseRepository::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, a1);
    ReadReqString(buffer, a2);
    ReadReqString(buffer, a3);
    ReadReqU8(buffer, a4);
    ReadReqU32(buffer, a5);
    ReadReqString(buffer, a6);
    ReadReqU8(buffer, a7);
    return true;
}

bool CSCMRequestAddBaseRepositoryResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    customFields.WriteTo(buffer, &MemberBody<CSCMCustomFieldList>::Write);
    states.WriteTo(buffer, &MemberBody<CSCMStateList>::Write);
    workflows.WriteTo(buffer, &MemberBody<CSCMWorkflowList>::Write);
    buffer.WriteReqString(text);
    return true;
}

bool CSCMRequestAddBaseRepositoryResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    customFields.ReadFrom(buffer, &MemberBody<CSCMCustomFieldList>::Read);
    states.ReadFrom(buffer, &MemberBody<CSCMStateList>::Read);
    workflows.ReadFrom(buffer, &MemberBody<CSCMWorkflowList>::Read);
    ReadReqString(buffer, text);
    return true;
}

bool CSCMRequestDestroyMainline::Reset() {
    value = 0xFFFFFFFFu;
    return true;
}

bool CSCMRequestDestroyMainline::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(value);
    buffer.WriteReqString(text);
    return true;
}

bool CSCMRequestDestroyMainline::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, value);
    ReadReqString(buffer, text);
    return true;
}

bool CSCMRequestGetSCMOptions::Reset() {
    optionByte = 0;
    return true;
}

bool CSCMRequestGetSCMOptions::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(optionByte);
    return true;
}

bool CSCMRequestGetSCMOptions::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, optionByte);
    return true;
}

bool CSCMRequestGetSCMOptionsResp::Reset() {
    shortValue = 0;
    value = 0;
    return true;
}

bool CSCMRequestGetSCMOptionsResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    options.WriteTo(buffer, &MemberBody<CSCMOptions>::Write);
    buffer.WriteReqU32(value);
    dropdown.WriteTo(buffer, &MemberBody<CQMDropdownData>::Write);
    buffer.WriteReqU16(shortValue);
    date.Write(buffer);
    return true;
}

bool CSCMRequestGetSCMOptionsResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    options.ReadFrom(buffer, &MemberBody<CSCMOptions>::Read);
    ReadReqU32(buffer, value);
    dropdown.ReadFrom(buffer, &MemberBody<CQMDropdownData>::Read);
    ReadReqU16(buffer, shortValue);
    date.Read(buffer);
    return true;
}

bool CSCMRequestSetSCMOptions::Write(CQMReqBuffer& buffer) {
    options.WriteTo(buffer, &MemberBody<CSCMOptions>::Write);
    return true;
}

bool CSCMRequestSetSCMOptions::Read(CQMReqBuffer& buffer) {
    options.ReadFrom(buffer, &MemberBody<CSCMOptions>::Read);
    return true;
}

bool RegisterMainlineMessages() {
    return CQMMessageFactory::Register(kMainlineMessages);
}
