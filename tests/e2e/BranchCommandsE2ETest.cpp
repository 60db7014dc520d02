// The branch, promote and rebase commands against the stand-in: what each sends, what the
// stand-in's branch tree and files become, and the refusals that come back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLILsbranch.h"
#include "commands/CSCMCLIMkbranch.h"
#include "commands/CSCMCLIPromotefile.h"
#include "commands/CSCMCLIRebase.h"
#include "commands/CSCMCLIRebasefile.h"
#include "commands/CSCMCLIRenameBranch.h"
#include "commands/CSCMCLIRestoreBranch.h"
#include "commands/CSCMCLIRmbranch.h"
#include "core/protocol/StatusCodes.h"
#include "messages/BranchMessages.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServerLabels.h"

namespace {

using e2e::StandInTest;

class BranchCommandsE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "a1");
        repository.AddVersion("Main", "Main/src", "b.c", "b1");
    }
    int Run(CSCMCLICommand& command, const char* word, const std::vector<std::string>& arguments) {
        // Emptied first, so that an exact comparison of the output sees the text of this command
        // alone.
        output.clear();
        return RunCommand(command, word, arguments);
    }
    // The content of the file's newest version in the branch, or "(none)".
    std::string Newest(const std::string& branch, const std::string& fullPath) {
        // Stays when the file is not visited and when it has no versions, so a missing file can be
        // told from one whose content is empty.
        std::string content = "(none)";
        repository.VisitFile(branch, fullPath, [&](RepositoryFileRecord& file) {
            if (!file.versions.empty()) content = file.versions.back().content;
        });
        return content;
    }
};

TEST_F(BranchCommandsE2E, MkbranchCopiesTheNewestALabelsOrAMomentsVersions) {
    CSCMCLIMkbranch newest;
    ASSERT_EQ(Run(newest, "mkbranch", {"Dev", "Main/src", "-c-"}), 0) << errors;
    // A mkbranch that succeeds prints nothing.
    EXPECT_EQ(output, "");
    const auto sent = LastReceivedAs<CSCMRequestAddBranch>(server);
    // Must stop the test here, since the lines below dereference the request.
    ASSERT_NE(sent, nullptr);
    EXPECT_STREQ(sent->parentBranch.GetText(), "Main");  // the mainline of the repository
    EXPECT_EQ(sent->includeRemoved, 1);
    EXPECT_EQ(Newest("Dev", "Main/src/a.c"), "a1");
    TestServerBranches::BranchRecord record;
    ASSERT_TRUE(branches.Find("Dev", record));
    EXPECT_EQ(record.parent, "Main");
    // The root is the repository named on the command line, while the parent is the branch found
    // for it.
    EXPECT_EQ(record.rootRepository, "Main/src");

    // a.c gets versions 2 and 3; version 2 carries the label; b.c has no labelled version.
    repository.AddVersion("Main", "Main/src", "a.c", "a2");
    // The label goes on before a3 is added, so the labelled version is no longer the newest: a
    // copy that ignored the label would give a3 instead of a2.
    ASSERT_TRUE(repository.Label("Main", "Main/src", "a.c", 2, "REL1"));
    repository.AddVersion("Main", "Main/src", "a.c", "a3");
    CSCMCLIMkbranch labelled;
    ASSERT_EQ(Run(labelled, "mkbranch", {"Rel", "Main", "-lREL1", "-sbaseline", "-c-"}), 0)
        << errors;
    EXPECT_EQ(Newest("Rel", "Main/src/a.c"), "a2");
    // A file without the label is left out of the new branch; it does not fall back to its newest
    // version.
    EXPECT_EQ(Newest("Rel", "Main/src/b.c"), "(none)");

    // The moment of a1's check-in: a later check-in is not taken.
    double moment = 0;
    // The index counts from zero, so versions[0] is a1, whereas the version number given to Label
    // above counts from one.
    repository.VisitFile("Main", "Main/src/a.c",
                         [&](RepositoryFileRecord& f) { moment = f.versions[0].checkedIn; });
    CSCMCLIMkbranch snapshot;
    // The fields are set directly, without arguments, so the stored check-in time reaches the
    // command as the exact number and not through a date text.
    snapshot.m_NewBranch = "Snap";
    snapshot.m_Repository = "Main";
    snapshot.m_Timestamp.SetRaw(moment, true);
    snapshot.m_BranchType = CSCMCLIMkbranch::kSnapshotBranch;
    ASSERT_EQ(Execute(snapshot), 0) << errors;
    // The limit includes the moment itself: a1 was checked in exactly then and is taken, while a2
    // and a3 came after it.
    EXPECT_EQ(Newest("Snap", "Main/src/a.c"), "a1");
    EXPECT_EQ(LastReceivedAs<CSCMRequestAddBranch>(server)->customFieldSource, 1u);
}

