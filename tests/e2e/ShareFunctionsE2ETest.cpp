// The share, break-share, rollback and undo check-out functions of the C interface against
// the stand-in server: what each sends, what the server's files become, the refusals that
// come back with their codes and details, the argument checks that send nothing, and that
// nothing is ever asked on this road.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/c/vlmx.h"
#include "commands/CSCMCLIConsole.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/GetCmdStatText.h"
#include "messages/GetFileMessages.h"
#include "messages/RenameRollbackMessages.h"
#include "messages/ShareMessages.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using e2e::LastError;
using e2e::StandInTest;

// The fixture adds its own files to the server's repository directly, then opens one session as
// ann, so a test calls the C functions through context and checks three things: the request the
// server received (Sent, CountOf), the resulting file content (Newest), and what reached output or
// was read from the console. Main/lib starts with two versions of a.c, and Main/app starts empty
// as the destination of the shares.
class ShareFunctionsE2E : public StandInTest {
protected:
    void SetUp() override {
        // The base must come first: it registers ann and starts the server whose port Connect
        // uses.
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/lib", "a.c", "one\n");
        repository.AddVersion("Main", "Main/lib", "a.c", "two\n");
        repository.AddVersion("Main", "Main/lib", "b.c", "bee\n");
        repository.AddVersion("Main", "Main/lib/sub", "s.c", "sub\n");
        repository.AddRepository("Main", "Main/app");
        context = &Connect();
        ASSERT_EQ(connectResult, VLMX_OK) << LastError(connectResult);
        // Text reported through this context is appended to output, which is how the tests can
        // tell a silent call from one that writes result lines.
        context->statusCallback = &e2e::CollectOutput;
        context->callbackData = &output;
        // Drops whatever connecting sent, so that Sent and CountOf see only what the test's own
        // calls cause.
        server.ClearReceived();
    }

    // The initial text survives when the visitor is not run for the path, so a missing file reads
    // "(none)" and cannot be confused with one whose content is empty.
    std::string Newest(const std::string& fullPath) {
        std::string content = "(none)";
        repository.VisitFile("Main", fullPath, [&](RepositoryFileRecord& file) {
            content = file.versions.back().content;
        });
        return content;
    }
    // Searches from the newest message back, so after several calls of one kind it gives the
    // latest request. The returned pointer shares ownership of the message, which therefore stays
    // valid after the local copy of the list is gone or the server's record is cleared.
    template <class T>
    std::shared_ptr<const T> Sent() const {
        const std::vector<ReceivedMessage> received = server.GetReceived();
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->typeId == T::kTypeId) return std::dynamic_pointer_cast<const T>(it->message);
        }
        return nullptr;
    }

    // Borrowed: the base fixture owns the context and disconnects it at TearDown, so tests must
    // not free it.
    VLMXContext* context = nullptr;
    // A console that would refuse everything: whatever these functions do, they never read it.
    CSCMCLIScriptedConsole refusing{"n\nn\nc\n"};
    // Must stay declared after the console it is given: members are constructed in declaration
    // order and destroyed in reverse, so the console outlives it.
    ScopedCommandConsole scoped{refusing};
};

