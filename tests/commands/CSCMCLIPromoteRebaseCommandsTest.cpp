// The option parsing of promotefile, rebase and rebasefile, and what they refuse before
// anything is sent.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIPromotefile.h"
#include "commands/CSCMCLIRebase.h"
#include "commands/CSCMCLIRebasefile.h"
#include "core/text/CQMStringList.h"
#include "tests/core/io/TestFiles.h"

namespace {

bool Parse(CSCMCLICommand& command, const char* word, const std::vector<std::string>& arguments) {
    CQMStringList list;
    list.AddText("vlmx");
    list.AddText(word);
    for (const std::string& a : arguments) list.AddText(a.c_str());
    return command.ParseArgs(list);
}

std::string Errors(CSCMCLICommand& command) {
    return command.errorText.GetText();
}

std::vector<std::string> Items(const CQMStringList& list) {
    std::vector<std::string> out;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) out.push_back(list.StringAt(i)->GetText());
    return out;
}

const std::string kPromoteSyntax =
    "\nSyntax:\nvlmx promotefile Item1 [Item2 ...] [-bBranch] [-ccComment|-cpCommentPath|-c-] \n"
    " [-h] [-pRepository] [-r] [-s] [-uUpperBranch] [-v] USEROPTIONPARAMETER -lLabel\n"
    " [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: pf\n";
const std::string kRebaseSyntax =
    "\nSyntax:\nvlmx rebase ChildBranch [-bSnapshotBranch] [-ccComment|-cpCommentPath|-c-] \n"
    " [-h] [-lLabelSearch] [-mLabelApply] [-pRepository] [-s] [-tTimeStamp] [-v]\n"
    " [-aStateID] USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n";
const std::string kRebasefileSyntax =
    "\nSyntax:\nvlmx rebasefile Item1 [Item2 ...] [-bBranch]  [-ccComment|-cpCommentPath|-c-] \n"
    " [-h] [-lLabelSearch] [-mLabelApply] [-nSnapshotBranch] [-pRepository] [-r] \n"
    " [-s] [-tTimeStamp] [-v] [-aStateID] USEROPTIONPARAMETER \n"
    " [-zSCMServerAddr:PortNum] [+u]\nShortcut command: rf\n";

TEST(PromoteRebaseCommands, PromotefileOptionsFillTheFields) {
    CSCMCLIPromotefile command;
    ASSERT_TRUE(Parse(command, "promotefile",
                      {"a.c", "sub\\", "/", "-bDev", "-uRel", "-p\\Main\\App", "-ccWhy", "-lL1",
                       "-r", "-s", "-k"}))
        << Errors(command);
    EXPECT_EQ(Items(command.m_Items), (std::vector<std::string>{"a.c", "sub", "/"}));
    EXPECT_STREQ(command.m_Branch.GetText(), "Dev");
    EXPECT_STREQ(command.m_UpperBranch.GetText(), "Rel");
    EXPECT_STREQ(command.m_Repository.GetText(), "Main/App");
    EXPECT_STREQ(command.m_Comment.GetText(), "Why");
    EXPECT_STREQ(command.m_Label.GetText(), "L1");
    EXPECT_EQ(command.m_Recursive, 1);
    EXPECT_EQ(command.m_SkipServerAutoMerge, 1);
    EXPECT_EQ(command.m_IgnoreBrokenShareWarnings, 1);
    EXPECT_EQ(command.m_Preview, 0);
}

TEST(PromoteRebaseCommands, ThePreviewSkipsTheConsoleCommentOfTheFileCommandsOnly) {
    CSCMCLIScriptedConsole answers("typed\ntyped again\n");
    ScopedCommandConsole scoped(answers);
    CSCMCLIPromotefile promote;
    ASSERT_TRUE(Parse(promote, "pf", {"a.c", "-v"})) << Errors(promote);
    CSCMCLIRebasefile rebaseFile;
    ASSERT_TRUE(Parse(rebaseFile, "rf", {"a.c", "-v"})) << Errors(rebaseFile);
    EXPECT_EQ(answers.Rest(), "typed\ntyped again\n");
    CSCMCLIRebase rebase;
    ASSERT_TRUE(Parse(rebase, "rebase", {"Dev", "-v"})) << Errors(rebase);
    EXPECT_STREQ(rebase.m_Comment.GetText(), "typed");
    CSCMCLIPromotefile noPreview;
    ASSERT_TRUE(Parse(noPreview, "pf", {"a.c"}));
    EXPECT_STREQ(noPreview.m_Comment.GetText(), "typed again");
}

