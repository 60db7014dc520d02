// The branch, promote and rebase functions of the C interface against the stand-in: a branch
// made, changed through check-out and check-in, promoted; other branches rebased from a label
// and from a moment; the results that do not complete, the refusals and the argument checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"
#include "commands/CSCMCLIConsole.h"
#include "core/protocol/StatusCodes.h"
#include "messages/BranchAdminMessages.h"
#include "messages/BranchMessages.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServerLabels.h"

namespace {

using e2e::LastError;
using e2e::StandInTest;

std::string Detail() {
    return GetLastErrorDetail().GetText();
}

class BranchFunctionsE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "a1");
        repository.AddVersion("Main", "Main/src", "b.c", "b1");
    }
    // The content of the file's newest version in the branch, or "(none)".
    std::string Newest(const std::string& branch, const std::string& fullPath) {
        std::string content = "(none)";
        repository.VisitFile(branch, fullPath, [&](RepositoryFileRecord& file) {
            if (!file.versions.empty()) content = file.versions.back().content;
        });
        return content;
    }
    // A branch of Main for the repository Main, made through the interface.
    void MakeBranch(VLMXContext& context, const char* name) {
        context.branch = "Main";
        ASSERT_EQ(vlmx_create_branch(&context, "Main", name, "", VLMX_BRANCH_WORKSPACE, 0), VLMX_OK)
            << LastError(1);
    }
};