TEST_F(BranchCommandsE2E, MkbranchRefusals) {
    CSCMCLIMkbranch unknownParent;
    EXPECT_NE(Run(unknownParent, "mkbranch", {"Dev", "Main", "-bNone", "-c-"}), 0);
    EXPECT_EQ(unknownParent.errorCode, cmdstat::kInvalidBranch);
    // The refused branch's name and a dash come before the text here; the two refusals below have
    // only the command's prefix.
    EXPECT_EQ(errors, "mkbranch error: None - The branch None was not found.");

    CSCMCLIMkbranch unknownRepository;
    EXPECT_NE(Run(unknownRepository, "mkbranch", {"Dev", "Main/none", "-c-"}), 0);
    EXPECT_EQ(errors, "mkbranch error: Unable to find repository Main/none in the branch Main.");

    CSCMCLIMkbranch first;
    // Both refused commands above also asked for Dev, so this success shows that neither left the
    // branch behind.
    ASSERT_EQ(Run(first, "mkbranch", {"Dev", "Main", "-c-"}), 0) << errors;
    CSCMCLIMkbranch again;
    EXPECT_NE(Run(again, "mkbranch", {"Dev", "Main", "-c-"}), 0);
    EXPECT_EQ(again.errorCode, cmdstat::kBranchExists);
    EXPECT_EQ(errors, "mkbranch error: The branch Dev already exists.");
}

TEST_F(BranchCommandsE2E, RenameRemoveRestoreAndDestroy) {
    CSCMCLIMkbranch make;
    ASSERT_EQ(Run(make, "mkbranch", {"Dev", "Main", "-c-"}), 0) << errors;
    CSCMCLIRenameBranch rename;
    // Dev was made from Main, yet the rename is accepted with a repository below that root.
    ASSERT_EQ(Run(rename, "renamebranch", {"Dev", "Work", "-pMain/src", "-c-"}), 0) << errors;
    EXPECT_FALSE(repository.HasBranch("Dev"));
    EXPECT_EQ(Newest("Work", "Main/src/a.c"), "a1");
    // The branch tree the listings show follows.
    CSCMCLILsbranch list;
    ASSERT_EQ(Run(list, "lsbranch", {"-pMain"}), 0) << errors;
    EXPECT_NE(output.find("Work"), std::string::npos) << output;
    EXPECT_EQ(output.find("Dev"), std::string::npos) << output;

    CSCMCLIRmbranch remove;
    ASSERT_EQ(Run(remove, "rmbranch", {"Work", "-pMain", "-c-"}), 0) << errors;
    EXPECT_FALSE(repository.HasBranch("Work"));
    const auto removal = LastReceivedAs<CSCMRequestRemoveBranch>(server);
    ASSERT_NE(removal, nullptr);
    // Without -d the request asks for a plain removal, which is what lets the restore below bring
    // the files back.
    EXPECT_EQ(removal->destroy, 0);

    CSCMCLIRestoreBranch restore;
    ASSERT_EQ(Run(restore, "restorebranch", {"Work", "-pMain/src", "-uann", "-c-"}), 0) << errors;
    EXPECT_EQ(Newest("Work", "Main/src/a.c"), "a1");

    // Supplies the answer "y" to the command that destroys the branch; the plain removal above ran
    // without a scripted answer.
    CSCMCLIScriptedConsole yes("y\n");
    ScopedCommandConsole scoped(yes);
    CSCMCLIRmbranch destroy;
    // Needs the restore above to have succeeded, as the branch must exist again before it can be
    // destroyed.
    ASSERT_EQ(Run(destroy, "rmbranch", {"Work", "-pMain", "-d", "-c-"}), 0) << errors;
    EXPECT_EQ(LastReceivedAs<CSCMRequestRemoveBranch>(server)->destroy, 1);

    // A destroyed branch is not restored; the refusal is wrapped for the console.
    CSCMCLIRestoreBranch gone;
    EXPECT_NE(Run(gone, "restorebranch", {"Work", "-pMain", "-c-"}), 0);
    EXPECT_EQ(gone.errorCode, cmdstat::kInvalidBranch);
    EXPECT_EQ(errors, "restorebranch error: Work - The removed branch Work was not found.");
}