TEST(PromoteRebaseCommands, RebaseAndRebasefileOptions) {
    CSCMCLIRebase rebase;
    ASSERT_TRUE(
        Parse(rebase, "rebase", {"Dev", "-bSnap", "-a4", "-mApplied", "-pMain", "-s", "-k", "-c-"}))
        << Errors(rebase);
    EXPECT_STREQ(rebase.m_ChildBranch.GetText(), "Dev");
    EXPECT_STREQ(rebase.m_SnapshotBranch.GetText(), "Snap");
    EXPECT_EQ(rebase.m_StateId, 4u);
    EXPECT_STREQ(rebase.m_LabelToApply.GetText(), "Applied");
    EXPECT_STREQ(rebase.m_Repository.GetText(), "Main");

    CSCMCLIRebasefile timed;
    ASSERT_TRUE(Parse(timed, "rebasefile", {"src/a.c", "-bDev", "-t2026010112:00:00", "-c-"}))
        << Errors(timed);
    EXPECT_TRUE(timed.m_Timestamp.IsValid());
    EXPECT_STREQ(timed.m_Branch.GetText(), "Dev");
}

TEST(PromoteRebaseCommands, Refusals) {
    enum Word { kPromote, kRebase, kRebaseFile };
    struct Case {
        Word word;
        std::vector<std::string> arguments;
        std::string message;
        bool syntax;
    };
    const std::vector<Case> cases = {
        {kPromote, {}, "At least 1 input parameter expected for this command.\n", true},
        {kPromote,
         {"-bDev"},
         "The first input parameter must be a file or repository name.\n",
         true},
        {kRebase, {"-bDev"}, "The first input parameter must be a branch name.\n", true},
        {kPromote,
         {"a.c", "-t2026010112:00:00"},
         "The entered -t option is not supported.\n",
         true},
        {kPromote, {"a.c", "-l\"xy"}, "Incorrect quotation for label expression.\n", true},
        {kRebase, {"Dev", "Rel"}, "Too many branches.\n", true},
        {kRebase, {"Dev", "-r"}, "The entered -r option is not supported.\n", true},
        {kRebase,
         {"Dev", "-lL1", "-t2026010112:00:00", "-c-"},
         "Not allowed to specify more than one of -b, -l and -t options.\n",
         false},
        {kRebase,
         {"Dev", "-lL1", "-t2026", "-c-"},
         "Incorrect input format of timestamp (-tyyyymmddhh:mm:ss).\n",
         true},
        {kRebaseFile,
         {"a.c", "-nSnap", "-lL1", "-c-"},
         "Not allowed to specify more than one of -b, -l and -t options.\n",
         false},
        {kRebaseFile, {"a.c", "-vx"}, "No value expected following option preview.\n", true},
        {kRebaseFile, {"a.c", "-u"}, "The entered -u option is not supported.\n", true},
    };
    for (const Case& c : cases) {
        CSCMCLIPromotefile promote;
        CSCMCLIRebase rebase;
        CSCMCLIRebasefile rebaseFile;
        CSCMCLICommand* commands[] = {&promote, &rebase, &rebaseFile};
        const char* words[] = {"promotefile", "rebase", "rebasefile"};
        const std::string prefixes[] = {
            "promotefile error: ", "rebase error: ", "rebase file error: "};
        const std::string syntaxes[] = {kPromoteSyntax, kRebaseSyntax, kRebasefileSyntax};
        CSCMCLICommand& command = *commands[c.word];
        EXPECT_FALSE(Parse(command, words[c.word], c.arguments));
        EXPECT_EQ(Errors(command),
                  prefixes[c.word] + c.message + (c.syntax ? syntaxes[c.word] : std::string()))
            << c.message;
    }
    CSCMCLIRebase help;
    EXPECT_FALSE(Parse(help, "rebase", {"Dev", "-H"}));
    const std::string text = help.outputText.GetText();
    EXPECT_EQ(text.rfind(kRebaseSyntax + "\nDescription:\nUpdate a child branch", 0), 0u);
    EXPECT_NE(text.find("vlmx rebase ProjectA    Rebase files"), std::string::npos);
}

// In a directory without a hidden file; no session is open, so nothing could be sent.
class PromoteRebaseWithoutWorkingDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }

    char previous[4096] = {};
    test_files::TempDirectory dir;
};

TEST_F(PromoteRebaseWithoutWorkingDirectory, RebaseNeedsARepositoryAndAChildBranch) {
    CSCMCLIRebase working;
    working.m_ChildBranch = "@";
    working.m_Repository = "Main";
    EXPECT_FALSE(working.Execute());
    EXPECT_EQ(Errors(working), "rebase error: Cannot get the child branch name.\n");

    CSCMCLIRebase noRepository;
    noRepository.m_ChildBranch = "Dev";
    EXPECT_FALSE(noRepository.Execute());
    EXPECT_EQ(Errors(noRepository), "rebase error: Cannot get the repository name.\n");
}

}  // namespace
