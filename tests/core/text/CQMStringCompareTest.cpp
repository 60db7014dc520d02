/*
 * Checks the CQMString operations that compare, search, lower or trim text, on UTF-8 that includes
 * multi-byte characters, characters above U+FFFF and ill-formed bytes. Most tests are tables run
 * row by row, with the changing operations applied to fresh copies. Positions, lengths and limits
 * are in bytes of the stored text, also where lowercasing changes a character's size. One test
 * checks that a change drops the wide view cached by ToWide.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text/CQMString.h"

namespace {

CQMString Utf8(const char* bytes) {
    return CQMString::CreateUtf8String(bytes);
}

// Copies into a std::string so that EXPECT_EQ compares the contents and not two pointers.
std::string Text(const CQMString& s) {
    return s.GetText();
}

TEST(CQMStringCompare, CompareWithAndWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        int sensitive;
        int ignoring;
    };
    // Ignoring case means comparing the lowercase forms one character at a time. Capital sigma
    // becomes U+03C3, which equals small sigma but is greater than final sigma, U+03C2, hence 0
    // and 1 in those rows. The emoji against U+FFFF gives 1 because whole characters are compared;
    // by UTF-16 units its first half, 0xD83D, would come out smaller.
    const Case cases[] = {
        {"abc", "abc", 0, 0},
        {"abc", "abd", -1, -1},
        {"abd", "abc", 1, 1},
        {"ab", "abc", -1, -1},
        {"", "", 0, 0},
        {"", "a", -1, -1},
        {"STRASSE", "strasse", -1, 0},
        {"Readme", "README", 1, 0},
        {"_", "a", -1, -1},  // lowered first: 0x5F < 0x61
        {"_", "A", 1, -1},
        {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC", -1, 0},  // ÄÖÜ / äöü
        {"\xCE\xA3", "\xCF\x83", -1, 0},                                  // Σ / σ
        {"\xCE\xA3", "\xCF\x82", -1, 1},                                  // Σ / final ς
        {"\xE2\x84\xAA", "k", 1, 0},                                      // Kelvin sign / k
        {"\xC3\x9F", "SS", 1, 1},                                         // ß / SS: no folding
        {"\xC4\xB0", "i", 1, 0},                                          // İ / i
        // Characters above U+FFFF keep their order ignoring case: 😀 < 😁, 😀 > ￿
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", -1, -1},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", 0, 0},
        {"\xF0\x9F\x98\x80", "\xEF\xBF\xBF", 1, 1},
        // Ill-formed bytes are not all alike either.
        {"a\xFE", "a\xFF", -1, -1},
        {"a\xFE", "a\xFE", 0, 0},
    };
    for (const Case& c : cases) {
        const CQMString a = Utf8(c.a), b = Utf8(c.b);
        EXPECT_EQ(a.Compare(b, false), c.sensitive) << c.a << " / " << c.b;
        EXPECT_EQ(a.Compare(b, true), c.ignoring) << c.a << " / " << c.b;
        // Swapping the sides must flip the sign, or sorting with this comparison would not be
        // consistent.
        EXPECT_EQ(b.Compare(a, true), -c.ignoring) << c.b << " / " << c.a;
    }
}

TEST(CQMStringCompare, CompareUtf8LimitsSizesAndNulls) {
    // A null pointer sorts before an empty text, and two nulls are equal.
    EXPECT_EQ(CompareUtf8(nullptr, nullptr, -1, true, 0, 0), 0);
    EXPECT_EQ(CompareUtf8(nullptr, "", -1, false, 0, 0), -1);
    EXPECT_EQ(CompareUtf8("", nullptr, -1, true, 0, 0), 1);
    // The third argument limits how many bytes count: with 3 the X and Y are not reached, with 4
    // they decide. -1 sets no limit.
    EXPECT_EQ(CompareUtf8("abcX", "abcY", 3, false, 0, 0), 0);
    EXPECT_EQ(CompareUtf8("ABCX", "abcY", 3, true, 0, 0), 0);
    EXPECT_EQ(CompareUtf8("ABCX", "abcY", 4, true, 0, 0), -1);
    // The sizes bound the bytes read: past them a side reads as ended.
    EXPECT_EQ(CompareUtf8("abcX", "ABC", -1, true, 3, 0), 0);
    EXPECT_EQ(CompareUtf8("abcX", "ABC", -1, true, 4, 0), 1);
}

TEST(CQMStringCompare, CompareText) {
    const CQMString s("caf\xC3\xA9");
    EXPECT_EQ(s.CompareText("CAF\xC3\x89", true), 0);
    EXPECT_EQ(s.CompareText("caf\xE9", false), 0);  // ISO-8859-1 input is converted first
    // Here too null is less than empty, so an empty string compares as 1 against it.
    EXPECT_EQ(CQMString().CompareText(nullptr, false), 1);
    EXPECT_EQ(CQMString().CompareText("", false), 0);
}

TEST(CQMStringCompare, StartsAndEndsWith) {
    const CQMString s("SCMBranch=main");
    EXPECT_TRUE(s.StartsWith(CQMString("SCMBranch="), false));
    EXPECT_TRUE(s.StartsWith(CQMString("scmbranch="), true));
    EXPECT_FALSE(s.StartsWith(CQMString("scmbranch="), false));
    EXPECT_TRUE(s.StartsWith(CQMString(""), false));
    EXPECT_TRUE(s.StartsWith(CQMString(), true));
    EXPECT_FALSE(CQMString("SCM").StartsWith(CQMString("SCMBranch="), true));
    // The text is exactly as long as the prefix, which still counts as a start.
    EXPECT_TRUE(CQMString("SCM").StartsWith(CQMString("scm"), true));

    const CQMString e = Utf8("a\xC3\xA9");
    EXPECT_TRUE(e.EndsWith(Utf8("\xC3\xA9")));
    EXPECT_FALSE(e.EndsWith(Utf8("\xA9")));  // would start inside a character
    EXPECT_TRUE(e.EndsWith(CQMString()));
    EXPECT_FALSE(e.EndsWith(CQMString("xa\xC3\xA9")));
    // EndsWith has no switch for case, so a capital A does not match.
    EXPECT_FALSE(e.EndsWith(Utf8("A\xC3\xA9")));
}

TEST(CQMStringCompare, MakeLower) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"ABC def", "abc def"},
        {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},  // ÄÖÜ
        {"\xC4\xB0", "i"},                                         // İ
        {"\xCE\xA3\xCE\xA3", "\xCF\x83\xCF\x83"},                  // ΣΣ never gives final ς
        {"\xE2\x84\xAA", "k"},                                     // Kelvin sign
        {"\xE1\x82\xA0", "\xE1\x82\xA0"},                          // Georgian capital: no mapping
        // Characters above U+FFFF and ill-formed bytes stay as they are.
        {"A\xF0\x9F\x98\x80"
         "B",
         "a\xF0\x9F\x98\x80"
         "b"},
        {"A\xFF"
         "B",
         "a\xFF"
         "b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CQMString s = Utf8(c.in);
        s.MakeLower();
        EXPECT_EQ(Text(s), c.out) << c.in;
    }
}

TEST(CQMStringCompare, TrimAndCollapse) {
    struct Case {
        const char* in;
        const char* trim;
        const char* left;
        const char* right;
        const char* collapse;
    };
    // White space here includes the no-break space U+00A0 and the ideographic space U+3000.
    // Collapsing replaces each run by its last character, so two CR LF pairs leave one LF, and a
    // space, tab, space run leaves a space. A run of one character stays as it is, which is why
    // U+00A0 survives collapsing but not trimming.
    const Case cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b", " a b "},
        {"a \t b", "a \t b", "a \t b", "a \t b", "a b"},
        {"\xC2\xA0x\xE3\x80\x80", "x", "x\xE3\x80\x80", "\xC2\xA0x", "\xC2\xA0x\xE3\x80\x80"},
        {"\xEF\xBB\xBFx\xEF\xBB\xBF", "\xEF\xBB\xBFx\xEF\xBB\xBF", "\xEF\xBB\xBFx\xEF\xBB\xBF",
         "\xEF\xBB\xBFx\xEF\xBB\xBF", "\xEF\xBB\xBFx\xEF\xBB\xBF"},  // U+FEFF is no white space
        {"x\r\n\r\n", "x", "x\r\n\r\n", "x", "x\n"},
        {"   ", "", "", "", " "},
        {"\t \xE2\x80\xA8", "", "", "", "\xE2\x80\xA8"},     // the run keeps its last character
        {"x \xFF", "x \xFF", "x \xFF", "x \xFF", "x \xFF"},  // an ill-formed byte is kept
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // Each operation edits in place, so each gets its own copy of the input.
        CQMString t = Utf8(c.in), l = Utf8(c.in), r = Utf8(c.in), k = Utf8(c.in);
        t.Trim();
        l.TrimLeft();
        r.TrimRight();
        k.CollapseWhitespace();
        EXPECT_EQ(Text(t), c.trim) << c.in;
        EXPECT_EQ(Text(l), c.left) << c.in;
        EXPECT_EQ(Text(r), c.right) << c.in;
        EXPECT_EQ(Text(k), c.collapse) << c.in;
        // The stored length must shrink with the text, not just the terminator move.
        EXPECT_EQ(t.GetLength(), std::string(c.trim).size());
    }
}

TEST(CQMStringCompare, ChangesDiscardTheCachedView) {
    CQMString s("  ab  ");
    // Fills the cached wide text first; without this call the test could not notice a stale cache.
    ASSERT_NE(s.ToWide(), nullptr);
    s.Trim();
    EXPECT_EQ(std::u16string(s.ToWide()), u"ab");
    s.MakeLower();
    EXPECT_EQ(std::u16string(s.ToWide()), u"ab");
    // The text above was already lowercase, so a second string is needed to show that MakeLower
    // itself drops the view.
    CQMString u("AB");
    u.ToWide();
    u.MakeLower();
    EXPECT_EQ(std::u16string(u.ToWide()), u"ab");
}

TEST(CQMStringCompare, Find) {
    struct Case {
        const char* text;
        const char* what;
        uint32_t start;
        bool ignoreCase;
        bool found;
        uint32_t at;
    };
    // An empty search text is never found. Positions refer to the original bytes even when the
    // lowercase form is shorter: in the Kelvin sign row "xy" is at 3, since the sign takes three
    // bytes, though its lowercase k takes one.
    const Case cases[] = {
        {"abc", "b", 1, false, true, 1},
        {"abc", "b", 3, false, false, 0},  // 3 + 1 > 3
        {"abc", "", 0, false, false, 0},
        {"abcabc", "bc", 2, false, true, 4},
        {"abc", "B", 0, false, false, 0},
        {"abc", "B", 0, true, true, 1},
        {"xREADME", "readme", 0, true, true, 1},
        {"\xC3\xA9"
         "a\xC3\xA9"
         "a",
         "a", 1, false, true, 2},  // start inside é moves past it
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9T", 0, true, true, 0},
        // A character whose lowercase is shorter: the position is that in this text.
        {"\xE2\x84\xAAxy", "XY", 0, true, true, 3},
        {"\xC4\xB0"
         "ab",
         "AB", 0, true, true, 2},
        {"ab", "abc", 0, true, false, 0},
    };
    for (const Case& c : cases) {
        // A value that no row expects, so a match that leaves the position unset is noticed.
        uint32_t at = 99;
        EXPECT_EQ(Utf8(c.text).Find(c.what, c.start, &at, c.ignoreCase), c.found)
            << c.text << " / " << c.what;
        if (c.found) {
            EXPECT_EQ(at, c.at) << c.text << " / " << c.what;
        }
    }
    uint32_t at = 0;
    // A null search text is simply not found.
    EXPECT_FALSE(CQMString("abc").Find(nullptr, 0, &at, false));
    EXPECT_FALSE(CQMString("abc").FindString(nullptr, &at, false));
    const CQMString slash("/");
    EXPECT_TRUE(CQMString("a/b/c").FindString(&slash, &at, false));
    EXPECT_EQ(at, 1u);
    // IndexOf gives the position as a signed number and -1 for no match, unlike Find, which
    // reports success and position apart.
    EXPECT_EQ(CQMString("a/b/c").IndexOf(CQMString("b/")), 2);
    EXPECT_EQ(CQMString("a/b/c").IndexOf(CQMString("x")), -1);
    EXPECT_TRUE(CQMString("a/b/c").FindLastChar('/', &at));
    EXPECT_EQ(at, 3u);
    EXPECT_FALSE(CQMString("abc").FindLastChar('/', &at));
}

}  // namespace
