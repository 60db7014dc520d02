/*
 * Checks which bytes count as Windows-1252 markers and how single bytes travel through CQMString.
 * Each byte is set by three converters, for the local code page, Windows-1252 and ISO-8859-1, and
 * the results are compared with the byte or with each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text/CQMString.h"
#include "core/text/Windows1252.h"

namespace {

std::string Bytes(const CQMString& s) {
    return std::string(s.GetText(), s.GetLength());
}

TEST(Windows1252, Windows1252Markers) {
    int markers = 0;
    for (int b = 0; b < 256; ++b) markers += IsWindows1252Marker(static_cast<uint8_t>(b));
    // The 32 bytes from 0x80 to 0x9F less the five undefined ones listed below.
    EXPECT_EQ(markers, 27);
    for (uint8_t undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_FALSE(IsWindows1252Marker(undefined));
    EXPECT_FALSE(HasWindows1252Chars(nullptr));
    EXPECT_FALSE(HasWindows1252Chars(""));
    EXPECT_FALSE(HasWindows1252Chars("\x81\xE9"));
    EXPECT_TRUE(HasWindows1252Chars("ab\x99"));
    EXPECT_FALSE(HasWindows1252CharsN("ab\x99", 2));
    EXPECT_TRUE(HasWindows1252CharsN("ab\x99", 3));
    // A zero byte ends the scan even when the count goes on past it.
    EXPECT_FALSE(HasWindows1252CharsN("a\0\x99", 3));
}

// Every byte of the local code page survives a trip through the string; the Windows-1252
// converter of unstated text, by contrast, turns the undefined bytes into "?".
TEST(Windows1252, EveryLocalCodePageByteRoundTrips) {
    // Zero is left out because it ends the text, as "ab\0cd" shows further down.
    for (int b = 1; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        CQMString s;
        s.SetFromAnsi(&byte, 1);
        EXPECT_STREQ(s.ToAnsi(), std::string(1, byte).c_str()) << b;
        CQMString w;
        w.SetFromWindows1252(&byte, 1);
        if (b >= 0x80 && b <= 0x9F && !IsWindows1252Marker(static_cast<uint8_t>(b)))
            EXPECT_EQ(Bytes(w), "?") << b;
        else
            EXPECT_EQ(Bytes(w), Bytes(s)) << b;
        CQMString l;
        l.SetFromLatin1(&byte, 1);
        EXPECT_STREQ(l.ToLatin1(), std::string(1, byte).c_str()) << b;
    }
    CQMString s;
    s.SetFromAnsi("ab\0cd", 5);
    EXPECT_EQ(Bytes(s), "ab");
    s.SetFromAnsi("xy", 0);
    EXPECT_EQ(s.GetLength(), 0u);
    // No bytes give an empty string, which is not the same as a null one.
    EXPECT_FALSE(s.IsNull());
}

}  // namespace
