/*
 * Writes and reads the archive answer as the base response body followed by one string.
 */
#include "core/protocol/CQMRequestArchiveFile.h"

bool CQMRequestArchiveFileResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(text);
    return true;
}

bool CQMRequestArchiveFileResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, text);
    return true;
}
