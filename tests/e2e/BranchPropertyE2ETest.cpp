// The branchproperty command against the stand-in's branch trees: the properties it shows, the
// security changes it sends first, and the changes it refuses before anything is sent.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIBranchProperty.h"
#include "messages/BranchAdminMessages.h"
#include "model/CSCMBranch.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServerSession.h"

namespace {

using e2e::StandInTest;

// Drops each '\r', so a checked text such as "yes\r\n" compares as "yes\n" and the expected
// strings need only '\n'.
std::string Plain(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

// Gives each test the same tree of a mainline and one child, differing in the attributes the
// display checks look for: Main is case-sensitive, Dev is frozen and has a path and a comment.
class BranchPropertyE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        CSCMBranch mainline;
        // The mainline has id 0 and also 0 as its parent; Dev, with id 5, refers to it through the
        // same parent value 0.
        mainline.SetId(0);
        mainline.parent = 0;
        mainline.name = "Main";
        mainline.type = kBranchBaseline;
        mainline.attributes = kBranchCaseSensitive;
        CSCMBranch dev;
        dev.SetId(5);
        dev.parent = 0;
        dev.name = "Dev";
        dev.type = kBranchBaseline;
        dev.attributes = kBranchFrozen;
        dev.createdFromPath = "Main/src";
        dev.comment = "dev work";
        standIn.listings.AddMainline("Main");
        standIn.listings.AddBranch("Main", mainline);
        standIn.listings.AddBranch("Main", dev);
    }
    int Run(const std::vector<std::string>& arguments) {
        // The text of an earlier run must not satisfy or spoil a later check; the new command
        // object likewise keeps parsed options from carrying over to the next run.
        output.clear();
        CSCMCLIBranchProperty command;
        return RunCommand(command, "branchproperty", arguments);
    }
};

