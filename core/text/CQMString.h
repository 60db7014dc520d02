#pragma once
// The text type of the whole library: UTF-8 in a byte block of its own (always terminated by a
// zero byte while a block is present), plus at most one converted copy of the text (UTF-16,
// local code page, ISO-8859-1 or UTF-32) that every change discards.
//
// Three states: null (no block, length 0), empty (a block holding a zero byte) and text.
// Every reader treats the null state as "". Null text pointers are never an error.
//
// The members are grouped by concern; each group below has its own section so that further
// groups (comparison, case, formatting, search, editing) can be added as sections of their own.

#include <cstdint>

#include "core/io/CQMBuffer.h"

// Which conversion the cache holds (bits of CQMString::flags; at most one is set).
enum ConversionKind : uint16_t {
    kConversionNone = 0,
    kConversionLatin1 = 1,
    kConversionUtf16 = 2,
    kConversionAnsi = 4,
    kConversionUtf32 = 8,
};

class CQMString : public CQMBuffer {
public:
    // ---- Construction and life cycle ------------------------------------------------------
    CQMString() = default;
    // 8-bit text of unstated encoding, classified (see ClassifyEightBitText); null: null state.
    CQMString(const char* text);  // NOLINT: implicit on purpose, strings are built from literals
    CQMString(const CQMString& other);
    CQMString(CQMString&& other) noexcept;
    explicit CQMString(uint32_t value);  // "%u"
    explicit CQMString(int32_t value);   // "%d"
    ~CQMString() override;

    // UTF-8 bytes taken as they are; null gives the null state.
    static CQMString CreateUtf8String(const char* text);
    // ISO-8859-1 text converted to UTF-8; null gives the empty text.
    static CQMString CreateLatin1String(const char* text);

    CQMString& operator=(const CQMString& other) { return Assign(other); }
    CQMString& operator=(CQMString&& other) noexcept;
    CQMString& operator=(const char* text) {
        SetFromText(text);
        return *this;
    }

    // ---- Storage (the byte buffer's virtual operations) -----------------------------------
    // The empty text with at least one byte reserved, every reserved byte zero.
    void Clear() { Reset(1); }
    // Frees the block: the null state.
    void FreeBuffer();
    uint32_t GetLength() const { return length; }
    // When fewer than n bytes are reserved, reserves exactly n, keeping the bytes held.
    bool EnsureSize(uint32_t n, bool keepContent = true) override;

    void ZeroFill() override { Clear(); }
    void Free() override { FreeBuffer(); }
    uint32_t GetSize() const override { return length; }

    // ---- Setting the whole text -----------------------------------------------------------
    // Length 0, at least n bytes reserved, all of them zero.
    void Reset(uint32_t n);
    CQMString& Assign(const CQMString& other);
    void AssignFrom(const CQMString* other);
    // 8-bit text of unstated encoding, classified; null gives the empty text.
    void SetFromText(const char* text);
    // n bytes copied unchanged (no validation). Null: length 0 with the reserved bytes zeroed.
    void SetFromUtf8(const char* bytes, uint32_t n);
    void SetFromUtf8Text(const char* text);

    // ---- Appending ------------------------------------------------------------------------
    void AppendUtf8(const char* text);
    void AppendUtf8Bytes(const char* text, int32_t n);
    void AppendText(const char* text);  // classified as SetFromText does
    void AppendLatin1(const char* text);
    void AppendWindows1252(const char* text);
    void AppendUtf16Text(const char16_t* text);
    void AppendWideChar(char16_t unit);
    void AppendString(const CQMString* other);
    void AppendChar(char c);  // a zero byte appends nothing
    void AppendSpaces(int32_t n);

    CQMString& operator+=(const CQMString& other) {
        AppendString(&other);
        return *this;
    }
    CQMString& operator+=(const char* text) {
        AppendText(text);
        return *this;
    }
    CQMString& operator+=(char c) {
        AppendChar(c);
        return *this;
    }

