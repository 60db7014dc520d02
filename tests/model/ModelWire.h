#pragma once
// Test helpers for the domain records: the byte forms of wire values, built by hand, and the
// write and read of a record through a buffer.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/core/containers/WireBytes.h"

namespace wire {

inline std::vector<uint8_t> U8(uint8_t v) {
    return {v};
}
inline std::vector<uint8_t> U16(uint16_t v) {
    return {uint8_t(v), uint8_t(v >> 8)};
}
// A string in the UTF-8 form: u32 byte count and the bytes.
inline std::vector<uint8_t> Str(const std::string& s) {
    std::vector<uint8_t> out = U32(uint32_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
    return out;
}
inline std::vector<uint8_t> F64(double v) {
    std::vector<uint8_t> out(8);
    std::memcpy(out.data(), &v, 8);
    return out;
}
// A date-time: valid byte and the double.
inline std::vector<uint8_t> Date(bool valid, double value) {
    return Cat({U8(valid ? 1 : 0), F64(value)});
}
inline std::vector<uint8_t> NoDate() {
    return Date(false, 0);
}
// The header of a new record: id -1, both flags clear.
inline std::vector<uint8_t> NewRecordHeader() {
    return {0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
}

// The body bytes a record or list writes.
template <class T>
std::vector<uint8_t> Written(const T& item) {
    CQMReqBuffer b;
    item.Write(b);
    return BodyOf(b);
}

// The robustness table of a list reader (bool Read(buffer)): the count 0xFFFFFFFF (absent, or
// for lists without that form a huge count of nothing), no bytes at all, and a huge count in
// front of the bytes of one item of the smallest size, of which exactly one is read.
template <class List>
void CheckListReader(const std::vector<uint8_t>& smallestItem, bool hasAbsentForm,
                     const std::vector<uint8_t>& afterCount = {}) {
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        bool result;
        uint32_t count;
    };
    const Case cases[] = {
        {"count -1", U32(0xFFFFFFFF), !hasAbsentForm, 0},
        {"no bytes", {}, true, 0},
        {"huge count, one item", Cat({U32(0x7FFFFFFE), afterCount, smallestItem}), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQMReqBuffer b;
        Load(b, c.body);
        List list;
        EXPECT_EQ(list.Read(b), c.result);
        EXPECT_EQ(list.GetCount(), c.count);
    }
}

// One row of a table of list orders: the sort settings and the order they give.
struct SortCase {
    const char* what;
    uint32_t primary;
    uint16_t direction;
    uint32_t secondary;
    const char* expected;
};

}  // namespace wire
