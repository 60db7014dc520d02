#pragma once
// Stores a file in the server's archive: the request is a file upload, the answer a text.

#include "core/protocol/CQMRequestFileTransfer.h"
#include "core/protocol/CQMRequestResponse.h"

class CQMRequestArchiveFile : public CQMRequestFileTransfer {
public:
    static constexpr MessageTypeId kTypeId = 0x35;
    CQMRequestArchiveFile() : CQMRequestFileTransfer(kTypeId) {}
};

class CQMRequestArchiveFileResp : public CQMRequestResponse {
public:
    CQMRequestArchiveFileResp() : CQMRequestResponse(CQMRequestArchiveFile::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
};
