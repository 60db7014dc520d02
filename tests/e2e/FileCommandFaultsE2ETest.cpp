// The per-file commands never report success where nothing was done or an edit was lost:
// through the C interface and the command line against the stand-in, a copy counts as
// unchanged only by its content, a file the server does not list (or has not checked out)
// fails naming it, every failed item's text stays, a kept copy keeps its base, and the hidden
// file's own name never becomes a local name.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/c/vlmx.h"
#include "commands/CSCMCLIAdd.h"
#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICheckin.h"
#include "commands/CSCMCLICheckout.h"
#include "commands/CSCMCLICommitChangelist.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIGet.h"
#include "commands/CSCMCLIRestore.h"
#include "commands/CSCMCLIRm.h"
#include "commands/CSCMCLIRmbranch.h"
#include "commands/CSCMCLIUncheckout.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "commands/workdir/HiddenFileFormat.h"
#include "core/io/LocalFileSystem.h"
#include "core/protocol/StatusCodes.h"
#include "core/time/COVDateTime.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/BundleMessages.h"
#include "messages/FileListMessages.h"
#include "messages/GetFileMessages.h"
#include "tests/core/io/TestFiles.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/FaultScript.h"
#include "testserver/TestServerRepository.h"

namespace {

using namespace e2e;

class FileCommandFaultsE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 1;\n");
        repository.AddVersion("Main", "Main/src", "b.c", "int b = 1;\n");
        work = dir / "work";
        ASSERT_TRUE(CreateDirectoryPath(work.c_str(), true));
    }

    std::string Newest(const std::string& name) {
        std::string newest;
        repository.VisitFile("Main", "Main/src/" + name, [&](RepositoryFileRecord& file) {
            newest = file.versions.back().content;
        });
        return newest;
    }
    std::string CheckedOutBy(const std::string& name) {
        std::string owner;
        repository.VisitFile("Main", "Main/src/" + name,
                             [&](RepositoryFileRecord& file) { owner = file.checkedOutBy; });
        return owner;
    }
    // The recorded time of the file's hidden-file entry.
    COVDateTime RecordedTime(const std::string& name) {
        uint32_t crc = 0;
        COVDateTime time;
        CSCMClientHiddenFile(work.c_str()).GetFileEntry(name.c_str(), crc, &time, nullptr, nullptr);
        return time;
    }

    // The server paths of the files that the requests the server received get, check out,
    // check in or undo, in order (the record holds a bundle's sub-requests as received
    // messages of their own).
    std::vector<std::string> FilesActedOn() const {
        auto pathOf = [](const CQMRequest* m) -> std::string {
            if (const auto* get = dynamic_cast<const CSCMRequestGetFile*>(m)) {
                return get->filePath.GetText();
            }
            if (const auto* co = dynamic_cast<const CSCMRequestCheckoutFile*>(m)) {
                return co->filePath.GetText();
            }
            if (const auto* ci = dynamic_cast<const CSCMRequestCheckinFile*>(m)) {
                return std::string(ci->event.repository.GetText()) + "/" + ci->event.name.GetText();
            }
            if (const auto* undo = dynamic_cast<const CSCMRequestUncheckoutFile*>(m)) {
                return undo->firstText.GetText();
            }
            return "";
        };
        std::vector<std::string> paths;
        for (const ReceivedMessage& m : server.GetReceived()) {
            const std::string path = pathOf(m.message.get());
            if (!path.empty()) paths.push_back(path);
        }
        return paths;
    }

    std::string work;
};

