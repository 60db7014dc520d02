// Patterns come from callers and are evaluated by the stand-in for search rules: compiling any
// bytes must fail cleanly or give a program whose search ends quickly. Input: a flags byte,
// then the pattern and the text separated by the first zero byte.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/text/BoundedRegex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool caseSensitive = (data[0] & 1) != 0;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const size_t n = size - 1;
    const void* zero = std::memchr(rest, 0, n);
    const size_t patternLength = zero ? size_t(static_cast<const char*>(zero) - rest) : n;
    const std::string pattern(rest, patternLength);
    const std::string text =
        zero ? std::string(rest + patternLength + 1, n - patternLength - 1) : std::string();
    BoundedRegex regex;
    std::string error;
    if (regex.Compile(pattern, caseSensitive, error)) {
        regex.Search(text);
    } else if (error.empty() || regex.Search(text)) {
        __builtin_trap();  // a refusal always says why and matches nothing
    }
    return 0;
}
