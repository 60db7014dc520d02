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

#include <cstdarg>
#include <cstdint>
#include <initializer_list>

#include "core/io/CQMBuffer.h"

// Which conversion the cache holds (bits of CQMString::flags; at most one is set).
enum ConversionKind : uint16_t {
    kConversionNone = 0,
    kConversionLatin1 = 1,
    kConversionUtf16 = 2,
    kConversionAnsi = 4,
    kConversionUtf32 = 8,
};

class CQMStringList;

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

    // ---- Comparison, case and white space -------------------------------------------------
    // CompareUtf8 of the two texts without limit: -1, 0 or 1; two empty strings are equal.
    int32_t Compare(const CQMString& other, bool ignoreCase) const;
    // The text is classified as SetFromText does, then compared as by Compare; null gives 1.
    int32_t CompareText(const char* text, bool ignoreCase) const;
    // An empty prefix always matches.
    bool StartsWith(const CQMString& prefix, bool ignoreCase) const;
    // Case-sensitive; the suffix must begin on a character boundary. An empty one matches.
    bool EndsWith(const CQMString& suffix) const;
    // Every BMP letter of category Lu with a simple lowercase is lowered; all other bytes,
    // characters above U+FFFF and ill-formed bytes included, stay as they are.
    void MakeLower();
    // White space (IsWhiteSpaceChar) removed at both ends, at the start, at the end.
    void Trim();
    void TrimLeft();
    void TrimRight();
    // Each run of white-space characters is reduced to its last character.
    void CollapseWhitespace();

    // ---- Formatting and numbers -----------------------------------------------------------
    // printf formatting in the "C" locale. A format that is not UTF-8 is classified as
    // SetFromText does; the arguments are inserted as they are. Returns the printed count
    // (0 and the empty text for a null or empty format).
    int32_t Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int32_t FormatV(const char* format, va_list args);
    // As Format, but the result is cut to at most size bytes (never inside a character).
    int32_t FormatSized(uint32_t size, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    void SetInt(int32_t value);        // "%d"
    void SetUnsigned(uint32_t value);  // "%u"
    void SetUShort(uint16_t value);    // "%u"
    // "%f" without trailing zeros and without a trailing "." (2.5, 3, -0.25).
    void SetDouble(double value);
    void AppendInt(int32_t value);
    void AppendUnsigned(uint32_t value);
    void AppendUShort(uint16_t value);
    void AppendDouble(double value);  // "%g"
    // Decimal reading (leading white space and a sign allowed, stops at the first other
    // byte); values beyond the i32 range give its limits. 0 for a null string.
    static int32_t ToInt(const CQMString* s);
    // Floating-point reading in the "C" locale; 0.0 for a null string.
    static double ToDouble(const CQMString* s);

    // ---- Searching (byte positions; a start inside a character moves to the next one) ----
    // The first occurrence at or after start. False for a null or empty text or when
    // start + the text's length exceeds the length. Ignoring case, characters are compared
    // as CompareUtf8 does and the position is that in this text.
    bool Find(const char* text, uint32_t start, uint32_t* out, bool ignoreCase) const;
    bool FindString(const CQMString* other, uint32_t* out, bool ignoreCase) const;
    // The first case-sensitive occurrence, or -1.
    int32_t IndexOf(const CQMString& other) const;
    bool FindLastChar(char c, uint32_t* out) const;

    // ---- Substrings by byte positions; a cut never splits a character ---------------------
    // out = count bytes from start (to the end when toEnd). A cut inside a character drops it
    // at the start and takes it whole at the end.
    static void GetSubstring(const CQMString& source, uint32_t count, CQMString& out,
                             uint32_t start, bool toEnd);
    // A new string (the caller deletes it); null when start is past the end; count 0 or too
    // large means to the end.
    static CQMString* NewSubstring(const CQMString& source, uint32_t start, uint32_t count);
    static CQMString Mid(const CQMString& source, int32_t start, int32_t count);
    static CQMString MidFrom(const CQMString& source, int32_t start);
    static CQMString Left(const CQMString& source, int32_t count);

    // ---- Replacing and cutting ------------------------------------------------------------
    // Occurrences left to right, without overlap, case-sensitive; max <= 0 replaces all.
    // A null replacement counts as "". True when something was replaced.
    bool Replace(const char* find, const char* replacement, int32_t max = 0);
    // Pair by pair, each on the text the earlier pairs left; a find text that does not occur
    // in the text as it was at the start is skipped.
    void ReplaceEach(const char* const find[4], const char* const replacement[4]);
    // True when a byte was replaced; the cached view stays when nothing was.
    bool ReplaceChar(char from, char to);
    // count bytes at start replaced by the text (no character-boundary adjustment).
    void ReplaceRange(int32_t start, int32_t count, const char* text);
    // Cuts at the first (fromEnd: the last) occurrence of the byte, keeping it when keepByte.
    bool TruncateAt(char c, bool fromEnd, bool keepByte);
    bool TruncateToBytes(uint32_t n);
    bool TruncateToChars(uint32_t n);
    // Leading (trailing) bytes that occur in the set are removed.
    void TrimLeftChars(const char* set);
    void TrimRightChars(const char* set);
    // Appends the non-empty pieces of a list in which every item is followed by the
    // separator; text after the last separator is not taken.
    void SplitToList(const char* separator, CQMStringList& list) const;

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

// Appends the parts in order, as AppendUtf8 each; a null part appends nothing. A part may point
// into the text itself: it is read as the text was before the call.
void AppendAll(CQMString& text, std::initializer_list<const char*> parts);

// ---- Comparison and formatting helpers on plain texts -------------------------------------
// Compares two UTF-8 texts: -1, 0 or 1 as a sorts before, equal to or after b. A null text
// sorts before any other, two null texts are equal. max limits the bytes compared (-1: no
// limit); case-sensitive, the bytes are compared unsigned. Ignoring case, the texts are
// compared character by character after ToLowerChar (no multi-character folding): sizeA and
// sizeB bound the bytes read on each side (0: the text's length + 1), the limit counts a's
// bytes, a character above U+FFFF compares by its code point and an ill-formed byte after
// every character.
int32_t CompareUtf8(const char* a, const char* b, int32_t max, bool ignoreCase, uint32_t sizeA,
                    uint32_t sizeB);

// The length the formatted text will have ("C" locale); negative for a bad format.
int32_t EstimateFormatSize(const char* format, va_list args);

// Decimal digits of the value, at least 1.
uint32_t DecimalWidth(uint32_t value);