TEST_F(BranchPropertyE2E, ShowsTheBranchAndItsSecurity) {
    // The branch is asked for as "dev" and shown as "Dev": the name is matched without regard to
    // case, and the recorded spelling is printed.
    ASSERT_EQ(Run({"-pMain", "-bdev"}), 0) << errors;
    const std::string text = Plain(output);
    // rfind with position 0 matches only at the start of the text. The expected part stops after
    // "Created:" because the time that follows is not fixed here.
    EXPECT_EQ(text.rfind("Branch name:       Dev\nBranch type:       baseline\n"
                         "Created from path: Main/src\nCreated:           ",
                         0),
              0u)
        << text;
    EXPECT_NE(
        text.find("\nFrozen:            yes\nActive:            yes\n"
                  "Cache On Demand:   no\nHidden:            no\nComments:          dev work\n"
                  "This branch uses the overall (all branches) security settings.\n"
                  "This branch can be set as inheriting its parent security settings.\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(CountOf(CSCMRequestSetBranchProperties::kTypeId), 0u);

    ASSERT_EQ(Run({"-pMain", "-bMain"}), 0) << errors;
    EXPECT_NE(Plain(output).find("Case-sensitive:    yes"), std::string::npos) << output;
    EXPECT_NE(Plain(output).find("This branch cannot be set as inheriting its parent security "
                                 "settings.\n"),
              std::string::npos);
}

TEST_F(BranchPropertyE2E, ChangesAreSentBeforeThePropertiesAreRead) {
    struct Case {
        const char* option;
        uint32_t mode;
        uint32_t source;
        const char* line;
    };
    // The letter after -s picks what is copied into the branch's own settings: d the server's, i
    // the parent's. "-SI" shows that case does not matter, and following "-sd" it changes only the
    // source. "-o" stands last because Dev starts with the overall settings, so its line proves a
    // change only after another mode was set.
    const Case cases[] = {
        {"-i", kParentBranchSecurity, kCopyAllBranchesSecurity,
         "This branch inherits its parent's security settings.\n"},
        {"-sd", kOwnBranchSecurity, kCopyServerSecurity,
         "This branch has its own security settings.\n"},
        {"-SI", kOwnBranchSecurity, kCopyParentSecurity,
         "This branch has its own security settings.\n"},
        {"-o", kSecurityOfAllBranches, kCopyAllBranchesSecurity,
         "This branch uses the overall (all branches) security settings.\n"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Run({"-pMain", "-bDev", c.option}), 0) << c.option << " " << errors;
        const auto sent = LastReceivedAs<CSCMRequestSetBranchProperties>(server);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->securityMode, c.mode) << c.option;
        EXPECT_EQ(sent->ownSecuritySource, c.source) << c.option;
        // The line shown matches the mode just sent, which holds only if the properties are read
        // after the change.
        EXPECT_NE(Plain(output).find(c.line), std::string::npos) << c.option << "\n" << output;
    }
    // Inheriting leaves no "can be set as inheriting" line.
    ASSERT_EQ(Run({"-pMain", "-bDev", "-i"}), 0);
    // The wording for a mainline, "cannot be set as inheriting", does not contain this search
    // text, so the check is about the "can be" line alone.
    EXPECT_EQ(Plain(output).find("can be set as inheriting"), std::string::npos);
}

TEST_F(BranchPropertyE2E, RefusedChanges) {
    // A mainline has no parent: refused before anything is sent; -o on it is sent.
    EXPECT_NE(Run({"-pMain", "-bMAIN", "-i"}), 0);
    // The message repeats the name as typed, MAIN, not the recorded Main.
    EXPECT_NE(
        Plain(errors).find("Branch MAIN is a mainline branch and does not have a parent branch.\n"),
        std::string::npos)
        << errors;
    EXPECT_EQ(CountOf(CSCMRequestSetBranchProperties::kTypeId), 0u);
    // Copying the parent's settings needs a parent just as inheriting does, so -si fails on a
    // mainline too.
    EXPECT_NE(Run({"-pMain", "-bMain", "-si"}), 0);
    ASSERT_EQ(Run({"-pMain", "-bMain", "-o"}), 0) << errors;
    EXPECT_EQ(CountOf(CSCMRequestSetBranchProperties::kTypeId), 1u);

    // A failed change reads nothing and shows nothing.
    EXPECT_NE(Run({"-pMain", "-bNope", "-o"}), 0);
    EXPECT_EQ(CountOf(CSCMRequestGetBranchProperties::kTypeId), 0u);
    EXPECT_EQ(output, "");
    EXPECT_NE(errors.find("Nope"), std::string::npos) << errors;

    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // No row gives -p or -b, so the argument error has to come before the branch is worked out.
    // "-sx" has a letter that -s does not know, while "-ix" fails because -i takes no value at
    // all.
    const Case cases[] = {
        {{"-i", "-o"}, "cannot specify more than one of options -i, -o and -s.\n"},
        {{"-si", "-sd"}, "cannot specify more than one of options -i, -o and -s.\n"},
        {{"-sx"}, "Incorrect value for branch own security option.\n"},
        {{"-ix"}, "No value expected following option inherit parent security.\n"},
        {{"+u"}, "unknown argument - +u.\n"},
        {{"-q"}, "The entered -q option is not supported.\n"},
    };
    for (const Case& c : cases) {
        // Argument errors give exactly -1, and the syntax text follows the message.
        EXPECT_EQ(Run(c.arguments), -1) << c.message;
        EXPECT_EQ(errors.rfind("branchproperty error: ", 0), 0u) << errors;
        EXPECT_NE(Plain(errors).find(c.message), std::string::npos) << errors;
        EXPECT_NE(Plain(errors).find("\nSyntax:\nvlmx branchproperty"), std::string::npos)
            << errors;
    }
}

// Without options the current directory's hidden file names the mainline (its repository's
// first part) and the branch (the mainline when it records none), once the server confirms the
// directory as the user's working directory; -b alone takes the mainline from it too.
TEST_F(BranchPropertyE2E, TheDefaultRoadReadsTheWorkingDirectory) {
    repository.AddRepository("Main", "Main/src");
    repository.AddBranch("Main", "Dev");
    // The rows below end at Main or at Dev, so the one directory is recorded for both branches.
    for (const char* branch : {"Main", "Dev"}) {
        repository.SetWorkingDirectory(branch, "Main/src", dir.path, "ann");
    }
    struct Case {
        const char* recordedBranch;
        std::vector<std::string> arguments;
        const char* branch;
    };
    // With the repository Main/src the mainline is "Main" in every row. A recorded Dev is used as
    // it is, an empty record falls back to Main, and -bDev wins over a recorded Main.
    const Case cases[] = {
        {"Dev", {}, "Dev"},
        {"", {}, "Main"},
        {"Main", {"-bDev"}, "Dev"},
    };
    // The current directory belongs to the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordedBranch);
        test_files::WriteFile(
            dir / ".ZeDERUzedirAdiv",
            std::string("SCMBranch=") + c.recordedBranch + "\r\nSCMRepository=Main/src\r\n");
        EXPECT_EQ(Run(c.arguments), 0) << errors;
        const auto sent = LastReceivedAs<CSCMRequestGetBranchProperties>(server);
        // Not an ASSERT: a fatal failure would leave the test at once, with the process still in
        // the temporary directory.
        EXPECT_NE(sent, nullptr);
        if (!sent) continue;  // the directory is changed back below
        EXPECT_STREQ(sent->mainline.GetText(), "Main");
        EXPECT_STREQ(sent->branch.GetText(), c.branch);
        // The newline after the name makes the match exact, so a longer name beginning with "Dev"
        // would fail.
        EXPECT_EQ(Plain(output).rfind(std::string("Branch name:       ") + c.branch + "\n", 0), 0u)
            << output;
        EXPECT_EQ(CountOf(CSCMRequestSetBranchProperties::kTypeId), 0u);
    }
    // A directory the server does not record as the user's working directory: nothing is read.
    repository.SetWorkingDirectory("Dev", "Main/src", "/elsewhere", "ann");
    // The file still names Dev and Main/src, but Dev's recorded directory is now /elsewhere, so
    // the two disagree.
    test_files::WriteFile(dir / ".ZeDERUzedirAdiv", "SCMBranch=Dev\r\nSCMRepository=Main/src\r\n");
    EXPECT_NE(Run({}), 0);
    EXPECT_NE(Plain(errors).find("Current directory is not defined as the working directory for "
                                 "Dev::Main/src for user ann.\n"),
              std::string::npos)
        << errors;
    // The rows above did send this request, so the zero counts the last run alone.
    EXPECT_EQ(CountOf(CSCMRequestGetBranchProperties::kTypeId), 0u);
    ASSERT_EQ(chdir(previous), 0);
}

