/*
 * Checks the functions that split and join paths purely as text, so Windows and Unix forms can be
 * tested on one system without files. Results go into an out string and are also returned as text,
 * which lets the calls stand directly inside a comparison.
 */
#include <gtest/gtest.h>

#include "core/io/PathText.h"

namespace {

TEST(PathText, DirectoryAndFileParts) {
    struct Case {
        const char* path;
        char separator;
        const char* directory;
        const char* file;
    };
    // With separator 0 the slash at the split is dropped, but the colon of "C:" stays; a given
    // separator ends the directory instead. A name without any split point serves as both parts:
    // "dir" with '/' gives "dir/" and "dir".
    const Case cases[] = {
        {"C:\\a\\b.txt", 0, "C:\\a", "b.txt"},
        {"C:\\a\\b.txt", '\\', "C:\\a\\", "b.txt"},
        {"C:b.txt", 0, "C:", "b.txt"},
        {"C:", 0, "C:", ""},
        {"b.txt", 0, "b.txt", "b.txt"},
        {"dir/sub\\name.ext", 0, "dir/sub", "name.ext"},
        {"/home/w/f.c", 0, "/home/w", "f.c"},
        {"/home/w/f.c", '/', "/home/w/", "f.c"},
        {"/home/w/", 0, "/home/w", ""},
        {"dir", '/', "dir/", "dir"},
        {"", '\\', "", ""},
    };
    for (const auto& k : cases) {
        CQMString directory, file;
        EXPECT_STREQ(GetDirectoryPart(k.path, directory, k.separator), k.directory)
            << k.path << " " << int(k.separator);
        EXPECT_STREQ(directory.GetText(), k.directory);
        EXPECT_STREQ(GetFileNamePart(k.path, file), k.file) << k.path;
    }
}

TEST(PathText, FirstComponent) {
    struct Case {
        const char* path;
        const char* first;
    };
    const Case cases[] = {
        {"/main/dir/sub", "main"}, {"main", "main"}, {"\\/main/x", "main"}, {"", ""}, {"//", ""}};
    for (const auto& k : cases) {
        CQMString out;
        EXPECT_STREQ(GetFirstPathComponent(k.path, out), k.first) << k.path;
    }
}

TEST(PathText, Join) {
    struct Case {
        const char* first;
        const char* second;
        char separator;
        const char* joined;
    };
    // A separator already used in the first part wins over the one passed: "dir/x" and "f" with a
    // backslash give "dir/x/f". An empty first part adds no separator, an empty second part still
    // does.
    const Case cases[] = {
        {"C:\\w", "f.txt", 0, "C:\\w\\f.txt"},
        {"C:\\w\\", "f.txt", 0, "C:\\w\\f.txt"},
        {"dir/x", "f", '\\', "dir/x/f"},
        {"dir/x/", "f", '\\', "dir/x/f"},
        {"C:\\w", "f", '\\', "C:\\w\\f"},
        {"/home/w", "sub", '/', "/home/w/sub"},
        {"/home/w/", "sub", '/', "/home/w/sub"},
        {"/", "etc", '/', "/etc"},
        {"", "f", 0, "f"},
        {"/home/w", "", '/', "/home/w/"},
    };
    for (const auto& k : cases) {
        CQMString out;
        EXPECT_STREQ(JoinPathParts(k.first, k.second, out, k.separator), k.joined)
            << k.first << " + " << k.second;
    }
    // The out string may be one of the parts.
    CQMString both("a");
    // Building the result in place would overwrite an input before it was read.
    JoinPathParts(both, both, both, '/');
    EXPECT_STREQ(both.GetText(), "a/a");
}

TEST(PathText, TrailingBackslash) {
    // Just a backslash counts as the ending, so "a/" still gets one.
    for (const auto& [in, out] :
         {std::pair{"", "\\"}, {"C:\\w", "C:\\w\\"}, {"C:\\w\\", "C:\\w\\"}, {"a/", "a/\\"}}) {
        CQMString s(in);
        EnsureTrailingBackslash(s);
        EXPECT_STREQ(s.GetText(), out) << in;
    }
}

}  // namespace