// An edit made within the second the check-out recorded keeps the recorded whole-second time:
// only the content shows the change, and the check-in must send it.
TEST_F(FileCommandFaultsE2E, AnEditInTheSecondOfTheRecordIsCheckedIn) {
    VLMXContext& context = Connect();
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", work.c_str(), "", nullptr, 0), VLMX_OK);
    const std::string path = work + "/a.c";
    test_files::WriteFile(path, "int a = 2; /* mine */\n");
    ASSERT_TRUE(SetFilePathTime(path.c_str(), RecordedTime("a.c")));
    ASSERT_EQ(vlmx_checkin(&context, "Main/src", path.c_str(), "edit", nullptr, 0), VLMX_OK)
        << LastError(VLMX_OK);
    EXPECT_EQ(Newest("a.c"), "int a = 2; /* mine */\n");
    EXPECT_EQ(CheckedOutBy("a.c"), "");
}

// A bundle answer that announces more sub-answers than the bundle asked is the server's fault,
// as an answer of another type is: the call fails at once with status 16 and says what the
// server announced, nothing of the answer is taken in or placed, and the session goes with
// the connection, so that the next call fails plainly until the caller connects again. Once
// the client read every sub-answer (1,000 extra bodies of 32 KiB held) and returned success.
TEST_F(FileCommandFaultsE2E, MoreSubAnswersThanTheBundleAskedFailTheCall) {
    const std::string big(32 * 1024, 'b');
    repository.AddVersion("Main", "Main/big", "big.bin", big);
    VLMXContext& context = Connect();
    ASSERT_EQ(connectResult, VLMX_OK);
    auto get = [&](VLMXContext& c) {
        return vlmx_get_file(&c, "Main/big", "big.bin", work.c_str(), VLMX_TIMESTAMP_CURRENT,
                             nullptr, 0);
    };
    server.GetFaults().Add({FaultKind::BundleExtra, 1000, CSCMRequestBundledRequests::kTypeId});
    const int rc = get(context);
    EXPECT_EQ(rc, 16);
    const std::string text = LastError(rc);
    EXPECT_NE(text.find("The server announced 1001 answers to a bundle of 1 request."),
              std::string::npos)
        << text;
    EXPECT_FALSE(Exists(work + "/big.bin"));
    EXPECT_FALSE(Exists(work + "/" + kHiddenFileName));
    EXPECT_FALSE(CSCMCLIApp::Instance().GetConnection().IsValid());
    EXPECT_EQ(CSCMCLIApp::Instance().GetSessionId(), kNoSessionId);

    const int next = get(context);
    EXPECT_EQ(next, VLMX_ERR_FAILED);
    EXPECT_NE(LastError(next).find("No session is open"), std::string::npos) << LastError(next);
    VLMXContext& again = Connect();
    ASSERT_EQ(connectResult, VLMX_OK);
    ASSERT_EQ(get(again), VLMX_OK) << LastError(VLMX_OK);
    EXPECT_EQ(ReadAll(work + "/big.bin"), big);
}

