#pragma once
// Getting one file version: the request names the file, branch and version; the answer
// delivers the file's bytes, or names a proxy server that holds them (the connection then
// fetches them from there, ProxyMessages.h). Checking a file out asks for its bytes too, unless
// the local copy is current. Both answers remove their received file when they go, unless the
// command moved it into place and released it (ReleaseReceivedFile).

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

class CSCMRequestCheckoutFile : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x628;
    CSCMRequestCheckoutFile() : CQMRequest(kTypeId) {}
    // string file path, string branch, string version, u8 transfer option, u8 exclusive,
    // string comment, string local version, string third text, string fourth text, u8 flag:
    // the comment goes before the local version although the members say otherwise.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString filePath;  // repository path "/" file name
    CQMString branch;
    CQMString version;  // empty: the newest
    uint8_t transferOption = 0;
    uint8_t exclusive = 0;
    // Sent only when the local copy is current at that version: the server then sends no body.
    CQMString localVersion;
    CQMString comment;
    uint8_t thirdFlag = 0;
    CQMString thirdText;
    CQMString fourthText;
};

class CSCMRequestCheckoutFileResp : public CQMRequestFileTransferResponse {
public:
    CSCMRequestCheckoutFileResp();
    // The file-transfer answer's body, then string extra text, date modification time, date
    // check-in time, string version text, u8 body included, u32 value.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString extraText;
    COVDateTime modificationTime;
    COVDateTime checkinTime;
    CQMString versionText;
    uint8_t bodyIncluded = 0;  // 1: the content follows and replaces the local copy
    uint32_t value = 0;
};

bool RegisterGetFileMessages();
