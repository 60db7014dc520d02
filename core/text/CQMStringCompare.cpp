// CQMString: comparison, case, white space and searching.

#include <cstring>
#include <string>
#include <string_view>

#include "core/text/CQMString.h"
#include "core/text/TextEncoding.h"
#include "core/text/UnicodeTables.h"

namespace {

// One character as the case-insensitive comparison sees it.
struct FoldedChar {
    uint32_t value;  // the lowered code point; 0 at the end; 0x110000 + byte for a bad byte
    uint32_t bytes;  // bytes taken (0 at the end of the available bytes)
};

// Characters above U+FFFF have no case in the table and compare by their code point, so two
// different ones never compare equal; an ill-formed byte compares by its value, after every
// character.
FoldedChar NextFoldedChar(const char* p, uint32_t available) {
    if (available == 0) return {0, 0};
    char32_t cp = 0;
    const int32_t used = DecodeUtf8Sequence(p, available, &cp);
    if (used <= 0) return {0x110000u + static_cast<uint8_t>(*p), 1};
    if (cp <= 0xFFFF) cp = ToLowerChar(static_cast<uint16_t>(cp));
    return {static_cast<uint32_t>(cp), static_cast<uint32_t>(used)};
}

int32_t Sign(int64_t v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

bool IsContinuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// Whether the n bytes of needle match the text at p ignoring case, character by character.
bool MatchesFoldedAt(const char* p, uint32_t available, const char* needle, uint32_t n) {
    uint32_t i = 0, j = 0;
    while (j < n) {
        const FoldedChar a = NextFoldedChar(p + i, available - i);
        const FoldedChar b = NextFoldedChar(needle + j, n - j);
        if (a.bytes == 0 || a.value != b.value) return false;
        i += a.bytes;
        j += b.bytes;
    }
    return true;
}

// The character that ends at `end`: its first byte and its unit (U+FFFD above U+FFFF). A byte
// that is no part of a whole character ending there stands alone, as a non-white character.
uint32_t PreviousCharStart(const char* text, uint32_t end, char16_t* unit) {
    uint32_t start = end - 1;
    for (uint32_t back = 0; back < 3 && start > 0 && IsContinuation(text[start]); ++back) --start;
    if (DecodeUtf8Char(text + start, end - start, unit) == static_cast<int32_t>(end - start)) {
        return start;
    }
    *unit = 0xFFFD;
    return end - 1;
}

// Bytes of the character at p and its unit; one byte and U+FFFD for an ill-formed one.
uint32_t NextChar(const char* p, uint32_t available, char16_t* unit) {
    const int32_t used = DecodeUtf8Char(p, available, unit);
    if (used > 0) return static_cast<uint32_t>(used);
    *unit = 0xFFFD;
    return 1;
}

}  // namespace

int32_t CompareUtf8(const char* a, const char* b, int32_t max, bool ignoreCase, uint32_t sizeA,
                    uint32_t sizeB) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    if (!ignoreCase) {
        return max < 0 ? Sign(std::strcmp(a, b))
                       : Sign(std::strncmp(a, b, static_cast<size_t>(max)));
    }
    if (max == 0) return 0;
    uint32_t leftA = sizeA ? sizeA : static_cast<uint32_t>(std::strlen(a)) + 1;
    uint32_t leftB = sizeB ? sizeB : static_cast<uint32_t>(std::strlen(b)) + 1;
    uint32_t counted = 0;
    for (;;) {
        const FoldedChar ca = NextFoldedChar(a, leftA);
        const FoldedChar cb = NextFoldedChar(b, leftB);
        if (ca.value != cb.value) return ca.value < cb.value ? -1 : 1;
        if (ca.value == 0) return 0;
        a += ca.bytes;
        leftA -= ca.bytes;
        b += cb.bytes;
        leftB -= cb.bytes;
        counted += ca.bytes;
        if (max > 0 && counted >= static_cast<uint32_t>(max)) return 0;
    }
}

int32_t CQMString::Compare(const CQMString& other, bool ignoreCase) const {
    return CompareUtf8(GetText(), other.GetText(), -1, ignoreCase, 0, 0);
}

int32_t CQMString::CompareText(const char* text, bool ignoreCase) const {
    if (!text) return 1;
    const CQMString other(text);
    return Compare(other, ignoreCase);
}

bool CQMString::StartsWith(const CQMString& prefix, bool ignoreCase) const {
    if (prefix.length == 0) return true;
    return CompareUtf8(GetText(), prefix.GetText(), static_cast<int32_t>(prefix.length), ignoreCase,
                       0, 0) == 0;
}

