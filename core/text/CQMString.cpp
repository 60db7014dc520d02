/*
 * Keeps text as UTF-8 and converts it from and to other encodings. Foreign input becomes UTF-8
 * either directly in the block or in a temporary string that is then appended or inserted, and the
 * writers keep the length and the closing zero byte in step. Setters, appends and inserts drop the
 * cached conversion before they touch the block, because it describes the old bytes. The views
 * share that single cache, so a pointer from one must not be used after another kind is requested
 * or the text changes.
 */
#include "core/text/CQMString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "core/text/TextEncoding.h"
#include "core/text/Windows1252.h"

namespace {

// Step by which the converting setters grow their output when an estimate falls short.
constexpr uint32_t kConversionStep = 10;

// a + b + c as a reservation; more than a block can hold is an allocation failure.
uint32_t Room(uint64_t a, uint64_t b, uint64_t c = 0) {
    // Adding in 64 bits keeps the check honest: in 32 bits a length of 0xFFFFFFFF plus a
    // terminator would wrap to 0 and pass for a block that is large enough.
    const uint64_t n = a + b + c;
    if (n > UINT32_MAX) throw std::bad_alloc();
    return static_cast<uint32_t>(n);
}

uint32_t TextLength(const char* text) {
    return text ? static_cast<uint32_t>(std::strlen(text)) : 0;
}

uint32_t Utf16Length(const char16_t* units) {
    uint32_t n = 0;
    if (units)
        while (units[n]) ++n;
    return n;
}

}  // namespace

// ---- Construction and life cycle ----------------------------------------------------------

CQMString::CQMString(const char* text) {
    // Null leaves the string without a block, whereas assigning a null pointer later goes through
    // Clear and gives the empty state.
    if (text) SetFromText(text);
}

CQMString::CQMString(const CQMString& other) : CQMBuffer() {
    Assign(other);
}

CQMString::CQMString(CQMString&& other) noexcept : CQMBuffer() {
    *this = std::move(other);
}

CQMString::CQMString(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    SetFromUtf8Text(text);
}

CQMString::CQMString(int32_t value) {
    // The longest result, "-2147483648", takes 11 characters and a zero byte, so 16 bytes cannot
    // truncate it.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetFromUtf8Text(text);
}

CQMString::~CQMString() {
    DiscardCache();
}

CQMString CQMString::CreateUtf8String(const char* text) {
    CQMString s;
    if (text) s.SetFromUtf8Text(text);
    return s;
}

CQMString CQMString::CreateLatin1String(const char* text) {
    CQMString s;
    s.SetFromLatin1Text(text);
    return s;
}

CQMString& CQMString::operator=(CQMString&& other) noexcept {
    if (&other == this) return *this;
    // Dropping this string's view first means the swap hands the source a null cache. The source
    // then owns the block and text that this string held before, and releases them in its own
    // time.
    DiscardCache();
    std::swap(size, other.size);
    std::swap(data, other.data);
    std::swap(length, other.length);
    std::swap(flags, other.flags);
    std::swap(cache, other.cache);
    return *this;
}

// ---- Storage ------------------------------------------------------------------------------

void CQMString::FreeBuffer() {
    DiscardCache();
    CQMBuffer::Free();
    length = 0;
}

bool CQMString::EnsureSize(uint32_t n, bool) {
    if (size < n) CQMBuffer::SetSize(n);
    return data != nullptr;
}

// ---- Setting the whole text ---------------------------------------------------------------

void CQMString::Reset(uint32_t n) {
    DiscardCache();
    length = 0;
    EnsureSize(n, true);
    // Zeroing the whole reservation, not just the first byte, means that bytes written later from
    // the start are followed by a terminator as long as one reserved byte is left over.
    if (data) std::memset(data, 0, size);
}

