#pragma once
// UTF-8 primitives shared by every text operation, and the rule that decides how 8-bit text
// of unstated encoding is read.

#include <cstdint>

// Trailing bytes that follow a UTF-8 lead byte (0 for ASCII and for continuation bytes; 4 and 5
// for the obsolete five- and six-byte leads, which are never legal).
int Utf8TrailingBytes(uint8_t lead);

// Well-formedness of one sequence of len (1-4) bytes: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsLegalUtf8(const char* sequence, int32_t len);

// True when the n bytes are well-formed UTF-8; false for a null text, true for n = 0.
bool IsValidUtf8(const char* text, uint32_t n);

// Decodes the sequence at p (at most `available` bytes) to a full code point. Returns the bytes
// consumed, or -1 when the sequence is truncated or illegal (cp is then untouched).
int32_t DecodeUtf8Sequence(const char* p, uint32_t available, char32_t* cp);

// Decodes one character to a 16-bit unit: bytes consumed, or -1 for a null text, no bytes, a
// truncated or an illegal sequence (out is then U+FFFD, except for the first two cases).
// Characters above U+FFFF give U+FFFD.
int32_t DecodeUtf8Char(const char* p, uint32_t available, char16_t* out);

// Writes cp (at most U+10FFFF) as UTF-8 into out (room for 4 bytes); returns the byte count.
int EncodeUtf8(char32_t cp, char* out);

// Bytes taken by the first n characters of a zero-terminated text, each with all its
// continuation bytes; 0 for a null text.
uint32_t Utf8BytesForChars(const char* text, int32_t n);

// How 8-bit text without a stated encoding is read: as UTF-8 when it is well-formed, else as
// Windows-1252 when it holds a character that code page defines in 0x80-0x9F, else as
// ISO-8859-1.
enum class EightBitEncoding { Utf8, Windows1252, Latin1 };
EightBitEncoding ClassifyEightBitText(const char* text);