    // ---- Inserting (never inside a UTF-8 sequence; at or past the end appends) -------------
    void InsertUtf8(uint32_t position, const char* text);
    void InsertText(uint32_t position, const char* text);  // classified as SetFromText does
    void InsertWindows1252(uint32_t position, const char* text);
    void InsertLatin1(uint32_t position, const char* text);

    // ---- Reading --------------------------------------------------------------------------
    // The text, "" for a null string or one without a block.
    static const char* GetText(const CQMString* s);
    const char* GetText() const { return data ? reinterpret_cast<const char*>(data) : ""; }
    static bool IsNullOrEmpty(const CQMString* s) { return !s || s->length == 0; }
    bool IsEmpty() const { return length == 0; }
    bool IsNull() const { return data == nullptr; }
    // The raw block, null in the null state.
    static const char* GetDataPointer(const CQMString* s);
    char* GetDataPointer() { return reinterpret_cast<char*>(data); }
    // Both empty (null or length 0), or the same bytes up to the terminator (case-sensitive).
    static bool Equals(const CQMString* a, const CQMString* b);
    static bool NotEquals(const CQMString* a, const CQMString* b) { return !Equals(a, b); }
    // Writes the zero byte at data[length] (nothing without a block).
    void Terminate();

    // ---- Encodings ------------------------------------------------------------------------
    // Setters from other encodings; a null pointer gives the cleared empty string.
    void SetFromLatin1(const char* bytes, uint32_t n);
    void SetFromLatin1Text(const char* text);
    void SetFromWindows1252(const char* bytes, uint32_t n);
    void SetFromWindows1252Text(const char* text);
    void SetFromAnsi(const char* bytes, uint32_t n);  // the local code page
    // Units as held in memory, or with the two bytes of each swapped. An unpaired surrogate
    // ends the conversion there.
    void SetFromUtf16(const char16_t* units, uint32_t count, bool byteSwap);
    void SetFromUtf16Text(const char16_t* units);

    // Views, zero-terminated, held in the cache until the text changes or another kind is
    // asked for. Conversion stops at the first ill-formed or truncated UTF-8 sequence. Null
    // only when the cache cannot be allocated.
    const char16_t* ToWide() const;
    const char* ToAnsi() const;    // "@" for what the local code page cannot hold
    const char* ToLatin1() const;  // "?" per byte of characters above U+00FF
    const char32_t* ToUtf32() const;
    ConversionKind CachedConversion() const { return static_cast<ConversionKind>(flags); }

    // Characters (bytes that are not continuation bytes) before the terminator.
    uint32_t GetCharCount() const;
    // True when no byte is a continuation byte (0x80-0xBF).
    bool IsSingleByteText() const;

protected:
    // Every change of the text calls this first.
    void DiscardCache() const;
    // Makes the cache an n-byte block for `kind` (its old kind cleared); null on failure.
    uint8_t* PrepareCache(ConversionKind kind, uint64_t n) const;
    // Appends n bytes that may lie inside this string's own block.
    void AppendRaw(const char* bytes, uint32_t n);
    // Ensures room for `more` bytes and the terminator after `used` output bytes, growing in
    // small steps; used by the converting setters.
    char* OutputRoom(uint32_t used, uint32_t more);
    // Converts 8-bit text byte by byte; encode writes one byte's UTF-8 form (at most 3 bytes).
    void SetFromEightBit(const char* bytes, uint32_t n, int (*encode)(uint8_t, char*));
    // Sets the length to the bytes before the first zero byte and terminates.
    void RecountLength();

    uint32_t length = 0;
    mutable uint16_t flags = kConversionNone;
    mutable CQMBuffer* cache = nullptr;
};

inline bool operator==(const CQMString& a, const CQMString& b) {
    return CQMString::Equals(&a, &b);
}
bool operator==(const CQMString& a, const char* utf8);
// Byte order of the UTF-8 text (as for ordered containers); null reads as "".
bool operator<(const CQMString& a, const CQMString& b);
