#pragma once
// A request that uploads a file: its body carries the file fields, the file's bytes follow its
// frame. The catalogue's add and check-in requests derive from it and write their own fields
// after these.

#include "core/protocol/CQMRequest.h"
#include "core/protocol/FileTransferFields.h"

class CQMRequestFileTransfer : public CQMRequest, public FileTransferFields {
public:
    explicit CQMRequestFileTransfer(MessageTypeId typeId);

    bool Reset() override;
    // Always true: a file that cannot be sent goes without flag 0x10 and with size 0. A file
    // too large for the wire makes it false.
    bool Prepare() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;
};

// The upload's compression decision (the copy goes into a temporary file).
bool DecideUploadCompression(CQMRequestFileTransfer& request, COVCompressor* compressor);
