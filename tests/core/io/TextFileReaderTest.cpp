/*
 * Writes byte sequences to a scratch file and checks the text ReadTextFile makes of them: UTF-8
 * stays as it is, UTF-16 becomes UTF-8 with a mark in front, and UTF-32 is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/io/TextFileReader.h"
#include "core/text/CQMString.h"
#include "tests/core/io/TestFiles.h"

using namespace test_files;

namespace {

TEST(TextFileReader, ReadsByContentAndMark) {
    TempDirectory dir;
    struct Case {
        const char* what;
        std::string content;
        bool ok;
        std::string text;
    };
    // Contents with NUL bytes need explicit lengths. The UTF-32 mark begins with the same FF FE as
    // UTF-16 little-endian, so the two zero bytes after it decide.
    const Case cases[] = {
        {"UTF-8", "caf\xC3\xA9\r\n", true, "caf\xC3\xA9\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFx", true, "\xEF\xBB\xBFx"},
        {"UTF-16 little-endian", std::string("\xFF\xFE\x41\0", 4), true,
         "\xEF\xBB\xBF"
         "A"},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0\x41\0\xE9", 6), true,
         "\xEF\xBB\xBF"
         "A\xC3\xA9"},
        {"UTF-32", std::string("\xFF\xFE\0\0\x41\0\0\0", 8), false, ""},
        {"local code page", "caf\xE9 \x80", true, "caf\xC3\xA9 \xE2\x82\xAC"},
        {"empty", "", true, ""},
    };
    for (const auto& k : cases) {
        WriteFile(dir / "f", k.content);
        CQMString text("before");
        EXPECT_EQ(ReadTextFile(CQMString::CreateUtf8String((dir / "f").c_str()), text), k.ok)
            << k.what;
        EXPECT_EQ(std::string(text.GetText()), k.text) << k.what;
    }
    // A file that cannot be opened leaves the text alone, whereas refused content empties it.
    CQMString kept("kept");
    EXPECT_FALSE(ReadTextFile("/no/such/file", kept));
    EXPECT_STREQ(kept.GetText(), "kept");
}

}  // namespace