// An answer without a branch record shows the security line alone.
TEST_F(BranchPropertyE2E, AnAnswerWithoutABranchRecordShowsTheSecurityAlone) {
    const struct {
        uint32_t mode;
        const char* text;
    } cases[] = {
        {kParentBranchSecurity, "This branch inherits its parent's security settings.\n"},
        {kSecurityOfAllBranches,
         "This branch uses the overall (all branches) security settings.\n"},
        {kOwnBranchSecurity, "This branch has its own security settings.\n"},
    };
    for (const auto& c : cases) {
        // The handler refers to the row instead of copying it, so it may run only while the table
        // exists; each pass sets a new one for its own row.
        server.SetHandler(CSCMRequestGetBranchProperties::kTypeId,
                          [&c](TestServerSession& session, CQMRequest& request) {
                              // Only the security mode is filled in; the answer carries no branch.
                              CSCMRequestGetBranchPropertiesResp answer;
                              answer.securityMode = c.mode;
                              session.SendAnswer(request, answer);
                          });
        ASSERT_EQ(Run({"-pMain", "-bDev"}), 0) << errors;
        // The whole output is compared, so any further line fails the test, including the "can be
        // set as inheriting" line that Dev's full display has.
        EXPECT_EQ(Plain(output), c.text);
    }
}

}  // namespace
