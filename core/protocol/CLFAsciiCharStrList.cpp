#include "core/protocol/CLFAsciiCharStrList.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"

void CLFAsciiCharStrList::Clear() {
    std::vector<char>().swap(bytes);
    std::vector<CLFAsciiCharStrIdxInfo>().swap(entries);
}

void CLFAsciiCharStrList::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(GetUsedSize());
    if (!bytes.empty()) buffer.WriteReqBytes(bytes.data(), GetUsedSize());
    buffer.WriteReqU32(GetCount());
    for (const CLFAsciiCharStrIdxInfo& e : entries) {
        buffer.WriteReqU32(e.length);
        buffer.WriteReqU32(e.offset);
    }
}

void CLFAsciiCharStrList::Read(CQMReqBuffer& buffer) {
    Clear();
    uint32_t used = 0;
    ReadReqU32(buffer, used);
    // Nothing is reserved for bytes that are not there.
    if (used != 0 && used <= buffer.GetRemaining()) {
        bytes.resize(used);
        ReadReqBytes(buffer, bytes.data(), used);
    }
    uint32_t count = 0;
    ReadReqU32(buffer, count);
    entries.resize(BoundWireCount(buffer, count, sizeof(uint32_t) * 2));
    for (CLFAsciiCharStrIdxInfo& e : entries) {
        ReadReqU32(buffer, e.length);
        ReadReqU32(buffer, e.offset);
    }
}

bool CLFAsciiCharStrList::GetString(uint32_t index, const char** text, uint32_t* length) const {
    if (index >= entries.size()) return false;
    const CLFAsciiCharStrIdxInfo& e = entries[index];
    if (uint64_t(e.offset) + e.length > bytes.size()) return false;
    if (text) *text = bytes.data() + e.offset;
    if (length) *length = e.length;
    return true;
}
