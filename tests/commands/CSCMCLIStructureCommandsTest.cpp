// The option parsing of the structure commands (mkrepository, rename, rm, restore) and rename's
// defaults from the current directory's hidden file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIMkrepository.h"
#include "commands/CSCMCLIRename.h"
#include "commands/CSCMCLIRestore.h"
#include "commands/CSCMCLIRm.h"
#include "core/text/CQMStringList.h"
#include "tests/core/io/TestFiles.h"

namespace {

// Lays the list out as ParseArgs is given it throughout these tests: the program name, then the
// command word, then the arguments, so the first real argument is the third text. A false result
// does not by itself mean a fault, because a request for help returns false as well.
bool Parse(CSCMCLICommand& command, const char* word, const std::vector<std::string>& arguments) {
    CQMStringList list;
    list.AddText("vlmx");
    list.AddText(word);
    for (const std::string& a : arguments) list.AddText(a.c_str());
    return command.ParseArgs(list);
}

// Every test runs in a scratch directory without a hidden file unless it writes one; the
// console has no input unless a test installs one.
class StructureCommands : public ::testing::Test {
protected:
    // The old directory is recorded before the change, since TearDown has no other way back. If
    // getcwd fails, the assertion returns first and the process never moves.
    void SetUp() override {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
    }
    // The working directory belongs to the whole process, so later tests would inherit the scratch
    // one. TearDown runs before the fixture's members are destroyed, so the process has already
    // left dir when dir is destroyed.
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }
    // The text is passed on as given, so callers put in the "\r\n" line ends themselves.
    void WriteHiddenFile(const std::string& lines) {
        test_files::WriteFile(dir / ".ZeDERUzedirAdiv", lines);
    }

    test_files::TempDirectory dir;
    // getcwd returns null when the path and its terminator need more than these 4096 bytes, and
    // SetUp then fails.
    char previous[4096] = {};
};

// A word that matches none of the tests falls through to restore. A new command therefore needs
// its own line above the last one, or its cases would quietly run against CSCMCLIRestore.
std::unique_ptr<CSCMCLICommand> Make(const std::string& word) {
    if (word == "mkrepository") return std::make_unique<CSCMCLIMkrepository>();
    if (word == "rename") return std::make_unique<CSCMCLIRename>();
    if (word == "rm") return std::make_unique<CSCMCLIRm>();
    return std::make_unique<CSCMCLIRestore>();
}

// Many rows carry -c- because the fixture's console has no input: without it, the request for a
// comment could be what fails instead of the argument the row is about.
TEST_F(StructureCommands, RefusedArgumentsNameTheirFault) {
    const struct {
        const char* word;
        std::vector<std::string> arguments;
        const char* message;  // follows the prefix
    } cases[] = {
        {"mkrepository", {}, "At least 1 input parameter expected for this command.\n"},
        {"mkrepository", {"-bMain"}, "The first input argument must be a subrepository name.\n"},
        {"mkrepository", {"a", "b", "-c-"}, "Too many subrepositories.\n"},
        {"mkrepository",
         {"a/b", "-c-"},
         "Repository name cannot contain colon or slash characters.\n"},
        {"mkrepository",
         {"a:b", "-c-"},
         "Repository name cannot contain colon or slash characters.\n"},
        {"mkrepository", {"a", "-d"}, "The entered -d option is not supported.\n"},
        {"rename", {"a"}, "At least 2 input parameters are expected for this command.\n"},
        {"rename", {"a", "-c-"}, "The first and second parameters must be the current name and"},
        {"rename", {"a", "b", "x", "-c-"}, "Expected option but found \"x\".\n"},
        {"rename",
         {"a", "b", "-bMain", "-c-"},
         "when specifying a branch you must also specify a repository path.\n"},
        {"rename",
         {"a", "b", "-c-"},
         "the hidden file was not found, please specify a repository path"},
        {"rename",
         {"a", "b", "-pMain", "-c-"},
         "the hidden file was not found, please specify a branch.\n"},
        {"rm", {"-f"}, "The first input parameter must be a file or repository name.\n"},
        {"rm", {"a", "b", "-c-"}, "Too many files or repositories.\n"},
        {"rm", {"a", "-fx", "-c-"}, "No value expected following option force.\n"},
        {"rm", {"a", "-v"}, "The entered -v option is not supported.\n"},
        {"restore",
         {"a", "-vx", "-c-"},
         "No value expected following option recursively restore.\n"},
        {"restore", {"a", "-xdev", "-c-"}, "The entered -x option is not supported.\n"},
    };
    for (const auto& c : cases) {
        // A new command for each row keeps one row's errorText out of the next row's checks.
        const std::unique_ptr<CSCMCLICommand> command = Make(c.word);
        EXPECT_FALSE(Parse(*command, c.word, c.arguments)) << c.word << " " << c.message;
        const std::string errors = command->errorText.GetText();
        const std::string prefix = std::string(c.word) + " error: ";
        // rfind with position 0 can match only at the very start, so this holds only if the text
        // begins with the prefix; otherwise the result is npos.
        EXPECT_EQ(errors.rfind(prefix, 0), 0u) << errors;
        // The message is looked for anywhere in the text because some rows give only part of it,
        // such as the rename row that stops at "the current name and".
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.word << ": " << errors;
        EXPECT_NE(errors.find("\nSyntax:\nvlmx " + std::string(c.word)), std::string::npos)
            << errors;
    }
}

