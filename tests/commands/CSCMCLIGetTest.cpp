// The get command's option parsing and the checks of names the server sends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIGet.h"
#include "commands/workdir/LocalNames.h"

namespace {

// Puts the program and command names ahead of a test's arguments and runs ParseArgs on a get
// command. The tests then read what it left in the command's fields or, where it returned false,
// in errorText or outputText. A command keeps what a parse stored, so each command line here gets
// a command of its own. The last test needs no command: it calls the two checks of server-sent
// text directly.
bool Parse(CSCMCLIGet& get, const std::vector<std::string>& arguments) {
    CQMStringList list;
    list.AddText("vlmx");
    list.AddText("get");
    for (const std::string& a : arguments) list.AddText(a.c_str());
    return get.ParseArgs(list);
}

TEST(CSCMCLIGet, OptionsFillTheFields) {
    CSCMCLIGet get;
    ASSERT_TRUE(Parse(get, {"a.c", "-bDev", "-pMain/src", "-d/tmp/x", "-r", "-q", "-e", "-j", "-i-",
                            "-tcheckin", "-wreplace", "-f", "-a7", "-v3"}))
        << get.errorText.GetText();
    EXPECT_EQ(get.m_Items.GetCount(), 1u);
    EXPECT_STREQ(get.m_Branch.GetText(), "Dev");
    EXPECT_STREQ(get.m_Repository.GetText(), "Main/src");
    EXPECT_STREQ(get.m_LocalDirectory.GetText(), "/tmp/x");
    // The sum is 4 when -r, -q, -e and -j have each set their field to 1.
    EXPECT_EQ(get.m_Recursive + get.m_Quiet + get.m_MakeWritable + get.m_ShowVersion, 4);
    EXPECT_EQ(get.m_IncludeRemoved, 0);
    EXPECT_EQ(get.m_LocalFileTime, uint32_t(CSCMCLIGet::kCheckinTime));
    EXPECT_EQ(get.m_WritableFileAction, uint32_t(CSCMCLIGet::kReplace));
    EXPECT_EQ(get.m_Force, 1);
    EXPECT_EQ(get.m_StateId, 7u);
    EXPECT_STREQ(get.m_Version.GetText(), "3");
    // The selector tells which option chose the version: -v3 leaves kByVersion here, and the label
    // option leaves kByLabel below.
    EXPECT_EQ(get.m_VersionSelector, uint32_t(CSCMCLIGet::kByVersion));

    CSCMCLIGet byLabel;
    ASSERT_TRUE(Parse(byLabel, {"/", "-lREL 1"}));
    EXPECT_STREQ(byLabel.m_Label.GetText(), "REL 1");
    EXPECT_EQ(byLabel.m_VersionSelector, uint32_t(CSCMCLIGet::kByLabel));
}

TEST(CSCMCLIGet, RefusedCommandLines) {
    struct Case {
        std::vector<std::string> arguments;
        // The error text has to begin with this; the syntax help comes after it.
        const char* message;
    };
    const Case cases[] = {
        {{}, "get error: At least 1 input parameter expected for this command.\n"},
        {{"-q", "a.c"},
         "get error: The first input parameter must be a file or repository name.\n"},
        {{"a.c", "-x"}, "get error: The entered -x option is not supported.\n"},
        {{"a.c", "-v2", "-lREL"},
         "get error: only one of the -v, -l, or -s options may be specified."},
        {{"a.c", "-f", "-wprompt"},
         "get error: Cannot specify both the -f and -wprompt options because these are \n"
         "conflicting options.\n"},
        {{"a.c", "-f", "-wskip"},
         "get error: Cannot specify both the -f and -wskip options because these are \n"
         "conflicting options.\n"},
        {{"a.c", "b.c", "-v2"}, "get error: -v option cannot be used for multiple files.\n"},
    };
    for (const Case& c : cases) {
        CSCMCLIGet get;
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(Parse(get, c.arguments));
        const std::string text = get.errorText.GetText();
        EXPECT_EQ(text.rfind(c.message, 0), 0u) << text;
        EXPECT_NE(text.find("\nSyntax:\nvlmx get Item1"), std::string::npos);
    }
    CSCMCLIGet help;
    // Asking for help also returns false, but the text goes to outputText, not errorText.
    EXPECT_FALSE(Parse(help, {"a.c", "-h"}));
    const std::string text = help.outputText.GetText();
    EXPECT_EQ(text.rfind("\nSyntax:\nvlmx get", 0), 0u);
    EXPECT_NE(text.find("Example:  vlmx get / -r -pProject"), std::string::npos);
}

TEST(CSCMCLIGet, NamesThatMayBecomeALocalPathComponent) {
    // Dots are refused only where they are the whole name "." or "..", so "..." and "x..y" pass.
    for (const char* good : {"a.c", "...", "a b", "x..y"}) {
        EXPECT_TRUE(IsSingleLocalComponent(good)) << good;
    }
    // A slash or backslash would turn one component into several, and ".." would lead out of the
    // directory.
    for (const char* bad :
         {"", ".", "..", ".ZeDERUzedirAdiv", "a/b", "/abs", "a\\b", "a\rb", "a\nb"}) {
        EXPECT_FALSE(IsSingleLocalComponent(bad)) << bad;
    }
    EXPECT_TRUE(IsHiddenFileText("12"));
    for (const char* bad : {"1;2", "1\n", "1\r"}) EXPECT_FALSE(IsHiddenFileText(bad)) << bad;
}

}  // namespace
