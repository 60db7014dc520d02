/*
 * Combines the ordinary response body with the shared file fields, in that order on both write and
 * read. Preparing and the compression decision go to the same helpers the upload request uses.
 */
#include "core/protocol/CQMRequestFileTransferResponse.h"

#include "core/io/CQMFile.h"

CQMRequestFileTransferResponse::CQMRequestFileTransferResponse(MessageTypeId type)
    : CQMRequestResponse(type,
                         MessageFlags::Response | MessageFlags::Utf8 | MessageFlags::FileFollows) {}

CQMRequestFileTransferResponse::~CQMRequestFileTransferResponse() = default;

// Resets the file fields only; the response's own fields keep their values.
bool CQMRequestFileTransferResponse::Reset() {
    ResetFileFields();
    return true;
}

bool CQMRequestFileTransferResponse::Prepare() {
    return PrepareFileTransfer(*this, *this);
}

bool CQMRequestFileTransferResponse::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    WriteFileFields(buffer);
    return true;
}

bool CQMRequestFileTransferResponse::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadFileFields(buffer);
    return true;
}

bool DecideDownloadCompression(CQMRequestFileTransferResponse& answer, COVCompressor* compressor) {
    // The last argument is true only for a memory file; an answer without a file gives false, and
    // the null test keeps IsMemoryFile from being called on it.
    return DecideFileCompression(answer, compressor,
                                 answer.GetFile() && answer.GetFile()->IsMemoryFile());
}
