#pragma once
// Inputs shared by the compression tests: text that packs well and bytes that do not.

#include <cstdint>
#include <string>
#include <vector>

namespace compress_test {

inline std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Lines of prose-like text, n bytes in all.
inline std::vector<uint8_t> TextBytes(size_t n) {
    static const char* const words[] = {"branch ", "label ", "check ", "in ", "out ", "file\r\n", "repository "};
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
