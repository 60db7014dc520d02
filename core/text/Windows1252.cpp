#include "core/text/Windows1252.h"

namespace {

// The characters of 0x80-0x9F as the code page is published; 0 where it defines none.
// 0xA0-0xFF are the same as in ISO-8859-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// The byte of a character in the local code page, or -1 when the code page cannot hold it.
int LocalCodePageByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        // The undefined bytes carry the C1 control of the same value, both ways.
        const char32_t held = kHighControls[i] ? kHighControls[i] : char32_t(0x80 + i);
        if (held == cp) return 0x80 + i;
    }
    return -1;
}

}  // namespace

char32_t Windows1252CodePoint(uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

bool IsWindows1252Marker(uint8_t byte) {
    return byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80] != 0;
}

bool HasWindows1252Chars(const char* text) {
    return HasWindows1252CharsN(text, UINT32_MAX);
}

bool HasWindows1252CharsN(const char* text, uint32_t count) {
    if (!text) return false;
    for (uint32_t i = 0; i < count && text[i]; ++i)
        if (IsWindows1252Marker(static_cast<uint8_t>(text[i]))) return true;
    return false;
}

uint32_t LocalCodePageToUtf16(const char* bytes, uint32_t n, char16_t* out) {
    for (uint32_t i = 0; i < n; ++i) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        const char32_t cp = Windows1252CodePoint(b);
        out[i] = static_cast<char16_t>(cp ? cp : b);
    }
    return n;
}

uint32_t Utf16ToLocalCodePage(const char16_t* units, uint32_t count, char* out, char defaultChar) {
    uint32_t written = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const char16_t u = units[i];
        int byte = LocalCodePageByte(u);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            ++i;  // a character beyond the BMP: one default byte for the pair
        if (byte < 0) byte = static_cast<uint8_t>(defaultChar);
        if (out) out[written] = static_cast<char>(byte);
        ++written;
    }
    return written;
}
