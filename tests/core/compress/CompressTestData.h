#pragma once
// Inputs shared by the compression tests: text that packs well and bytes that do not.

#include <cstdint>
#include <string>
#include <vector>

#include "core/io/CQMMemFile.h"

namespace compress_test {

inline std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Lines of prose-like text, n bytes in all.
inline std::vector<uint8_t> TextBytes(size_t n) {
    static const char* const words[] = {"branch ", "label ",   "check ",     "in ",
                                        "out ",    "file\r\n", "repository "};
    std::string s;
    for (uint32_t i = 0; s.size() < n; ++i) s += words[(i * 7 + i / 5) % 7];
    s.resize(n);
    return Bytes(s);
}

// Bytes with no pattern a coder could use (a fixed-seed generator, so every run is the same).
inline std::vector<uint8_t> NoiseBytes(size_t n, uint32_t seed = 12345) {
    std::vector<uint8_t> v(n);
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (auto& b : v) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        b = static_cast<uint8_t>(x >> 24);
    }
    return v;
}

}  // namespace compress_test

namespace compress_test {

inline CQMMemFile* NewMemFile(const std::vector<uint8_t>& bytes) {
    auto* f = new CQMMemFile;
    if (!bytes.empty()) f->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    f->Rewind();
    return f;
}

inline std::vector<uint8_t> ContentOf(CQMMemFile& f) {
    return f.GetSize() ? std::vector<uint8_t>(f.Content(), f.Content() + f.GetSize())
                       : std::vector<uint8_t>();
}

// An "LZW12" stream of the given 12-bit codes, packed two into three bytes as the coder does.
inline std::vector<uint8_t> Lzw12Stream(const std::vector<uint16_t>& codes) {
    std::vector<uint8_t> v = {'L', 'Z', 'W', '1', '2', 0};
    for (size_t i = 0; i < codes.size(); i += 2) {
        const uint16_t a = codes[i];
        const uint16_t b = i + 1 < codes.size() ? codes[i + 1] : 0;
        v.push_back(static_cast<uint8_t>(a >> 4));
        v.push_back(static_cast<uint8_t>(((a & 0xF) << 4) | (i + 1 < codes.size() ? b >> 8 : 0)));
        if (i + 1 < codes.size()) v.push_back(static_cast<uint8_t>(b & 0xFF));
    }
    return v;
}

}  // namespace compress_test