// Checks the stored form of each value, which may differ from what was typed, and when a command
// asks the console for its comment.
TEST_F(StructureCommands, AcceptedOptionsFillTheFields) {
    CSCMCLIMkrepository made;
    ASSERT_TRUE(Parse(made, "mkrepository", {"/lib", "-p\\Main\\src", "-bDev", "-ccwhy", "-xdev"}))
        << made.errorText.GetText();
    // The leading slash of "/lib" is dropped before the name is judged, while a slash inside a
    // name, as in "a/b", is refused.
    EXPECT_STREQ(made.m_NewRepository.GetText(), "lib");
    // The argument reads -p\Main\src once the C++ escapes are resolved. Its leading backslash goes
    // and the inner one becomes a slash, giving "Main/src".
    EXPECT_STREQ(made.m_Repository.GetText(), "Main/src");
    // This comes from -xdev, not from -bDev; the lower-case d tells the two apart. Rm and restore
    // refuse -x.
    EXPECT_STREQ(made.m_ChangelistName.GetText(), "dev");
    CSCMCLIRm rm;
    // A destroy takes no comment from the console.
    ASSERT_TRUE(Parse(rm, "rm", {"*.c", "-pMain", "-d", "-f", "-q"})) << rm.errorText.GetText();
    EXPECT_EQ(rm.m_Destroy, 1);
    EXPECT_EQ(rm.m_Force, 1);
    EXPECT_EQ(rm.m_NoConfirm, 1);
    CSCMCLIRm asking;
    EXPECT_FALSE(Parse(asking, "rm", {"*.c", "-pMain"}));  // the comment has no input to come from
    // Installed only now, because the rm command above must find no input. The scope is declared
    // after the console it refers to, so it is destroyed first.
    CSCMCLIScriptedConsole typed("restored it\n");
    ScopedCommandConsole console(typed);
    CSCMCLIRestore restore;
    ASSERT_TRUE(Parse(restore, "restore", {"old", "-pMain", "-v"})) << restore.errorText.GetText();
    EXPECT_EQ(restore.m_Recursive, 1);
    // The newline ends the typed entry and is not part of the comment.
    EXPECT_STREQ(restore.m_Comment.GetText(), "restored it");
}

// Three cases: both defaults come from the file, one is overridden by an option, and one is
// recorded but empty.
TEST_F(StructureCommands, RenameTakesWhatTheHiddenFileRecords) {
    WriteHiddenFile("SCMBranch=Dev\r\nSCMRepository=Main/src\r\n");
    CSCMCLIRename both;
    // The blanks around " a.c " are trimmed, as the stored current name shows.
    ASSERT_TRUE(Parse(both, "rename", {" a.c ", "b.c", "-c-"})) << both.errorText.GetText();
    EXPECT_STREQ(both.m_CurrentName.GetText(), "a.c");
    EXPECT_STREQ(both.m_Branch.GetText(), "Dev");
    EXPECT_STREQ(both.m_Repository.GetText(), "Main/src");
    EXPECT_EQ(both.m_DefaultsFromHiddenFile, 1);
    CSCMCLIRename repositoryGiven;
    ASSERT_TRUE(Parse(repositoryGiven, "rename", {"a.c", "b.c", "-pMain/lib", "-c-"}));
    // -p replaces the repository alone, and the branch still comes from the file. Without a hidden
    // file the same kind of call is refused for want of a branch.
    EXPECT_STREQ(repositoryGiven.m_Branch.GetText(), "Dev");
    EXPECT_STREQ(repositoryGiven.m_Repository.GetText(), "Main/lib");
    // An empty value after "SCMBranch=" counts as no branch, and its message differs from the one
    // for a file that was not found.
    WriteHiddenFile("SCMBranch=\r\nSCMRepository=Main/src\r\n");
    CSCMCLIRename noBranch;
    EXPECT_FALSE(Parse(noBranch, "rename", {"a.c", "b.c", "-c-"}));
    EXPECT_NE(std::string(noBranch.errorText.GetText())
                  .find("the hidden file did not contain a branch name, please specify a"),
              std::string::npos)
        << noBranch.errorText.GetText();
}

TEST_F(StructureCommands, HelpGoesToTheOutputText) {
    for (const char* word : {"mkrepository", "rename", "rm", "restore"}) {
        const std::unique_ptr<CSCMCLICommand> command = Make(word);
        // Help ends the parse with false, just like a refusal, so a caller has to look at
        // outputText to tell them apart. -h is also accepted in the place where a name is
        // otherwise required.
        EXPECT_FALSE(Parse(*command, word, {"-h"}));
        const std::string help = command->outputText.GetText();
        EXPECT_EQ(help.rfind("\nSyntax:\nvlmx " + std::string(word), 0), 0u) << help;
        EXPECT_NE(help.find("\nDescription:\n"), std::string::npos) << help;
        // The prefix is there even though nothing went wrong, so a non-empty errorText is no proof
        // of an error.
        EXPECT_STREQ(command->errorText.GetText(), (std::string(word) + " error: ").c_str());
    }
}

}  // namespace