TEST_F(ShareFunctionsE2E, SharedFileFollowsEitherPathUntilBroken) {
    ASSERT_EQ(vlmx_share_file(context, "Main/lib", "a.c", "Main/app", "link"), VLMX_OK)
        << LastError(1);
    auto share = Sent<CSCMRequestShareFile>();
    ASSERT_NE(share, nullptr);
    ASSERT_EQ(share->fileNames.GetCount(), 1u);
    // Positions in this list count from 1, so with a count of 1 this is the only name.
    EXPECT_STREQ(share->fileNames.StringAt(1)->GetText(), "a.c");
    // The branch is not an argument of the call; it comes from the context, where Connect set it.
    EXPECT_STREQ(share->branch.GetText(), "Main");
    EXPECT_STREQ(share->comment.GetText(), "link");
    EXPECT_EQ(share->recursive, 0);

    // What a get through the destination brings is the source's newest version.
    ASSERT_EQ(vlmx_get_file(context, "Main/app", "a.c", dir.path.c_str(), VLMX_TIMESTAMP_CURRENT,
                            nullptr, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(e2e::ReadAll(dir.path + "/a.c"), "two\n");
    // The get may report lines of its own; clearing here leaves the empty-output check at the end
    // to cover the calls that follow.
    output.clear();

    // A rollback through the destination is a new version of the one file.
    ASSERT_EQ(vlmx_rollback_file(context, "Main/app", "a.c", "back", 1), VLMX_OK) << LastError(1);
    auto rollback = Sent<CSCMRequestRollbackFile>();
    ASSERT_NE(rollback, nullptr);
    EXPECT_STREQ(rollback->repositoryPath.GetText(), "Main/app");
    EXPECT_STREQ(rollback->version.GetText(), "1");
    EXPECT_STREQ(rollback->comment.GetText(), "back");
    // Rolled back through Main/app but read through Main/lib: a.c now holds "one", "two", "one",
    // the last being the new version 3.
    EXPECT_EQ(Newest("Main/lib/a.c"), "one\n");

    // Broken in this branch only, with the single-branch request.
    ASSERT_EQ(vlmx_break_share(context, "Main/app", "a.c", nullptr), VLMX_OK) << LastError(1);
    auto broken = Sent<CSCMRequestBreakShareFile>();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->fileNames.GetCount(), 1u);
    EXPECT_EQ(CountOf(CSCMRequestBreakShareAcrossAllBranches::kTypeId), 0u);
    // Added to the source only, after the break. The destination keeps "one\n", the rollback's
    // content that was newest when the share ended.
    repository.AddVersion("Main", "Main/lib", "a.c", "four\n");
    EXPECT_EQ(Newest("Main/app/a.c"), "one\n");
    // Share, rollback and break share write no result lines.
    EXPECT_EQ(output, "");
    // The script is still whole, so not one of its answers was consumed.
    EXPECT_EQ(refusing.Rest(), "n\nn\nc\n");
}

TEST_F(ShareFunctionsE2E, WholeRepositorySharedAndItsSharesBroken) {
    ASSERT_EQ(vlmx_share_repository(context, "Main/lib", "Main/app", nullptr, 1), VLMX_OK)
        << LastError(1);
    auto share = Sent<CSCMRequestShareFile>();
    ASSERT_NE(share, nullptr);
    // An empty name list is how the request says the whole repository rather than chosen files.
    EXPECT_EQ(share->fileNames.GetCount(), 0u);
    EXPECT_EQ(share->recursive, 1);
    EXPECT_EQ(Newest("Main/app/b.c"), "bee\n");
    EXPECT_EQ(Newest("Main/app/sub/s.c"), "sub\n");

    // "/" as the file name: the repository's own files, not its sub-repositories.
    ASSERT_EQ(vlmx_break_share(context, "Main/app", "/", ""), VLMX_OK) << LastError(1);
    auto broken = Sent<CSCMRequestBreakShareFile>();
    ASSERT_NE(broken, nullptr);
    // The slash is not sent as a name: it turns into the same empty list.
    EXPECT_EQ(broken->fileNames.GetCount(), 0u);
    EXPECT_EQ(broken->recursive, 0);
    // Both source files change after the non-recursive break, so the two checks below tell them
    // apart: b.c stays at "bee\n" in Main/app, while s.c still follows its source.
    repository.AddVersion("Main", "Main/lib", "b.c", "bee 2\n");
    repository.AddVersion("Main", "Main/lib/sub", "s.c", "sub 2\n");
    EXPECT_EQ(Newest("Main/app/b.c"), "bee\n");
    EXPECT_EQ(Newest("Main/app/sub/s.c"), "sub 2\n");

    ASSERT_EQ(vlmx_break_share_by_repo(context, "Main/app", "", 1), VLMX_OK) << LastError(1);
    // Sent gives the newest match, so this is the second break request; its recursive flag of 1
    // distinguishes it from the first, which carried 0.
    broken = Sent<CSCMRequestBreakShareFile>();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->fileNames.GetCount(), 0u);
    EXPECT_EQ(broken->recursive, 1);
    repository.AddVersion("Main", "Main/lib/sub", "s.c", "sub 3\n");
    // The recursive break reached the sub-repository, so s.c stays at "sub 2\n", the content it
    // had when the share ended.
    EXPECT_EQ(Newest("Main/app/sub/s.c"), "sub 2\n");
    EXPECT_EQ(CountOf(CSCMRequestBreakShareAcrossAllBranches::kTypeId), 0u);
}

