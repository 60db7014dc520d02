#include "core/text/TextEncoding.h"

#include <cstring>

#include "core/text/Windows1252.h"

namespace {

// Values subtracted after accumulating a sequence of 1 to 6 bytes (shift by 6 before each
// following byte): they remove the lead's length marks and each continuation byte's 0x80.
constexpr uint32_t kOffsetsFromUtf8[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                          0x03C82080u, 0xFA082080u, 0x82082080u};

// The marks that the first byte of a sequence of 1 to 4 bytes carries.
constexpr uint8_t kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

inline uint8_t Byte(const char* p, uint32_t i) {
    return static_cast<uint8_t>(p[i]);
}

}  // namespace

int Utf8TrailingBytes(uint8_t lead) {
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    if (lead < 0xF8) return 3;
    if (lead < 0xFC) return 4;
    return 5;
}

bool IsLegalUtf8(const char* sequence, int32_t len) {
    if (!sequence || len < 1 || len > 4) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(sequence);
    // Each continuation byte is 0x80-0xBF; the second byte has a narrower range after the
    // leads whose shortest or longest forms would be overlong, a surrogate or above U+10FFFF.
    if (len >= 4 && (p[3] < 0x80 || p[3] > 0xBF)) return false;
    if (len >= 3 && (p[2] < 0x80 || p[2] > 0xBF)) return false;
    if (len >= 2) {
        // Every second byte is a continuation byte, also after ED and F4 (whose upper bounds
        // alone would let ED 7F or F4 7F pass).
        const uint8_t b = p[1];
        if (b < 0x80 || b > 0xBF) return false;
        switch (p[0]) {
            case 0xE0:
                if (b < 0xA0) return false;
                break;
            case 0xED:
                if (b > 0x9F) return false;
                break;
            case 0xF0:
                if (b < 0x90) return false;
                break;
            case 0xF4:
                if (b > 0x8F) return false;
                break;
            default:
                break;
        }
    }
    if (p[0] >= 0x80 && p[0] < 0xC2) return false;
    return p[0] <= 0xF4;
}

bool IsValidUtf8(const char* text, uint32_t n) {
    if (!text) return false;
    uint32_t i = 0;
    while (i < n) {
        const uint32_t len = 1 + static_cast<uint32_t>(Utf8TrailingBytes(Byte(text, i)));
        if (len > n - i || !IsLegalUtf8(text + i, static_cast<int32_t>(len))) return false;
        i += len;
    }
    return true;
}

int32_t DecodeUtf8Sequence(const char* p, uint32_t available, char32_t* cp) {
    if (!p || available == 0) return -1;
    const int extra = Utf8TrailingBytes(Byte(p, 0));
    if (static_cast<uint32_t>(extra) >= available || !IsLegalUtf8(p, extra + 1)) return -1;
    uint32_t value = 0;
    for (int i = 0; i <= extra; ++i) {
        if (i) value <<= 6;
        value += Byte(p, static_cast<uint32_t>(i));
    }
    *cp = value - kOffsetsFromUtf8[extra];
    return extra + 1;
}

int32_t DecodeUtf8Char(const char* p, uint32_t available, char16_t* out) {
    if (!p || available == 0) return -1;
    char32_t cp = 0;
    const int32_t used = DecodeUtf8Sequence(p, available, &cp);
    if (used < 0) {
        *out = 0xFFFD;
        return -1;
    }
    *out = (cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ? char16_t{0xFFFD}
                                                           : static_cast<char16_t>(cp);
    return used;
}

int EncodeUtf8(char32_t cp, char* out) {
    const int len = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    for (int i = len - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (cp & 0x3F));
        cp >>= 6;
    }
    out[0] = static_cast<char>(cp | kFirstByteMark[len]);
    return len;
}

uint32_t Utf8BytesForChars(const char* text, int32_t n) {
    if (!text) return 0;
    uint32_t i = 0;
    for (int32_t chars = 0; chars < n && text[i]; ++chars) {
        ++i;
        while ((Byte(text, i) & 0xC0) == 0x80) ++i;
    }
    return i;
}

EightBitEncoding ClassifyEightBitText(const char* text) {
    if (!text || IsValidUtf8(text, static_cast<uint32_t>(std::strlen(text))))
        return EightBitEncoding::Utf8;
    return HasWindows1252Chars(text) ? EightBitEncoding::Windows1252 : EightBitEncoding::Latin1;
}
