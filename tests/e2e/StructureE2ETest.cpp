// The structure operations against the stand-in: repositories created, files and repositories
// renamed, removed, destroyed and restored through the C interface and the command line, the
// listings showing each change, changelists recording instead of doing, and the refusals that
// come back.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIMkrepository.h"
#include "commands/CSCMCLIRename.h"
#include "commands/CSCMCLIRestore.h"
#include "commands/CSCMCLIRm.h"
#include "core/protocol/StatusCodes.h"
#include "messages/RenameRollbackMessages.h"
#include "messages/RepositoryMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServerLabels.h"

namespace {

using e2e::LastError;
using e2e::StandInTest;

class StructureE2E : public StandInTest {
protected:
    // The base set-up runs first because the seeding writes into the store it prepares. Main/src
    // holds a.c, b.c and x.h, so "*.c" matches two files and misses one, while o.c sits one level
    // down to make Main/src/old a repository that isn't empty.
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "a1");
        repository.AddVersion("Main", "Main/src", "b.c", "b1");
        repository.AddVersion("Main", "Main/src", "x.h", "x1");
        repository.AddVersion("Main", "Main/src/old", "o.c", "o1");
    }
    // The files a get of the repository brings, by name.
    std::set<std::string> GotFiles(VLMXContext& context, const char* repositoryPath) {
        // A new target for each get (get1, get2 and so on) keeps files of an earlier get out of
        // the listing; with a shared folder, a renamed or removed file would still seem to be
        // there.
        const std::string target = dir.path + "/get" + std::to_string(++gets);
        const int rc =
            vlmx_get_repo(&context, repositoryPath, target.c_str(), 0, VLMX_TIMESTAMP_CURRENT, 0);
        std::set<std::string> names;
        // A failed get comes back as a one-element set holding the error text. The caller's
        // comparison then fails with the reason printed, and the iterator below isn't run on a
        // folder that may not exist, which would throw.
        if (rc != VLMX_OK) {
            names.insert("(get failed: " + LastError(rc) + ")");
            return names;
        }
        for (const auto& entry : std::filesystem::directory_iterator(target)) {
            const std::string name = entry.path().filename().string();
            // The iteration isn't recursive and subfolders are dropped, so files of
            // subrepositories don't count. The one fixed name is skipped so that callers can list
            // just the repository's files.
            if (entry.is_regular_file() && name != ".ZeDERUzedirAdiv") names.insert(name);
        }
        return names;
    }
    // The id 0xFFFFFFFF stands for "no such repository". This asks the store directly, so it holds
    // even where a get would fail.
    bool HasRepository(const std::string& path) {
        return repository.GetRepositoryId("Main", path) != 0xFFFFFFFFu;
    }
    int gets = 0;
};

TEST_F(StructureE2E, CreateRepoMakesASubRepositoryOnceAndChecksItsArguments) {
    VLMXContext& context = Connect();
    ASSERT_EQ(vlmx_create_repo(&context, "Main/src", "lib", "new", 0), VLMX_OK) << LastError(0);
    EXPECT_TRUE(HasRepository("Main/src/lib"));
    const auto sent = LastReceivedAs<CSCMRequestAddRepository>(server);
    ASSERT_NE(sent, nullptr);
    // Checked before the next create, which sends the same name but an empty comment.
    EXPECT_STREQ(sent->event.name.GetText(), "lib");
    EXPECT_STREQ(sent->event.comment.GetText(), "new");
    EXPECT_EQ(vlmx_create_repo(&context, "Main/src", "lib", "", 0), 59);
    EXPECT_EQ(vlmx_create_repo(&context, "Main/none", "lib", "", 0), 1);
    EXPECT_EQ(vlmx_create_repo(&context, "", "", "", 0), VLMX_ERR_INVALID_PARAMETER);
    EXPECT_NE(LastError(VLMX_ERR_INVALID_PARAMETER).find("Parent repository name not defined."),
              std::string::npos);
}

TEST_F(StructureE2E, RenamedFilesAndRepositoriesShowUnderTheirNewNames) {
    VLMXContext& context = Connect();
    ASSERT_EQ(vlmx_rename_file(&context, "Main/src", "a.c", "z.c", "", 0), VLMX_OK) << LastError(1);
    EXPECT_EQ(GotFiles(context, "Main/src"), (std::set<std::string>{"b.c", "x.h", "z.c"}));
    // a.c no longer exists under its old name, so renaming it again is refused; the next call
    // fails with another code because its target, x.h, is taken.
    EXPECT_EQ(vlmx_rename_file(&context, "Main/src", "a.c", "y.c", "", 0), 6);
    EXPECT_EQ(vlmx_rename_file(&context, "Main/src", "b.c", "x.h", "", 0), 57);
    // A full path under the same parent and a bare name name the same new repository.
    ASSERT_EQ(vlmx_rename_repo(&context, "Main/src/old", "Main/src/older", "", 0), VLMX_OK)
        << LastError(1);
    ASSERT_EQ(vlmx_rename_repo(&context, "Main/src/older", "oldest", "", 0), VLMX_OK)
        << LastError(1);
    EXPECT_FALSE(HasRepository("Main/src/old"));
    EXPECT_EQ(GotFiles(context, "Main/src/oldest"), (std::set<std::string>{"o.c"}));
    // "Main" has no parent part, so the root is refused as though no old name had been given.
    EXPECT_EQ(vlmx_rename_repo(&context, "Main", "Other", "", 0), VLMX_ERR_INVALID_PARAMETER);
    EXPECT_NE(LastError(VLMX_ERR_INVALID_PARAMETER).find("Old name parameter not defined."),
              std::string::npos);
}

