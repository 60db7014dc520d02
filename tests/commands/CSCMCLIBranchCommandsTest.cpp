// The option parsing of the branch commands (mkbranch, renamebranch, restorebranch, rmbranch),
// the comment check they share and what rmbranch does before it sends anything.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIMkbranch.h"
#include "commands/CSCMCLIRenameBranch.h"
#include "commands/CSCMCLIRestoreBranch.h"
#include "commands/CSCMCLIRmbranch.h"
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

const std::string kMkbranchSyntax =
    "\nSyntax:\nvlmx mkbranch Branch Repo [-bParentBranch] [-ccComment|-cpCommentPath|-c-] \n"
    " [-fdefault|-fcopyparent] [-h] [-lLabel] [-sworkspace|-sbaseline|-ssnapshot]\n"
    " [-tTimeStamp] [-i] [-aStateID] USEROPTIONPARAMETER\n"
    " [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: mb\n";
const std::string kRenameSyntax =
    "\nSyntax:\nvlmx renamebranch CurrentName NewName [-pBaseRepository]\n"
    "  [-ccComment|-cpCommentPath|-c-] [-h] USEROPTIONPARAMETER\n"
    "  [-zSCMServerAddr:PortNum] [+u]\n";
const std::string kRestoreSyntax =
    "\nSyntax:\nvlmx restorebranch BranchName [-pBaseRepository] [-uUserName | -iUserID]\n"
    "   [-ccComment|-cpCommentPath|-c-] [-h] USEROPTIONPARAMETER\n"
    "   [-zSCMServerAddr:PortNum] [+u]\n";
const std::string kRmbranchSyntax =
    "\nSyntax:\nvlmx rmbranch BranchName [-ccComment|-cpCommentPath|-c-] [-pRepository] [-d] \n"
    "  [-uUserName | -iUserID] [-h] USEROPTIONPARAMETER \n"
    "  [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: rb\n";

// Every test runs in a scratch directory without a hidden file unless it writes one; the
// console has no input unless a test installs one.
class BranchCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }
    void WriteHiddenFile(const std::string& repository) {
        test_files::WriteFile(dir / ".ZeDERUzedirAdiv",
                              "SCMBranch=Dev\r\nSCMRepository=" + repository + "\r\n");
    }

    char previous[4096] = {};
    test_files::TempDirectory dir;
};

TEST_F(BranchCommands, MkbranchOptionsFillTheFields) {
    CSCMCLIMkbranch command;
    ASSERT_TRUE(Parse(command, "mkbranch",
                      {"\"Dev 2\"", "\\Main\\Proj", "-bRel", "-ccFirst", "-fCopyParent",
                       "-sBaseline", "-lREL1", "-i", "-a7", "-y+"}))
        << Errors(command);
    EXPECT_STREQ(command.m_NewBranch.GetText(), "Dev 2");
    EXPECT_STREQ(command.m_Repository.GetText(), "Main/Proj");
    EXPECT_STREQ(command.m_ParentBranch.GetText(), "Rel");
    EXPECT_STREQ(command.m_Comment.GetText(), "First");
    EXPECT_EQ(command.m_CustomFieldOption, 1u);
    EXPECT_EQ(command.m_BranchType, 1u);
    EXPECT_STREQ(command.m_Label.GetText(), "REL1");
    EXPECT_EQ(command.m_NoRemovedFiles, 1);
    EXPECT_EQ(command.m_StateId, 7u);
    EXPECT_EQ(command.singleSignOnFlag, 1);
    EXPECT_FALSE(command.m_Timestamp.IsValid());

    // Without -c the comment comes from the console; an empty line is a comment too.
    CSCMCLIScriptedConsole answers("\n");
    ScopedCommandConsole scoped(answers);
    CSCMCLIMkbranch timed;
    ASSERT_TRUE(Parse(timed, "mkbranch", {"Dev", "Main", "-t2026010112:30:00", "-i"}))
        << Errors(timed);
    EXPECT_TRUE(timed.m_Timestamp.IsValid());
    EXPECT_EQ(answers.Rest(), "");
}