TEST_F(BranchFunctionsE2E, MakeChangePromoteAndRebaseFromALabelAndAMoment) {
    VLMXContext& context = Connect();
    MakeBranch(context, "Dev");
    MakeBranch(context, "Rel");
    MakeBranch(context, "Old");

    // A change on Dev, through check-out and check-in on that branch.
    context.branch = "Dev";
    const std::string work = dir.path + "/dev";
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", work.c_str(), "", nullptr, 0), VLMX_OK)
        << LastError(1);
    e2e::ChangeLocally(work + "/a.c", "a-dev");
    ASSERT_EQ(vlmx_checkin(&context, "Main/src", (work + "/a.c").c_str(), "edit", nullptr, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(Newest("Main", "Main/src/a.c"), "a1");

    std::string shown;
    context.statusCallback = &e2e::CollectOutput;
    context.callbackData = &shown;
    ASSERT_EQ(vlmx_promote_branch(&context, "PROMOTED", "up", 0, 0), VLMX_OK) << LastError(1);
    EXPECT_EQ(Detail(), "");
    EXPECT_EQ(shown, "");  // the result lines are not handed to the caller
    EXPECT_EQ(Newest("Main", "Main/src/a.c"), "a-dev");
    const auto promote = LastReceivedAs<CSCMRequestPromoteFile>(server);
    ASSERT_NE(promote, nullptr);
    EXPECT_STREQ(promote->items.StringAt(1)->GetText(), "Main");
    EXPECT_EQ(promote->recursive, 1);
    EXPECT_STREQ(promote->targetBranch.GetText(), "");

    // Main moves on: version 2 of a.c is labelled, then b.c changes.
    double before = 0;
    repository.VisitFile("Main", "Main/src/a.c",
                         [&](RepositoryFileRecord& f) { before = f.versions.back().checkedIn; });
    ASSERT_TRUE(repository.Label("Main", "Main/src", "a.c", 2, "REL2"));
    repository.AddVersion("Main", "Main/src", "b.c", "b2");

    context.branch = "Rel";
    ASSERT_EQ(vlmx_rebase_branch_from_label(&context, "REL2", "", "", 0, 0), VLMX_OK)
        << LastError(1);
    EXPECT_EQ(Newest("Rel", "Main/src/a.c"), "a-dev");
    EXPECT_EQ(Newest("Rel", "Main/src/b.c"), "b1");  // b.c's versions carry no label

    // As of the promote's moment: a-dev is taken, b2 came later.
    context.branch = "Old";
    const int64_t moment = int64_t(before - COVDateTime::kUnixEpoch);
    ASSERT_EQ(vlmx_rebase_branch_from_timestamp(&context, moment, "", "APPLIED", 0, 0), VLMX_OK)
        << LastError(1);
    EXPECT_EQ(Newest("Old", "Main/src/a.c"), "a-dev");
    EXPECT_EQ(Newest("Old", "Main/src/b.c"), "b1");
    const auto rebase = LastReceivedAs<CSCMRequestRebaseBranch>(server);
    ASSERT_NE(rebase, nullptr);
    EXPECT_TRUE(rebase->timestamp.IsValid());
    EXPECT_STREQ(rebase->labelToApply.GetText(), "APPLIED");

    // The newest: b2 too.
    ASSERT_EQ(vlmx_rebase_branch(&context, "", "", 0, 0), VLMX_OK) << LastError(1);
    EXPECT_EQ(Newest("Old", "Main/src/b.c"), "b2");
    // A file of a branch from a snapshot branch: Rel still holds b1, which Old is ahead of.
    ASSERT_EQ(vlmx_rebase_file_from_snapshot(&context, "Main/src", "b.c", "Rel", "", 0, 0, ""),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(Newest("Old", "Main/src/b.c"), "b2");
}

// A branch rebased from a snapshot takes the snapshot's versions, not its parent's newest; the
// label to apply goes on what was carried; a snapshot the server does not hold is refused with
// the server's status and text.
TEST_F(BranchFunctionsE2E, RebaseFromASnapshotTakesTheSnapshotsVersions) {
    VLMXContext& context = Connect();
    MakeBranch(context, "Dev");
    repository.AddVersion("Main", "Main/src", "a.c", "a2");
    context.branch = "Main";
    ASSERT_EQ(vlmx_create_branch(&context, "Main", "Snap", "", VLMX_BRANCH_SNAPSHOT, 0), VLMX_OK)
        << LastError(1);
    repository.AddVersion("Main", "Main/src", "a.c", "a3");

    context.branch = "Dev";
    ASSERT_EQ(
        vlmx_rebase_branch_from_snapshot(&context, "Snap", "from the snapshot", "SNAPPED", 0, 0),
        VLMX_OK)
        << LastError(1);
    EXPECT_EQ(Detail(), "");
    EXPECT_EQ(Newest("Dev", "Main/src/a.c"), "a2");
    EXPECT_EQ(Newest("Dev", "Main/src/b.c"), "b1");
    const auto sent = LastReceivedAs<CSCMRequestRebaseBranch>(server);
    ASSERT_NE(sent, nullptr);
    EXPECT_STREQ(sent->snapshotBranch.GetText(), "Snap");
    EXPECT_STREQ(sent->childBranch.GetText(), "Dev");
    EXPECT_STREQ(sent->repository.GetText(), "Main");
    EXPECT_STREQ(sent->labelToApply.GetText(), "SNAPPED");
    bool labelled = false;
    repository.VisitFile("Dev", "Main/src/a.c", [&](RepositoryFileRecord& file) {
        const std::vector<std::string>& on = file.versions.back().labels;
        labelled = std::find(on.begin(), on.end(), "SNAPPED") != on.end();
    });
    EXPECT_TRUE(labelled);

    // Again: the snapshot has nothing new for Dev.
    ASSERT_EQ(vlmx_rebase_branch_from_snapshot(&context, "Snap", "", "", 0, 0), VLMX_OK)
        << LastError(1);
    EXPECT_EQ(Newest("Dev", "Main/src/a.c"), "a2");

    const int rc = vlmx_rebase_branch_from_snapshot(&context, "Gone", "", "", 0, 0);
    EXPECT_NE(rc, VLMX_OK);
    EXPECT_NE(rc, VLMX_ERR_INVALID_PARAMETER);
    EXPECT_NE(LastError(rc).find("Gone"), std::string::npos) << LastError(rc);
    EXPECT_EQ(Newest("Dev", "Main/src/a.c"), "a2");
}

TEST_F(BranchFunctionsE2E, CreateFromTheContextAndWhatItSends) {
    VLMXContext& context = Connect();
    context.branch = nullptr;  // the mainline is the parent
    ASSERT_EQ(vlmx_create_branch(&context, "Main/src", "Snap", "", VLMX_BRANCH_SNAPSHOT, 0),
              VLMX_OK)
        << LastError(1);
    auto sent = LastReceivedAs<CSCMRequestAddBranch>(server);
    ASSERT_NE(sent, nullptr);
    EXPECT_STREQ(sent->parentBranch.GetText(), "Main");
    EXPECT_EQ(sent->customFieldSource, 1u);
    EXPECT_EQ(sent->includeRemoved, 1);
    EXPECT_EQ(sent->branchType, 2u);

    ASSERT_TRUE(repository.Label("Main", "Main/src", "a.c", 1, "L1"));
    context.branch = "Main";
    ASSERT_EQ(vlmx_create_branch_from_label(&context, "Main", "ByLabel", "L1", 0, "",
                                            VLMX_BRANCH_BASELINE, 1),
              VLMX_OK)
        << LastError(1);
    sent = LastReceivedAs<CSCMRequestAddBranch>(server);
    EXPECT_STREQ(sent->label.GetText(), "L1");
    EXPECT_EQ(sent->includeRemoved, 0);
    EXPECT_EQ(Newest("ByLabel", "Main/src/a.c"), "a1");
    EXPECT_EQ(Newest("ByLabel", "Main/src/b.c"), "(none)");

    ASSERT_EQ(vlmx_create_branch_from_timestamp(&context, "Main", "ByTime", 1767225600 + 3600, 1,
                                                "", VLMX_BRANCH_WORKSPACE, 0),
              VLMX_OK)
        << LastError(1);
    sent = LastReceivedAs<CSCMRequestAddBranch>(server);
    EXPECT_TRUE(sent->timestamp.IsValid());
    EXPECT_EQ(sent->includeRemoved, 1);

    // A refusal of the server comes back with its code and text.
    EXPECT_EQ(vlmx_create_branch(&context, "Main", "ByTime", "", VLMX_BRANCH_WORKSPACE, 0),
              cmdstat::kBranchExists);
    EXPECT_EQ(Detail(), "The branch ByTime already exists.");
}

TEST_F(BranchFunctionsE2E, RenameRemoveAndRestoreTheContextBranch) {
    VLMXContext& context = Connect();
    MakeBranch(context, "Dev");
    context.branch = "Dev";
    ASSERT_EQ(vlmx_rename_branch(&context, "Work", "renamed"), VLMX_OK) << LastError(1);
    EXPECT_TRUE(repository.HasBranch("Work"));
    EXPECT_FALSE(repository.HasBranch("Dev"));

    // The same name is sent: the server's refusal comes back.
    context.branch = "Work";
    server.ClearReceived();
    EXPECT_EQ(vlmx_rename_branch(&context, "Work", ""), cmdstat::kBranchExists);
    EXPECT_EQ(CountOf(CSCMRequestRenameBranch::kTypeId), 1u);

    ASSERT_EQ(vlmx_remove_branch(&context, "", 0, nullptr), VLMX_OK) << LastError(1);
    EXPECT_FALSE(repository.HasBranch("Work"));
    const auto removal = LastReceivedAs<CSCMRequestRemoveBranch>(server);
    ASSERT_NE(removal, nullptr);
    EXPECT_STREQ(removal->repository.GetText(), "Main");
    EXPECT_EQ(removal->owner.hasOwnerName, 0);

    ASSERT_EQ(vlmx_restore_branch(&context, "back", "ann"), VLMX_OK) << LastError(1);
    EXPECT_EQ(Newest("Work", "Main/src/a.c"), "a1");
    const auto restore = LastReceivedAs<CSCMRequestRestoreBranch>(server);
    ASSERT_NE(restore, nullptr);
    EXPECT_STREQ(restore->owner.ownerName.GetText(), "ann");

    // A console that would decline proves that nothing is asked before the destruction.
    CSCMCLIScriptedConsole answers("n\n");
    ScopedCommandConsole scoped(answers);
    ASSERT_EQ(vlmx_remove_branch(&context, "", 1, ""), VLMX_OK) << LastError(1);
    EXPECT_EQ(answers.Rest(), "n\n");
    EXPECT_EQ(LastReceivedAs<CSCMRequestRemoveBranch>(server)->destroy, 1);
    EXPECT_EQ(vlmx_restore_branch(&context, "", nullptr), cmdstat::kInvalidBranch);
}

TEST_F(BranchFunctionsE2E, EntriesThatDidNotComplete) {
    VLMXContext& context = Connect();
    MakeBranch(context, "Dev");
    repository.AddVersion("Dev", "Main/src", "a.c", "a-dev");
    repository.AddVersion("Main", "Main/src", "a.c", "a-main");
    context.branch = "Dev";
    // Changed on both sides.
    EXPECT_EQ(vlmx_promote_file(&context, "Main/src", "a.c", "", "", 0, 0),
              VLMX_ERR_PROMOTE_NOT_COMPLETED);
    EXPECT_EQ(Detail(), "Main/src/a.c: Could not promote   Modified requiring merge\r\n");
    EXPECT_EQ(vlmx_rebase_file(&context, "Main/src", "a.c", "", 0, 0, ""),
              VLMX_ERR_REBASE_NOT_COMPLETED);
    EXPECT_EQ(Detail(), "Main/src/a.c: Could not rebase   Modified requiring merge\r\n");

    // A broken share counts as done only when its warnings are ignored.
    repository.AddVersion("Main", "Main/src", "b.c", "b2");
    for (int ignore : {0, 1}) {
        standIn.branches.ScriptEntry("Main/src/b.c", TestServerBranches::kShareBroken,
                                     TestServerBranches::kBrokeShare);
        const int result = vlmx_rebase_file(&context, "Main/src", "b.c", "", 0, ignore, "");
        EXPECT_EQ(result, ignore ? VLMX_OK : VLMX_ERR_REBASE_NOT_COMPLETED);
    }
    EXPECT_EQ(Newest("Dev", "Main/src/b.c"), "b1");  // the scripted entry left it as it was

    // The statuses of the other direction do not count: 0 for a rebase, 1 for a promote.
    standIn.branches.ScriptEntry("Main/src/b.c", TestServerBranches::kPromoted, 0);
    EXPECT_EQ(vlmx_rebase_file(&context, "Main/src", "b.c", "", 0, 0, ""),
              VLMX_ERR_REBASE_NOT_COMPLETED);
    EXPECT_EQ(Detail(), "Main/src/b.c: Promoted   Modified file\r\n");
    repository.AddVersion("Dev", "Main/src", "new.c", "n");
    standIn.branches.ScriptEntry("Main/src/new.c", TestServerBranches::kRebased, 6);
    EXPECT_EQ(vlmx_promote_file(&context, "Main/src", "new.c", "", "", 0, 0),
              VLMX_ERR_PROMOTE_NOT_COMPLETED);

    // Rebased, then nothing to do for the named file, then a branch rebase whose one entry
    // needs nothing: no failure.
    EXPECT_EQ(vlmx_rebase_file(&context, "Main/src", "b.c", "", 0, 0, ""), VLMX_OK) << LastError(1);
    EXPECT_EQ(Newest("Dev", "Main/src/b.c"), "b2");
    EXPECT_EQ(vlmx_rebase_file(&context, "Main/src", "b.c", "", 0, 0, ""), VLMX_OK) << LastError(1);
    repository.AddVersion("Main", "Main/src", "a.c", "a-main-2");
    standIn.branches.ScriptEntry("Main/src/a.c", TestServerBranches::kNothingToDo, 0);
    EXPECT_EQ(vlmx_rebase_branch(&context, "", "", 0, 0), VLMX_OK) << LastError(1);
}

TEST_F(BranchFunctionsE2E, AServerRefusalWithStatusOneNamesTheRepository) {
    VLMXContext& context = Connect();
    MakeBranch(context, "Dev");
    context.branch = "Dev";
    standIn.Refuse(CSCMRequestRebaseBranch::kTypeId, cmdstat::kInvalidRepository,
                   "Invalid repository.");
    EXPECT_EQ(vlmx_rebase_branch(&context, "", "", 0, 0), cmdstat::kInvalidRepository);
    EXPECT_EQ(Detail(), "Main - Invalid repository.");
    standIn.Refuse(CSCMRequestRebaseBranch::kTypeId, 0, "");
    // A file the branch does not hold is refused as missing.
    EXPECT_EQ(vlmx_rebase_file(&context, "Main/src", "none.c", "", 0, 0, ""),
              cmdstat::kRecordNotFound);
    EXPECT_EQ(Detail(), "The file Main/src/none.c was not found.");
}

TEST_F(BranchFunctionsE2E, ArgumentsAreCheckedBeforeAnythingIsSent) {
    VLMXContext& context = Connect();
    MakeBranch(context, "Dev");
    context.branch = "Dev";
    const VLMXBranchType badType = static_cast<VLMXBranchType>(99);
    struct Case {
        const char* name;
        std::function<int()> call;
        int code;
        const char* detail;
    };
    const std::vector<Case> cases = {
        {"null context", [] { return vlmx_rebase_branch(nullptr, "", "", 0, 0); },
         VLMX_ERR_CONTEXT_NOT_INITIALIZED, "Context not intialized."},
        {"no label", [&] { return vlmx_rebase_branch_from_label(&context, "", "", "", 0, 0); },
         VLMX_ERR_INVALID_PARAMETER, "Label parameter not defined."},
        {"no snapshot",
         [&] {
             return vlmx_rebase_file_from_snapshot(&context, "Main", "a.c", nullptr, "", 0, 0, "");
         },
         VLMX_ERR_INVALID_PARAMETER, "Snapshot branch parameter not defined."},
        {"no file", [&] { return vlmx_promote_file(&context, "Main/src", nullptr, "", "", 0, 0); },
         VLMX_ERR_INVALID_PARAMETER, "File name not defined."},
        {"before 1970",
         [&] { return vlmx_rebase_branch_from_timestamp(&context, -1, "", "", 0, 0); },
         VLMX_ERR_INVALID_PARAMETER, "Timestamp parameter not valid."},
        {"beyond the calendar",
         [&] {
             return vlmx_rebase_file_from_timestamp(&context, "Main", "a.c", INT64_MAX, "", 0, 0,
                                                    "");
         },
         VLMX_ERR_INVALID_PARAMETER, "Timestamp parameter not valid."},
        {"create beyond the calendar",
         [&] {
             return vlmx_create_branch_from_timestamp(&context, "Main", "X", INT64_MAX / 2, 0, "",
                                                      VLMX_BRANCH_WORKSPACE, 0);
         },
         VLMX_ERR_INVALID_PARAMETER, "Timestamp parameter not valid."},
        {"bad type", [&] { return vlmx_create_branch(&context, "Main", "X", "", badType, 0); },
         VLMX_ERR_INVALID_PARAMETER, "Branch type parameter not valid: 0 to 3 expected."},
        {"empty parent",
         [&] {
             VLMXContext copy = context;
             copy.branch = "";
             return vlmx_create_branch(&copy, "Main", "X", "", VLMX_BRANCH_WORKSPACE, 0);
         },
         VLMX_ERR_INVALID_PARAMETER, "Branch in context not defined."},
        {"repository before label",
         [&] {
             return vlmx_create_branch_from_label(&context, "", "X", "", 0, "",
                                                  VLMX_BRANCH_WORKSPACE, 0);
         },
         VLMX_ERR_INVALID_PARAMETER, "Repository name not defined."},
        {"no new name", [&] { return vlmx_rename_branch(&context, nullptr, ""); },
         VLMX_ERR_INVALID_PARAMETER, "New branch name not defined."},
    };
    for (const Case& c : cases) {
        server.ClearReceived();
        EXPECT_EQ(c.call(), c.code) << c.name;
        EXPECT_EQ(Detail(), c.detail) << c.name;
        // At most the lookup of the branch's root repository went out.
        for (const ReceivedMessage& m : server.GetReceived()) {
            EXPECT_EQ(m.typeId, CSCMRequestGetBranchProperties::kTypeId) << c.name;
        }
    }
}

}  // namespace