bool CQMString::EndsWith(const CQMString& suffix) const {
    if (suffix.length == 0) return true;
    if (suffix.length > length) return false;
    const uint32_t at = length - suffix.length;
    return !IsContinuation(data[at]) && std::memcmp(data + at, suffix.data, suffix.length) == 0;
}

void CQMString::MakeLower() {
    DiscardCache();
    if (length == 0) return;
    const char* text = GetText();
    std::string lowered;
    lowered.reserve(length);
    for (uint32_t i = 0; i < length;) {
        char32_t cp = 0;
        const int32_t used = DecodeUtf8Sequence(text + i, length - i, &cp);
        if (used <= 0) {
            lowered.push_back(text[i++]);
            continue;
        }
        const char32_t lower = cp <= 0xFFFF ? ToLowerChar(static_cast<uint16_t>(cp)) : cp;
        if (lower == cp) {
            lowered.append(text + i, static_cast<size_t>(used));
        } else {
            char bytes[4];
            lowered.append(bytes, static_cast<size_t>(EncodeUtf8(lower, bytes)));
        }
        i += static_cast<uint32_t>(used);
    }
    SetFromUtf8(lowered.data(), static_cast<uint32_t>(lowered.size()));
}

void CQMString::TrimRight() {
    if (length == 0 || !data) return;
    DiscardCache();
    const char* text = GetText();
    uint32_t end = length;
    while (end > 0) {
        char16_t unit = 0;
        const uint32_t start = PreviousCharStart(text, end, &unit);
        if (!IsWhiteSpaceChar(unit)) break;
        end = start;
    }
    data[end] = 0;
    RecountLength();
}

void CQMString::TrimLeft() {
    if (length == 0 || !data) return;
    const char* text = GetText();
    uint32_t skip = 0;
    while (skip < length) {
        char16_t unit = 0;
        const int32_t used = DecodeUtf8Char(text + skip, length - skip, &unit);
        if (used <= 0 || !IsWhiteSpaceChar(unit)) break;
        skip += static_cast<uint32_t>(used);
    }
    if (skip == 0) return;
    DiscardCache();
    std::memmove(data, data + skip, length - skip + 1);
    RecountLength();
}

void CQMString::Trim() {
    TrimRight();
    TrimLeft();
}

void CQMString::CollapseWhitespace() {
    if (length == 0 || !data) return;
    const char* text = GetText();
    std::string out;
    out.reserve(length);
    bool changed = false;
    char16_t unit = 0;
    uint32_t bytes = NextChar(text, length, &unit);
    for (uint32_t i = 0; i < length;) {
        char16_t nextUnit = 0;
        const uint32_t next = i + bytes;
        const uint32_t nextBytes =
            next < length ? NextChar(text + next, length - next, &nextUnit) : 0;
        // A white-space character followed by another is dropped: each run keeps its last.
        if (IsWhiteSpaceChar(unit) && nextBytes > 0 && IsWhiteSpaceChar(nextUnit)) {
            changed = true;
        } else {
            out.append(text + i, bytes);
        }
        i = next;
        unit = nextUnit;
        bytes = nextBytes;
    }
    if (changed) SetFromUtf8(out.data(), static_cast<uint32_t>(out.size()));
}

bool CQMString::Find(const char* text, uint32_t start, uint32_t* out, bool ignoreCase) const {
    if (!text || !*text) return false;
    const uint32_t n = static_cast<uint32_t>(std::strlen(text));
    if (static_cast<uint64_t>(start) + n > length) return false;
    while (start < length && IsContinuation(data[start])) ++start;
    const std::string_view hay(GetText(), length);
    if (!ignoreCase) {
        const size_t at = hay.find(std::string_view(text, n), start);
        if (at == std::string_view::npos) return false;
        if (out) *out = static_cast<uint32_t>(at);
        return true;
    }
    for (uint32_t i = start; i < length; ++i) {
        if (IsContinuation(data[i])) continue;
        if (MatchesFoldedAt(hay.data() + i, length - i, text, n)) {
            if (out) *out = i;
            return true;
        }
    }
    return false;
}

bool CQMString::FindString(const CQMString* other, uint32_t* out, bool ignoreCase) const {
    return other && Find(other->GetText(), 0, out, ignoreCase);
}

int32_t CQMString::IndexOf(const CQMString& other) const {
    uint32_t at = 0;
    return Find(other.GetText(), 0, &at, false) ? static_cast<int32_t>(at) : -1;
}

bool CQMString::FindLastChar(char c, uint32_t* out) const {
    for (uint32_t i = length; i > 0; --i) {
        if (data[i - 1] == static_cast<uint8_t>(c)) {
            if (out) *out = i - 1;
            return true;
        }
    }
    return false;
}