TEST_F(BranchCommands, MkbranchRefusals) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
        bool syntax;
    };
    const std::vector<Case> cases = {
        {{}, "At least 2 input parameters expected for this command.\n", true},
        {{"Dev"}, "At least 2 input parameters expected for this command.\n", true},
        {{"-bMain", "Main"}, "The first input parameter must be a new branch name.\n", true},
        {{"Dev", "-bMain"}, "The second input parameter must be a repository name.\n", true},
        // The name is refused before the repository argument is looked at.
        {{"a:b", "\"bad"}, "Branch name cannot contain colon character.\n", true},
        {{"a\"b", "Main"}, "Branch name cannot contain double quote character.\n", true},
        {{"Dev", "Main", "Extra"}, "Too many arguments.\n", true},
        {{"Dev", "Main", "-q"}, "The entered -q option is not supported.\n", true},
        {{"Dev", "Main", "-sbranchy"}, "Incorrect value for branch type option.\n", true},
        {{"Dev", "Main", "-fnone"}, "Incorrect value for custom field option.\n", true},
        {{"Dev", "Main", "-ix"},
         "No value expected following option  not include removed files.\n",
         true},
        {{"Dev", "Main", "-lA", "-lB", "-c-"},
         "Not allowed to specify both -t and -l options.\n",
         false},
        {{"Dev", "Main", "-lA", "-t2026010112:30:00", "-lB", "-c-"},
         "Not allowed to specify both -t and -l options.\n",
         false},
        {{"Dev", "Main", "-i", "-c-"}, "Option -i must be used with -l or -t.\n", false},
        {{"Dev", "Main", "-t2026", "-c-"},
         "Incorrect input format of timestamp (-tyyyymmddhh:mm:ss).\n",
         true},
    };
    for (const Case& c : cases) {
        CSCMCLIMkbranch command;
        EXPECT_FALSE(Parse(command, "mkbranch", c.arguments));
        EXPECT_EQ(Errors(command),
                  "mkbranch error: " + c.message + (c.syntax ? kMkbranchSyntax : std::string()))
            << c.message;
    }
    CSCMCLIMkbranch help;
    EXPECT_FALSE(Parse(help, "mkbranch", {"Dev", "-h"}));
    const std::string output = help.outputText.GetText();
    EXPECT_EQ(output.rfind(kMkbranchSyntax + "\nDescription:\nCreate a new branch.\n", 0), 0u);
    EXPECT_NE(output.find("-i:   Do not include removed files"), std::string::npos);
}

TEST_F(BranchCommands, RenamebranchTakesTheMainlineOfTheHiddenFile) {
    CSCMCLIRenameBranch none;
    EXPECT_FALSE(Parse(none, "renamebranch", {"Dev", "Dev2", "-c-"}));
    EXPECT_EQ(Errors(none),
              "renamebranch error: A base repository was not found in a hidden file or not\n"
              "specified on the command line.\n" +
                  kRenameSyntax);

    WriteHiddenFile("Main/Proj");
    CSCMCLIRenameBranch rename;
    ASSERT_TRUE(Parse(rename, "renamebranch", {" Dev ", "dev", "-cc renamed "})) << Errors(rename);
    EXPECT_STREQ(rename.m_BaseRepository.GetText(), "Main");
    EXPECT_STREQ(rename.m_CurrentName.GetText(), "Dev");
    EXPECT_STREQ(rename.m_NewName.GetText(), "dev");
    EXPECT_STREQ(rename.m_Comment.GetText(), "renamed");

    CSCMCLIRenameBranch option;
    ASSERT_TRUE(Parse(option, "renamebranch", {"Dev", "Dev2", "-pOther/Sub", "-c-"}));
    EXPECT_STREQ(option.m_BaseRepository.GetText(), "Other/Sub");
}

TEST_F(BranchCommands, RenamebranchRefusals) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"Dev", "Dev", "-pMain", "-c-"}, "NewName cannot be the same as CurrentName.\n"},
        {{"Dev", "New", "Third", "-pMain"}, "Expected option but found \"Third\".\n"},
        {{"-pMain", "-c-", "Dev"}, "Expected option but found \"Dev\".\n"},
        {{"Dev", "\"\"", "-pMain", "-c-"}, "NewName expected.\n"},
        {{"Dev", "New", "-x"}, "The entered -x option is not supported.\n"},
    };
    for (const Case& c : cases) {
        CSCMCLIRenameBranch command;
        EXPECT_FALSE(Parse(command, "renamebranch", c.arguments));
        EXPECT_EQ(Errors(command), "renamebranch error: " + c.message + kRenameSyntax) << c.message;
    }
    CSCMCLIRenameBranch tooFew;
    EXPECT_FALSE(Parse(tooFew, "renamebranch", {"Dev"}));
    EXPECT_EQ(Errors(tooFew),
              "renamebranch error: At least 2 input parameters are expected for this "
              "command.\n" +
                  kRenameSyntax);
    CSCMCLIRenameBranch help;
    EXPECT_FALSE(Parse(help, "renamebranch", {"-H"}));
    EXPECT_EQ(std::string(help.outputText.GetText()).rfind(kRenameSyntax, 0), 0u);
}

TEST_F(BranchCommands, RestorebranchBaseRepositoryAndOwner) {
    CSCMCLIRestoreBranch command;
    ASSERT_TRUE(Parse(command, "restorebranch", {" Dev ", "-pMain/Sub", "-i12", "-c-"}))
        << Errors(command);
    EXPECT_STREQ(command.m_Branch.GetText(), "Dev");
    EXPECT_STREQ(command.m_BaseRepository.GetText(), "Main");
    EXPECT_EQ(command.m_HasOwnerId, 1);
    EXPECT_EQ(command.m_OwnerId, 12u);
    EXPECT_EQ(command.m_HasOwnerName, 0);

    WriteHiddenFile("Proj/src");
    CSCMCLIRestoreBranch fromHidden;
    ASSERT_TRUE(Parse(fromHidden, "restorebranch", {"Dev", "-uann", "-c-"})) << Errors(fromHidden);
    EXPECT_STREQ(fromHidden.m_BaseRepository.GetText(), "Proj");
    EXPECT_STREQ(fromHidden.m_OwnerName.GetText(), "ann");
    EXPECT_EQ(fromHidden.m_HasOwnerName, 1);
}

