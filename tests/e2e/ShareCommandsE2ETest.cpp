// The share, breakshare and rollback commands against the stand-in server: a share makes two
// repositories hold the one file (a new version through either shows in both) until the
// share is broken, in one branch or in all; a rollback makes a new version of an earlier
// content; and the server's refusals reach the error text with their codes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIBreakShare.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIRollback.h"
#include "commands/CSCMCLIShareFile.h"
#include "messages/GetCmdStatText.h"
#include "messages/RenameRollbackMessages.h"
#include "messages/ShareMessages.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using e2e::StandInTest;

class ShareCommandsE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/lib", "a.c", "one\n");
        repository.AddVersion("Main", "Main/lib", "a.c", "two\n");
        repository.AddVersion("Main", "Main/lib", "b.c", "bee\n");
        repository.AddVersion("Main", "Main/lib/sub", "s.c", "sub\n");
        repository.AddRepository("Main", "Main/app");
    }

    // The newest content of a file as the server holds it ("(none)" without the file) in
    // the branch.
    std::string Newest(const std::string& fullPath, const std::string& branch = "Main") {
        std::string content = "(none)";
        repository.VisitFile(branch, fullPath, [&](RepositoryFileRecord& file) {
            content = file.versions.back().content;
        });
        return content;
    }
    size_t Versions(const std::string& fullPath) {
        size_t count = 0;
        repository.VisitFile("Main", fullPath,
                             [&](RepositoryFileRecord& file) { count = file.versions.size(); });
        return count;
    }

    // The last request of the type the server received, as it rebuilt it.
    template <class T>
    const T* Sent() const {
        const std::vector<ReceivedMessage> received = server.GetReceived();
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->typeId == T::kTypeId) {
                kept = it->message;
                return dynamic_cast<const T*>(kept.get());
            }
        }
        return nullptr;
    }
    mutable std::shared_ptr<CQMRequest> kept;
};

TEST_F(ShareCommandsE2E, SharedFileChangesThroughEitherRepositoryUntilBroken) {
    CSCMCLIShareFile share;
    ASSERT_EQ(RunCommand(share, "share", {"Main/lib", "a.c", "-pMain/app", "-bMain", "-ccLink"}), 0)
        << errors;
    EXPECT_EQ(output, "");
    const auto* sent = Sent<CSCMRequestShareFile>();
    ASSERT_NE(sent, nullptr);
    EXPECT_STREQ(sent->sourceRepository.GetText(), "Main/lib");
    EXPECT_STREQ(sent->destinationRepository.GetText(), "Main/app");
    EXPECT_STREQ(sent->comment.GetText(), "Link");
    EXPECT_EQ(Newest("Main/app/a.c"), "two\n");
    EXPECT_EQ(Newest("Main/app/b.c"), "(none)");

    // A version made through the source shows through the destination, and a rollback
    // through the destination shows through the source.
    repository.AddVersion("Main", "Main/lib", "a.c", "three\n");
    EXPECT_EQ(Newest("Main/app/a.c"), "three\n");
    CSCMCLIScriptedConsole yes("y\n");
    ScopedCommandConsole scoped(yes);
    CSCMCLIRollback rollback;
    ASSERT_EQ(RunCommand(rollback, "rbk", {"a.c", "-pMain/app", "-bMain", "-v1", "-cc back"}), 0)
        << errors;
    const auto* rolled = Sent<CSCMRequestRollbackFile>();
    ASSERT_NE(rolled, nullptr);
    EXPECT_STREQ(rolled->fileName.GetText(), "a.c");
    EXPECT_STREQ(rolled->repositoryPath.GetText(), "Main/app");
    EXPECT_STREQ(rolled->version.GetText(), "1");
    EXPECT_EQ(Newest("Main/lib/a.c"), "one\n");
    EXPECT_EQ(Versions("Main/lib/a.c"), 4u);

    // Broken in the destination: each goes its own way from here, history kept.
    CSCMCLIBreakShare breakShare;
    ASSERT_EQ(RunCommand(breakShare, "bs", {"a.c", "-pMain/app", "-bMain", "-c-"}), 0) << errors;
    const auto* broken = Sent<CSCMRequestBreakShareFile>();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->recursive, 0);
    repository.AddVersion("Main", "Main/lib", "a.c", "five\n");
    EXPECT_EQ(Newest("Main/lib/a.c"), "five\n");
    EXPECT_EQ(Newest("Main/app/a.c"), "one\n");
    EXPECT_EQ(Versions("Main/app/a.c"), 4u);
}