CQMString& CQMString::Assign(const CQMString& other) {
    // Self-assignment returns before anything is discarded, so cached views survive it. Below, a
    // source of length 0 goes through Clear, so a copy of a null string is empty rather than null.
    if (&other == this) return *this;
    if (other.length == 0)
        Clear();
    else
        SetFromUtf8(reinterpret_cast<const char*>(other.data), other.length);
    return *this;
}

void CQMString::AssignFrom(const CQMString* other) {
    if (IsNullOrEmpty(other))
        Clear();
    else
        Assign(*other);
}

void CQMString::SetFromText(const char* text) {
    if (!text) {
        Clear();
        return;
    }
    switch (ClassifyEightBitText(text)) {
        case EightBitEncoding::Utf8:
            SetFromUtf8Text(text);
            break;
        case EightBitEncoding::Windows1252:
            SetFromWindows1252Text(text);
            break;
        case EightBitEncoding::Latin1:
            SetFromLatin1Text(text);
            break;
    }
}

void CQMString::SetFromUtf8(const char* bytes, uint32_t n) {
    DiscardCache();
    if (!bytes) {
        // A string without a block stays null here; one with a block keeps its reservation and
        // becomes empty.
        length = 0;
        if (data) std::memset(data, 0, size);
        return;
    }
    // The bytes may be part of this string's own text.
    const auto* own = reinterpret_cast<const char*>(data);
    // Growing may replace the block, so a source inside it is remembered as an offset and looked
    // up again afterwards. memmove is needed because the two ranges can overlap, as when a string
    // is set to its own tail.
    const bool inside = own && bytes >= own && bytes < own + size;
    const size_t offset = inside ? static_cast<size_t>(bytes - own) : 0;
    EnsureSize(Room(n, 1), true);
    std::memmove(data, inside ? reinterpret_cast<const char*>(data) + offset : bytes, n);
    length = n;
    data[length] = 0;
}

void CQMString::SetFromUtf8Text(const char* text) {
    SetFromUtf8(text, TextLength(text));
}

// ---- Appending ----------------------------------------------------------------------------

void CQMString::AppendRaw(const char* bytes, uint32_t n) {
    DiscardCache();
    const auto* own = reinterpret_cast<const char*>(data);
    // The same offset technique lets a string be appended to itself. With "abc", n is 3 and 7
    // bytes are reserved; bytes 0 to 2 are copied to 3 to 5 and the new terminator goes to 6. The
    // count is fixed beforehand, so overwriting the old terminator does not matter.
    const bool inside = own && bytes >= own && bytes < own + size;
    const size_t offset = inside ? static_cast<size_t>(bytes - own) : 0;
    EnsureSize(Room(length, n, 1), true);
    std::memmove(data + length, inside ? reinterpret_cast<const char*>(data) + offset : bytes, n);
    length += n;
    data[length] = 0;
}

void CQMString::AppendUtf8(const char* text) {
    // Null and empty input return before AppendRaw, so they neither drop the cached view nor give
    // a null string a block.
    if (text && *text) AppendRaw(text, TextLength(text));
}

void CQMString::AppendUtf8Bytes(const char* text, int32_t n) {
    if (n > 0 && text && *text) AppendRaw(text, static_cast<uint32_t>(n));
}

void CQMString::AppendText(const char* text) {
    if (!text || !*text) return;
    switch (ClassifyEightBitText(text)) {
        case EightBitEncoding::Utf8:
            AppendUtf8(text);
            break;
        case EightBitEncoding::Windows1252:
            AppendWindows1252(text);
            break;
        case EightBitEncoding::Latin1:
            AppendLatin1(text);
            break;
    }
}

void CQMString::AppendLatin1(const char* text) {
    if (!text || !*text) return;
    // Converting into a separate string reads the input completely before this block changes, so
    // text may point into this string. The other converting appends and inserts work the same way.
    CQMString converted;
    converted.SetFromLatin1Text(text);
    AppendString(&converted);
}