TEST_F(StructureE2E, RenameOfASharedFileIsAbortedOnTheCRoadAndRetriedAfterAYes) {
    repository.VisitBranch("Main", [](RepositoryFolders& folders) {
        // Puts a.c's entry into a second repository, which makes it a shared file for the server.
        // Both folders exist from SetUp, so the lookups find them instead of inserting empty ones.
        folders["Main/src/old"].files["a.c"] = folders["Main/src"].files["a.c"];
    });
    VLMXContext& context = Connect();
    EXPECT_EQ(vlmx_rename_file(&context, "Main/src", "a.c", "z.c", "", 0),
              cmdstat::kSharedFileRename);
    EXPECT_NE(LastError(cmdstat::kSharedFileRename).find("Rename aborted."), std::string::npos);
    EXPECT_EQ(CountOf(CSCMRequestRenameFileOrRepo::kTypeId), 1u);  // no retry without a yes

    CSCMCLIScriptedConsole yes("y\n");
    ScopedCommandConsole console(yes);
    CSCMCLIRename rename;
    ASSERT_EQ(RunCommand(rename, "rename", {"a.c", "z.c", "-pMain/src", "-bMain", "-c-"}), 0)
        << errors;
    // The two requests are the refused first attempt and the retry after the "y"; the earlier C
    // call isn't part of this count.
    EXPECT_EQ(CountOf(CSCMRequestRenameFileOrRepo::kTypeId), 2u);
    const auto retried = LastReceivedAs<CSCMRequestRenameFileOrRepo>(server);
    ASSERT_NE(retried, nullptr);
    EXPECT_EQ(retried->event.flagA & 1, 0);
    EXPECT_EQ(GotFiles(context, "Main/src"), (std::set<std::string>{"b.c", "x.h", "z.c"}));
}

