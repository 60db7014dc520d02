// Patterns come from the server: the matcher must agree with a plain dynamic-programming
// matcher on every pattern and name, and never take exponential time. Input: a flags byte,
// then the pattern and the name separated by the first zero byte.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/text/WildcardMatcher.h"

namespace {

struct Token {
    int kind;  // 0 literal, 1 "?", 2 "*"
    uint8_t byte;
};

uint8_t Fold(uint8_t c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

// matches[i][j]: the first i tokens match the first j bytes.
bool Reference(const char* p, size_t pn, const char* t, size_t tn, bool sensitive, bool escapes) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < pn; ++i) {
        if (escapes && p[i] == '\\' && i + 1 < pn &&
            (p[i + 1] == '*' || p[i + 1] == '?' || p[i + 1] == '\\')) {
            tokens.push_back({0, static_cast<uint8_t>(p[++i])});
        } else if (p[i] == '*') {
            tokens.push_back({2, 0});
        } else if (p[i] == '?') {
            tokens.push_back({1, 0});
        } else {
            tokens.push_back({0, static_cast<uint8_t>(p[i])});
        }
    }
    std::vector<char> row(tn + 1, 0), next(tn + 1, 0);
    row[0] = 1;
    for (const Token& k : tokens) {
        next.assign(tn + 1, 0);
        for (size_t j = 0; j <= tn; ++j) {
            if (k.kind == 2) {
                next[j] = row[j] || (j > 0 && next[j - 1]);
            } else if (j > 0 && row[j - 1]) {
                const auto c = static_cast<uint8_t>(t[j - 1]);
                next[j] = k.kind == 1 || (sensitive ? k.byte == c : Fold(k.byte) == Fold(c));
            }
        }
        row.swap(next);
    }
    return row[tn] != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    const bool sensitive = data[0] & 1;
    const bool escapes = data[0] & 2;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const size_t n = size - 1;
    const char* zero = static_cast<const char*>(std::memchr(rest, 0, n));
    const size_t pn = zero ? static_cast<size_t>(zero - rest) : n;
    const char* text = zero ? zero + 1 : rest + n;
    const size_t tn = zero ? n - pn - 1 : 0;
    const bool got = MatchWildcardBytes(rest, static_cast<uint32_t>(pn), text,
                                        static_cast<uint32_t>(tn), sensitive, escapes);
    if (got != Reference(rest, pn, text, tn, sensitive, escapes)) std::abort();
    return 0;
}
