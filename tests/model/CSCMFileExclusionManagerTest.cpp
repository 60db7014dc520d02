/*
 * Checks how exclusion patterns are parsed from semicolon-separated text, joined back, matched
 * against file names and carried over the wire. Extensions and file names are held in separate
 * lists with different rules for bad input. Reading from a buffer follows those same parsing
 * rules, so a refused text can leave old patterns in place or clear them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CSCMFileExclusionManager.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// Entries count from one, hence the inclusive bound.
std::vector<std::string> Patterns(const COVComparisonStringList& list) {
    std::vector<std::string> out;
    for (uint32_t i = 1; i <= list.GetCount(); ++i)
        out.push_back(list.EntryAt(i)->GetPattern().GetText());
    return out;
}

using Texts = std::vector<std::string>;

TEST(CSCMFileExclusionManager, ParseAndJoinExtensions) {
    struct Case {
        std::string text;
        bool accepted;
        Texts patterns;  // after the parse, starting from the single pattern "old"
        std::string joined;
    };
    const std::string many(255, 'x');
    // The length limit counts characters, not bytes: "*." plus 253 characters makes 255 and
    // passes, though here that is 508 bytes. The substr calls cut at even offsets to keep each
    // pair whole.
    std::string wide;  // 255 characters of two bytes each
    for (int i = 0; i < 255; ++i) wide += "\xC3\xA9";
    const Case cases[] = {
        {"*.obj;*.exe", true, {"obj", "exe"}, "*.obj;*.exe"},
        {"*.obj; *.exe", true, {"obj", "exe"}, "*.obj;*.exe"},
        // Only ";" ends an extension.
        {"*.obj,*.exe", true, {"obj,*.exe"}, "*.obj,*.exe"},
        {"*.obj;", true, {"obj"}, "*.obj"},
        {"", true, {}, ""},
        {"*.tar.gz", false, {"old"}, "*.old"},
        {"obj", false, {"old"}, "*.old"},
        {"*.a|b", false, {"old"}, "*.old"},
        {"*." + many.substr(0, 253), true, {many.substr(0, 253)}, "*." + many.substr(0, 253)},
        {"*." + many.substr(0, 254), false, {"old"}, "*.old"},
        {"*." + wide.substr(0, 2 * 253),
         true,
         {wide.substr(0, 2 * 253)},
         "*." + wide.substr(0, 2 * 253)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        CSCMFileExclusionManager m;
        // Shows the outcome for earlier patterns: an accepted text replaces "old", even with
        // nothing, and a refused one leaves it.
        m.excludedExtensions.Add(CQMString("old"));
        EXPECT_EQ(ParseExcludedExtensions(CQMString(c.text.c_str()), m), c.accepted);
        EXPECT_EQ(Patterns(m.excludedExtensions), c.patterns);
        EXPECT_EQ(JoinExcludedExtensions(m), c.joined.c_str());
    }
}

TEST(CSCMFileExclusionManager, ParseAndJoinFileNames) {
    struct Case {
        const char* text;
        bool accepted;
        Texts patterns;
    };
    // Two refusals differ: a forbidden character keeps the old list, while a pattern for every
    // file leaves it empty, without "old". An empty part between semicolons adds no pattern.
    const Case cases[] = {
        {"a.txt;b*.log", true, {"a.txt", "b*.log"}},
        {"a.txt; b.txt", true, {"a.txt", " b.txt"}},  // blanks are not trimmed
        {"a.txt;;b.txt", true, {"a.txt", "b.txt"}},
        {"a:b;c,d", true, {"a:b", "c,d"}},
        // Excluding every file is refused, and what was parsed before it is dropped.
        {"a.txt;*;b.txt", false, {}},
        {"*.*", false, {}},
        {"a|b", false, {"old"}},
        {"dir/a", false, {"old"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CSCMFileExclusionManager m;
        m.excludedFileNames.Add(CQMString("old"));
        EXPECT_EQ(ParseExcludedFileNames(CQMString(c.text), m), c.accepted);
        EXPECT_EQ(Patterns(m.excludedFileNames), c.patterns);
    }
    CSCMFileExclusionManager m;
    ParseExcludedFileNames(CQMString("a.txt;b*.log"), m);
    EXPECT_EQ(JoinExcludedFileNames(m), "a.txt;b*.log");
}

TEST(CSCMFileExclusionManager, IsExcludedFileType) {
    CSCMFileExclusionManager none;
    EXPECT_FALSE(IsExcludedFileType(CQMString("a.gz"), none));

    CSCMFileExclusionManager m;
    ASSERT_TRUE(ParseExcludedExtensions(CQMString("*.gz"), m));
    // Only what follows the last dot of the last path part counts, ignoring case. Both slashes
    // separate parts, and a name that merely starts with a dot, like ".gz", has no extension.
    const struct {
        const char* name;
        bool excluded;
    } cases[] = {
        {"archive.tar.gz", true},
        {"archive.gz.tar", false},
        {"x.GZ", true},
        {"src.d/readme", false},
        {"src.gz\\readme", false},
        {".gz", false},
        {"a.", false},
        {"", false},
        {"dir/x.gz", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsExcludedFileType(CQMString(c.name), m), c.excluded);
    }
}

TEST(CSCMFileExclusionManager, WireFormKeepsARefusedListUnchanged) {
    CSCMFileExclusionManager m;
    ParseExcludedExtensions(CQMString("*.obj;*.exe"), m);
    ParseExcludedFileNames(CQMString("a.tmp"), m);
    EXPECT_EQ(Written(m), Cat({Str("*.obj;*.exe"), Str("a.tmp")}));

    CQMReqBuffer b;
    // Both texts are refused: the second dot keeps the old extensions, while "*" empties the file
    // names.
    Load(b, Cat({Str("*.a.b"), Str("x;*")}));
    m.Read(b);
    EXPECT_EQ(Patterns(m.excludedExtensions), (Texts{"obj", "exe"}));
    EXPECT_EQ(Patterns(m.excludedFileNames), Texts{});

    // Valid texts replace both lists, so the earlier refusal leaves no lasting effect.
    Load(b, Cat({Str("*.c"), Str("n")}));
    m.Read(b);
    EXPECT_EQ(Written(m), Cat({Str("*.c"), Str("n")}));
}

}  // namespace
