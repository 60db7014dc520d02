#pragma once
// Test helpers for the shared records' golden bytes, beside tests/core/containers/WireBytes.h:
// strings, narrow integers, doubles and dates in their wire forms, and a byte comparison that
// names only the first differing offset (fixtures may hold password texts, never printed).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/core/containers/WireBytes.h"

namespace wire {

inline std::vector<uint8_t> U8(uint8_t v) {
    return {v};
}

inline std::vector<uint8_t> U16(uint16_t v) {
    return {uint8_t(v), uint8_t(v >> 8)};
}

inline std::vector<uint8_t> F64(double v) {
    std::vector<uint8_t> out(8);
    std::memcpy(out.data(), &v, 8);
    return out;
}

// A UTF-8 string: u32 byte count, the bytes.
inline std::vector<uint8_t> Str(const char* s) {
    std::vector<uint8_t> out = U32(uint32_t(std::strlen(s)));
    out.insert(out.end(), s, s + std::strlen(s));
    return out;
}

inline std::vector<uint8_t> Date(bool valid, double value) {
    return Cat({U8(valid ? 1 : 0), F64(value)});
}

inline std::vector<uint8_t> NoDate() {
    return Date(false, 0);
}

// The record header: u32 id, u8 modified, u8 deleted.
inline std::vector<uint8_t> Header(uint32_t id, uint8_t modified = 0, uint8_t deleted = 0) {
    return Cat({U32(id), U8(modified), U8(deleted)});
}

// A custom value whose formatted text has no markup and no segments.
inline std::vector<uint8_t> ValueBytes(uint32_t id, uint32_t field, const char* text, uint16_t kind,
                                       uint8_t flag) {
    return Cat({Header(id), U32(field), U32(0), U32(0), U32(0), Str(text), U16(kind), U8(flag)});
}

// A new file attachment in the full or the short form.
inline std::vector<uint8_t> DefaultAttachment(bool shortForm) {
    return Cat({Header(0xFFFFFFFF), U16(1), U8(0), Str(""), Str(""), U32(0x3F3F3F3F),
                U32(0x3F3F3F3F), NoDate(), NoDate(), U32(0), Str(""), Str(""), U8(0), U32(0),
                U32(0), U32(0), shortForm ? std::vector<uint8_t>{} : U8(0)});
}

// The first offset where the bytes differ, or the shorter size when one is a prefix; -1 when
// equal.
inline int64_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return int64_t(i);
    }
    return a.size() == b.size() ? -1 : int64_t(n);
}

inline void ExpectSameBytes(const std::vector<uint8_t>& actual,
                            const std::vector<uint8_t>& expected, const char* what = "") {
    EXPECT_EQ(FirstDifference(actual, expected), -1)
        << what << ": " << actual.size() << " bytes written, " << expected.size() << " expected";
}

// Reads every prefix of a body into a fresh object: nothing may read past the end.
template <class T, class ReadFn>
void ReadEveryPrefix(const std::vector<uint8_t>& body, ReadFn read) {
    for (size_t n = 0; n <= body.size(); ++n) {
        CQMReqBuffer b;
        Load(b, std::vector<uint8_t>(body.begin(), body.begin() + long(n)));
        T object;
        read(object, b);
        EXPECT_LE(b.GetCursor(), b.GetEnd()) << n;
    }
}

}  // namespace wire
