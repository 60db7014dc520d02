/*
 * Writes and reads the proxy file request and the proxy list administration requests, and
 * registers them with their answers. The answer classes have no bodies here because they inherit
 * them from their base classes. As each request's fields carry no names, its Read must follow the
 * order of its Write.
 */
#include "messages/ProxyMessages.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMMessageFactory.h"

namespace {

// Two ids have both a request and an answer entry; the change and delete requests are entered as
// requests only.
const MessageFactoryEntry kProxyMessages[] = {
    {CSCMRequestClientToProxyGetFile::kTypeId, false, "CSCMRequestClientToProxyGetFile",
     &ConstructMessage<CSCMRequestClientToProxyGetFile>},
    {CSCMRequestClientToProxyGetFile::kTypeId, true, "CSCMRequestClientToProxyGetFileResp",
     &ConstructMessage<CSCMRequestClientToProxyGetFileResp>},
    {CSCMRequestGetProxyServerItemList::kTypeId, false, "CSCMRequestGetProxyServerItemList",
     &ConstructMessage<CSCMRequestGetProxyServerItemList>},
    {CSCMRequestGetProxyServerItemList::kTypeId, true, "CSCMRequestGetProxyServerItemListResp",
     &ConstructMessage<CSCMRequestGetProxyServerItemListResp>},
    {CSCMRequestChangeProxyServerItem::kTypeId, false, "CSCMRequestChangeProxyServerItem",
     &ConstructMessage<CSCMRequestChangeProxyServerItem>},
    {CSCMRequestSetProxyServerItemDeleted::kTypeId, false, "CSCMRequestSetProxyServerItemDeleted",
     &ConstructMessage<CSCMRequestSetProxyServerItemDeleted>},
};

}  // namespace

bool CSCMRequestClientToProxyGetFile::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(fileReference);
    buffer.WriteReqU16(transferOption);
    return true;
}

bool CSCMRequestClientToProxyGetFile::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, fileReference);
    ReadReqU16(buffer, transferOption);
    return true;
}

// Implements the ProxyFileRequest interface, so code that knows only that interface can fill the
// request. Call it before Write, which sends the two fields as they stand; origin goes out as the
// transfer option.
void CSCMRequestClientToProxyGetFile::SetProxyFileRequest(const CQMString& reference,
                                                          uint16_t origin) {
    fileReference.Assign(reference);
    transferOption = origin;
}

bool CSCMRequestGetProxyServerItemList::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(text);
    return true;
}

bool CSCMRequestGetProxyServerItemList::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, text);
    return true;
}

bool CSCMRequestChangeProxyServerItem::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(value);
    // The item is optional, so value is written ahead of it and can be read without knowing
    // whether an item follows.
    item.WriteTo(buffer, &MemberBody<CSCMProxyServerItem>::Write);
    return true;
}

bool CSCMRequestChangeProxyServerItem::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, value);
    item.ReadFrom(buffer, &MemberBody<CSCMProxyServerItem>::Read);
    return true;
}

bool CSCMRequestSetProxyServerItemDeleted::Write(CQMReqBuffer& buffer) {
    // The array is constructed with an element size of sizeof(uint32_t), so each entry must be
    // added as a u32 id.
    WriteReqArray(buffer, recordIds);
    return true;
}

bool CSCMRequestSetProxyServerItemDeleted::Read(CQMReqBuffer& buffer) {
    ReadReqArray(buffer, recordIds);
    return true;
}

bool RegisterProxyMessages() {
    return CQMMessageFactory::Register(kProxyMessages);
}
