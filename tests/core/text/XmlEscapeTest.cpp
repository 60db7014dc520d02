/*
 * Checks in-place XML escaping of part of a string and the function that only counts the
 * characters it would add.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/text/CQMString.h"
#include "core/text/XmlEscape.h"

namespace {

TEST(XmlEscape, EscapeRangeAndGrowth) {
    struct Case {
        const char* text;
        int32_t start, end;
        const char* out;
        int32_t added;
    };
    // The end is exclusive, so "<a<" from 1 to 2 holds only the "a". Existing entities are escaped
    // again.
    const Case cases[] = {
        {"a<b&c", 0, 5, "a&lt;b&amp;c", 7},
        {"<>&", 0, 3, "&lt;&gt;&amp;", 10},
        {"<a<", 1, 3, "<a&lt;", 3},
        {"<a<", 1, 2, "<a<", 0},
        {"a<b", -1, 3, "a<b", 0},
        {"a<b", 0, 4, "a<b", 0},  // end past the length: nothing
        {"&amp;", 0, 5, "&amp;amp;", 4},
    };
    for (const Case& c : cases) {
        CQMString s(c.text);
        EXPECT_EQ(EscapeXmlRange(s, c.start, c.end), c.added) << c.text;
        EXPECT_STREQ(s.GetText(), c.out) << c.text;
    }
    const char* text = "a<b&c";
    const auto length = static_cast<int32_t>(std::strlen(text));
    EXPECT_EQ(XmlEscapeGrowth(text, length, 2), 3);
    // A limit past the end counts the whole text: 3 for "<" and 4 for "&".
    EXPECT_EQ(XmlEscapeGrowth(text, length, 99), 7);
    EXPECT_EQ(XmlEscapeGrowth(text, 3, 99), 3);
    EXPECT_EQ(XmlEscapeGrowth(text, length, -1), 0);
}

}  // namespace
