#pragma once
// Escaping "<", ">" and "&" for XML text (the formatted-string code).

#include <cstdint>

class CQMString;

// Replaces the special characters between the byte positions start and end by "&lt;", "&gt;"
// and "&amp;"; returns the bytes added (0 and nothing done when start is negative or end
// exceeds the length).
int32_t EscapeXmlRange(CQMString& s, int32_t start, int32_t end);

// The bytes that escaping the first n bytes of the text (of the given length) would add;
// 0 when n is negative.
int32_t XmlEscapeGrowth(const char* text, int32_t length, int32_t n);
