#include <gtest/gtest.h>

#include <string>

#include "core/text/CQMString.h"
#include "core/text/TextEncoding.h"

namespace {

std::string Bytes(const CQMString& s) {
    return std::string(s.GetText(), s.GetLength());
}

const char* Name(EightBitEncoding e) {
    switch (e) {
        case EightBitEncoding::Utf8:
            return "UTF-8";
        case EightBitEncoding::Windows1252:
            return "Windows-1252";
        case EightBitEncoding::Latin1:
            return "ISO-8859-1";
    }
    return "?";
}

// How 8-bit text of unstated encoding is read, and what the string then holds.
TEST(TextEncoding, ClassifiesEightBitText) {
    struct Case {
        std::string in;
        EightBitEncoding as;
        std::string stored;
    };
    using E = EightBitEncoding;
    const Case cases[] = {
        {"", E::Utf8, ""},
        {"plain ascii", E::Utf8, "plain ascii"},
        {"\xC3\xA9", E::Utf8, "\xC3\xA9"},                             // 2 bytes
        {"\xE2\x82\xAC", E::Utf8, "\xE2\x82\xAC"},                     // 3 bytes
        {"\xF0\x9F\x98\x80", E::Utf8, "\xF0\x9F\x98\x80"},             // 4 bytes
        {"\xF4\x8F\xBF\xBF", E::Utf8, "\xF4\x8F\xBF\xBF"},             // U+10FFFF
        {"\xEF\xBF\xBF", E::Utf8, "\xEF\xBF\xBF"},                     // U+FFFF
        {"H\xE9llo", E::Latin1, "H\xC3\xA9llo"},                       // no marker
        {"\x93hi\x94", E::Windows1252, "\xE2\x80\x9Chi\xE2\x80\x9D"},  // curly quotes
        {"\x81", E::Latin1, "\xC2\x81"},                               // undefined in 1252
        {"\x80\x81", E::Windows1252, "\xE2\x82\xAC?"},                 // ... beside a marker
        {"\x9F\xFF", E::Windows1252, "\xC5\xB8\xC3\xBF"},
        {"\xC0\x80", E::Windows1252, "\xC3\x80\xE2\x82\xAC"},                       // overlong NUL
        {"\xC1\xBF", E::Latin1, "\xC3\x81\xC2\xBF"},                                // overlong
        {"\xE0\x80\xAF", E::Windows1252, "\xC3\xA0\xE2\x82\xAC\xC2\xAF"},           // overlong
        {"\xF0\x8F\xBF\xBF", E::Latin1, "\xC3\xB0\xC2\x8F\xC2\xBF\xC2\xBF"},        // overlong
        {"\xED\xA0\x80", E::Windows1252, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},           // surrogate
        {"\xED\xBF\xBF", E::Latin1, "\xC3\xAD\xC2\xBF\xC2\xBF"},                    // surrogate
        {"\xF4\x90\x80\x80", E::Windows1252, "\xC3\xB4?\xE2\x82\xAC\xE2\x82\xAC"},  // > 10FFFF
        {"\xF8\x88\x80\x80\x80", E::Windows1252,
         "\xC3\xB8\xCB\x86\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
        {"ab\xC3", E::Latin1, "ab\xC3\x83"},                           // truncated
        {"\xE2\x82", E::Windows1252, "\xC3\xA2\xE2\x80\x9A"},          // truncated
        {"\xF0\x9F\x98", E::Windows1252, "\xC3\xB0\xC5\xB8\xCB\x9C"},  // truncated
        {"\xA9 2024", E::Latin1, "\xC2\xA9 2024"},
        // A second byte below 0x80 after ED or F4 is no continuation byte.
        {"\xED\x7F\xBF", E::Latin1, "\xC3\xAD\x7F\xC2\xBF"},
        {"\xF4\x7F\xBF\xBF", E::Latin1, "\xC3\xB4\x7F\xC2\xBF\xC2\xBF"},  // lone continuation
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(Name(ClassifyEightBitText(c.in.c_str())), Name(c.as)) << c.in;
        const CQMString built(c.in.c_str());
        EXPECT_EQ(Bytes(built), c.stored) << c.in;
        CQMString set;
        set.SetFromText(c.in.c_str());
        EXPECT_EQ(Bytes(set), c.stored) << c.in;
        CQMString appended("<");
        appended.AppendText(c.in.c_str());
        EXPECT_EQ(Bytes(appended), "<" + c.stored) << c.in;
    }
}

TEST(TextEncoding, Utf8Primitives) {
    EXPECT_TRUE(IsValidUtf8("", 0));
    EXPECT_FALSE(IsValidUtf8(nullptr, 0));
    EXPECT_TRUE(IsValidUtf8("\xC3\xA9\xC3", 2));  // only the bytes counted
    EXPECT_FALSE(IsValidUtf8("\xC3\xA9\xC3", 3));
    EXPECT_FALSE(IsLegalUtf8("\x41\x41\x41\x41\x41", 5));

    struct Decode {
        std::string in;
        int32_t used;
        char16_t unit;
    };
    const Decode decodes[] = {
        {"A", 1, u'A'},
        {"\xC3\xA9", 2, u'\u00E9'},
        {"\xE2\x82\xAC", 3, u'\u20AC'},
        {"\xF0\x9F\x98\x80", 4, 0xFFFD},  // beyond the BMP: not one unit
        {"\xC3", -1, 0xFFFD},             // truncated
        {"\xED\xA0\x80", -1, 0xFFFD},     // surrogate
        {"\x80", -1, 0xFFFD},             // continuation as lead
    };
    for (const auto& d : decodes) {
        char16_t unit = u'x';
        EXPECT_EQ(DecodeUtf8Char(d.in.data(), static_cast<uint32_t>(d.in.size()), &unit), d.used)
            << d.in;
        EXPECT_EQ(unit, d.unit) << d.in;
    }
    char16_t untouched = u'x';
    EXPECT_EQ(DecodeUtf8Char(nullptr, 4, &untouched), -1);
    EXPECT_EQ(DecodeUtf8Char("A", 0, &untouched), -1);
    EXPECT_EQ(untouched, u'x');

    EXPECT_EQ(Utf8BytesForChars("a\xC3\xA9"
                                "b",
                                2),
              3u);
    EXPECT_EQ(Utf8BytesForChars("a\xC3\xA9"
                                "b",
                                9),
              4u);
    EXPECT_EQ(Utf8BytesForChars("\xF0\x9F\x98\x80x", 1), 4u);
    EXPECT_EQ(Utf8BytesForChars(nullptr, 3), 0u);
    EXPECT_EQ(CQMString("a\xC3\xA9").GetCharCount(), 2u);
    EXPECT_EQ(CQMString("\xF0\x9F\x98\x80").GetCharCount(), 1u);
    EXPECT_TRUE(CQMString("abc").IsSingleByteText());
    EXPECT_FALSE(CQMString("\xC3\xA9").IsSingleByteText());
}

TEST(TextEncoding, SetFromUtf16) {
    struct Case {
        std::u16string units;
        bool swap;
        std::string stored;
    };
    const Case cases[] = {
        {u"A\u00E9\u20AC", false, "A\xC3\xA9\xE2\x82\xAC"},
        {{0xD83D, 0xDE00, u'!'}, false, "\xF0\x9F\x98\x80!"},
        {{0x4100, 0xE900, 0x3DD8, 0x00DE}, true, "A\xC3\xA9\xF0\x9F\x98\x80"},
        {{u'A', 0xD800, u'B'}, false, "A"},  // a high surrogate without its partner
        {{u'A', 0xDC00, u'B'}, false, "A"},  // a low surrogate on its own
        {{u'A', 0xD800}, false, "A"},        // the pair cut off at the end
        {{u'A', 0, u'B'}, false, "A"},       // the text ends at a zero unit
        {{0xFFFF, 0x07FF, 0x0080, 0x007F}, false, "\xEF\xBF\xBF\xDF\xBF\xC2\x80\x7F"},
    };
    for (const auto& c : cases) {
        CQMString s;
        s.SetFromUtf16(c.units.data(), static_cast<uint32_t>(c.units.size()), c.swap);
        EXPECT_EQ(Bytes(s), c.stored);
    }
    // Text that grows well past its first estimate (three bytes for every unit).
    const std::u16string euros(50, u'\u20AC');
    CQMString s;
    s.SetFromUtf16Text(euros.c_str());
    EXPECT_EQ(s.GetLength(), 150u);
    EXPECT_EQ(std::u16string(s.ToWide()), euros);
}

// The views stop at the first ill-formed sequence and hand out what came before it.
TEST(TextEncoding, ViewsOfIllFormedText) {
    struct Case {
        std::string utf8;
        std::u16string wide;
        std::u32string utf32;
    };
    const Case cases[] = {
        {"a\xC3(b", u"a", U"a"}, {"ab\xE2\x82", u"ab", U"ab"}, {"x\xED\xA0\x80y", u"x", U"x"},
        {"\x80z", u"", U""},     {"ok", u"ok", U"ok"},
    };
    for (const auto& c : cases) {
        const CQMString s = CQMString::CreateUtf8String(c.utf8.c_str());
        EXPECT_EQ(std::u16string(s.ToWide()), c.wide) << c.utf8;
        EXPECT_EQ(std::u32string(s.ToUtf32()), c.utf32) << c.utf8;
    }
    EXPECT_STREQ(CQMString::CreateUtf8String("\xE2\x82\xAC").ToLatin1(), "???");
    EXPECT_STREQ(CQMString::CreateUtf8String("\xC3\xA9\xC3").ToLatin1(), "\xE9?");
    const CQMString ascii("ab");
    EXPECT_EQ(ascii.ToLatin1(), ascii.GetText());
    EXPECT_EQ(ascii.CachedConversion(), kConversionNone);
}

// One table of characters through every encoding and back.
TEST(TextEncoding, RoundTripsThroughEveryEncoding) {
    struct Case {
        char32_t cp;
        int ansi;    // the local code page byte, or -1 when it becomes "@"
        int latin1;  // the ISO-8859-1 byte, or -1 when each UTF-8 byte becomes "?"
    };
    const Case cases[] = {
        {U'A', 'A', 'A'},   {0x7F, 0x7F, 0x7F}, {0x80, -1, 0x80},   {0x81, 0x81, 0x81},
        {0x8D, 0x8D, 0x8D}, {0x9D, 0x9D, 0x9D}, {0x9F, -1, 0x9F},   {0xA0, 0xA0, 0xA0},
        {0xE9, 0xE9, 0xE9}, {0xFF, 0xFF, 0xFF}, {0x20AC, 0x80, -1}, {0x0178, 0x9F, -1},
        {0x2122, 0x99, -1}, {0x0100, -1, -1},   {0x4E2D, -1, -1},   {0xFFFD, -1, -1},
        {0x1F600, -1, -1},  {0x10FFFF, -1, -1},
    };
    for (const auto& c : cases) {
        char utf8[5] = {};
        const int n = EncodeUtf8(c.cp, utf8);
        const CQMString s(utf8);
        EXPECT_EQ(s.GetLength(), static_cast<uint32_t>(n));

        const std::u32string utf32(s.ToUtf32());
        EXPECT_EQ(utf32, std::u32string(1, c.cp));
        const std::u16string wide(s.ToWide());
        CQMString fromWide;
        fromWide.SetFromUtf16Text(wide.c_str());
        EXPECT_EQ(Bytes(fromWide), utf8) << std::hex << uint32_t{c.cp};

        const std::string ansi(s.ToAnsi());
        EXPECT_EQ(ansi, std::string(1, c.ansi < 0 ? '@' : static_cast<char>(c.ansi)))
            << std::hex << uint32_t{c.cp};
        if (c.ansi >= 0) {
            CQMString back;
            back.SetFromAnsi(ansi.data(), 1);
            EXPECT_EQ(Bytes(back), utf8) << std::hex << uint32_t{c.cp};
        }

        const std::string latin1(s.ToLatin1());
        if (c.latin1 < 0) {
            EXPECT_EQ(latin1, std::string(static_cast<size_t>(n), '?'))
                << std::hex << uint32_t{c.cp};
        } else {
            EXPECT_EQ(latin1, std::string(1, static_cast<char>(c.latin1)));
            EXPECT_EQ(Bytes(CQMString::CreateLatin1String(latin1.c_str())), utf8);
        }
    }
}

// Every scalar value is written and read back as itself; the surrogates are never well-formed.
TEST(TextEncoding, EveryCodePointEncodesAndDecodes) {
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        char utf8[4];
        const int n = EncodeUtf8(cp, utf8);
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        ASSERT_EQ(IsValidUtf8(utf8, static_cast<uint32_t>(n)), !surrogate) << uint32_t{cp};
        if (surrogate) continue;
        char32_t back = 0;
        ASSERT_EQ(DecodeUtf8Sequence(utf8, static_cast<uint32_t>(n), &back), n) << uint32_t{cp};
        ASSERT_EQ(back, cp);
        ASSERT_EQ(DecodeUtf8Sequence(utf8, static_cast<uint32_t>(n - 1), &back), -1);
    }
}

// Whatever bytes come in, the string holds well-formed UTF-8, and well-formed input is kept
// as it is and survives the UTF-16 and UTF-32 views.
TEST(TextEncoding, ArbitraryBytesBecomeWellFormedText) {
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    // Mostly bytes that start, continue or break sequences, a few ASCII ones.
    const uint8_t alphabet[] = {'a',  0x7F, 0x80, 0x81, 0x9F, 0xA0, 0xBF, 0xC2, 0xC3,
                                0xDF, 0xE0, 0xE2, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int round = 0; round < 20000; ++round) {
        std::string in(next() % 9, '\0');
        for (char& c : in) c = static_cast<char>(alphabet[next() % sizeof alphabet]);
        const CQMString s(in.c_str());
        ASSERT_TRUE(IsValidUtf8(s.GetText(), s.GetLength())) << round;
        if (!IsValidUtf8(in.data(), static_cast<uint32_t>(in.size()))) continue;
        ASSERT_EQ(Bytes(s), in);
        CQMString back;
        back.SetFromUtf16Text(s.ToWide());
        ASSERT_EQ(Bytes(back), in);
        ASSERT_EQ(std::u32string(s.ToUtf32()).size(), s.GetCharCount());
    }
}

}  // namespace
