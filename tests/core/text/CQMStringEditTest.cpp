/*
 * Checks the CQMString operations that cut out, replace or shorten text. Starts, counts and limits
 * are bytes unless the name says characters, yet a cut never leaves half a UTF-8 character in
 * these cases. Out-of-range arguments are tried on purpose, and each operation has its own answer:
 * some clamp, some do nothing, some give an empty or null result. Two cases pass a string to
 * itself as source and target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text/CQMString.h"

namespace {

CQMString Utf8(const char* bytes) {
    return CQMString::CreateUtf8String(bytes);
}

TEST(CQMStringEdit, Substrings) {
    const CQMString s = Utf8(
        "a\xC3\xA9"
        "b");  // a é b: 4 bytes
    struct Case {
        uint32_t start, count;
        bool toEnd;
        const char* out;
    };
    // The bytes are a, C3, A9, b. Count 2 from 0 ends between C3 and A9, and the end moves on to
    // take both. Start 2 lies at A9, so the start moves on to b.
    const Case cases[] = {
        {0, 2, false, "a\xC3\xA9"},  // a cut inside é at the end takes it whole
        {2, 2, false, "b"},          // a cut inside é at the start drops it
        {1, 2, false, "\xC3\xA9"},
        {1, 0, true,
         "\xC3\xA9"
         "b"},
        {0, 99, false,
         "a\xC3\xA9"
         "b"},
        {9, 1, false, ""},
        {0, 0, false, ""},
    };
    for (const Case& c : cases) {
        // The old text shows that the output is overwritten even when the result is empty.
        CQMString out("old");
        // Mind the order of the arguments: the count comes before the output, the start after it.
        CQMString::GetSubstring(s, c.count, out, c.start, c.toEnd);
        EXPECT_STREQ(out.GetText(), c.out) << c.start << "+" << c.count;
    }
    CQMString self("abcdef");
    // Source and output are the same object, so the source must not be cleared before it has been
    // read.
    CQMString::GetSubstring(self, 3, self, 2, false);
    EXPECT_STREQ(self.GetText(), "cde");

    // A count of 0 means up to the end here. A start past the 4 bytes gives null, while a start of
    // exactly 4 gives an empty string. The caller owns the result.
    EXPECT_EQ(CQMString::NewSubstring(s, 5, 0), nullptr);
    const std::unique_ptr<CQMString> rest(CQMString::NewSubstring(s, 1, 0));
    EXPECT_STREQ(rest->GetText(),
                 "\xC3\xA9"
                 "b");
    const std::unique_ptr<CQMString> end(CQMString::NewSubstring(s, 4, 0));
    EXPECT_STREQ(end->GetText(), "");

    const CQMString abc("abcdef");
    EXPECT_STREQ(CQMString::Mid(abc, 1, 3).GetText(), "bcd");
    // A negative start becomes 0 and the count stays 2, so the result is "ab" and not empty.
    EXPECT_STREQ(CQMString::Mid(abc, -5, 2).GetText(), "ab");
    EXPECT_STREQ(CQMString::Mid(abc, 4, 99).GetText(), "ef");
    EXPECT_STREQ(CQMString::Mid(abc, 7, 2).GetText(), "");
    EXPECT_STREQ(CQMString::Mid(abc, 2, -1).GetText(), "");
    EXPECT_STREQ(CQMString::Mid(abc, 0, 6).GetText(), "abcdef");
    EXPECT_STREQ(CQMString::MidFrom(abc, 4).GetText(), "ef");
    EXPECT_STREQ(CQMString::MidFrom(abc, -1).GetText(), "abcdef");
    EXPECT_STREQ(CQMString::MidFrom(abc, 10).GetText(), "");
    EXPECT_STREQ(CQMString::Left(abc, 2).GetText(), "ab");
    EXPECT_STREQ(CQMString::Left(abc, 10).GetText(), "abcdef");
    EXPECT_STREQ(CQMString::Left(abc, -1).GetText(), "");
    // Left rounds up like the cut above: two bytes end inside the second character, so three are
    // returned.
    EXPECT_STREQ(CQMString::Left(Utf8("a\xC3\xA9"), 2).GetText(), "a\xC3\xA9");
}

TEST(CQMStringEdit, Replace) {
    struct Case {
        const char* text;
        const char* find;
        const char* with;
        int32_t max;
        const char* out;
    };
    // A maximum of 0 means no limit, and a null replacement reads as empty. Replaced text is not
    // searched again: taking "ab" out of "aabb" leaves "ab", which stays. An empty search text
    // changes nothing.
    const Case cases[] = {
        {"aaa", "a", "bb", 2, "bbbba"},
        {"aabb", "ab", "", 0, "ab"},
        {"aabb", "ab", nullptr, 0, "ab"},
        {"a.b.c", ".", "/", 0, "a/b/c"},
        {"a.b.c", ".", "::", 1, "a::b.c"},
        {"xyz", "q", "r", 0, "xyz"},
        {"xyz", "", "r", 0, "xyz"},
        {"abab", "ab", "abab", 0, "abababab"},  // no rescanning of what was inserted
        {"", "a", "b", 0, ""},
    };
    for (const Case& c : cases) {
        CQMString s(c.text);
        // Replace reports whether it changed the text; no row replaces a text by itself, so
        // comparing input and output gives the expected answer.
        EXPECT_EQ(s.Replace(c.find, c.with, c.max), std::string(c.text) != c.out);
        EXPECT_STREQ(s.GetText(), c.out) << c.text << " " << c.find;
        EXPECT_EQ(s.GetLength(), std::string(c.out).size());
    }

    // The dropdown escaping: "&" first, so the later entities are not escaped again.
    const char* const find[4] = {"&", "<", ">", "\""};
    const char* const with[4] = {"&amp;", "&lt;", "&gt;", "&quot;"};
    CQMString html("a<b & \"c\">");
    // With "&" last, the "&lt;" made from "<" would become "&amp;lt;".
    html.ReplaceEach(find, with);
    EXPECT_STREQ(html.GetText(), "a&lt;b &amp; &quot;c&quot;&gt;");
    // A find text that was not in the original text is skipped even if an earlier pair
    // produced it.
    const char* const find2[4] = {"x", "y", nullptr, ""};
    const char* const with2[4] = {"y", "z", "q", "q"};
    CQMString chain("x");
    // The x becomes y, but the pair from y to z is skipped because the original had no y. The null
    // and empty search texts are skipped as well.
    chain.ReplaceEach(find2, with2);
    EXPECT_STREQ(chain.GetText(), "y");
}

TEST(CQMStringEdit, ReplaceCharKeepsTheViewWhenNothingChanged) {
    CQMString path("a\\b\\c");
    path.ToWide();
    EXPECT_TRUE(path.ReplaceChar('\\', '/'));
    EXPECT_STREQ(path.GetText(), "a/b/c");
    EXPECT_EQ(std::u16string(path.ToWide()), u"a/b/c");
    // No backslash is left, so nothing changes and the wide text built above may stay cached.
    EXPECT_FALSE(path.ReplaceChar('\\', '/'));
    EXPECT_EQ(path.CachedConversion(), kConversionUtf16);
}

TEST(CQMStringEdit, ReplaceRange) {
    struct Case {
        const char* text;
        int32_t start, count;
        const char* with;
        const char* out;
    };
    // A range must lie wholly inside the text or the call does nothing; it is not clamped. Start 2
    // with count 2 needs 4 of 3 bytes, so "abc" stays. Start 3 with count 0 is still valid and
    // appends.
    const Case cases[] = {
        {"a<b", 1, 1, "&lt;", "a&lt;b"}, {"abc", 0, 3, "", ""},      {"abc", 3, 0, "d", "abcd"},
        {"abc", 2, 2, "x", "abc"},  // past the end: nothing
        {"abc", -1, 1, "x", "abc"},      {"abc", 1, -1, "x", "abc"}, {"abc", 4, 0, "x", "abc"},
    };
    for (const Case& c : cases) {
        CQMString s(c.text);
        s.ReplaceRange(c.start, c.count, c.with);
        EXPECT_STREQ(s.GetText(), c.out) << c.text << " " << c.start << "+" << c.count;
    }
    CQMString self("xy");
    // The inserted text points into the string being changed, so it must still be readable while
    // the new text is put together: "x" + "xy" + "y".
    self.ReplaceRange(1, 0, self.GetText());
    EXPECT_STREQ(self.GetText(), "xxyy");
}

TEST(CQMStringEdit, Truncate) {
    CQMString path("dir/sub/file");
    // Both flags true cut at the last slash and keep it; both false cut at the first slash and
    // drop it. Without a slash the call returns false.
    EXPECT_TRUE(path.TruncateAt('/', true, true));
    EXPECT_STREQ(path.GetText(), "dir/sub/");
    EXPECT_TRUE(path.TruncateAt('/', false, false));
    EXPECT_STREQ(path.GetText(), "dir");
    EXPECT_FALSE(path.TruncateAt('/', false, false));
    EXPECT_FALSE(CQMString().TruncateAt('/', false, false));

    CQMString e = Utf8("a\xC3\xA9");
    EXPECT_FALSE(e.TruncateToBytes(3));
    // Byte 2 falls inside the second character. Unlike Left, this rounds down, because the result
    // must not exceed the limit, so one byte is left.
    EXPECT_TRUE(e.TruncateToBytes(2));
    EXPECT_STREQ(e.GetText(), "a");
    EXPECT_EQ(e.GetLength(), 1u);

    CQMString chars = Utf8("\xC3\xA9\xC3\xA9\xC3\xA9");
    // Six is the number of bytes but the limit counts characters, and there are three.
    EXPECT_FALSE(chars.TruncateToChars(6));
    EXPECT_FALSE(chars.TruncateToChars(3));  // three characters already
    EXPECT_TRUE(chars.TruncateToChars(2));
    EXPECT_STREQ(chars.GetText(), "\xC3\xA9\xC3\xA9");
}

TEST(CQMStringEdit, TrimByteSets) {
    struct Case {
        const char* text;
        const char* set;
        const char* left;
        const char* right;
    };
    // The second text is a set of single bytes, not a prefix or suffix: any run of them is removed
    // on the chosen side. Zeros inside the text, past the first other byte, stay. An empty or null
    // set removes nothing.
    const Case cases[] = {
        {"0012.500", "0", "12.500", "0012.5"},
        {"//a/b//", "/\\", "a/b//", "//a/b"},
        {"000", "0", "", ""},
        {"abc", "", "abc", "abc"},
        {"abc", nullptr, "abc", "abc"},
    };
    for (const Case& c : cases) {
        CQMString l(c.text), r(c.text);
        l.TrimLeftChars(c.set);
        r.TrimRightChars(c.set);
        EXPECT_STREQ(l.GetText(), c.left) << c.text;
        EXPECT_STREQ(r.GetText(), c.right) << c.text;
        EXPECT_EQ(r.GetLength(), std::string(c.right).size());
    }
}

}  // namespace
