// The option parsing of the share, breakshare and rollback commands: fields filled from the
// arguments, the refusals with their messages, the comment read from the console, and the
// rollback question whose no ends the command silently.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIBreakShare.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIRollback.h"
#include "commands/CSCMCLIShareFile.h"
#include "core/text/CQMStringList.h"

namespace {

bool Parse(CSCMCLICommand& command, const char* word, const std::vector<std::string>& arguments) {
    CQMStringList list;
    list.AddText("vlmx");
    list.AddText(word);
    for (const std::string& a : arguments) list.AddText(a.c_str());
    return command.ParseArgs(list);
}

std::vector<std::string> Items(const CQMStringList& list) {
    std::vector<std::string> out;
    for (uint32_t k = 1; k <= list.GetCount(); ++k) out.push_back(list.StringAt(k)->GetText());
    return out;
}

const std::string kShareSyntax =
    "\nSyntax:\nvlmx share SourceRepository [File1 File2 ...] [-bBranch] \n"
    " [-ccComment|-cpCommentPath|-c-] [-h] [-pDestinationRepository] [-r] \n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n";
const std::string kBreakSyntax =
    "\nSyntax:\nvlmx breakshare File1 [File2 ...] [-bBranch] [-ccComment|-cpCommentPath|-c-] \n"
    " [-h] [-pRepository] [-r] [-a] USEROPTIONPARAMETER \n"
    " [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: bs\n";
const std::string kRollbackSyntax =
    "\nSyntax:\nvlmx rollback File [-bBranch] [-ccComment|-cpCommentPath|-c-] [-h] \n"
    " [-pRepository] -vVersion USEROPTIONPARAMETER [-zSCMServerAddr:PortNum]\n"
    " [+u]\n\nShortcut command: rbk\n";

TEST(ShareCommands, ArgumentsFillTheFields) {
    CSCMCLIShareFile share;
    ASSERT_TRUE(
        Parse(share, "share",
              {"\\Main\\lib", "a.c", "\"b c.h\"", "-bDev", "-pMain/app", "-r", "-ccLinked"}))
        << share.errorText.GetText();
    EXPECT_STREQ(share.m_SourceRepository.GetText(), "Main/lib");
    EXPECT_EQ(Items(share.m_Items), (std::vector<std::string>{"a.c", "b c.h"}));
    EXPECT_STREQ(share.m_Branch.GetText(), "Dev");
    EXPECT_STREQ(share.m_DestinationRepository.GetText(), "Main/app");
    EXPECT_EQ(share.m_Recursive, 1);
    EXPECT_STREQ(share.m_Comment.GetText(), "Linked");

    // Only a source: the whole repository. No -c: the comment comes from the console.
    CSCMCLIScriptedConsole console("from the console\n");
    ScopedCommandConsole scoped(console);
    CSCMCLIShareFile whole;
    ASSERT_TRUE(Parse(whole, "share", {"Main/lib"})) << whole.errorText.GetText();
    EXPECT_TRUE(Items(whole.m_Items).empty());
    EXPECT_STREQ(whole.m_Comment.GetText(), "from the console");

    // "/" names the repository itself and is never kept; -a is the all-branches form.
    CSCMCLIBreakShare breakShare;
    ASSERT_TRUE(Parse(breakShare, "bs", {"/", "x.c", "-a", "-r", "-pMain/app", "-c-"}))
        << breakShare.errorText.GetText();
    EXPECT_EQ(Items(breakShare.m_Items), (std::vector<std::string>{"x.c"}));
    EXPECT_EQ(breakShare.m_AllBranches, 1);
    EXPECT_EQ(breakShare.m_Recursive, 1);
    EXPECT_STREQ(breakShare.m_Repository.GetText(), "Main/app");
}

TEST(ShareCommands, RefusedArgumentsGiveTheirMessageAndTheSyntax) {
    struct Case {
        int command;  // 0 share, 1 breakshare, 2 rollback
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {0, {}, "At least 1 input parameter expected for this command.\n"},
        {0, {"-pMain"}, "The first input parameter must be a repository.\n"},
        {0, {"Main", "-x"}, "The entered -x option is not supported.\n"},
        {0, {"Main", "-rx"}, "No value expected following option recursive.\n"},
        {1, {}, "At least 1 input parameter expected for this command.\n"},
        {1, {"-pMain"}, "The first input parameter must be a file.\n"},
        {1, {"a.c", "-v1"}, "The entered -v option is not supported.\n"},
        {2, {"-v1"}, "The first input parameter must be a file or repository name.\n"},
        {2, {"a.c", "b.c", "-v1"}, "Too many files.\n"},
        // No version: refused before any comment is read.
        {2, {"a.c", "-bDev"}, "Missing version number to rollback to.\n"},
    };
    const char* prefixes[] = {"share error: ", "breakshare error: ", "rollback error: "};
    const std::string* syntaxes[] = {&kShareSyntax, &kBreakSyntax, &kRollbackSyntax};
    for (const Case& c : cases) {
        CSCMCLIScriptedConsole console("comment\ny\n");
        ScopedCommandConsole scoped(console);
        CSCMCLIShareFile share;
        CSCMCLIBreakShare breakShare;
        CSCMCLIRollback rollback;
        CSCMCLICommand* commands[] = {&share, &breakShare, &rollback};
        const char* words[] = {"share", "breakshare", "rollback"};
        CSCMCLICommand& command = *commands[c.command];
        EXPECT_FALSE(Parse(command, words[c.command], c.arguments)) << c.message;
        EXPECT_EQ(std::string(command.errorText.GetText()),
                  prefixes[c.command] + c.message + *syntaxes[c.command]);
        EXPECT_EQ(console.Rest(), "comment\ny\n") << c.message;
    }
}

TEST(ShareCommands, HelpGivesSyntaxAndDescription) {
    CSCMCLIRollback rollback;
    EXPECT_FALSE(Parse(rollback, "rbk", {"a.c", "-h"}));
    const std::string help = rollback.outputText.GetText();
    EXPECT_EQ(help.rfind(kRollbackSyntax, 0), 0u);
    EXPECT_NE(help.find("vlmx rollback file.txt -v3    Rollback file.txt to version 3.\n"),
              std::string::npos);
    CSCMCLIShareFile share;
    EXPECT_FALSE(Parse(share, "share", {"-H"}));
    EXPECT_NE(std::string(share.outputText.GetText()).find("Create a link in one repository"),
              std::string::npos);
}

TEST(ShareCommands, RollbackAsksAndOnlyAYesGoesOn) {
    std::string asked;
    auto collect = [](const char* text, void* data) { *static_cast<std::string*>(data) += text; };
    const struct {
        const char* input;
        bool goesOn;
    } cases[] = {
        {"y\n", true}, {"Y\n", true}, {"n\n", false}, {"", false}, {"x\nmaybe\nq\ny\n", false},
    };
    for (const auto& c : cases) {
        CSCMCLIScriptedConsole console(c.input);
        ScopedCommandConsole scoped(console);
        CSCMCLIRollback rollback;
        rollback.callerContext.statusCallback = collect;
        rollback.callerContext.callbackData = &asked;
        asked.clear();
        EXPECT_EQ(Parse(rollback, "rollback", {"a.c", "-v3", "-c-"}), c.goesOn) << c.input;
        EXPECT_EQ(asked,
                  "Are you sure you want to rollback file a.c to the content \r\n"
                  "of version 3? [Y/N]");
        // Either way the command leaves no text behind.
        EXPECT_STREQ(rollback.errorText.GetText(), "") << c.input;
        EXPECT_STREQ(rollback.outputText.GetText(), "") << c.input;
        EXPECT_STREQ(rollback.m_Version.GetText(), "3");
    }
}

}  // namespace
