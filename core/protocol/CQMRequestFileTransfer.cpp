/*
 * Connects the shared file fields to the request interface: resetting, preparing, writing and
 * reading are all passed on to them.
 */
#include "core/protocol/CQMRequestFileTransfer.h"

CQMRequestFileTransfer::CQMRequestFileTransfer(MessageTypeId type)
    : CQMRequest(type, MessageFlags::Utf8 | MessageFlags::FileFollows) {
    // Qualified, since overrides of derived classes are not in effect during construction.
    CQMRequestFileTransfer::Reset();
}

bool CQMRequestFileTransfer::Reset() {
    ResetFileFields();
    return true;
}

bool CQMRequestFileTransfer::Prepare() {
    // The object is passed twice because it is both the message and the holder of the file fields.
    return PrepareFileTransfer(*this, *this);
}

bool CQMRequestFileTransfer::Write(CQMReqBuffer& buffer) {
    WriteFileFields(buffer);
    return true;
}

bool CQMRequestFileTransfer::Read(CQMReqBuffer& buffer) {
    ReadFileFields(buffer);
    return true;
}

bool DecideUploadCompression(CQMRequestFileTransfer& request, COVCompressor* compressor) {
    return DecideFileCompression(request, compressor, false);
}
