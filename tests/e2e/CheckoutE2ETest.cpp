// The checkout and uncheckout commands against the stand-in server: bundles of check-out
// requests, files put in place writable and recorded in the hidden file, copies found current
// travelling without a body, changed local files kept unless the writable-file action (or the
// console) says yes, refusals of one file that leave the others going, names from the server
// that must stay in the target, and undone check-outs with their working files restored (a
// copy the disk refuses failing alone).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICheckout.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIFileBundle.h"
#include "commands/CSCMCLIUncheckout.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/io/Crc32.h"
#include "core/io/LocalFileSystem.h"
#include "core/net/BodyBlocks.h"
#include "core/time/COVDateTime.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/BundleMessages.h"
#include "messages/ChangelistMessages.h"
#include "messages/GetFileMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServerCheckout.h"
#include "testserver/TestServerSession.h"

namespace {

constexpr double kCheckin = COVDateTime::kUnixEpoch + 1700000000.0;
constexpr double kModified = kCheckin - 7200.0;

using namespace e2e;
using test_files::ModeOf;

class CheckoutE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 1;\n", kCheckin - 100);
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 2;\n", kCheckin, kModified);
        repository.AddVersion("Main", "Main/src", "b.h", "#pragma once\n", kCheckin);
    }

    // Runs "checkout" with the arguments as that user into the local directory out; the result
    // of ExecuteCommand (-1 when the arguments were refused). Errors stay in errors.
    int Checkout(const std::vector<std::string>& arguments, const std::string& user = "ann",
                 uint32_t changelistId = 0) {
        CSCMCLICheckout co;
        if (!Parse(co, "co", arguments)) return -1;
        co.m_LocalDirectory.Assign(out.c_str());
        co.m_ChangelistId = changelistId;
        CSCMCLIApp::Instance().Disconnect();
        return Execute(co, user);
    }
    // Runs "uncheckout" with the arguments as ann; as Checkout, with output of this run only.
    int Uncheckout(const std::vector<std::string>& arguments) {
        CSCMCLIUncheckout uco;
        output.clear();
        CSCMCLIApp::Instance().Disconnect();
        return RunCommand(uco, "uco", arguments);
    }
    // The number of sub-requests of each bundle of that kind of request.
    std::vector<size_t> BundleSizes(MessageTypeId kind) {
        std::vector<size_t> sizes;
        for (const ReceivedMessage& m : server.GetReceived()) {
            if (m.typeId == CSCMRequestBundledRequests::kTypeId && !m.subRequests.empty() &&
                m.subRequests[0].typeId == kind) {
                sizes.push_back(m.subRequests.size());
            }
        }
        return sizes;
    }
    std::string CheckedOutBy(const std::string& name) {
        std::string user;
        repository.VisitFile("Main", "Main/src/" + name,
                             [&](RepositoryFileRecord& file) { user = file.checkedOutBy; });
        return user;
    }
    // The check-out requests of every bundle received, one list per bundle.
    std::vector<std::vector<const CSCMRequestCheckoutFile*>> Bundles() {
        received = server.GetReceived();
        std::vector<std::vector<const CSCMRequestCheckoutFile*>> bundles;
        for (const ReceivedMessage& m : received) {
            if (m.typeId != CSCMRequestBundledRequests::kTypeId) continue;
            const auto* bundle = dynamic_cast<const CSCMRequestBundledRequests*>(m.message.get());
            EXPECT_TRUE(bundle && bundle->byteList == std::vector<uint8_t>{0x34});
            // Only the bundle names the session; its sub-requests keep 0xFFFFFFFF on the wire.
            EXPECT_TRUE(login.IsOpen(m.sessionId));
            bundles.emplace_back();
            for (const ReceivedMessage& sub : m.subRequests) {
                EXPECT_EQ(sub.sessionId, kNoSessionId);
                bundles.back().push_back(
                    dynamic_cast<const CSCMRequestCheckoutFile*>(sub.message.get()));
            }
        }
        return bundles;
    }
    std::string Version(const std::string& name) {
        uint32_t crc = 0;
        CQMString version;
        if (!CSCMClientHiddenFile(out.c_str())
                 .GetFileEntry(name.c_str(), crc, nullptr, &version, nullptr)) {
            return "none";
        }
        return version.GetText();
    }

    std::string out = dir / "out";
    std::vector<ReceivedMessage> received;
};

