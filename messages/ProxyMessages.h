#pragma once
// Fetching a file body from a proxy server: the connection sends the request on its proxy
// connection when a get-file answer names a proxy; the answer delivers the file's bytes.

#include "core/protocol/CQMRequestFileTransferResponse.h"
#include "core/protocol/ProxyHop.h"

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
// receiver that keeps the file clears deleteFile.
class CSCMRequestClientToProxyGetFileResp : public CQMRequestFileTransferResponse {
public:
    CSCMRequestClientToProxyGetFileResp()
        : CQMRequestFileTransferResponse(kClientToProxyGetFileTypeId) {
        deleteFile = 1;
    }
};

bool RegisterProxyMessages();
