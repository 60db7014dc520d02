/*
 * Writes and reads the history report options in one fixed field order, which both methods must
 * share.
 */
#include "model/CHistoryReportOptions.h"

#include "core/protocol/CQMReqBuffer.h"

void CHistoryReportOptions::Write(CQMReqBuffer& buffer) const {
    for (bool included : eventTypes) buffer.WriteReqBool(included);
    CQMStringList::Write(buffer, &texts);
    from.Write(buffer);
    to.Write(buffer);
}

void CHistoryReportOptions::Read(CQMReqBuffer& buffer) {
    for (bool& included : eventTypes) {
        uint8_t byte = 0;
        ReadReqU8(buffer, byte);
        // A byte of 2 gives true here and goes out as 1 in Write.
        included = byte != 0;
    }
    CQMStringList::Read(buffer, texts);
    from.Read(buffer);
    to.Read(buffer);
}
