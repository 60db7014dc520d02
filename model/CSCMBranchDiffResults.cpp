/*
 * Converts branch comparison entries to and from the request buffer. An entry handles its own code
 * and hands its two optional halves to one pair of helpers, so writer and reader agree on the
 * presence byte; the list adds the count around the entries. The values carry no tags, so reading
 * must follow the writing order exactly.
 */
#include "model/CSCMBranchDiffResults.h"

#include "core/protocol/CQMReqBuffer.h"

namespace {

// The code and two absent entries.
constexpr uint32_t kMinEntryBytes = 6;

void WriteOptionalEntry(CQMReqBuffer& buffer, const std::unique_ptr<CSCMFileListObj>& entry) {
    WriteOptional(buffer, entry, [](CQMReqBuffer& b, const CSCMFileListObj& e) { e.Write(b); });
}

void ReadOptionalEntry(CQMReqBuffer& buffer, std::unique_ptr<CSCMFileListObj>& entry) {
    ReadOptional(buffer, entry, [](CQMReqBuffer& b, CSCMFileListObj& e) { e.Read(b); });
}

}  // namespace

void CSCMBranchDiffResultsObj::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(code);
    WriteOptionalEntry(buffer, first);
    WriteOptionalEntry(buffer, second);
}

void CSCMBranchDiffResultsObj::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, code);
    ReadOptionalEntry(buffer, first);
    ReadOptionalEntry(buffer, second);
}

bool CSCMBranchDiffResultsList::Write(CQMReqBuffer& buffer, const CSCMBranchDiffResultsList* list) {
    if (!list) {
        buffer.WriteReqU32(kAbsentListCount);
        return true;
    }
    WriteObjectList<CSCMBranchDiffResultsObj>(*list, buffer);
    return true;
}

// The minimum passed on is what an entry takes with both sides absent: 4 bytes of code and two
// presence bytes, 4 + 1 + 1 = 6.
bool CSCMBranchDiffResultsList::Read(CQMReqBuffer& buffer) {
    return ReadNewItems<CSCMBranchDiffResultsObj>(buffer, *this, kMinEntryBytes, true);
}