TEST_F(CheckoutE2E, FilesArriveWritableRecordedAndCheckedOutThenCurrentCopiesTravelWithoutBody) {
    ASSERT_EQ(Checkout({"/", "-pMain/src", "-bMain", "-tmodify", "-ccfix", "-e"}), 0) << errors;
    EXPECT_EQ(ReadAll(out + "/a.c"), "int a = 2;\n");
    EXPECT_EQ(ReadAll(out + "/b.h"), "#pragma once\n");
    EXPECT_NE(ModeOf(out + "/a.c") & 0200, 0u);
    COVDateTime time;
    ASSERT_TRUE(GetFileModificationTime((out + "/a.c").c_str(), time));
    EXPECT_EQ(time.ToTimeT(), int64_t(kModified - COVDateTime::kUnixEpoch));
    uint32_t crc = 0;
    CQMString version;
    ASSERT_TRUE(
        CSCMClientHiddenFile(out.c_str()).GetFileEntry("a.c", crc, nullptr, &version, nullptr));
    EXPECT_EQ(crc, UpdateCrc32("int a = 2;\n", 11, 0));
    EXPECT_STREQ(version.GetText(), "2");
    EXPECT_EQ(output, "check out from Main/src:\r\n  " + out + "/a.c\r\n  " + out + "/b.h\r\n");
    const auto bundles = Bundles();
    ASSERT_EQ(bundles.size(), 1u);
    ASSERT_EQ(bundles[0].size(), 2u);
    EXPECT_STREQ(bundles[0][0]->filePath.GetText(), "Main/src/a.c");
    EXPECT_STREQ(bundles[0][0]->comment.GetText(), "fix");
    EXPECT_EQ(bundles[0][0]->exclusive, 1);
    EXPECT_TRUE(bundles[0][0]->localVersion.IsEmpty());

    // Another user cannot have them now.
    ASSERT_EQ(Checkout({"a.c", "-pMain/src", "-bMain", "-c-"}, "bob"), 1);
    EXPECT_NE(errors.find("checked out by another user"), std::string::npos) << errors;

    // The copies are current: the requests name the version held, no body comes, and a copy
    // made read-only becomes writable again.
    chmod((out + "/b.h").c_str(), 0444);
    ASSERT_EQ(Checkout({"/", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
    const auto again = Bundles();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_STREQ(again[0][0]->localVersion.GetText(), "2");
    EXPECT_EQ(ModeOf(out + "/b.h"), 0644u);
    EXPECT_EQ(ReadAll(out + "/b.h"), "#pragma once\n");
}

// A changed working copy is replaced only when the writable-file action (or the console's
// answer) says yes; a copy that stays keeps the base its hidden-file entry records.
TEST_F(CheckoutE2E, ChangedLocalCopiesAreKeptUnlessTheActionSaysYes) {
    struct Case {
        const char* option;
        const char* console;
        bool replaced;
    } cases[] = {
        {"-wprompt", "", false},  // end of input: no
        {"-wprompt", "y\n", true},
        {"-wskip", "y\n", false},
        {"-wreplace", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.console);
        ASSERT_EQ(Checkout({"a.c", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
        ChangeLocally(out + "/a.c", "my own work\n");
        const std::string before = Version("a.c");
        const mode_t mode = ModeOf(out + "/a.c");
        const uint32_t newest = repository.AddVersion("Main", "Main/src", "a.c", "int a = 9;\n");
        CSCMCLIScriptedConsole console(c.console);
        ScopedCommandConsole scoped(console);
        ASSERT_EQ(Checkout({"a.c", "-pMain/src", "-bMain", "-c-", c.option}), 0) << errors;
        EXPECT_EQ(ReadAll(out + "/a.c"), c.replaced ? "int a = 9;\n" : "my own work\n");
        EXPECT_EQ(ModeOf(out + "/a.c"), mode);
        EXPECT_EQ(Version("a.c"), c.replaced ? std::to_string(newest) : before);
    }
}

TEST_F(CheckoutE2E, BundlesEndAtFortyFiveRequestsOrSixMillionBytes) {
    for (int k = 0; k < 44; ++k) {
        repository.AddVersion("Main", "Main/many", "f" + std::to_string(100 + k), "x");
    }
    repository.AddVersion("Main", "Main/many", "g-big", std::string(6000001, 'b'));
    repository.AddVersion("Main", "Main/many", "h-last", "x");
    ASSERT_EQ(Checkout({"/", "-pMain/many", "-bMain", "-c-", "-q"}), 0) << errors;
    const auto bundles = Bundles();
    ASSERT_EQ(bundles.size(), 2u);
    EXPECT_EQ(bundles[0].size(), 45u);
    EXPECT_EQ(bundles[1].size(), 1u);
    EXPECT_EQ(output, "");
    EXPECT_EQ(ReadAll(out + "/h-last"), "x");
}

TEST_F(CheckoutE2E, RefusalsOfOneFileLetTheOthersGoOnAndTheCommandFails) {
    repository.AddVersion("Main", "Main/src", "..", "x");
    repository.AddVersion("Main", "Main/src", "a\\..\\..\\evil", "x");
    repository.AddVersion("Main", "Main/src", "c.c", "c");
    repository.CheckOut("Main", "Main/src", "c.c", "bob");
    EXPECT_EQ(Checkout({"/", "-pMain/src", "-bMain", "-c-"}), 1);
    EXPECT_NE(errors.find("not a single local name"), std::string::npos) << errors;
    EXPECT_EQ(ReadAll(out + "/a.c"), "int a = 2;\n");
    EXPECT_EQ(ReadAll(out + "/b.h"), "#pragma once\n");
    EXPECT_FALSE(GetPathStat((out + "/c.c").c_str(), 'f', nullptr));
    EXPECT_FALSE(GetPathStat((dir.path + "/evil").c_str(), 'f', nullptr));

    // Without a local directory nothing can go anywhere.
    out.clear();
    EXPECT_EQ(Checkout({"/", "-pMain/src", "-bMain", "-c-"}), 1);
    EXPECT_NE(errors.find("No working directory specified"), std::string::npos) << errors;

    // A working directory the server records behind a linked parent directory is not written.
    const std::string real = dir / "real";
    ASSERT_EQ(mkdir(real.c_str(), 0755), 0);
    ASSERT_EQ(symlink(real.c_str(), (dir.path + "/linked").c_str()), 0);
    repository.SetWorkingDirectory("Main", "Main/src", dir.path + "/linked/work", "ann");
    EXPECT_EQ(Checkout({"a.c", "-pMain/src", "-bMain", "-c-"}), 1);
    EXPECT_NE(errors.find("a symbolic link is on the way"), std::string::npos) << errors;
    EXPECT_TRUE(std::filesystem::is_empty(real));
}

// Each checked-out file is recorded in the changelist as a pending check-in; a changelist name
// that no pending changelist has is created only after a yes.
TEST_F(CheckoutE2E, CheckOutsAreRecordedInTheChangelist) {
    const uint32_t id = changelists.Add("Main", "fix", "ann");
    ASSERT_EQ(Checkout({"/", "-pMain/src", "-bMain", "-c-"}, "ann", id), 0) << errors;
    received = server.GetReceived();
    for (const ReceivedMessage& m : received) {
        const auto* add = dynamic_cast<const CSCMRequestAddEditEventInChangelist*>(m.message.get());
        if (add) {
            EXPECT_STREQ(add->path.GetText(), "Main");
        }
    }
    // The server keeps one pending check-in per file.
    const std::unique_ptr<CSCMChangelist> kept = changelists.Find(id);
    ASSERT_NE(kept, nullptr);
    std::vector<std::string> recorded;
    for (uint32_t k = 1; k <= kept->events.GetCount(); ++k) {
        const CSCMChangelistEvent* event = kept->events.EventAt(k);
        EXPECT_STREQ(event->repository.GetText(), "Main/src");
        recorded.push_back(event->name.GetText());
    }
    EXPECT_EQ(recorded, (std::vector<std::string>{"a.c", "b.h"}));

    // A changelist the server does not hold fails the check-out of each file, naming it.
    EXPECT_EQ(Checkout({"a.c", "-pMain/src", "-bMain", "-c-"}, "ann", id + 100), 1);
    EXPECT_NE(errors.find("No such changelist"), std::string::npos) << errors;

    // No pending changelist of that name and no yes: nothing is checked out.
    EXPECT_EQ(Checkout({"/", "-pMain/src", "-bMain", "-c-", "-xNew"}), 1);
    EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
    EXPECT_TRUE(Bundles().empty());

    // A changelist named by the user is found by its name.
    ASSERT_EQ(Checkout({"b.h", "-pMain/src", "-bMain", "-c-", "-xFIX"}), 0) << errors;
    EXPECT_EQ(changelists.Find(id)->events.GetCount(), 3u);
}

// The changelist's record of a check-out carries the time of the local file as it was before
// the file was put in place, and no time where there was no file.
TEST_F(CheckoutE2E, AChangelistRecordCarriesTheTimeOfTheFileBeforeTheCheckOut) {
    const uint32_t id = changelists.Add("Main", "fix", "ann");
    VLMXContext& context = Connect();
    constexpr int64_t kOld = 1000000000;  // long before any time the check-out could give
    struct Case {
        const char* what;
        bool localFile;
    } cases[] = {{"an older local file", true}, {"no local file", false}};
    uint32_t recorded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        repository.VisitFile("Main", "Main/src/a.c",
                             [](RepositoryFileRecord& file) { file.checkedOutBy.clear(); });
        const std::string into = dir / (c.localFile ? "with" : "without");
        ASSERT_TRUE(CreateDirectoryPath(into.c_str(), true));
        if (c.localFile) {
            test_files::WriteFile(into + "/a.c", "int a = 0;\n");
            COVDateTime old;
            ASSERT_TRUE(old.SetFromTimeT(kOld));
            ASSERT_TRUE(SetFilePathTime((into + "/a.c").c_str(), old));
        }
        ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", into.c_str(), "", nullptr, id),
                  VLMX_OK)
            << LastError(VLMX_OK);
        EXPECT_EQ(ReadAll(into + "/a.c"), "int a = 2;\n");
        const std::unique_ptr<CSCMChangelist> kept = changelists.Find(id);
        ASSERT_NE(kept, nullptr);
        ASSERT_EQ(kept->events.GetCount(), ++recorded);
        const auto* event =
            dynamic_cast<const CSCMChangelistCheckInEvent*>(kept->events.EventAt(recorded));
        ASSERT_NE(event, nullptr);
        EXPECT_STREQ(event->localPath.GetText(), (into + "/a.c").c_str());
        EXPECT_EQ(event->modified.IsValid(), c.localFile);
        if (c.localFile) {
            EXPECT_EQ(event->modified.ToTimeT(), kOld);
        }
    }
}

// Undo with the latest version: an unchanged copy of that version stays, a changed one is
// replaced only after a yes, and "leave" touches no working file.
TEST_F(CheckoutE2E, UndoneCheckOutsRestoreWorkingFilesWithoutLosingChangesUnasked) {
    struct Case {
        const char* mode;
        const char* console;
        const char* expected;  // a.c afterwards
        std::vector<size_t> gets;
    } cases[] = {
        {"-flatest", "", "my own work\n", {}},  // end of input: no
        {"-fLATEST", "y\n", "int a = 2;\n", {1}},
        {"-fleave", "", "my own work\n", {}},
    };
    repository.SetWorkingDirectory("Main", "Main/src", out, "ann");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.console);
        ASSERT_EQ(Checkout({"/", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
        ChangeLocally(out + "/a.c", "my own work\n");
        CSCMCLIScriptedConsole console(c.console);
        ScopedCommandConsole scoped(console);
        ASSERT_EQ(Uncheckout({"/", "-pMain/src", "-bMain", c.mode}), 0) << errors;
        EXPECT_EQ(CheckedOutBy("a.c"), "");
        EXPECT_EQ(CheckedOutBy("b.h"), "");
        EXPECT_EQ(ReadAll(out + "/a.c"), c.expected);
        EXPECT_EQ(ReadAll(out + "/b.h"), "#pragma once\n");
        EXPECT_EQ(BundleSizes(CSCMRequestUncheckoutFile::kTypeId), std::vector<size_t>{2});
        EXPECT_EQ(BundleSizes(CSCMRequestGetFile::kTypeId), c.gets);
        const bool leave = std::string(c.mode) == "-fleave";
        EXPECT_EQ(ModeOf(out + "/b.h") & 0222, leave ? 0200u : 0u);
        EXPECT_EQ(output,
                  "uncheck out from Main/src:\r\n  " + out + "/a.c\r\n  " + out + "/b.h\r\n");
    }
}

// A copy the disk refuses (writes past 4 KiB fail with EFBIG) is not restored: the undo names
// it by its path and the system's reason and fails, the later copies of the bundle still come,
// a changed copy that was to be replaced stays as it was, and every undo on the server stays
// done.
TEST_F(CheckoutE2E, UndoneCheckOutsWhoseCopiesTheDiskRefusesFailOnlyThoseFiles) {
    const auto& files = kRefusedBodyFiles;
    std::vector<std::string> contents;
    for (size_t k = 0; k < std::size(files); ++k) {
        contents.push_back(RefusedBodyContent(k));
        repository.AddVersion("Main", "Main/src", files[k].name, contents.back(), kCheckin);
    }
    const struct {
        const char* what;
        const char* mode;
        bool changed;  // each working copy changed (and a yes to each question), else removed
    } cases[] = {
        {"removed copies, latest", "-flatest", false},
        {"changed copies, original", "-foriginal", true},
    };
    repository.SetWorkingDirectory("Main", "Main/src", out, "ann");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Checkout({"r*", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
        std::string expected;
        for (const auto& file : files) {
            const std::string path = out + "/" + file.name;
            if (c.changed) {
                ChangeLocally(path, "my own work\n");
            } else {
                std::filesystem::remove(path);
            }
            if (!file.arrives) {
                expected += "uncheckout error: Could not rename local file: " + path +
                            ": File too large\r\n";
            }
        }
        CSCMCLIScriptedConsole console(c.changed ? "y\ny\ny\ny\ny\ny\n" : "");
        ScopedCommandConsole scoped(console);
        {
            test_files::FileSizeLimit limit(kRefusedBodyFileLimit);
            ASSERT_TRUE(limit.IsSet());
            EXPECT_EQ(Uncheckout({"r*", "-pMain/src", "-bMain", c.mode}), 1);
        }
        EXPECT_EQ(errors, expected);
        for (size_t k = 0; k < std::size(files); ++k) {
            SCOPED_TRACE(files[k].name);
            const std::string path = out + "/" + files[k].name;
            EXPECT_EQ(CheckedOutBy(files[k].name), "");
            if (files[k].arrives) {
                EXPECT_EQ(ReadAll(path), contents[k]);
            } else if (c.changed) {
                EXPECT_EQ(ReadAll(path), "my own work\n");
            } else {
                EXPECT_FALSE(std::filesystem::exists(path));
            }
        }
    }
}

TEST_F(CheckoutE2E, UndoBundlesHoldThirtyRequestsAndRefusalsFailTheCommand) {
    for (int k = 0; k < 65; ++k) {
        repository.AddVersion("Main", "Main/src", "f" + std::to_string(100 + k), "x");
    }
    repository.SetWorkingDirectory("Main", "Main/src", out, "ann");
    ASSERT_EQ(Checkout({"f*", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
    ASSERT_EQ(Uncheckout({"f*", "-pMain/src", "-bMain", "-q"}), 0) << errors;
    EXPECT_EQ(BundleSizes(CSCMRequestUncheckoutFile::kTypeId), (std::vector<size_t>{30, 30, 5}));
    EXPECT_EQ(output, "");

    // Original mode for a file the hidden file does not list: said, not a failure.
    ASSERT_EQ(Checkout({"a.c", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
    ASSERT_TRUE(CSCMClientHiddenFile(out.c_str()).RemoveFileEntry("a.c"));
    ASSERT_EQ(Uncheckout({"a.c", "-pMain/src", "-bMain", "-foriginal"}), 0) << errors;
    EXPECT_NE(errors.find("cannot find the original version number of a.c"), std::string::npos);

    // A working directory the server records that climbs out is never written into.
    ASSERT_EQ(Checkout({"a.c", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
    repository.SetWorkingDirectory("Main", "Main/src", out + "/../../escape", "ann");
    EXPECT_EQ(Uncheckout({"a.c", "-pMain/src", "-bMain"}), 1);
    EXPECT_NE(errors.find("not an absolute local path"), std::string::npos) << errors;
    EXPECT_EQ(CheckedOutBy("a.c"), "ann");

    EXPECT_EQ(Uncheckout({"a.c", "-pMain/src", "-fnew"}), -1);
    EXPECT_NE(errors.find("Incorrect value to handle a local file.\n"), std::string::npos);
}

}  // namespace