TEST_F(BranchCommandsE2E, PromotefileCarriesTheChildsChangesToTheParent) {
    CSCMCLIMkbranch make;
    ASSERT_EQ(Run(make, "mkbranch", {"Dev", "Main", "-c-"}), 0) << errors;
    // Both changes are made in Dev after the branch was created, so the parent has not moved: a.c
    // counts as modified and new.c as new.
    repository.AddVersion("Dev", "Main/src", "a.c", "a-dev");
    repository.AddVersion("Dev", "Main/src", "new.c", "fresh");

    CSCMCLIPromotefile promote;
    ASSERT_EQ(Run(promote, "promotefile", {"/", "-bDev", "-pMain/src", "-lDONE", "-c-"}), 0)
        << errors;
    const auto sent = LastReceivedAs<CSCMRequestPromoteFile>(server);
    ASSERT_NE(sent, nullptr);
    ASSERT_EQ(sent->items.GetCount(), 1u);
    // "/" stands for the repository given with -p, and StringAt counts from one.
    EXPECT_STREQ(sent->items.StringAt(1)->GetText(), "Main/src");
    // b.c is the same in both branches and so gets no line.
    EXPECT_EQ(output,
              "File                Action                        Reason\r\n"
              "Main/src/a.c\r\n"
              "                    Promoted                      Modified file\r\n"
              "Main/src/new.c\r\n"
              "                    Promoted                      New file\r\n");
    EXPECT_EQ(Newest("Main", "Main/src/a.c"), "a-dev");
    EXPECT_EQ(Newest("Main", "Main/src/new.c"), "fresh");
    bool labelled = false;
    repository.VisitFile("Main", "Main/src/a.c", [&](RepositoryFileRecord& f) {
        // The label from -l must be on the version the promotion added to the parent, the last in
        // the list; the check for an empty list comes before its first element is read.
        labelled = !f.versions.back().labels.empty() && f.versions.back().labels[0] == "DONE";
    });
    EXPECT_TRUE(labelled);

    // Nothing left to promote: the no-results line, and success.
    CSCMCLIPromotefile again;
    ASSERT_EQ(Run(again, "promotefile", {"/", "-bDev", "-pMain/src", "-c-"}), 0) << errors;
    EXPECT_EQ(output, "promote file message: no results found.\r\n");
}

