#pragma once
// The Windows-1252 code page: it is both one of the encodings that 8-bit text is recognised in
// and the local code page of the wire (strings of messages without the UTF-8 flag). On Linux
// there is no system code page to ask, so this is our own codec.

#include <cstdint>

// The character of a byte in Windows-1252; 0 for the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D).
char32_t Windows1252CodePoint(uint8_t byte);

// True for the 27 bytes in 0x80-0x9F that Windows-1252 defines (where it differs from
// ISO-8859-1).
bool IsWindows1252Marker(uint8_t byte);

// True when a byte before the zero byte is a marker; false for a null or empty text.
bool HasWindows1252Chars(const char* text);
// The same over at most count bytes.
bool HasWindows1252CharsN(const char* text, uint32_t count);

// The local code page, byte to UTF-16: every byte gives one unit; the undefined bytes give
// U+0081 and so on. Writes exactly n units and returns n.
uint32_t LocalCodePageToUtf16(const char* bytes, uint32_t n, char16_t* out);

// The local code page, UTF-16 to bytes: each character gives one byte; a character the code
// page cannot hold (a surrogate pair counts as one) gives defaultChar. Writes at most `count`
// bytes and returns how many it wrote; out may be null to count only.
uint32_t Utf16ToLocalCodePage(const char16_t* units, uint32_t count, char* out, char defaultChar);
