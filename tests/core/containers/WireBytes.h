#pragma once
// Test helpers: the body bytes of a serialization buffer, and a buffer holding given bytes
// as a received body (cursor at the first body byte).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/MessageHeader.h"

namespace wire {

inline std::vector<uint8_t> BodyOf(const CQMReqBuffer& b) {
    return std::vector<uint8_t>(b.Data() + MessageHeader::kSize, b.Data() + b.GetEnd());
}

inline void Load(CQMReqBuffer& b, const std::vector<uint8_t>& body) {
    b.ResetReqHeader();
    if (!body.empty()) b.WriteReqBytes(body.data(), uint32_t(body.size()));
    b.SetCursor(MessageHeader::kSize);
}

inline std::vector<uint8_t> U32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

inline std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One row of a list reader's robustness table: the body, Read's result, the items read.
struct ReadCase {
    const char* what;
    std::vector<uint8_t> body;
    bool result;
    uint32_t count;
};

// Reads each body into a fresh list; the cursor must never pass the end.
template <class List>
void CheckReads(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) {
        CQMReqBuffer b;
        Load(b, c.body);
        List list;
        EXPECT_EQ(list.Read(b), c.result) << c.what;
        EXPECT_EQ(list.GetCount(), c.count) << c.what;
        EXPECT_LE(b.GetCursor(), b.GetEnd()) << c.what;
    }
}

}  // namespace wire
