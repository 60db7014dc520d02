#pragma once
// Getting one file version: the request names the file, branch and version; the answer
// delivers the file's bytes, or names a proxy server that holds them (the connection then
// fetches them from there, ProxyMessages.h).

#include "core/protocol/CQMRequestFileTransferResponse.h"
#include "core/protocol/ProxyHop.h"
#include "core/time/COVDateTime.h"

class CSCMRequestGetFile : public CQMRequest, public ProxyOriginSource {
public:
    static constexpr MessageTypeId kTypeId = kGetFileTypeId;
    CSCMRequestGetFile();
    // Clears the use-proxy flag only.
    bool Reset() override;
    // string file path, string branch, string version, u8 transfer option, u8 use proxy,
    // string proxy name
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;
    uint32_t GetProxyOrigin() const override { return transferOption; }
    bool WantsProxy() const override { return useProxy != 0; }

    CQMString filePath;  // repository path "/" file name
    CQMString branch;
    CQMString version;  // empty: the newest
    uint8_t transferOption = 0;
    uint8_t useProxy = 0;
    CQMString proxyName;  // empty: the server chooses
};

class CSCMRequestGetFileResp : public CQMRequestFileTransferResponse, public ProxyRedirect {
public:
    CSCMRequestGetFileResp();
    // Proxy port 0, then the file fields.
    bool Reset() override;
    // The file-transfer answer's body, then string extra text, date modification time, date
    // check-in time, string version text, u32 value, string proxy address, u16 proxy port,
    // string proxy file reference.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;
    const CQMString& GetProxyAddress() const override { return proxyAddress; }
    uint16_t GetProxyPort() const override { return proxyPort; }
    const CQMString& GetProxyFileReference() const override { return proxyFileReference; }

    CQMString extraText;
    COVDateTime modificationTime;
    COVDateTime checkinTime;
    CQMString versionText;
    uint32_t value = 0;
    CQMString proxyAddress;
    uint16_t proxyPort = 0;
    CQMString proxyFileReference;
};

bool RegisterGetFileMessages();
