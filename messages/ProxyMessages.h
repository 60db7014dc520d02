#pragma once
// Fetching a file body from a proxy server: the connection sends the request on its proxy
// connection when a get-file answer names a proxy; the answer delivers the file's bytes. The
// administration of the server's list of proxy servers (listing, changing one, marking some
// deleted) is understood when it arrives and never sent.

#include "core/protocol/CQMRequestFileTransferResponse.h"
#include "core/protocol/ProxyHop.h"
#include "messages/DatedOptionalAnswer.h"
#include "messages/OptionalMember.h"
#include "model/CSCMProxyServerItem.h"

class CSCMRequestClientToProxyGetFile : public CQMRequest, public ProxyFileRequest {
public:
    static constexpr MessageTypeId kTypeId = kClientToProxyGetFileTypeId;
    CSCMRequestClientToProxyGetFile() : CQMRequest(kTypeId) {}
    // string file reference, u16 transfer option
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;
    void SetProxyFileRequest(const CQMString& reference, uint16_t origin) override;

    CQMString fileReference;  // the get-file answer's, unchanged
    uint16_t transferOption = 0;
};

// The file-transfer answer's body only. It removes its received file when it goes, unless the
// receiver takes the file (TakeReceivedFile).
class CSCMRequestClientToProxyGetFileResp : public CQMRequestFileTransferResponse {
public:
    CSCMRequestClientToProxyGetFileResp()
        : CQMRequestFileTransferResponse(kClientToProxyGetFileTypeId) {}
};

// str text (the server's; empty)
class CSCMRequestGetProxyServerItemList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6BC;
    CSCMRequestGetProxyServerItemList() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
};

// opt proxy server list, date
class CSCMRequestGetProxyServerItemListResp : public DatedOptionalAnswer<CSCMProxyServerItemList> {
public:
    CSCMRequestGetProxyServerItemListResp()
        : DatedOptionalAnswer(CSCMRequestGetProxyServerItemList::kTypeId) {}
};

// u8 value (the server's; 0), opt proxy server item
class CSCMRequestChangeProxyServerItem : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6BD;
    CSCMRequestChangeProxyServerItem() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t value = 0;
    OptionalMember<CSCMProxyServerItem> item;
};

// u32array record ids of the proxy server items
class CSCMRequestSetProxyServerItemDeleted : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6BE;
    CSCMRequestSetProxyServerItemDeleted() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CAdvDynamicArray recordIds{sizeof(uint32_t)};
};

bool RegisterProxyMessages();
