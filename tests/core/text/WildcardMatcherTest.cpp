#include <gtest/gtest.h>

#include <string>

#include "core/text/WildcardMatcher.h"

namespace {

bool Match(const std::string& pattern, const std::string& text, bool caseSensitive = true) {
    return MatchWildcardBytes(pattern.data(), static_cast<uint32_t>(pattern.size()), text.data(),
                              static_cast<uint32_t>(text.size()), caseSensitive, true);
}

TEST(WildcardMatcher, PatternsAndNames) {
    struct Case {
        const char* pattern;
        const char* text;
        bool sensitive, insensitive;
    };
    const Case cases[] = {
        {"*.txt", "notes.txt", true, true},
        {"*.txt", "notes.TXT", false, true},
        {"*.TXT", "notes.txt", false, true},
        {"a?c", "abc", true, true},
        {"a?c", "ac", false, false},
        {"??", "\xC3\xA9", true, true},  // "?" is one byte, not one character
        {"?", "\xC3\xA9", false, false},
        {"*.?", "a.c", true, true},
        {"ab*ba", "aba", false, false},  // the two ends may not overlap
        {"ab*ba", "abba", true, true},
        {"a*b*c", "axxbyyc", true, true},
        {"a*b*c", "axxbyy", false, false},
        {"a*", "a", true, true},
        {"*", "", true, true},
        {"", "", true, true},
        {"", "a", false, false},
        {"a", "", false, false},
        {"a**", "a", true, true},
        {"**a", "ba", true, true},
        {"*a*", "bab", true, true},
        {"*x*", "bab", false, false},
        {"a*b*c*d", "abcabcabcd", true, true},
        {"*ab*abc", "ababab_abc", true, true},
        {"*ab*abd", "ababab_abc", false, false},
        {"a*?", "a", false, false},
        {"a*?", "ab", true, true},
        {"\xC3\xA9*", "\xC3\xA9t\xC3\xA9", true, true},
        {"\xC3\xA9*", "\xC3\x89t\xC3\xA9", false, false},  // only ASCII letters fold
        // Escapes: a backslash before "*", "?" or a backslash makes that byte literal.
        {"a\\*b", "a*b", true, true},
        {"a\\*b", "axb", false, false},
        {"a\\?b", "a?b", true, true},
        {"a\\?b", "axb", false, false},
        {"a\\\\b", "a\\b", true, true},
        {"\\x", "\\x", true, true},  // before anything else a backslash is itself
        {"*\\x", "q\\x", true, true},
        {"*\\*", "abc*", true, true},
        {"*\\*", "abc", false, false},
        {"a\\", "a\\", true, true},
        {"x\\**", "x*yz", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Match(c.pattern, c.text, true), c.sensitive) << c.pattern << " / " << c.text;
        EXPECT_EQ(Match(c.pattern, c.text, false), c.insensitive) << c.pattern << " / " << c.text;
    }
}

TEST(WildcardMatcher, WithoutEscapesABackslashIsOrdinary) {
    EXPECT_TRUE(MatchWildcardBytes("a\\*", 3, "a\\bc", 4, true, false));
    EXPECT_FALSE(MatchWildcardBytes("a\\*", 3, "a*", 2, true, false));
}

// The patterns come from the server: a pattern made to backtrack must still finish at once
// (exponential backtracking would never end on these inputs).
TEST(WildcardMatcher, PathologicalPatternsFinish) {
    const std::string many(100000, 'a');
    EXPECT_FALSE(Match("*a*a*a*a*a*a*a*a*b", many));
    EXPECT_FALSE(Match("*a*a*a*a*a*a*a*a*b*", many));
    EXPECT_FALSE(Match("a*a*a*a*a*a*a*a*ab*a", many));
    EXPECT_TRUE(Match("*a*a*a*a*a*a*a*a*a", many));
    EXPECT_FALSE(Match("*aaaaaaaaaaaaaaaaaaaab*", many, false));
}

}  // namespace