TEST_F(BranchCommandsE2E, PromotefilePathsAndAConflict) {
    // Made before the branch, so that Dev has the subdirectory too.
    repository.AddRepository("Main", "Main/src/sub");
    CSCMCLIMkbranch make;
    ASSERT_EQ(Run(make, "mkbranch", {"Dev", "Main", "-c-"}), 0) << errors;
    // Dev and Main each get a version after the branch point, so neither content simply replaces
    // the other.
    repository.AddVersion("Dev", "Main/src", "a.c", "a-dev");
    repository.AddVersion("Main", "Main/src", "a.c", "a-main");
    CSCMCLIPromotefile promote;
    ASSERT_EQ(Run(promote, "pf", {"a.c", "sub/", "-bDev", "-pMain/src", "-c-"}), 0) << errors;
    const auto sent = LastReceivedAs<CSCMRequestPromoteFile>(server);
    ASSERT_NE(sent, nullptr);
    ASSERT_EQ(sent->items.GetCount(), 2u);
    // Items are joined to the -p repository, and the slash that ends "sub/" is dropped.
    EXPECT_STREQ(sent->items.StringAt(1)->GetText(), "Main/src/a.c");
    EXPECT_STREQ(sent->items.StringAt(2)->GetText(), "Main/src/sub");
    // Changed on both sides: shown, not promoted; the command itself succeeds.
    EXPECT_NE(output.find("Could not promote             Modified requiring merge"),
              std::string::npos)
        << output;
    EXPECT_EQ(Newest("Main", "Main/src/a.c"), "a-main");
}

TEST_F(BranchCommandsE2E, RebaseBringsTheParentsChangesIntoTheChild) {
    CSCMCLIMkbranch make;
    ASSERT_EQ(Run(make, "mkbranch", {"Dev", "Main", "-c-"}), 0) << errors;
    repository.AddVersion("Main", "Main/src", "b.c", "b2");
    // "@" takes the branch from this file in the current directory, which is why the test moves
    // there before it runs the command.
    test_files::WriteFile(dir / ".ZeDERUzedirAdiv", "SCMBranch=Dev\r\nSCMRepository=Main\r\n");
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    CSCMCLIRebase rebase;
    const int rc = Run(rebase, "rebase", {"@", "-pMain", "-c-"});
    // Goes back before the result is checked: a failed assertion leaves the test at once, and
    // later tests in the process would otherwise run in the temporary directory.
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_EQ(rc, 0) << errors;
    const auto sent = LastReceivedAs<CSCMRequestRebaseBranch>(server);
    ASSERT_NE(sent, nullptr);
    EXPECT_STREQ(sent->childBranch.GetText(), "Dev");
    EXPECT_STREQ(sent->repository.GetText(), "Main");
    EXPECT_EQ(output,
              "File                Action                        Reason\r\n"
              "Main/src/b.c\r\n"
              "                    Rebased                       Modified file\r\n");
    // The parent's b2 replaces the b1 that Dev copied when it was made.
    EXPECT_EQ(Newest("Dev", "Main/src/b.c"), "b2");

    // A file at a time, from a label.
    repository.AddVersion("Main", "Main/src", "a.c", "a2");
    // Labelled while a2 is the newest, then a3 goes on top, so getting a2 below proves that the
    // label chose the version.
    ASSERT_TRUE(repository.Label("Main", "Main/src", "a.c", 2, "REL2"));
    repository.AddVersion("Main", "Main/src", "a.c", "a3");
    CSCMCLIRebasefile file;
    ASSERT_EQ(Run(file, "rebasefile", {"a.c", "-bDev", "-pMain/src", "-lREL2", "-c-"}), 0)
        << errors;
    EXPECT_EQ(Newest("Dev", "Main/src/a.c"), "a2");
}

TEST_F(BranchCommandsE2E, ARefusedRebaseNamesTheRepository) {
    CSCMCLIMkbranch make;
    ASSERT_EQ(Run(make, "mkbranch", {"Dev", "Main", "-c-"}), 0) << errors;
    // The branch and repository both exist, so the failure comes from this prepared answer alone.
    standIn.Refuse(CSCMRequestRebaseBranch::kTypeId, cmdstat::kInvalidRepository,
                   "Invalid repository.");
    CSCMCLIRebase rebase;
    EXPECT_NE(Run(rebase, "rebase", {"Dev", "-pMain/src", "-c-"}), 0);
    EXPECT_EQ(rebase.errorCode, cmdstat::kInvalidRepository);
    // The texts are emptied after the exchange: only the prefix and the server's text.
    EXPECT_EQ(errors, "Main/src - Invalid repository.");
}

}  // namespace