void CQMString::AppendWindows1252(const char* text) {
    if (!text || !*text) return;
    CQMString converted;
    converted.SetFromWindows1252Text(text);
    AppendString(&converted);
}

void CQMString::AppendUtf16Text(const char16_t* text) {
    if (!text || !*text) return;
    CQMString converted;
    converted.SetFromUtf16Text(text);
    AppendString(&converted);
}

void CQMString::AppendWideChar(char16_t unit) {
    CQMString converted;
    converted.SetFromUtf16(&unit, 1, false);
    AppendString(&converted);
}

void CQMString::AppendString(const CQMString* other) {
    if (!IsNullOrEmpty(other)) AppendRaw(reinterpret_cast<const char*>(other->data), other->length);
}

void CQMString::AppendChar(char c) {
    if (c) AppendRaw(&c, 1);
}

void CQMString::AppendSpaces(int32_t n) {
    DiscardCache();
    // A negative count is treated as 0. Even then a block is reserved and terminated, which turns
    // a null string into an empty one.
    const uint32_t count = n > 0 ? static_cast<uint32_t>(n) : 0;
    EnsureSize(Room(length, count, 1), true);
    if (!data) return;
    std::memset(data + length, ' ', count);
    length += count;
    data[length] = 0;
}

// ---- Inserting ----------------------------------------------------------------------------

void CQMString::InsertUtf8(uint32_t position, const char* text) {
    if (!text || !*text) return;
    DiscardCache();
    // From here on position lies inside the text. The loop below then steps over continuation
    // bytes: for "é", stored as C3 A9, position 1 becomes 2, so the insertion lands behind the
    // character instead of splitting it.
    if (position >= length) {
        AppendUtf8(text);
        return;
    }
    while (position < length && (data[position] & 0xC0) == 0x80) ++position;
    const uint32_t n = TextLength(text);
    // Text from inside this string's own block would move under the copy: take it aside.
    std::unique_ptr<char[]> aside;
    const auto* own = reinterpret_cast<const char*>(data);
    if (text >= own && text < own + size) {
        aside.reset(new char[n]);
        std::memcpy(aside.get(), text, n);
        text = aside.get();
    }
    const uint32_t needed = Room(length, n, 1);
    // Too small a block is replaced by one of exactly the needed size.
    if (size < needed) CQMBuffer::SetSize(needed);
    // The extra byte carries the terminator along. Inserting "XY" at 1 into "abcd" moves four
    // bytes, "bcd" and the zero, from 1 to 3, and the copy then fills 1 and 2.
    std::memmove(data + position + n, data + position, length - position + 1);
    std::memcpy(data + position, text, n);
    length += n;
}

void CQMString::InsertText(uint32_t position, const char* text) {
    if (!text || !*text) return;
    switch (ClassifyEightBitText(text)) {
        case EightBitEncoding::Utf8:
            InsertUtf8(position, text);
            break;
        case EightBitEncoding::Windows1252:
            InsertWindows1252(position, text);
            break;
        case EightBitEncoding::Latin1:
            InsertLatin1(position, text);
            break;
    }
}

void CQMString::InsertWindows1252(uint32_t position, const char* text) {
    if (!text || !*text) return;
    CQMString converted;
    converted.SetFromWindows1252Text(text);
    InsertUtf8(position, converted.GetText());
}

void CQMString::InsertLatin1(uint32_t position, const char* text) {
    if (!text || !*text) return;
    CQMString converted;
    converted.SetFromLatin1Text(text);
    InsertUtf8(position, converted.GetText());
}

// ---- Reading ------------------------------------------------------------------------------

const char* CQMString::GetText(const CQMString* s) {
    return s ? s->GetText() : "";
}

const char* CQMString::GetDataPointer(const CQMString* s) {
    return s ? reinterpret_cast<const char*>(s->data) : nullptr;
}

