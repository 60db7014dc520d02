#include "messages/UserMessages.h"

#include <iterator>

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMMessageFactory.h"
#include "messages/PasswordField.h"

namespace {

const MessageFactoryEntry kUserMessages[] = {
    {CSCMRequestSetUserInfo::kTypeId, false, "CSCMRequestSetUserInfo",
     &ConstructMessage<CSCMRequestSetUserInfo>},
    {CSCMRequestRemoveUser::kTypeId, false, "CSCMRequestRemoveUser",
     &ConstructMessage<CSCMRequestRemoveUser>},
    {CSCMRequestGetUserList::kTypeId, false, "CSCMRequestGetUserList",
     &ConstructMessage<CSCMRequestGetUserList>},
    {CSCMRequestGetUserList::kTypeId, true, "CSCMRequestGetUserListResp",
     &ConstructMessage<CSCMRequestGetUserListResp>},
    {CSCMRequestGetUserSummaryList::kTypeId, false, "CSCMRequestGetUserSummaryList",
     &ConstructMessage<CSCMRequestGetUserSummaryList>},
    {CSCMRequestGetUserSummaryList::kTypeId, true, "CSCMRequestGetUserSummaryListResp",
     &ConstructMessage<CSCMRequestGetUserSummaryListResp>},
};

// The (flag, text) pairs of the user body, in wire order; the tracker password is not among
// them because it travels scrambled.
constexpr uint8_t CSCMRequestSetUserInfo::*const kFlagsBeforeTracker[] = {
    &CSCMRequestSetUserInfo::hasNote, &CSCMRequestSetUserInfo::hasFirstName,
    &CSCMRequestSetUserInfo::hasInitials, &CSCMRequestSetUserInfo::hasLastName,
    &CSCMRequestSetUserInfo::hasTrackerUserName};
constexpr CQMString CSCMRequestSetUserInfo::*const kTextsBeforeTracker[] = {
    &CSCMRequestSetUserInfo::note, &CSCMRequestSetUserInfo::firstName,
    &CSCMRequestSetUserInfo::initials, &CSCMRequestSetUserInfo::lastName,
    &CSCMRequestSetUserInfo::trackerUserName};

}  // namespace

CSCMRequestSetUserInfo::~CSCMRequestSetUserInfo() {
    WipePassword(password);
    WipePassword(trackerPassword);
}

bool CSCMRequestSetUserInfo::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(userName);
    buffer.WriteReqU8(field2);
    buffer.WriteReqU8(setPassword);
    WritePasswordField(buffer, password);
    for (size_t k = 0; k < std::size(kFlagsBeforeTracker); ++k) {
        buffer.WriteReqU8(this->*kFlagsBeforeTracker[k]);
        buffer.WriteReqString(this->*kTextsBeforeTracker[k]);
    }
    buffer.WriteReqU8(hasTrackerPassword);
    WritePasswordField(buffer, trackerPassword);
    buffer.WriteReqU8(hasCompany);
    buffer.WriteReqString(company);
    buffer.WriteReqU8(hasAddress);
    buffer.WriteReqString(address);
    buffer.WriteReqU8(hasPhoneNumbers);
    phoneNumbers.Write(buffer);
    buffer.WriteReqU8(hasEmailAddresses);
    emailAddresses.Write(buffer);
    buffer.WriteReqU8(field25);
    buffer.WriteReqU16(field26);
    buffer.WriteReqU32(field27);
    buffer.WriteReqU8(field28);
    buffer.WriteReqString(field29);
    return true;
}

bool CSCMRequestSetUserInfo::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, userName);
    ReadReqU8(buffer, field2);
    ReadReqU8(buffer, setPassword);
    ReadPasswordField(buffer, password);
    for (size_t k = 0; k < std::size(kFlagsBeforeTracker); ++k) {
        ReadReqU8(buffer, this->*kFlagsBeforeTracker[k]);
        ReadReqString(buffer, this->*kTextsBeforeTracker[k]);
    }
    ReadReqU8(buffer, hasTrackerPassword);
    ReadPasswordField(buffer, trackerPassword);
    ReadReqU8(buffer, hasCompany);
    ReadReqString(buffer, company);
    ReadReqU8(buffer, hasAddress);
    ReadReqString(buffer, address);
    ReadReqU8(buffer, hasPhoneNumbers);
    phoneNumbers.Read(buffer);
    ReadReqU8(buffer, hasEmailAddresses);
    emailAddresses.Read(buffer);
    ReadReqU8(buffer, field25);
    ReadReqU16(buffer, field26);
    ReadReqU32(buffer, field27);
    ReadReqU8(buffer, field28);
    ReadReqString(buffer, field29);
    return true;
}

bool CSCMRequestRemoveUser::Reset() {
    userName.Clear();
    return true;
}

bool CSCMRequestRemoveUser::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(userName);
    return true;
}

bool CSCMRequestRemoveUser::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, userName);
    return true;
}

bool CSCMUserListRequest::Reset() {
    userName.Clear();
    return true;
}

bool CSCMUserListRequest::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(userName);
    WriteReqArray(buffer, ids);
    return true;
}

bool CSCMUserListRequest::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, userName);
    ReadReqArray(buffer, ids);
    return true;
}

bool CSCMUserListResponse::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    users.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMUserDetailList& l) { l.Write(b); });
    date.Write(buffer);
    return true;
}

bool CSCMUserListResponse::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    users.ReadFrom(buffer, [](CQMReqBuffer& b, CSCMUserDetailList& l) {
        l.Read(b);
        return true;
    });
    date.Read(buffer);
    return true;
}

bool RegisterUserMessages() {
    return CQMMessageFactory::Register(kUserMessages);
}
