/*
 * Runs the name validators over tables of short texts. The two character checks share one table
 * because they must agree on each row, and the extension pattern check has its own.
 */
#include <gtest/gtest.h>

#include "core/text/CQMString.h"
#include "model/NameValidation.h"

namespace {

TEST(NameValidation, CheckInvalidNameChars) {
    struct Case {
        const char* text;
        const char* separators;
        bool valid;
    };
    // A separator is exempt from the forbidden set: "a:b" fails with no separators and passes once
    // ':' is one. In "a;b,c" only ';' is exempt, so the comma still fails.
    const Case cases[] = {
        {"", "", true},          {"a:b", " :;,", true},  {"a:b", "", false},
        {"a;b,c", ";", false},   {"a;b", ";", true},     {"a|b", " :;,", false},
        {"a\\b", " :;,", false}, {"a/b", " :;,", false}, {"a?b", " :;,", false},
        {"a\"b", " :;,", false}, {"a<b", " :;,", false}, {"a>b", " :;,", false},
        {"a*b .x", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" with \"" << c.separators << '"');
        EXPECT_EQ(CheckInvalidNameChars(CQMString(c.text), c.separators), c.valid);
        EXPECT_EQ(ValidateFileNameListChars(CQMString(c.text), c.separators), c.valid);
    }
}

TEST(NameValidation, ValidateExtensionPatternList) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Blanks separate too, so "* .obj" splits into "*" and ".obj", and neither is a full pattern.
    // Empty pieces are skipped.
    const Case cases[] = {
        {"", true},
        {"*.obj", true},
        {"*.obj;*.exe", true},
        {"*.obj, *.exe", true},
        {"*.obj;", true},
        {" ;*.obj", true},
        {"*.*", true},  // the first character after "*." is
                        // not restricted
        {"*.", false},
        {"*.;*.a", false},
        {"obj", false},
        {"* .obj", false},
        {"*.tar.gz", false},
        {"*.o*", false},
        {"*.obj|*.exe", false},
        {"*.obj/x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValidateExtensionPatternList(CQMString(c.text), " :;,"), c.valid);
    }
}

}  // namespace