TEST_F(BranchCommands, RestorebranchRefusals) {
    struct Case {
        bool hiddenFile;
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {false,
         {"Dev", "-uann", "-i3", "-pMain"},
         "the -u and -i options cannot be used together.\n"},
        {false,
         {"-pMain", "-c-"},
         "a branch name was not specified, please specify a branch name.\n"},
        {false,
         {"Dev", "-c-"},
         "the hidden file was not found, please specify a base repository.\n"},
        {true,
         {"Dev", "-c-"},
         "the hidden file did not specify a base repository, please specify a base repository.\n"},
        {false, {"Dev", "-X"}, "The -X option is not recognized.\n"},
        {false, {"Dev", "Other"}, "Expected option but found \"Other\".\n"},
        {false, {"Dev", "-iabc"}, "user id expects a valid number.\n"},
    };
    for (const Case& c : cases) {
        if (c.hiddenFile) test_files::WriteFile(dir / ".ZeDERUzedirAdiv", "SCMBranch=Dev\r\n");
        CSCMCLIRestoreBranch command;
        EXPECT_FALSE(Parse(command, "restorebranch", c.arguments));
        CQMString wrapped;
        const CQMString raw(("restorebranch error: " + c.message).c_str());
        command.WrapText(raw, wrapped);
        EXPECT_EQ(Errors(command), std::string(wrapped.GetText()) + kRestoreSyntax) << c.message;
        std::remove((dir / ".ZeDERUzedirAdiv").c_str());
    }
}

TEST_F(BranchCommands, RmbranchParsing) {
    CSCMCLIRmbranch command;
    ASSERT_TRUE(Parse(command, "rmbranch", {"Dev", "-dwhatever", "-pMain\\Proj", "-uann", "-c-"}))
        << Errors(command);
    EXPECT_STREQ(command.m_Branch.GetText(), "Dev");
    EXPECT_STREQ(command.m_Repository.GetText(), "Main/Proj");
    EXPECT_EQ(command.m_Permanent, 1);
    EXPECT_EQ(command.m_HasOwnerName, 1);
    EXPECT_EQ(command.m_CommentFromConsole, 0);
    EXPECT_EQ(command.m_Confirmed, 0);

    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, "At least 1 input parameter expected for this command.\n"},
        {{"-pMain"}, "The first input parameter must be a branch name.\n"},
        {{"Dev", "Rel", "-c-"}, "Too many branches.\n"},
        {{"Dev", "-uann", "-i4", "-c-"}, "the -u and -i options cannot be used together.\n"},
        {{"Dev", "-k"}, "The entered -k option is not supported.\n"},
    };
    for (const Case& c : cases) {
        CSCMCLIRmbranch refused;
        EXPECT_FALSE(Parse(refused, "rmbranch", c.arguments));
        EXPECT_EQ(Errors(refused), "rmbranch error: " + c.message + kRmbranchSyntax) << c.message;
    }
}

TEST_F(BranchCommands, RmbranchPermanentRemovalNeedsAYes) {
    // No session is open: a request that went out would fail the command.
    for (const char* answer : {"n\n", "x\nmaybe\nq\n", ""}) {
        CSCMCLIScriptedConsole answers(answer);
        ScopedCommandConsole scoped(answers);
        CSCMCLIRmbranch command;
        command.m_Branch = "Dev";
        command.m_Repository = "Main";
        command.m_Permanent = 1;
        EXPECT_TRUE(command.Execute()) << answer;
        EXPECT_EQ(Errors(command), "") << answer;
    }
    // Without a repository and without a hidden file nothing is asked either.
    CSCMCLIRmbranch nowhere;
    nowhere.m_Branch = "Dev";
    EXPECT_FALSE(nowhere.Execute());
    EXPECT_EQ(Errors(nowhere), "rmbranch error: Cannot get the repository name.\n");
}

TEST_F(BranchCommands, CommentCheck) {
    CSCMCLIMkbranch make;
    make.m_Comment = std::string(40000, 'c').c_str();
    EXPECT_TRUE(make.CheckComment(0));
    make.m_Comment = "abc";
    make.errorText = "earlier text";
    EXPECT_FALSE(make.CheckComment(5));
    EXPECT_EQ(Errors(make), "      You must specify a comment of character length 5 or more");

    // rmbranch checks only a comment that is to come from the console.
    CSCMCLIRmbranch remove;
    remove.m_CommentFromConsole = 0;
    EXPECT_TRUE(remove.CheckComment(5));
    remove.m_CommentFromConsole = 1;
    EXPECT_FALSE(remove.CheckComment(5));

    // renamebranch keeps the base's check, which takes any comment.
    CSCMCLIRenameBranch rename;
    EXPECT_TRUE(rename.CheckComment(5));
}

}  // namespace