bool CQMString::Equals(const CQMString* a, const CQMString* b) {
    if (IsNullOrEmpty(a) && IsNullOrEmpty(b)) return true;
    return std::strcmp(GetText(a), GetText(b)) == 0;
}

void CQMString::Terminate() {
    if (data) data[length] = 0;
}

void AppendAll(CQMString& text, std::initializer_list<const char*> parts) {
    // The first append may move the block or write over the end of a part taken from it: such a
    // part is read from a copy of the text as it was.
    const char* own = text.GetText();
    const char* end = own + text.GetLength();
    // The end is included because a part pointing at the terminator is empty now but would start
    // at the newly added text after the first append.
    const auto inside = [own, end](const char* part) { return part >= own && part <= end; };
    if (std::none_of(parts.begin(), parts.end(), inside)) {
        for (const char* part : parts) text.AppendUtf8(part);
        return;
    }
    // With the text "ab" and the parts "x" and a pointer to its "b", reading in place would find
    // "bx" by the second append. The copy still gives "b", and the part's offset from the old
    // start finds it there.
    const CQMString before(text);
    for (const char* part : parts) {
        text.AppendUtf8(inside(part) ? before.GetText() + (part - own) : part);
    }
}

bool operator==(const CQMString& a, const char* utf8) {
    // A null pointer is read as "", so it equals both a null and an empty string.
    return std::strcmp(a.GetText(), utf8 ? utf8 : "") == 0;
}

bool operator<(const CQMString& a, const CQMString& b) {
    return std::strcmp(a.GetText(), b.GetText()) < 0;
}

// ---- Encodings ----------------------------------------------------------------------------

void CQMString::DiscardCache() const {
    // Pointers handed out by the views die here. The method is const because the cache is mutable
    // and not part of the text's value.
    delete cache;
    cache = nullptr;
    flags = kConversionNone;
}

uint8_t* CQMString::PrepareCache(ConversionKind kind, uint64_t n) const {
    // The kind is cleared first, so a failed allocation cannot leave a stale kind that a view
    // would take for a finished conversion. An existing buffer is reused, which overwrites the
    // view it held. Allocation failure is reported as null here, while the setters let the
    // exception through.
    flags = kConversionNone;
    if (n > UINT32_MAX) return nullptr;
    try {
        if (!cache) cache = new CQMBuffer;
        cache->SetSize(static_cast<uint32_t>(n));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    flags = kind;
    return cache->Data();
}

char* CQMString::OutputRoom(uint32_t used, uint32_t more) {
    while (size < Room(used, more, 1)) EnsureSize(Room(size, kConversionStep), true);
    // The pointer holds only until the next call, since that one may move the block. Converters
    // therefore keep a count of bytes used and fetch the address afresh for each character.
    return reinterpret_cast<char*>(data) + used;
}

void CQMString::RecountLength() {
    // Forcing a zero into the last reserved byte bounds strlen; the block must hold at least one
    // byte. Because counting stops at the first zero, the three input bytes 'a', 0, 'b' give a
    // length of 1.
    data[size - 1] = 0;
    length = static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(data)));
}

namespace {

int EncodeLatin1Byte(uint8_t b, char* out) {
    // An ISO-8859-1 byte has the same value as its code point, so 0xE9 is encoded directly as C3
    // A9.
    return EncodeUtf8(b, out);
}

int EncodeWindows1252Byte(uint8_t b, char* out) {
    const char32_t cp = Windows1252CodePoint(b);
    // A result of 0 marks an undefined byte unless the input byte is itself 0. A real zero is
    // encoded as it is and later ends the text in RecountLength.
    if (cp == 0 && b != 0) {
        out[0] = '?';  // a byte the code page leaves undefined
        return 1;
    }
    return EncodeUtf8(cp, out);
}

}  // namespace

