/*
 * Writes and reads a fixed run of texts in array order, with no count ahead of them.
 */
#include "model/CSCMExternalReportInfo.h"

#include "core/protocol/CQMReqBuffer.h"

bool CSCMExternalReportInfo::Write(CQMReqBuffer& buffer) const {
    for (const CQMString& text : texts) buffer.WriteReqString(text);
    return true;
}

bool CSCMExternalReportInfo::Read(CQMReqBuffer& buffer) {
    for (CQMString& text : texts) ReadReqString(buffer, text);
    return true;
}
