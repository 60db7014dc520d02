/*
 * Checks BoundedRegex through its two steps, Compile and then Search, and CheckRegularExpression,
 * which turns a compile error into a sentence for the user. Tables cover what matches with and
 * without case and which error a bad pattern gives. The last tests hold the matcher to its bounds:
 * a pattern over the size limit is refused quickly, and patterns that explode under backtracking
 * still finish in time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/text/BoundedRegex.h"
#include "core/text/CQMString.h"

namespace {

TEST(BoundedRegex, PatternsAgainstNames) {
    struct Case {
        const char* pattern;
        const char* text;
        bool sensitive;
        bool insensitive;
    };
    // Search looks for the pattern anywhere in the text unless ^ or $ ties it down: "n\.c$" is
    // found in "main.c", "^ain" is not. "(ab|cd){2}e" fails on "abe", which has one repetition
    // before the e, and matches "cdabe" with two. A ] right after the opening [ is a member of the
    // set, so "[]x]" matches "]".
    const Case cases[] = {
        {"a\\.c$", "main.c", false, false},
        {"n\\.c$", "main.c", true, true},
        {"^main", "main.c", true, true},
        {"^ain", "main.c", false, false},
        {".*\\.TXT$", "notes.txt", false, true},
        {"[a-c]+x", "zzbcax", true, true},
        {"[^a-c]x", "ax", false, false},
        {"[^a-c]x", "dx", true, true},
        {"colou?r", "color", true, true},
        {"colou?r", "colouur", false, false},
        {"(ab|cd)+e", "xxcdabe", true, true},
        {"(ab|cd){2}e", "abe", false, false},
        {"(ab|cd){2}e", "cdabe", true, true},
        {"a{2,3}$", "baaaa", true, true},
        {"^a{2,3}$", "aaaa", false, false},
        {"^a{2,}$", "aaaa", true, true},
        {"\\d\\d-\\w+", "v12-rc", true, true},
        {"\\s", "nospace", false, false},
        {"^$", "", true, true},
        {"", "anything", true, true},
        {"^.$", "\xC3\xA9", true, true},  // "." is one character, not one byte
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", false, true},
        {"[]x]", "]", true, true},
        {"a|b|c$", "zzc", true, true},
        {"(a*)*b", "aaab", true, true},
        {"(|a)b", "b", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        for (const bool sensitive : {true, false}) {
            BoundedRegex regex;
            std::string error;
            ASSERT_TRUE(regex.Compile(c.pattern, sensitive, error)) << error;
            EXPECT_EQ(regex.Search(c.text), sensitive ? c.sensitive : c.insensitive) << sensitive;
        }
    }
}

TEST(BoundedRegex, BadPatternsNameTheirFault) {
    struct Case {
        const char* pattern;
        const char* error;
    };
    // Byte positions count from 1. "(ab" is reported at byte 4, one past its end, where the ) was
    // expected, while "[ab" is reported at byte 1, the bracket left open. A count of 255 is
    // accepted and 256 is not, but nested counts multiply: 255 * 255 * 255 is over 16 million
    // copies of "a", hence "pattern too large".
    const Case cases[] = {
        {"(ab", "missing ) at byte 4"},
        {"ab)", "unmatched ) at byte 3"},
        {"[ab", "missing ] at byte 1"},
        {"*a", "nothing to repeat at byte 1"},
        {"a**", "repetition of a repetition at byte 3"},
        {"a{2", "bad repetition count"},
        {"a{3,2}", "repetition count out of range"},
        {"a{256}", "repetition count out of range"},
        {"[z-a]", "bad range"},
        {"a\\", "trailing backslash"},
        {"\\q", "unknown escape"},
        {"(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
         "(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
         "((((((((((((((((((((((((((((((((((((((((((((((((",
         "groups nested too deeply"},
        {"((a{255}){255}){255}", "pattern too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        BoundedRegex regex;
        std::string error;
        EXPECT_FALSE(regex.Compile(c.pattern, true, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // After a failed Compile the object matches nothing, so a caller that searches anyway gets
        // false.
        EXPECT_FALSE(regex.Search("a"));
    }
    CQMString reason;
    CQMString pattern;
    pattern.SetFromUtf8Text("(x");
    EXPECT_FALSE(CheckRegularExpression(pattern, reason));
    EXPECT_STREQ(reason.GetText(),
                 "The regular expression \"(x\" is not valid: missing ) at byte 3.");
    pattern.SetFromUtf8Text("x+");
    EXPECT_TRUE(CheckRegularExpression(pattern, reason));
}

// A huge pattern is refused by its size before it is read, and the text quotes only its start.
TEST(BoundedRegex, AHugePatternIsRefusedAtOnceAndQuotedShort) {
    const std::string huge = "[" + std::string(1 << 20, 'a') + "]";
    CQMString pattern;
    pattern.SetFromUtf8(huge.data(), uint32_t(huge.size()));
    CQMString reason;
    const auto start = std::chrono::steady_clock::now();
    // The pattern has 1048578 bytes. The time bound is there to catch a change that parses or
    // copies it piece by piece before looking at the size.
    EXPECT_FALSE(CheckRegularExpression(pattern, reason));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // The quote keeps the first 40 bytes, the bracket and 39 letters, and the dots after the
    // closing quote mark show that it was cut.
    EXPECT_EQ(std::string(reason.GetText()),
              "The regular expression \"[" + std::string(39, 'a') +
                  "\"... is not valid: pattern too long (at most 20000 bytes).");
    // The longest pattern allowed is still read.
    BoundedRegex regex;
    std::string error;
    // The two brackets bring this to exactly kMaxPatternBytes, so the limit itself is still
    // allowed.
    EXPECT_TRUE(regex.Compile("[" + std::string(BoundedRegex::kMaxPatternBytes - 2, 'b') + "]",
                              true, error))
        << error;
    EXPECT_TRUE(regex.Search("abc"));
}

// The patterns that make backtracking matchers run for ages finish at once here.
TEST(BoundedRegex, PathologicalPatternsRunInLinearTime) {
    const std::string text(5000, 'a');
    // Each pattern ends in a b or x that the text lacks, so the search must fail. A backtracking
    // matcher would first try every way to split 5000 letters among the nested or overlapping
    // repetitions, and that number grows exponentially. The time limit below is loose enough for a
    // slow machine yet far out of reach for such a matcher.
    const char* patterns[] = {"(a*)*b", "(a|aa)+b", "(a|a)*b", "^(a+)+$x", "(.*a){20}b"};
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        BoundedRegex regex;
        std::string error;
        ASSERT_TRUE(regex.Compile(pattern, true, error)) << error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(regex.Search(text));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

}  // namespace