void CQMString::SetFromEightBit(const char* bytes, uint32_t n, int (*encode)(uint8_t, char*)) {
    if (!bytes) {
        Clear();
        return;
    }
    DiscardCache();
    length = 0;
    // The estimate assumes one output byte per input byte plus a little spare. Accented letters
    // need two bytes or more, so OutputRoom checks the space before each one.
    EnsureSize(Room(n, 5), true);
    uint32_t used = 0;
    for (uint32_t i = 0; i < n; ++i)
        used += static_cast<uint32_t>(encode(static_cast<uint8_t>(bytes[i]), OutputRoom(used, 3)));
    data[used] = 0;
    RecountLength();
}

void CQMString::SetFromLatin1(const char* bytes, uint32_t n) {
    SetFromEightBit(bytes, n, EncodeLatin1Byte);
}

void CQMString::SetFromLatin1Text(const char* text) {
    SetFromLatin1(text, TextLength(text));
}

void CQMString::SetFromWindows1252(const char* bytes, uint32_t n) {
    SetFromEightBit(bytes, n, EncodeWindows1252Byte);
}

void CQMString::SetFromWindows1252Text(const char* text) {
    SetFromWindows1252(text, TextLength(text));
}

void CQMString::SetFromAnsi(const char* bytes, uint32_t n) {
    if (!bytes || n == 0) {
        Clear();
        return;
    }
    // One unit per byte, plus a terminator so that the text ends at the first zero unit.
    std::unique_ptr<char16_t[]> units(new char16_t[static_cast<size_t>(n) + 1]);
    units[LocalCodePageToUtf16(bytes, n, units.get())] = 0;
    SetFromUtf16Text(units.get());
}

