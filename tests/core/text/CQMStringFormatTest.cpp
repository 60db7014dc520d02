#include <gtest/gtest.h>

#include <clocale>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "core/text/CQMString.h"

namespace {

// Packs the arguments into a va_list, because EstimateFormatSize takes one and a test can't build
// it directly. The list is passed on once and closed here.
int32_t Estimate(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t n = EstimateFormatSize(format, args);
    va_end(args);
    return n;
}

TEST(CQMStringFormat, FormatAndSize) {
    CQMString s;
    EXPECT_EQ(s.Format("%d of %d KB", 16, 200), 12);
    EXPECT_STREQ(s.GetText(), "16 of 200 KB");
    EXPECT_EQ(s.GetLength(), 12u);
    // The width pads 42 to 5 characters, then come a bar, 6 letters, a bar and the 4 characters of
    // 3.14: 5 + 1 + 6 + 1 + 4 = 17.
    EXPECT_EQ(Estimate("%5d|%s|%.2f", 42, "abcdef", 3.14159), 17);

    const char* empty = "";
    EXPECT_EQ(s.Format(empty), 0);
    EXPECT_STREQ(s.GetText(), "");
    EXPECT_EQ(s.Format(nullptr), 0);

    // The string's own text may be an argument.
    s = "dir";
    // Both pointers lead into the text that this call replaces. Writing the result straight over
    // it would destroy "dir" before the second %s was read.
    s.Format("%s/%s/%s", s.GetText(), s.GetText(), "file");
    EXPECT_STREQ(s.GetText(), "dir/dir/file");

    // A long result is sized exactly.
    const std::string big(5000, 'x');
    EXPECT_EQ(s.Format("<%s>", big.c_str()), 5002);
    EXPECT_EQ(s.GetLength(), 5002u);
}

TEST(CQMStringFormat, FormatNotUtf8IsConvertedFirst) {
    CQMString s;
    // 0x93 and 0x94 mark Windows-1252 quotation marks.
    s.Format("\x93%s\x94", "hi");
    // Each one-byte mark becomes a three-byte sequence, so the text grows to 3 + 2 + 3 = 8 bytes.
    EXPECT_STREQ(s.GetText(), "\xE2\x80\x9Chi\xE2\x80\x9D");
    s.Format("caf\xE9 %d", 1);  // ISO-8859-1
    EXPECT_STREQ(s.GetText(), "caf\xC3\xA9 1");
}

TEST(CQMStringFormat, FormatSizedCutsWithoutSplittingACharacter) {
    CQMString s;
    EXPECT_EQ(s.FormatSized(4, "%s", "abcdef"), 6);
    EXPECT_STREQ(s.GetText(), "abcd");
    // The full result is 3 bytes, and a cut at 2 would fall between 0xC3 and 0xA9. The whole
    // character is dropped, so only "a" is stored.
    EXPECT_EQ(s.FormatSized(2, "a%s", "\xC3\xA9"), 3);
    EXPECT_STREQ(s.GetText(), "a");
    EXPECT_EQ(s.FormatSized(10, "%u", 7u), 1);
    EXPECT_STREQ(s.GetText(), "7");
}

TEST(CQMStringFormat, NumbersPrintAndParse) {
    struct Case {
        int32_t value;
        const char* text;
    };
    const Case ints[] = {{0, "0"},
                         {-1, "-1"},
                         {2147483647, "2147483647"},
                         {std::numeric_limits<int32_t>::min(), "-2147483648"}};
    for (const Case& c : ints) {
        CQMString s;
        s.SetInt(c.value);
        EXPECT_STREQ(s.GetText(), c.text);
        EXPECT_EQ(CQMString::ToInt(&s), c.value);
        CQMString a("n=");
        a.AppendInt(c.value);
        EXPECT_EQ(std::string(a.GetText()), std::string("n=") + c.text);
    }
    CQMString u;
    u.SetUnsigned(4294967295u);
    EXPECT_STREQ(u.GetText(), "4294967295");
    u.SetUShort(65535);
    EXPECT_STREQ(u.GetText(), "65535");
    u.AppendUnsigned(0);
    u.AppendUShort(7);
    EXPECT_STREQ(u.GetText(), "6553507");

    struct Parse {
        const char* text;
        int32_t value;
    };
    // Leading spaces and a plus sign are accepted, parsing stops at the first character that is no
    // digit, and values outside the 32-bit range are clamped to its nearer end.
    const Parse parses[] = {{"  42abc", 42},
                            {"+7", 7},
                            {"-0", 0},
                            {"x1", 0},
                            {"", 0},
                            {"99999999999", 2147483647},
                            {"-99999999999", -2147483647 - 1}};
    for (const Parse& p : parses) {
        const CQMString s(p.text);
        EXPECT_EQ(CQMString::ToInt(&s), p.value) << p.text;
    }
    EXPECT_EQ(CQMString::ToInt(nullptr), 0);
    const CQMString none;
    EXPECT_EQ(CQMString::ToInt(&none), 0);
    EXPECT_EQ(CQMString::ToDouble(&none), 0.0);
    EXPECT_EQ(CQMString::ToDouble(nullptr), 0.0);

    EXPECT_EQ(DecimalWidth(0), 1u);
    EXPECT_EQ(DecimalWidth(9), 1u);
    EXPECT_EQ(DecimalWidth(10), 2u);
    EXPECT_EQ(DecimalWidth(4294967295u), 10u);
}

TEST(CQMStringFormat, DoublesRoundTrip) {
    struct Case {
        double value;
        const char* set;
        const char* appended;
    };
    // SetDouble writes plain decimals, while AppendDouble switches to an exponent for very large
    // or small values: 1e20 gives 21 digits in one and "1e+20" in the other.
    const Case cases[] = {
        {2.5, "2.5", "2.5"},
        {3.0, "3", "3"},
        {0.0, "0", "0"},
        {-0.25, "-0.25", "-0.25"},
        {100.0, "100", "100"},
        {1e20, "100000000000000000000", "1e+20"},
        {0.000001, "0.000001", "1e-06"},
    };
    for (const Case& c : cases) {
        CQMString s;
        s.SetDouble(c.value);
        EXPECT_STREQ(s.GetText(), c.set);
        EXPECT_EQ(CQMString::ToDouble(&s), c.value);
        CQMString a;
        a.AppendDouble(c.value);
        EXPECT_STREQ(a.GetText(), c.appended);
    }
    const CQMString text(" 1.5e3x");
    EXPECT_EQ(CQMString::ToDouble(&text), 1500.0);
}

// A host such as a Java virtual machine may set a locale whose decimal mark is a comma. The
// locale is compiled into a temporary folder (Debian's locales package has its sources).
TEST(CQMStringFormat, NumbersIgnoreTheProcessLocale) {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char folder[] = "/tmp/vlmx-locale-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string command =
        std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    const bool built = std::system(command.c_str()) == 0;
    // The C library reads LOCPATH while it loads a locale, so it has to be set before setlocale.
    setenv("LOCPATH", folder, 1);
    const bool set = built && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (set) {
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        CQMString s;
        s.SetDouble(2.5);
        EXPECT_STREQ(s.GetText(), "2.5");
        s.Format("%.1f|%g", 0.5, 1.25);
        EXPECT_STREQ(s.GetText(), "0.5|1.25");
        s.AppendDouble(0.75);
        EXPECT_STREQ(s.GetText(), "0.5|1.250.75");
        const CQMString parse("1.25");
        EXPECT_EQ(CQMString::ToDouble(&parse), 1.25);
        // setlocale acts on the whole process, so tests that run later would otherwise see the
        // comma.
        std::setlocale(LC_ALL, "C");
    }
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    // GTEST_SKIP leaves the function at once, so it has to follow the cleanup.
    if (!set) GTEST_SKIP() << "localedef could not build de_DE.UTF-8";
}

}  // namespace