TEST_F(ShareCommandsE2E, WholeRepositorySharedAndBrokenInEveryBranch) {
    CSCMCLIShareFile share;
    ASSERT_EQ(RunCommand(share, "share", {"Main/lib", "-pMain/app", "-bMain", "-r", "-c-"}), 0)
        << errors;
    const auto* sent = Sent<CSCMRequestShareFile>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->fileNames.GetCount(), 0u);
    EXPECT_EQ(sent->recursive, 1);
    EXPECT_EQ(Newest("Main/app/b.c"), "bee\n");
    EXPECT_EQ(Newest("Main/app/sub/s.c"), "sub\n");

    // A branch made now holds shares of its own between the same repositories.
    ASSERT_TRUE(repository.AddBranch("Main", "Dev"));
    repository.AddVersion("Dev", "Main/lib", "b.c", "dev bee\n");
    EXPECT_EQ(Newest("Main/app/b.c", "Dev"), "dev bee\n");
    EXPECT_EQ(Newest("Main/app/b.c"), "bee\n");

    // "/" is the repository itself; -a breaks in every branch and carries no recursive flag.
    CSCMCLIBreakShare breakShare;
    ASSERT_EQ(RunCommand(breakShare, "bs", {"/", "-pMain/app", "-bMain", "-a", "-r", "-c-"}), 0)
        << errors;
    EXPECT_EQ(CountOf(CSCMRequestBreakShareFile::kTypeId), 0u);
    const auto* all = Sent<CSCMRequestBreakShareAcrossAllBranches>();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->fileNames.GetCount(), 0u);
    EXPECT_STREQ(all->repository.GetText(), "Main/app");
    repository.AddVersion("Main", "Main/lib", "b.c", "main bee\n");
    repository.AddVersion("Dev", "Main/lib", "b.c", "dev bee 2\n");
    EXPECT_EQ(Newest("Main/app/b.c"), "bee\n");
    EXPECT_EQ(Newest("Main/app/b.c", "Dev"), "dev bee\n");
    // Without -r the sub-repository's share stays.
    repository.AddVersion("Main", "Main/lib/sub", "s.c", "sub 2\n");
    EXPECT_EQ(Newest("Main/app/sub/s.c"), "sub 2\n");
}

TEST_F(ShareCommandsE2E, RefusalsReachTheErrorTextWithTheirCodes) {
    CSCMCLIShareFile first;
    ASSERT_EQ(RunCommand(first, "share", {"Main/lib", "a.c", "-pMain/app", "-bMain", "-c-"}), 0)
        << errors;
    struct Case {
        const char* name;
        std::function<int()> run;
        uint8_t code;
        const char* text;
    };
    CSCMCLIScriptedConsole yes("y\ny\ny\ny\n");
    ScopedCommandConsole scoped(yes);
    CSCMCLIShareFile again, missing;
    CSCMCLIBreakShare unshared;
    CSCMCLIRollback beyond, current;
    const Case cases[] = {
        {"shared twice",
         [&] {
             return RunCommand(again, "share", {"Main/lib", "a.c", "-pMain/app", "-bMain", "-c-"});
         },
         cmdstat::kFileExists, "share error: File already exists: Main/app/a.c"},
        {"no such file",
         [&] {
             return RunCommand(missing, "share",
                               {"Main/lib", "x.c", "-pMain/app", "-bMain", "-c-"});
         },
         cmdstat::kRecordNotFound, "share error: No such file: Main/lib/x.c"},
        {"not shared",
         [&] {
             return RunCommand(unshared, "bs", {"b.c", "-pMain/lib", "-bMain", "-c-"});
         },
         cmdstat::kGeneral, "breakshare error: The file is not shared."},
        {"no such version",
         [&] {
             return RunCommand(beyond, "rbk", {"a.c", "-pMain/lib", "-bMain", "-v9", "-c-"});
         },
         cmdstat::kInvalidRollbackVersion, "Invalid revision for rollback."},
        {"current version",
         [&] {
             return RunCommand(current, "rbk", {"a.c", "-pMain/lib", "-bMain", "-v2", "-c-"});
         },
         cmdstat::kRollbackToCurrent, "Rollback to current version, nothing to rollback."},
    };
    // The rollback's question empties its texts, so its refusals come without the prefix.
    CSCMCLICommand* commands[] = {&again, &missing, &unshared, &beyond, &current};
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].name);
        EXPECT_EQ(cases[k].run(), 1);
        EXPECT_EQ(commands[k]->errorCode, cases[k].code);
        EXPECT_EQ(errors.rfind(cases[k].text, 0), 0u) << errors;
    }
    EXPECT_EQ(Versions("Main/lib/a.c"), 2u);
}

TEST_F(ShareCommandsE2E, RollbackAnsweredNoSendsNothing) {
    CSCMCLIScriptedConsole no("n\n");
    ScopedCommandConsole scoped(no);
    CSCMCLIRollback rollback;
    EXPECT_EQ(RunCommand(rollback, "rbk", {"a.c", "-pMain/lib", "-bMain", "-v1", "-c-"}), -1);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(Versions("Main/lib/a.c"), 2u);
}

}  // namespace