void CQMString::SetFromUtf16(const char16_t* units, uint32_t count, bool byteSwap) {
    if (!units) {
        Clear();
        return;
    }
    DiscardCache();
    length = 0;
    EnsureSize(Room(uint64_t{count} * 2, 2), true);
    auto unitAt = [&](uint32_t i) -> char32_t {
        const char16_t u = units[i];
        return byteSwap ? static_cast<char16_t>((u >> 8) | (u << 8)) : u;
    };
    uint32_t used = 0;
    for (uint32_t i = 0; i < count; ++i) {
        char32_t cp = unitAt(i);
        if (cp >= 0xDC00 && cp <= 0xDFFF) break;  // a low surrogate on its own
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const char32_t low = i + 1 < count ? unitAt(i + 1) : 0;
            if (low < 0xDC00 || low > 0xDFFF) break;  // a high surrogate without its partner
            // Each surrogate carries ten bits. D83D and DE00 give 0xF400 + 0x200 + 0x10000 =
            // 0x1F600; the extra increment then skips the low half, which has been consumed.
            cp = ((cp - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
            ++i;
        }
        char* out = OutputRoom(used, 4);
        used += static_cast<uint32_t>(EncodeUtf8(cp, out));
    }
    data[used] = 0;
    RecountLength();
}

void CQMString::SetFromUtf16Text(const char16_t* units) {
    SetFromUtf16(units, Utf16Length(units), false);
}

namespace {

// Walks the UTF-8 text up to its first zero byte, handing each code point to `emit`; stops at
// the first truncated or illegal sequence.
template <typename Emit>
void ForEachCodePoint(const char* text, uint32_t length, Emit emit) {
    uint32_t i = 0;
    while (i < length && text[i]) {
        char32_t cp = 0;
        const int32_t used = DecodeUtf8Sequence(text + i, length - i, &cp);
        if (used < 0) break;
        // Surrogate values and values beyond Unicode's range become the replacement character;
        // otherwise ToWide could emit a lone surrogate or a pair computed from an impossible
        // value.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
        emit(cp);
        i += static_cast<uint32_t>(used);
    }
}

}  // namespace

const char16_t* CQMString::ToWide() const {
    // A matching kind means the cache already holds this conversion of the current text, since
    // changing the text resets flags. Two bytes per source byte suffice otherwise: a four-byte
    // character yields two units, and shorter ones yield one.
    if (flags == kConversionUtf16) return reinterpret_cast<const char16_t*>(cache->Data());
    auto* out =
        reinterpret_cast<char16_t*>(PrepareCache(kConversionUtf16, uint64_t{length} * 2 + 2));
    if (!out) return nullptr;
    uint32_t n = 0;
    ForEachCodePoint(GetText(), length, [&](char32_t cp) {
        if (cp > 0xFFFF) {
            // This reverses the pairing in SetFromUtf16: 0x1F600 less 0x10000 is 0xF600, whose
            // upper bits give D83D and whose low ten bits give DE00.
            out[n++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out[n++] = static_cast<char16_t>(cp);
        }
    });
    out[n] = 0;
    return out;
}

const char32_t* CQMString::ToUtf32() const {
    if (flags == kConversionUtf32) return reinterpret_cast<const char32_t*>(cache->Data());
    auto* out =
        reinterpret_cast<char32_t*>(PrepareCache(kConversionUtf32, uint64_t{length} * 4 + 4));
    if (!out) return nullptr;
    uint32_t n = 0;
    ForEachCodePoint(GetText(), length, [&](char32_t cp) { out[n++] = cp; });
    out[n] = 0;
    return out;
}

const char* CQMString::ToAnsi() const {
    if (flags == kConversionAnsi) return reinterpret_cast<const char*>(cache->Data());
    if (!ToWide()) return nullptr;
    // The UTF-16 view is taken out of the cache and converted into a fresh one.
    std::unique_ptr<CQMBuffer> wide(cache);
    // The local pointer now owns the UTF-16 buffer. Without this reset PrepareCache would reuse
    // that buffer and overwrite the units still to be read.
    cache = nullptr;
    const auto* units = reinterpret_cast<const char16_t*>(wide->Data());
    const uint32_t count = Utf16Length(units);
    // The first call, with no output, only measures; the second writes. Both must use the same
    // units and substitute character so that the measured size fits.
    auto* out = reinterpret_cast<char*>(PrepareCache(
        kConversionAnsi, uint64_t{Utf16ToLocalCodePage(units, count, nullptr, '@')} + 1));
    if (!out) return nullptr;
    out[Utf16ToLocalCodePage(units, count, out, '@')] = 0;
    return out;
}

const char* CQMString::ToLatin1() const {
    // Here the text's own block is returned and the cache is left alone, so a view of another kind
    // remains valid.
    if (IsSingleByteText()) return GetText();
    if (flags == kConversionLatin1) return reinterpret_cast<const char*>(cache->Data());
    auto* out = reinterpret_cast<char*>(PrepareCache(kConversionLatin1, uint64_t{length} + 1));
    if (!out) return nullptr;
    const auto* p = data;
    uint32_t n = 0;
    for (uint32_t i = 0; i < length && p[i]; ++i) {
        const uint8_t b = p[i];
        if (b < 0x80) {
            out[n++] = static_cast<char>(b);
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < length && p[i + 1]) {
            out[n++] = static_cast<char>(((b << 6) | (p[i + 1] & 0x3F)) & 0xFF);
            ++i;
        } else {
            out[n++] = '?';
        }
    }
    out[n] = 0;
    return out;
}

uint32_t CQMString::GetCharCount() const {
    uint32_t count = 0;
    for (const char* p = GetText(); *p; ++p)
        if ((static_cast<uint8_t>(*p) & 0xC0) != 0x80) ++count;
    return count;
}

// In well-formed UTF-8 every character beyond ASCII has a continuation byte, so true means plain
// ASCII, which reads the same in ISO-8859-1. ToLatin1 relies on this.
bool CQMString::IsSingleByteText() const {
    for (const char* p = GetText(); *p; ++p)
        if ((static_cast<uint8_t>(*p) & 0xC0) == 0x80) return false;
    return true;
}