TEST_F(StructureE2E, DeleteFileExpandsWildcardsAndRestoreBringsFilesBack) {
    VLMXContext& context = Connect();
    ASSERT_EQ(vlmx_delete_file(&context, "Main/src", "*.c", "gone", 0, 0), VLMX_OK) << LastError(1);
    // One request for each matching file, a.c and b.c, rather than one request carrying the
    // pattern.
    EXPECT_EQ(CountOf(CSCMRequestDeleteFileOrDirectory::kTypeId), 2u);
    EXPECT_EQ(GotFiles(context, "Main/src"), (std::set<std::string>{"x.h"}));
    // A pattern that matches nothing is an error naming it, never a quiet success.
    EXPECT_EQ(vlmx_delete_file(&context, "Main/src", "*.q", "", 0, 0), cmdstat::kRecordNotFound);
    EXPECT_NE(LastError(cmdstat::kRecordNotFound).find("Main/src/*.q"), std::string::npos);
    // The list names removed files too: removing one again is refused, naming it.
    EXPECT_EQ(vlmx_delete_file(&context, "Main/src", "*.c", "", 0, 0), cmdstat::kRecordNotFound);
    EXPECT_NE(LastError(cmdstat::kRecordNotFound).find("Main/src/a.c"), std::string::npos)
        << LastError(cmdstat::kRecordNotFound);
    EXPECT_EQ(vlmx_delete_file(&context, "Main/src", "a.c", "", 0, 0), cmdstat::kRecordNotFound);

    ASSERT_EQ(vlmx_restore_file(&context, "Main/src", "a.c", "back"), VLMX_OK) << LastError(1);
    EXPECT_EQ(GotFiles(context, "Main/src"), (std::set<std::string>{"a.c", "x.h"}));
    EXPECT_EQ(vlmx_restore_file(&context, "Main/src", "a.c", ""), 66);  // not removed
    // On the command line a pattern restores only the removed files it lists.
    CSCMCLIRestore restore;
    // a.c is already back, so of the two files matching "*.c" only b.c is still removed and just
    // one request goes out.
    ASSERT_EQ(RunCommand(restore, "restore", {"*.c", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
    EXPECT_EQ(CountOf(CSCMRequestUndeleteFileOrDirectory::kTypeId), 1u);
    EXPECT_EQ(GotFiles(context, "Main/src"), (std::set<std::string>{"a.c", "b.c", "x.h"}));
}

TEST_F(StructureE2E, DeleteRepoRemovesWhatItHoldsOnlyWhenRecursiveAndRestoreRepoUndoesIt) {
    VLMXContext& context = Connect();
    EXPECT_EQ(vlmx_delete_repo(&context, "Main", "", 0, 0, 0), VLMX_ERR_INVALID_PARAMETER);
    EXPECT_NE(LastError(VLMX_ERR_INVALID_PARAMETER).find("File name not defined."),
              std::string::npos);
    EXPECT_EQ(vlmx_delete_repo(&context, "Main/src/old", "", 0, 0, 0), cmdstat::kGeneral);
    EXPECT_TRUE(HasRepository("Main/src/old"));
    // The two flags after the comment are destroy and recursive. With 0 and 1 the repository goes
    // together with o.c but stays restorable; with 0 and 0 above it was refused because it still
    // holds a file.
    ASSERT_EQ(vlmx_delete_repo(&context, "Main/src/old", "", 0, 1, 0), VLMX_OK) << LastError(1);
    EXPECT_FALSE(HasRepository("Main/src/old"));
    EXPECT_NE(GotFiles(context, "Main/src/old"), (std::set<std::string>{"o.c"}));
    ASSERT_EQ(vlmx_restore_repo(&context, "Main/src/old", "", 1), VLMX_OK) << LastError(1);
    EXPECT_EQ(GotFiles(context, "Main/src/old"), (std::set<std::string>{"o.c"}));
    // A destroyed repository cannot come back.
    ASSERT_EQ(vlmx_delete_repo(&context, "Main/src/old", "", 1, 1, 0), VLMX_OK) << LastError(1);
    EXPECT_EQ(vlmx_restore_repo(&context, "Main/src/old", "", 0), cmdstat::kRecordNotFound);
}

TEST_F(StructureE2E, AChangelistRecordsTheOperationsInsteadOfDoingThem) {
    // The id is passed as the last argument of each call below; 0 there, as in the other tests,
    // carries the operation out at once.
    const uint32_t id = changelists.Add("Main", "work", "ann", "Main");
    VLMXContext& context = Connect();
    ASSERT_EQ(vlmx_create_repo(&context, "Main/src", "lib", "", id), VLMX_OK) << LastError(1);
    ASSERT_EQ(vlmx_delete_file(&context, "Main/src", "*.c", "", 0, id), VLMX_OK) << LastError(1);
    ASSERT_EQ(vlmx_rename_file(&context, "Main/src", "x.h", "y.h", "", id), VLMX_OK)
        << LastError(1);
    EXPECT_FALSE(HasRepository("Main/src/lib"));
    EXPECT_EQ(GotFiles(context, "Main/src"), (std::set<std::string>{"a.c", "b.c", "x.h"}));
    const std::unique_ptr<CSCMChangelist> held = changelists.Find(id);
    ASSERT_NE(held, nullptr);
    std::vector<uint32_t> operations;
    // EventAt counts from 1, so the loop includes GetCount() itself.
    for (uint32_t k = 1; k <= held->events.GetCount(); ++k) {
        operations.push_back(held->events.EventAt(k)->GetClassOperation());
    }
    // Three calls give four events in call order, since "*.c" is expanded into a removal for a.c
    // and one for b.c before recording.
    EXPECT_EQ(operations, (std::vector<uint32_t>{kOperationCreateRepository, kOperationRemove,
                                                 kOperationRemove, kOperationRename}));
    EXPECT_EQ(vlmx_delete_file(&context, "Main/src", "a.c", "", 0, 999), cmdstat::kRecordNotFound);
}

TEST_F(StructureE2E, RmAsksBeforeADestroyAndNoSendsNothing) {
    VLMXContext& context = Connect();
    CSCMCLIScriptedConsole no("n\n");
    ScopedCommandConsole console(no);
    CSCMCLIRm rm;
    // Answering no is not an error: the command returns 0 and no delete request reaches the
    // server.
    EXPECT_EQ(RunCommand(rm, "rm", {"a.c", "-pMain/src", "-bMain", "-d"}), 0) << errors;
    EXPECT_EQ(CountOf(CSCMRequestDeleteFileOrDirectory::kTypeId), 0u);
    CSCMCLIRm quiet;
    ASSERT_EQ(RunCommand(quiet, "rm", {"a.c", "-pMain/src", "-bMain", "-d", "-q"}), 0) << errors;
    EXPECT_EQ(CountOf(CSCMRequestDeleteFileOrDirectory::kTypeId), 1u);
    // -d destroyed the file, so unlike a removed one it cannot be restored.
    EXPECT_EQ(vlmx_restore_file(&context, "Main/src", "a.c", ""), cmdstat::kRecordNotFound);
}

TEST_F(StructureE2E, MkrepositoryOnTheCommandLineTakesTheWorkingDirectorysValues) {
    CSCMCLIMkrepository made;
    ASSERT_EQ(RunCommand(made, "mkrepository", {"lib", "-pMain/src", "-bMain", "-c-"}), 0)
        << errors;
    EXPECT_EQ(output, "");
    EXPECT_TRUE(HasRepository("Main/src/lib"));
    CSCMCLIMkrepository again;
    // The same arguments a second time must fail visibly, with a non-zero result and a message,
    // whereas the first run succeeded without printing anything.
    EXPECT_NE(RunCommand(again, "mkrepository", {"lib", "-pMain/src", "-bMain", "-c-"}), 0);
    EXPECT_NE(errors.find("Repository already exists"), std::string::npos) << errors;
}

}  // namespace
