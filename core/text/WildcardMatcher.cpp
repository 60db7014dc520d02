#include "core/text/WildcardMatcher.h"

#include <cstddef>
#include <vector>

#include "core/text/CQMString.h"

namespace {

// A pattern is read once into tokens: a literal byte (0-255), "?" or "*".
constexpr uint16_t kAnyByte = 256;
constexpr uint16_t kAnyRun = 257;

std::vector<uint16_t> Tokenize(const char* pattern, uint32_t length, bool escapes) {
    std::vector<uint16_t> tokens;
    tokens.reserve(length);
    for (uint32_t i = 0; i < length; ++i) {
        auto c = static_cast<uint8_t>(pattern[i]);
        if (escapes && c == '\\' && i + 1 < length &&
            (pattern[i + 1] == '*' || pattern[i + 1] == '?' || pattern[i + 1] == '\\')) {
            tokens.push_back(static_cast<uint8_t>(pattern[++i]));
        } else if (c == '*') {
            tokens.push_back(kAnyRun);
        } else if (c == '?') {
            tokens.push_back(kAnyByte);
        } else {
            tokens.push_back(c);
        }
    }
    return tokens;
}

uint8_t FoldAscii(uint8_t c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

bool TokenMatches(uint16_t token, uint8_t c, bool caseSensitive) {
    if (token == kAnyByte) return true;
    auto literal = static_cast<uint8_t>(token);
    return caseSensitive ? literal == c : FoldAscii(literal) == FoldAscii(c);
}

}  // namespace

bool MatchWildcardBytes(const char* pattern, uint32_t patternLength, const char* text,
                        uint32_t textLength, bool caseSensitive, bool escapes) {
    const std::vector<uint16_t> tokens = Tokenize(pattern, patternLength, escapes);
    const auto* t = reinterpret_cast<const uint8_t*>(text);
    const std::size_t count = tokens.size();

    // The part before the first "*" is anchored at the start of the text.
    std::size_t p = 0;
    uint32_t ti = 0;
    for (; p < count && tokens[p] != kAnyRun; ++p, ++ti) {
        if (ti == textLength || !TokenMatches(tokens[p], t[ti], caseSensitive)) return false;
    }
    if (p == count) return ti == textLength;

    // The part after the last "*" is anchored at the end, within what the start left over.
    std::size_t last = count - 1;
    while (tokens[last] != kAnyRun) --last;
    const std::size_t tailTokens = count - 1 - last;
    if (tailTokens > textLength - ti) return false;
    const uint32_t end = textLength - static_cast<uint32_t>(tailTokens);
    for (std::size_t k = 0; k < tailTokens; ++k) {
        if (!TokenMatches(tokens[last + 1 + k], t[end + k], caseSensitive)) return false;
    }

    // Between them: runs of literals separated by "*". Each run is placed at its first fit;
    // on a mismatch only the most recent "*" takes one byte more, which is enough because
    // an earlier fit never prevents a later one. So at most (tokens x text) steps.
    std::size_t resume = 0;
    uint32_t resumeText = 0;
    while (ti < end) {
        if (p < last && tokens[p] == kAnyRun) {
            resume = ++p;
            resumeText = ti;
        } else if (p < last && TokenMatches(tokens[p], t[ti], caseSensitive)) {
            ++p;
            ++ti;
        } else if (p == last) {
            return true;  // the last "*" takes the rest of the middle
        } else {
            p = resume;
            ti = ++resumeText;
        }
    }
    while (p < last && tokens[p] == kAnyRun) ++p;
    return p == last;
}

bool MatchWildcard(const WildcardMatcher& matcher, const CQMString* text) {
    const CQMString* pattern = matcher.pattern;
    return MatchWildcardBytes(CQMString::GetText(pattern), pattern ? pattern->GetLength() : 0,
                              CQMString::GetText(text), text ? text->GetLength() : 0,
                              matcher.caseSensitive != 0, matcher.escapes != 0);
}

bool MatchWildcard(const CQMString& pattern, bool caseSensitive, bool escapes,
                   const CQMString& text) {
    const WildcardMatcher matcher{&pattern, static_cast<uint8_t>(caseSensitive ? 1 : 0),
                                  static_cast<uint8_t>(escapes ? 1 : 0)};
    return MatchWildcard(matcher, &text);
}
