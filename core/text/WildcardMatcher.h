#pragma once
// Matching names against the "*" and "?" patterns of file-exclusion lists and file filters.
// Patterns come from the server, so matching takes at most (pattern bytes x text bytes) steps,
// never exponential backtracking.

#include <cstdint>

class CQMString;

// "*" matches any run of bytes, "?" any one byte (a character of several UTF-8 bytes needs as
// many). With escapes, a backslash before "*", "?" or a backslash makes that byte literal; a
// backslash before anything else is an ordinary byte. Without caseSensitive only the ASCII
// letters match their other case.
struct WildcardMatcher {
    const CQMString* pattern = nullptr;
    uint8_t caseSensitive = 1;
    uint8_t escapes = 1;
};

// True when the whole text (null reads as "") matches the pattern (null reads as "").
bool MatchWildcard(const WildcardMatcher& matcher, const CQMString* text);

// The same with the matcher's settings given directly.
bool MatchWildcard(const CQMString& pattern, bool caseSensitive, bool escapes,
                   const CQMString& text);

// The same over raw bytes.
bool MatchWildcardBytes(const char* pattern, uint32_t patternLength, const char* text,
                        uint32_t textLength, bool caseSensitive, bool escapes);