// Each of these did nothing and returned success; each must fail and name the file.
TEST_F(FileCommandFaultsE2E, MissingFilesFailNamingTheFile) {
    VLMXContext& context = Connect();
    uint32_t version = 0;
    const std::string gone = work + "/gone.c";
    ASSERT_TRUE(repository.CheckOut("Main", "Main/src", "b.c", "ann"));
    test_files::WriteFile(work + "/a.c", "int a = 5;\n");
    struct Case {
        const char* what;
        std::function<int()> run;
        const char* named;
    } cases[] = {
        {"get, no version pointer",
         [&] {
             return vlmx_get_file(&context, "Main/src", "nothere.c", work.c_str(),
                                  VLMX_TIMESTAMP_CURRENT, nullptr, 0);
         },
         "Main/src/nothere.c"},
        {"get, version pointer",
         [&] {
             return vlmx_get_file(&context, "Main/src", "nothere.c", work.c_str(),
                                  VLMX_TIMESTAMP_CURRENT, &version, 0);
         },
         "Main/src/nothere.c"},
        {"checkout",
         [&] {
             return vlmx_checkout(&context, "Main/src", "nothere.c", work.c_str(), "", nullptr, 0);
         },
         "Main/src/nothere.c"},
        {"checkin of a file not checked out",
         [&] {
             return vlmx_checkin(&context, "Main/src", (work + "/a.c").c_str(), "", nullptr, 0);
         },
         "Main/src/a.c"},
        {"checkin of a local file that is gone",
         [&] {
             return vlmx_checkin(&context, "Main/src", (work + "/b.c").c_str(), "", nullptr, 0);
         },
         "Main/src/b.c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int rc = c.run();
        EXPECT_NE(rc, VLMX_OK);
        const std::string text = LastError(rc);
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        EXPECT_EQ(text.find("not a number"), std::string::npos) << text;
    }
    // The failed check-out wrote nothing, not even a hidden file.
    EXPECT_FALSE(Exists(work + "/" + kHiddenFileName));
    EXPECT_FALSE(Exists(gone));
    EXPECT_EQ(Newest("a.c"), "int a = 1;\n");
}

// Through the C interface nobody can answer the merge-version question: it is never asked,
// not even of a console the process installed, and the file fails the call by name.
TEST_F(FileCommandFaultsE2E, AnUnansweredMergeQuestionFailsTheCheckIn) {
    VLMXContext& context = Connect();
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", work.c_str(), "", nullptr, 0), VLMX_OK);
    const std::string path = work + "/a.c";
    // Merged with version 7, which is not the server's current one.
    ASSERT_TRUE(RecordMergeVersion(work, "a.c", "7"));
    ChangeLocally(path, "int a = 3;\n");
    CSCMCLIScriptedConsole console("y\n");
    ScopedCommandConsole scoped(console);
    const int rc = vlmx_checkin(&context, "Main/src", path.c_str(), "", nullptr, 0);
    EXPECT_NE(rc, VLMX_OK);
    const std::string text = LastError(rc);
    EXPECT_NE(text.find("is not checked in [" + path + "]"), std::string::npos) << text;
    EXPECT_EQ(Newest("a.c"), "int a = 1;\n");
    EXPECT_EQ(console.Rest(), "y\n");
}

// Every failing item of an undo check-out keeps its text; the command fails.
TEST_F(FileCommandFaultsE2E, EveryFailedUndoItemKeepsItsText) {
    repository.SetWorkingDirectory("Main", "Main/src", work, "ann");
    CSCMCLIUncheckout command;
    EXPECT_EQ(RunCommand(command, "uncheckout", {"a.c", "b.c", "-pMain/src", "-bMain"}), 1);
    EXPECT_NE(errors.find("Main/src/a.c"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Main/src/b.c"), std::string::npos) << errors;
}

// A listed file named like the hidden file is refused; the hidden file stays the record.
TEST_F(FileCommandFaultsE2E, TheHiddenFilesNameNeverBecomesALocalName) {
    repository.AddVersion("Main", "Main/src", kHiddenFileName, "not a record\n");
    CSCMCLIGet get;
    EXPECT_EQ(RunCommand(get, "get", {"/", "-pMain/src", "-bMain", "-d" + work}), 1);
    EXPECT_NE(errors.find("not a single local name"), std::string::npos) << errors;
    EXPECT_EQ(ReadAll(work + "/a.c"), "int a = 1;\n");
    EXPECT_NE(ReadAll(work + "/" + kHiddenFileName), "not a record\n");
}

// The command-line check-out takes a local directory, and without one uses the working
// directory the server records, as the check-in does.
TEST_F(FileCommandFaultsE2E, CommandLineCheckoutFindsItsDirectory) {
    const std::string other = dir / "other";
    CSCMCLICheckout into;
    ASSERT_EQ(RunCommand(into, "checkout", {"a.c", "-pMain/src", "-bMain", "-c-", "-d" + other}), 0)
        << errors;
    EXPECT_EQ(ReadAll(other + "/a.c"), "int a = 1;\n");

    repository.SetWorkingDirectory("Main", "Main/src", work, "ann");
    CSCMCLICheckout recorded;
    ASSERT_EQ(RunCommand(recorded, "checkout", {"b.c", "-pMain/src", "-bMain", "-c-"}), 0)
        << errors;
    EXPECT_EQ(ReadAll(work + "/b.c"), "int b = 1;\n");
    EXPECT_EQ(CheckedOutBy("b.c"), "ann");
}

// On the command line ParseArgs leaves the command's prefix in the error text; a message that
// brings its own prefix takes its place, so that each message carries one prefix.
TEST_F(FileCommandFaultsE2E, EachMessageOfACommandLineRunCarriesOnePrefix) {
    const std::string gone = work + "/gone.c";
    struct Case {
        const char* word;
        std::function<std::unique_ptr<CSCMCLICommand>()> make;
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {"get",
         [] { return std::make_unique<CSCMCLIGet>(); },
         {"a.c", "-pMain/../x", "-bMain"},
         "get error: Cannot find repository information.\r\n"},
        {"get",
         [] { return std::make_unique<CSCMCLIGet>(); },
         {"/", "-pMain/nowd", "-bMain", "-r"},
         "get error: No working directory specified [Main/nowd]\r\n"},
        {"checkout",
         [] { return std::make_unique<CSCMCLICheckout>(); },
         {"a.c", "-pMain/../x", "-bMain", "-xWork", "-c-"},
         "check out error: Cannot find repository information.\r\n"},
        {"checkin",
         [] { return std::make_unique<CSCMCLICheckin>(); },
         {"a.c", "-pMain/../x", "-bMain", "-c-"},
         "check in error: Cannot find repository information.\r\n"},
        {"uncheckout",
         [] { return std::make_unique<CSCMCLIUncheckout>(); },
         {"a.c", "-pMain/../x", "-bMain"},
         "uncheckout error: Cannot find repository information.\r\n"},
        {"add",
         [] { return std::make_unique<CSCMCLIAdd>(); },
         {gone, "-pMain/src", "-bMain", "-c-"},
         "add error: " + gone + " is not a file or directory.\r\n"},
        {"commitchangelist",
         [] { return std::make_unique<CSCMCLICommitChangelist>(); },
         {"5"},
         "get changelist error: Cannot find repository information.\r\n"},
        {"rm",
         [] { return std::make_unique<CSCMCLIRm>(); },
         {"a.c", "-pMain/../x", "-bMain", "-c-"},
         "rm error: Cannot find repository information.\r\n"},
        {"restore",
         [] { return std::make_unique<CSCMCLIRestore>(); },
         {"a.c", "-pMain/../x", "-bMain", "-c-"},
         "restore error: Cannot find repository information.\r\n"},
        // No -p and a current directory without a hidden file.
        {"rmbranch",
         [] { return std::make_unique<CSCMCLIRmbranch>(); },
         {"Feature", "-c-"},
         "rmbranch error: Cannot get the repository name.\r\n"},
    };
    repository.AddVersion("Main", "Main/nowd", "n.txt", "n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::unique_ptr<CSCMCLICommand> command = c.make();
        EXPECT_EQ(RunCommand(*command, c.word, c.arguments), 1) << errors;
        EXPECT_EQ(errors, c.message);
    }
}

// A server that lists every file of the repository for one asked name: only the asked file is
// written, checked out and recorded; the others are left as they are, a local edit included,
// and named in what the call reports, whose result is that of the asked file.
TEST_F(FileCommandFaultsE2E, OneNamedFileIsTheOnlyOneActedOnWhateverTheServerLists) {
    repository.AddVersion("Main", "Main/src", "c.c", "int c = 1;\n");
    repository.AddVersion("Main", "Main/src/sub", "d.c", "int d = 1;\n");
    VLMXContext& context = Connect();
    uint32_t version = 0;
    auto checkout = [&](const std::string& into) {
        return vlmx_checkout(&context, "Main/src", "a.c", into.c_str(), "", nullptr, 0);
    };
    // run gets the working directory; the command road reports in its output and errors, the
    // C road in the last-error detail.
    struct Case {
        const char* what;
        std::function<int(const std::string& into)> run;
        bool commandRoad;
        const char* owner;  // who has a.c checked out: before the call when not ann, and after
        int rc;
    } cases[] = {
        {"vlmx_get_file",
         [&](const std::string& into) {
             return vlmx_get_file(&context, "Main/src", "a.c", into.c_str(), VLMX_TIMESTAMP_CURRENT,
                                  &version, 0);
         },
         false, "", VLMX_OK},
        {"vlmx_get_file_by_timestamp",
         [&](const std::string& into) {
             uint32_t got = 0;
             return vlmx_get_file_by_timestamp(&context, "Main/src", "a.c", into.c_str(),
                                               4102444800, VLMX_TIMESTAMP_CURRENT, &got, 0);
         },
         false, "", VLMX_OK},
        {"vlmx_checkout", checkout, false, "ann", VLMX_OK},
        {"vlmx_checkout of a file checked out to another user", checkout, false, "bob",
         cmdstat::kCheckedOutByOther},
        {"get command",
         [&](const std::string& into) {
             CSCMCLIGet get;
             return RunCommand(get, "get",
                               {"a.c", "-pMain/src", "-bMain", "-f", "-wreplace", "-d" + into});
         },
         true, "", VLMX_OK},
        {"checkout command",
         [&](const std::string& into) {
             CSCMCLICheckout co;
             return RunCommand(co, "checkout",
                               {"a.c", "-pMain/src", "-bMain", "-c-", "-wreplace", "-d" + into});
         },
         true, "ann", VLMX_OK},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"a.c", "b.c", "c.c"}) {
            repository.VisitFile("Main", std::string("Main/src/") + name,
                                 [](RepositoryFileRecord& file) { file.checkedOutBy.clear(); });
        }
        if (std::string(c.owner) == "bob") repository.CheckOut("Main", "Main/src", "a.c", "bob");
        const std::string into = dir / ("row" + std::to_string(++row));
        ASSERT_TRUE(CreateDirectoryPath(into.c_str(), true));
        test_files::WriteFile(into + "/b.c", "int b = 2; /* mine */\n");
        output.clear();
        server.ClearReceived();
        server.GetFaults().Add({FaultKind::ListIgnoresName, 0, CSCMRequestGetFileList::kTypeId});
        const int rc = c.run(into);
        const std::string said = c.commandRoad ? output + errors : LastError(rc);
        EXPECT_EQ(rc, c.rc) << said;

        EXPECT_EQ(Exists(into + "/a.c"), c.rc == VLMX_OK);
        EXPECT_EQ(CheckedOutBy("a.c"), c.owner);
        EXPECT_EQ(ReadAll(into + "/b.c"), "int b = 2; /* mine */\n");
        EXPECT_FALSE(Exists(into + "/c.c"));
        EXPECT_FALSE(Exists(into + "/sub"));
        EXPECT_EQ(CheckedOutBy("b.c"), "");
        EXPECT_EQ(CheckedOutBy("c.c"), "");
        uint32_t crc = 0;
        EXPECT_FALSE(
            CSCMClientHiddenFile(into.c_str()).GetFileEntry("b.c", crc, nullptr, nullptr, nullptr));
        EXPECT_EQ(FilesActedOn(), std::vector<std::string>{"Main/src/a.c"});
        EXPECT_NE(said.find("Main/src/b.c, Main/src/c.c"), std::string::npos) << said;
    }
    // The one file fetched reports its version.
    EXPECT_EQ(version, 1u);
}

// The same server for a check-in or an undo of one file: the user's other check-outs, edited
// locally, are neither checked in nor undone; they stay checked out, their edits and the
// server's versions as they were, and are named in what the call reports.
TEST_F(FileCommandFaultsE2E, OneNamedFileIsTheOnlyOneCheckedInOrUndoneWhateverTheServerLists) {
    repository.AddVersion("Main", "Main/src", "c.c", "int c = 1;\n");
    VLMXContext& context = Connect();
    const std::string mine = "/* mine */\n";
    struct Case {
        const char* what;
        std::function<int(const std::string& into)> run;
        bool commandRoad;
        bool checksIn;  // a.c's edit becomes its newest version (else the check-out is undone)
    } cases[] = {
        {"vlmx_checkin",
         [&](const std::string& into) {
             return vlmx_checkin(&context, "Main/src", (into + "/a.c").c_str(), "", nullptr, 0);
         },
         false, true},
        {"vlmx_undo_checkout",
         [&](const std::string&) { return vlmx_undo_checkout(&context, "Main/src", "a.c"); }, false,
         false},
        {"checkin command",
         [&](const std::string&) {
             CSCMCLICheckin ci;
             return RunCommand(ci, "checkin", {"a.c", "-pMain/src", "-bMain", "-c-"});
         },
         true, true},
        {"uncheckout command",
         [&](const std::string&) {
             CSCMCLIUncheckout uco;
             return RunCommand(uco, "uncheckout", {"a.c", "-pMain/src", "-bMain", "-fleave"});
         },
         true, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string into = dir / ("undo" + std::to_string(++row));
        ASSERT_TRUE(CreateDirectoryPath(into.c_str(), true));
        repository.SetWorkingDirectory("Main", "Main/src", into, "ann");
        const std::string before = Newest("a.c");
        for (const char* name : {"a.c", "b.c", "c.c"}) {
            repository.VisitFile("Main", std::string("Main/src/") + name,
                                 [](RepositoryFileRecord& file) { file.checkedOutBy.clear(); });
            ASSERT_EQ(vlmx_checkout(&context, "Main/src", name, into.c_str(), "", nullptr, 0),
                      VLMX_OK);
            ChangeLocally(into + "/" + name, mine);
        }
        output.clear();
        server.ClearReceived();
        server.GetFaults().Add({FaultKind::ListIgnoresName, 0, CSCMRequestGetFileList::kTypeId});
        const int rc = c.run(into);
        const std::string said = c.commandRoad ? output + errors : LastError(rc);
        EXPECT_EQ(rc, VLMX_OK) << said;

        EXPECT_EQ(CheckedOutBy("a.c"), "");
        EXPECT_EQ(Newest("a.c"), c.checksIn ? mine : before);
        EXPECT_EQ(Newest("b.c"), "int b = 1;\n");
        EXPECT_EQ(Newest("c.c"), "int c = 1;\n");
        for (const char* name : {"b.c", "c.c"}) {
            EXPECT_EQ(CheckedOutBy(name), "ann") << name;
            EXPECT_EQ(ReadAll(into + "/" + name), mine) << name;
        }
        EXPECT_EQ(FilesActedOn(), std::vector<std::string>{"Main/src/a.c"});
        EXPECT_NE(said.find("Main/src/b.c, Main/src/c.c"), std::string::npos) << said;
    }
}

// An item that names a repository gets every file it holds, one named like it too.
TEST_F(FileCommandFaultsE2E, ANamedRepositoryGetsAllItHolds) {
    repository.AddVersion("Main", "Main/src/sub", "sub", "sub\n");
    repository.AddVersion("Main", "Main/src/sub", "d.c", "int d = 1;\n");
    CSCMCLIGet get;
    ASSERT_EQ(RunCommand(get, "get", {"sub", "-pMain/src", "-bMain", "-d" + work}), 0) << errors;
    EXPECT_EQ(ReadAll(work + "/sub/sub"), "sub\n");
    EXPECT_EQ(ReadAll(work + "/sub/d.c"), "int d = 1;\n");
    EXPECT_EQ(output.find("beside"), std::string::npos) << output;
}

}  // namespace
