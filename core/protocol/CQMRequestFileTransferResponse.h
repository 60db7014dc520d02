#pragma once
// An answer that delivers a file: its body carries the file fields, the file's bytes and their
// CRC-32 follow its frame. The receive road stores the bytes in a file of its own making and
// hands it to the answer as its received file: destroying the answer removes it from disk,
// unless a command placed it or released it into place (FileTransferFields.h).

#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/FileTransferFields.h"

class CQMRequestFileTransferResponse : public CQMRequestResponse, public FileTransferFields {
public:
    explicit CQMRequestFileTransferResponse(MessageTypeId typeId = 0);
    ~CQMRequestFileTransferResponse() override;

    bool Reset() override;
    bool Prepare() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;
};

// The sending side's compression decision for an answer: a memory file is compressed into a
// memory file, any other into a temporary file.
bool DecideDownloadCompression(CQMRequestFileTransferResponse& answer, COVCompressor* compressor);
