#include "messages/ListingStatusMessages.h"

#include <algorithm>

#include "core/protocol/CQMMessageFactory.h"
#include "messages/OptionalListAnswer.h"

namespace {

const MessageFactoryEntry kListingStatusMessages[] = {
    {CQMRequestAdvancedFilterStatusResponse::kTypeId, true,
     "CQMRequestAdvancedFilterStatusResponse",
     &ConstructMessage<CQMRequestAdvancedFilterStatusResponse>},
    {CSCMRequestGetFileListByEventTimeStampRange::kTypeId, false,
     "CSCMRequestGetFileListByEventTimeStampRange",
     &ConstructMessage<CSCMRequestGetFileListByEventTimeStampRange>},
    {CSCMRequestGetFileListByEventTimeStampRange::kTypeId, true,
     "CSCMRequestGetFileListByEventTimeStampRangeResp",
     &ConstructMessage<CSCMRequestGetFileListByEventTimeStampRangeResp>},
    {CSCMRequestGetFileVersionDiff::kTypeId, false, "CSCMRequestGetFileVersionDiff",
     &ConstructMessage<CSCMRequestGetFileVersionDiff>},
    {CSCMRequestGetFileVersionDiff::kTypeId, true, "CSCMRequestGetFileVersionDiffResp",
     &ConstructMessage<CSCMRequestGetFileVersionDiffResp>},
};

// The readers of this family keep an object whose own reader failed (a list with the absent
// count, an event or rule of unknown kind): the message owns it and deletes it.
bool KeepFileList(CQMReqBuffer& buffer, CSCMFileList& list) {
    CSCMFileList::Read(buffer, list);
    return true;
}

void WriteFileList(CQMReqBuffer& buffer, const CSCMFileList& list) {
    CSCMFileList::Write(&list, buffer);
}

// The status answer takes only the byte 1 as present.
template <class T, class ReadFn>
void ReadStrictOptional(CQMReqBuffer& buffer, OptionalMember<T>& member, ReadFn read) {
    member.Drop();
    uint8_t present = 0;
    ReadReqU8(buffer, present);
    if (present != 1) return;
    auto made = std::make_unique<T>();
    read(buffer, *made);
    member.Own(std::move(made));
}

}  // namespace

bool CQMRequestAdvancedFilterStatusResponse::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    fileList.WriteTo(buffer, WriteFileList);
    buffer.WriteReqU32(value);
    filter.WriteTo(buffer, &MemberBody<CSCMNamedFilter>::Write);
    return true;
}

bool CQMRequestAdvancedFilterStatusResponse::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadStrictOptional(buffer, fileList, KeepFileList);
    ReadReqU32(buffer, value);
    ReadStrictOptional(buffer, filter, &MemberBody<CSCMNamedFilter>::Read);
    return true;
}

bool CSCMRequestGetFileListByEventTimeStampRange::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU8(secondFlag);
    buffer.WriteReqString(thirdText);
    rangeStart.Write(buffer);
    rangeEnd.Write(buffer);
    return true;
}

bool CSCMRequestGetFileListByEventTimeStampRange::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, firstFlag);
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqU8(buffer, secondFlag);
    ReadReqString(buffer, thirdText);
    rangeStart.Read(buffer);
    rangeEnd.Read(buffer);
    return true;
}

bool CSCMRequestGetFileListByEventTimeStampRangeResp::Write(CQMReqBuffer& buffer) {
    buffer.SetStep(kWriteStep);
    CQMRequestResponse::Write(buffer);
    if (const CSCMFileList* list = fileList.Get()) {
        // One enlargement up front instead of many small ones for a large list.
        const uint64_t wanted =
            uint64_t(buffer.GetCursor()) + uint64_t(kBytesPerFileEntry) * list->GetCount();
        buffer.EnsureSize(uint32_t(std::min<uint64_t>(wanted, INT32_MAX)), true);
    }
    fileList.WriteTo(buffer, WriteFileList);
    users.WriteTo(buffer, [](CQMReqBuffer& b, const COVUserList& l) { l.Write(b); });
    events.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMEventList& l) { WriteEventList(&l, b); });
    return true;
}

bool CSCMRequestGetFileListByEventTimeStampRangeResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    fileList.ReadFrom(buffer, KeepFileList);
    users.ReadFrom(buffer, [](CQMReqBuffer& b, COVUserList& l) {
        l.Read(b);
        return true;
    });
    events.ReadFrom(buffer, [](CQMReqBuffer& b, CSCMEventList& l) {
        ReadEventList(l, b);
        return true;
    });
    return true;
}

bool CSCMRequestGetFileVersionDiff::Reset() {
    mode = 0;
    std::fill(std::begin(flags), std::end(flags), uint8_t(0));
    value = 3;
    lastFlag = 1;
    return true;
}

bool CSCMRequestGetFileVersionDiff::Write(CQMReqBuffer& buffer) {
    for (const CQMString& text : texts) buffer.WriteReqString(text);
    buffer.WriteReqU8(uint8_t(mode));
    for (uint8_t flag : flags) buffer.WriteReqU8(flag);
    buffer.WriteReqU32(value);
    buffer.WriteReqU8(lastFlag);
    return true;
}

bool CSCMRequestGetFileVersionDiff::Read(CQMReqBuffer& buffer) {
    for (CQMString& text : texts) ReadReqString(buffer, text);
    uint8_t modeByte = 0;
    ReadReqU8(buffer, modeByte);
    mode = modeByte;
    for (uint8_t& flag : flags) ReadReqU8(buffer, flag);
    ReadReqU32(buffer, value);
    ReadReqU8(buffer, lastFlag);
    return true;
}

bool CSCMRequestGetFileVersionDiffResp::Write(CQMReqBuffer& buffer) {
    CQMRequestFileTransferResponse::Write(buffer);
    buffer.WriteReqString(text);
    return true;
}

bool CSCMRequestGetFileVersionDiffResp::Read(CQMReqBuffer& buffer) {
    CQMRequestFileTransferResponse::Read(buffer);
    ReadReqString(buffer, text);
    return true;
}

bool RegisterListingStatusMessages() {
    return CQMMessageFactory::Register(kListingStatusMessages);
}
