#pragma once
// A list of byte strings kept in one character buffer with an index of (length, offset)
// entries: the markup of a formatted string. Strings are not terminated and may share or
// overlap bytes; an entry may even point outside the buffer (such a string is never used).
//
// Wire form: u32 used size, the bytes, u32 entry count, then (u32 length, u32 offset) each.

#include <cstdint>
#include <vector>

class CQMReqBuffer;

struct CLFAsciiCharStrIdxInfo {
    uint32_t length = 0;
    uint32_t offset = 0;
};

class CLFAsciiCharStrList {
public:
    static constexpr uint32_t kMinWireBytes = 8;

    CLFAsciiCharStrList() = default;
    virtual ~CLFAsciiCharStrList() = default;

    // Frees the buffer and the index.
    void Clear();
    void Write(CQMReqBuffer& buffer) const;
    // Clears, then reads. A used size larger than what is left reads no bytes (the read
    // position stays); the entries read are no more than the bytes left can hold.
    void Read(CQMReqBuffer& buffer);

    uint32_t GetUsedSize() const { return uint32_t(bytes.size()); }
    uint32_t GetCount() const { return uint32_t(entries.size()); }
    const std::vector<CLFAsciiCharStrIdxInfo>& GetEntries() const { return entries; }
    // The bytes of the string at the 0-based index; false when there is no such entry or its
    // bytes are not all inside the buffer.
    bool GetString(uint32_t index, const char** text, uint32_t* length) const;

private:
    std::vector<char> bytes;
    std::vector<CLFAsciiCharStrIdxInfo> entries;
};