TEST_F(ShareFunctionsE2E, RefusalsAndArgumentChecks) {
    // This first share must succeed, since it is what makes the "shared twice" case a refusal.
    ASSERT_EQ(vlmx_share_file(context, "Main/lib", "a.c", "Main/app", ""), VLMX_OK) << LastError(1);
    struct Case {
        const char* name;
        std::function<int()> call;
        int code;
        const char* detail;
        bool sends;
    };
    // The cases with sends true are refused by the server, so a request still arrives; the others
    // fail on an argument before anything is sent. The file states matter: a.c has two versions,
    // so 7 does not exist, and b.c is not shared in this test.
    const Case cases[] = {
        {"shared twice",
         [&] { return vlmx_share_file(context, "Main/lib", "a.c", "Main/app", ""); },
         cmdstat::kFileExists, "File already exists: Main/app/a.c", true},
        {"no such version", [&] { return vlmx_rollback_file(context, "Main/lib", "a.c", "", 7); },
         cmdstat::kInvalidRollbackVersion, "Invalid revision for rollback.", true},
        {"not shared", [&] { return vlmx_break_share(context, "Main/lib", "b.c", ""); },
         cmdstat::kGeneral, "The file is not shared.", true},
        {"no such file", [&] { return vlmx_rollback_file(context, "Main/lib", "x.c", "", 1); },
         cmdstat::kRecordNotFound, "No such file: Main/lib/x.c", true},
        {"no destination", [&] { return vlmx_share_file(context, "Main/lib", "a.c", "", ""); },
         VLMX_ERR_INVALID_PARAMETER, "Destination repository parameter not defined.", false},
        {"no destination for the repository",
         [&] { return vlmx_share_repository(context, "Main/lib", nullptr, "", 0); },
         VLMX_ERR_INVALID_PARAMETER, "Destination repository parameter not defined.", false},
        {"no file", [&] { return vlmx_share_file(context, "Main/lib", nullptr, "Main/app", ""); },
         VLMX_ERR_INVALID_PARAMETER, "File name not defined.", false},
        {"no repository", [&] { return vlmx_undo_checkout(context, "", "a.c"); },
         VLMX_ERR_INVALID_PARAMETER, "Repository name not defined.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, otherwise a request from an earlier case would make a call that
        // sends nothing look as if it had sent something.
        server.ClearReceived();
        EXPECT_EQ(c.call(), c.code);
        // Looks for the detail inside the error text, so other text around it does not matter.
        EXPECT_NE(LastError(c.code).find(c.detail), std::string::npos) << LastError(c.code);
        EXPECT_EQ(server.GetReceived().empty(), !c.sends);
    }
    // The version asked for travels as its decimal text.
    server.ClearReceived();
    // Repeated because the loop cleared the earlier rollback request. The call fails again, yet
    // the request can be inspected because the refusal comes from the server.
    EXPECT_EQ(vlmx_rollback_file(context, "Main/lib", "a.c", "", 7),
              cmdstat::kInvalidRollbackVersion);
    auto rollback = Sent<CSCMRequestRollbackFile>();
    ASSERT_NE(rollback, nullptr);
    EXPECT_STREQ(rollback->version.GetText(), "7");
}

TEST_F(ShareFunctionsE2E, UndoCheckoutLeavesTheLocalCopyAndAsksNothing) {
    // ann holds a.c checked out to a directory other than the repository's working directory.
    repository.SetWorkingDirectory("Main", "Main/lib", dir.path);
    // The holder has to be ann, the user the fixture's context is connected as.
    ASSERT_TRUE(repository.CheckOut("Main", "Main/lib", "a.c", "ann"));
    repository.VisitFile("Main", "Main/lib/a.c",
                         [&](RepositoryFileRecord& file) { file.checkedOutTo = "/elsewhere"; });
    const std::string local = dir.path + "/a.c";
    // Differs from both stored versions of a.c ("one\n" and "two\n"), so a fetch that overwrote
    // the local copy would show.
    test_files::WriteFile(local, "my edit\n");

    ASSERT_EQ(vlmx_undo_checkout(context, "Main/lib", "a.c"), VLMX_OK) << LastError(1);
    EXPECT_EQ(CountOf(CSCMRequestUncheckoutFile::kTypeId), 1u);
    // Starts as a value no check-out sets here, so the empty result below proves the file was
    // visited and its holder cleared.
    std::string holder = "?";
    repository.VisitFile("Main", "Main/lib/a.c",
                         [&](RepositoryFileRecord& file) { holder = file.checkedOutBy; });
    EXPECT_EQ(holder, "");
    // Nothing fetched, nothing touched, nothing asked; the result lines reach the callback.
    EXPECT_EQ(CountOf(CSCMRequestGetFile::kTypeId), 0u);
    EXPECT_EQ(e2e::ReadAll(local), "my edit\n");
    EXPECT_EQ(refusing.Rest(), "n\nn\nc\n");
    EXPECT_NE(output.find("uncheck out from Main/lib:"), std::string::npos) << output;

    // A file that is not checked out any more is a failure that names it.
    EXPECT_EQ(vlmx_undo_checkout(context, "Main/lib", "a.c"), cmdstat::kNotCheckedOut);
    EXPECT_NE(LastError(cmdstat::kNotCheckedOut).find("a.c"), std::string::npos)
        << LastError(cmdstat::kNotCheckedOut);
}

}  // namespace
