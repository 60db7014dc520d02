#pragma once
// Retrieves a file from the server's archive; the answer delivers it as a file body. The SOAP
// form of the request adds three numbers and is answered by the same class.

#include "core/protocol/CQMRequestFileTransferResponse.h"

class CQMRequestRetrieveArchivedFile : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x36;
    explicit CQMRequestRetrieveArchivedFile(MessageTypeId type = kTypeId) : CQMRequest(type) {}
    // string name, u8 flag
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString name;
    uint8_t flag = 0;
};

class CQMRequestRetrieveArchivedFileSOAP : public CQMRequestRetrieveArchivedFile {
public:
    static constexpr MessageTypeId kTypeId = 0x19A;
    CQMRequestRetrieveArchivedFileSOAP() : CQMRequestRetrieveArchivedFile(kTypeId) {}
    // The fields of the plain form, then the three u32.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t value1 = 0;
    uint32_t value2 = 0;
    uint32_t value3 = 0;
};

class CQMRequestRetrieveArchivedFileResp : public CQMRequestFileTransferResponse {
public:
    CQMRequestRetrieveArchivedFileResp()
        : CQMRequestFileTransferResponse(CQMRequestRetrieveArchivedFile::kTypeId) {}
    // The file-transfer answer's body, then the u8 value.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t value = 0;
};
