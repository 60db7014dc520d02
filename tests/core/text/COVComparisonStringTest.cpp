/*
 * Checks wildcard matching at three levels: a single comparison string that notes whether it holds
 * wildcards, a list of such strings, and the MatchWildcard functions. The results differ in sense:
 * the list returns 0 for a match, MatchWildcard returns true.
 */
#include <gtest/gtest.h>

#include "core/text/COVComparisonString.h"
#include "core/text/CQMString.h"
#include "core/text/WildcardMatcher.h"

namespace {

TEST(COVComparisonString, ScanForWildcards) {
    struct Case {
        const char* pattern;
        bool wildcards;
    };
    // A backslash takes the meaning from the * or ? after it, so "a\*b" has no wildcard, while
    // "\?x*" still has its last star.
    const Case cases[] = {
        {"a\\*b", false}, {"*a", true},    {"a?", true},    {"abc", false},
        {"", false},      {"\\?x*", true}, {"a\\?", false},
    };
    for (const Case& c : cases) {
        const COVComparisonString s{CQMString(c.pattern)};
        EXPECT_EQ(s.HasWildcards(), c.wildcards) << c.pattern;
        EXPECT_TRUE(s.m_flags & COVComparisonString::kCaseSensitive);
    }
}

TEST(COVComparisonString, ListMatchesReturnsZeroForAMatch) {
    COVComparisonStringList list;
    EXPECT_EQ(list.Matches(CQMString("anything")), 1);  // an empty list matches nothing

    list.Add(CQMString("README"));
    list.Add(CQMString("*.obj"));
    list.Add(CQMString("build?"));
    struct Case {
        const char* name;
        int32_t result;
    };
    // The ? stands for exactly one character, so "build?" takes "build1" but not "build".
    const Case cases[] = {
        {"readme", 0},                                    // plain entries ignore case
        {"README", 0}, {"main.obj", 0}, {"main.OBJ", 1},  // wildcard entries are case-sensitive
        {"build1", 0}, {"build", 1},    {"notes.txt", 1}, {"", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.Matches(CQMString(c.name)), c.result) << c.name;
    }
    COVComparisonStringList withEmpty;
    withEmpty.Add(CQMString(""));
    EXPECT_EQ(withEmpty.Matches(CQMString()), 0);
}

TEST(COVComparisonString, MatchWildcardOnStrings) {
    const CQMString pattern("*.txt");
    WildcardMatcher m;
    m.pattern = &pattern;
    const CQMString upper("notes.TXT");
    EXPECT_FALSE(MatchWildcard(m, &upper));
    // The same pair now matches, so the matcher compares with case unless told otherwise.
    m.caseSensitive = 0;
    EXPECT_TRUE(MatchWildcard(m, &upper));
    EXPECT_FALSE(MatchWildcard(m, nullptr));
    m.pattern = nullptr;
    EXPECT_TRUE(MatchWildcard(m, nullptr));  // both read as ""
    EXPECT_TRUE(MatchWildcard(CQMString("a\\*"), true, true, CQMString("a*")));
    EXPECT_FALSE(MatchWildcard(CQMString("a\\*"), true, true, CQMString("ab")));
    // With the third argument false the backslash is an ordinary character and the star a
    // wildcard, so the text must begin with a, backslash.
    EXPECT_TRUE(MatchWildcard(CQMString("a\\*"), true, false, CQMString("a\\b")));
}

}  // namespace
