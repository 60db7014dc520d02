// The check-in command against the stand-in server and its repository: changed files become
// new versions, unchanged ones have their check-out undone, bundles, the options that decide
// what becomes of the working files, and the failures that must leave local work intact.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLIAdd.h"
#include "commands/CSCMCLICheckin.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIFileBundle.h"
#include "commands/CSCMCLIGet.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/io/Crc32.h"
#include "core/io/LocalFileSystem.h"
#include "core/net/BodyBlocks.h"
#include "core/time/COVDateTime.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/BundleMessages.h"
#include "messages/ChangelistMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMOptions.h"
#include "tests/core/io/TestFiles.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/FaultScript.h"
#include "testserver/TestServerChangelists.h"

namespace {

using namespace e2e;

class CheckinE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 1;\n");
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 2;\n");
        repository.AddVersion("Main", "Main/src", "b.h", "#pragma once\n");
        work = dir / "work";
        repository.SetWorkingDirectory("Main", "Main/src", work, "ann");
        ASSERT_EQ(Run<CSCMCLIGet>("get", {"/", "-pMain/src", "-bMain"}), 0) << errors;
    }

    // Checks the file out to ann on the server and makes the working copy writable, as the
    // check-out command leaves it.
    void CheckOut(const std::string& name, const std::string& user = "ann") {
        ASSERT_TRUE(repository.CheckOut("Main", "Main/src", name, user));
        chmod((work + "/" + name).c_str(), 0644);
    }

    // Runs the command with the arguments as user ann; the result of ExecuteCommand (-1 when
    // the arguments were refused).
    template <class Command>
    int Run(const char* word, const std::vector<std::string>& arguments) {
        Command command;
        output.clear();
        return RunCommand(command, word, arguments);
    }
    int Checkin(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"/", "-pMain/src", "-bMain"});
        return Run<CSCMCLICheckin>("checkin", arguments);
    }
    // The sub-requests of every bundle received, one list per bundle.
    std::vector<std::vector<const CQMRequest*>> Bundles() {
        received = server.GetReceived();
        std::vector<std::vector<const CQMRequest*>> out;
        for (const ReceivedMessage& m : received) {
            if (m.typeId != CSCMRequestBundledRequests::kTypeId) continue;
            out.emplace_back();
            for (const ReceivedMessage& sub : m.subRequests)
                out.back().push_back(sub.message.get());
        }
        return out;
    }
    std::string CheckedOutBy(const std::string& name) {
        std::string owner;
        repository.VisitFile("Main", "Main/src/" + name,
                             [&](RepositoryFileRecord& file) { owner = file.checkedOutBy; });
        return owner;
    }
    std::string Newest(const std::string& name) {
        std::string newest;
        repository.VisitFile("Main", "Main/src/" + name, [&](RepositoryFileRecord& file) {
            newest = file.versions.back().content;
        });
        return newest;
    }
    bool HiddenEntry(const std::string& name, uint32_t& crc, std::string& version) {
        CQMString v;
        const bool found = CSCMClientHiddenFile(work.c_str())
                               .GetFileEntry(name.c_str(), crc, nullptr, &v, nullptr);
        version = v.GetText();
        return found;
    }

    std::string work;
    std::vector<ReceivedMessage> received;
};

TEST_F(CheckinE2E, ChangedFileBecomesANewVersionAndUnchangedOneIsUndone) {
    CheckOut("a.c");
    CheckOut("b.h");
    ChangeLocally(work + "/a.c", "int a = 3;\n");
    ASSERT_EQ(Checkin({"-ccFixed the sum"}), 0) << errors;

    EXPECT_EQ(Newest("a.c"), "int a = 3;\n");
    EXPECT_EQ(CheckedOutBy("a.c"), "");
    EXPECT_EQ(CheckedOutBy("b.h"), "");
    EXPECT_EQ(output,
              "check in to Main/src:\r\n  " + work + "/a.c (version 3)\r\n  " + work + "/b.h\r\n");
    EXPECT_TRUE(IsReadOnly(work + "/a.c"));
    EXPECT_TRUE(IsReadOnly(work + "/b.h"));
    uint32_t crc = 0;
    std::string version;
    ASSERT_TRUE(HiddenEntry("a.c", crc, version));
    EXPECT_EQ(crc, UpdateCrc32("int a = 3;\n", 11, 0));
    EXPECT_EQ(version, "3");

    const auto bundles = Bundles();
    ASSERT_EQ(bundles.size(), 1u);
    ASSERT_EQ(bundles[0].size(), 2u);
    const auto* up = dynamic_cast<const CSCMRequestCheckinFile*>(bundles[0][0]);
    ASSERT_NE(up, nullptr);
    EXPECT_STREQ(up->name.GetText(), "a.c");
    EXPECT_STREQ(up->event.repository.GetText(), "Main/src");
    EXPECT_STREQ(up->event.branch.GetText(), "Main");
    EXPECT_STREQ(up->event.comment.GetText(), "Fixed the sum");
    EXPECT_STREQ(up->event.secondText.GetText(), "2");  // the version the copy was taken from
    EXPECT_EQ(up->event.skipGet, 0);
    EXPECT_EQ(up->attachmentValue, CSCMRequestCheckinFile::kNoAttachments);
    const auto* undo = dynamic_cast<const CSCMRequestUncheckoutFile*>(bundles[0][1]);
    ASSERT_NE(undo, nullptr);
    EXPECT_STREQ(undo->firstText.GetText(), "Main/src/b.h");
    // The run ends with the closing message.
    EXPECT_EQ(received.back().typeId, CSCMRequestDoneWithMultipleTransactions::kTypeId);

    // Nothing is checked out any more.
    ASSERT_EQ(Checkin({"-cc-"}), 0) << errors;
    EXPECT_EQ(output, "No files are checked in because files are not checked out.\r\n");
}

// What the options make of the working files and the server's check-outs.
struct OptionCase {
    const char* option;
    bool changeA;
    bool returnBody;
    const char* line;  // after a.c's path; null: quiet
    bool stillCheckedOut;
    bool writable;
    bool deleted;
    bool hiddenEntry;  // a.c keeps an entry
    uint8_t skipGet;
};

class CheckinOptionsE2E : public CheckinE2E, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(CheckinOptionsE2E, DecideTheWorkingFileAfterwards) {
    const OptionCase& c = GetParam();
    checkins.returnBody = c.returnBody;
    CheckOut("a.c");
    if (c.changeA) ChangeLocally(work + "/a.c", "int a = 3;\n");
    ASSERT_EQ(Checkin({"-cc-", c.option}), 0) << errors;
    const std::string expected = c.changeA ? "int a = 3;\n" : "int a = 2;\n";
    EXPECT_EQ(Newest("a.c"), expected);
    EXPECT_EQ(CheckedOutBy("a.c"), c.stillCheckedOut ? "ann" : "");
    if (c.line) {
        EXPECT_EQ(output, "check in to Main/src:\r\n  " + work + "/a.c" + c.line + "\r\n");
    } else {
        EXPECT_EQ(output, "");
    }
    EXPECT_EQ(Exists(work + "/a.c"), !c.deleted);
    if (!c.deleted) {
        EXPECT_EQ(ReadAll(work + "/a.c"), expected);
        EXPECT_EQ(IsReadOnly(work + "/a.c"), !c.writable);
    }
    uint32_t crc = 0;
    std::string version;
    EXPECT_EQ(HiddenEntry("a.c", crc, version), c.hiddenEntry);
    if (c.hiddenEntry) {
        EXPECT_EQ(crc, UpdateCrc32(expected.data(), uint32_t(expected.size()), 0));
    }
    const auto bundles = Bundles();
    ASSERT_EQ(bundles.size(), 1u);
    ASSERT_EQ(bundles[0].size(), 1u);
    const auto* up = dynamic_cast<const CSCMRequestCheckinFile*>(bundles[0][0]);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->event.skipGet, c.skipGet);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CheckinOptionsE2E,
    ::testing::Values(OptionCase{"-k", true, false, " (version 3)", true, true, false, true, 0},
                      OptionCase{"-w", true, false, " (version 3)", false, true, false, true, 0},
                      OptionCase{"-d", true, false, " (version 3)", false, false, true, true, 1},
                      OptionCase{"-g-", true, false, " (version 3)", false, false, false, false, 1},
                      OptionCase{"-u", false, false, " (version not updated)", false, false, false,
                                 true, 0},
                      // The stored file comes back and takes the working file's place.
                      OptionCase{"-q", true, true, nullptr, false, false, false, true, 0}),
    // Named by the option's letters ("-g-" is g_), not by the bytes of the case.
    [](const ::testing::TestParamInfo<OptionCase>& optionCase) {
        std::string name;
        for (const char* p = optionCase.param.option + 1; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST_F(CheckinE2E, KeptCheckOutOfAnUnchangedFileSendsNothing) {
    CheckOut("b.h");
    ASSERT_EQ(Checkin({"-cc-", "-k"}), 0) << errors;
    EXPECT_TRUE(Bundles().empty());
    EXPECT_EQ(CheckedOutBy("b.h"), "ann");
    EXPECT_FALSE(IsReadOnly(work + "/b.h"));
}

TEST_F(CheckinE2E, ThirtyRequestsFillABundle) {
    for (int k = 0; k < 31; ++k) {
        const std::string name = "f" + std::to_string(k) + ".txt";
        repository.AddVersion("Main", "Main/src", name, "x\n");
    }
    ASSERT_EQ(Run<CSCMCLIGet>("get", {"/", "-pMain/src", "-bMain"}), 0) << errors;
    for (int k = 0; k < 31; ++k) CheckOut("f" + std::to_string(k) + ".txt");
    ASSERT_EQ(Checkin({"-cc-", "-q"}), 0) << errors;
    const auto bundles = Bundles();
    ASSERT_EQ(bundles.size(), 2u);
    EXPECT_EQ(bundles[0].size(), 30u);
    EXPECT_EQ(bundles[1].size(), 1u);
    EXPECT_EQ(CheckedOutBy("f30.txt"), "");
}

// A file the server does not accept, or one that cannot be sent, fails the command; the other
// files go on and the refused working file keeps the user's work.
TEST_F(CheckinE2E, RefusedFilesKeepTheirWorkAndFailTheCommand) {
    CheckOut("a.c");
    CheckOut("b.h");
    ChangeLocally(work + "/a.c", "int a = 3;\n");
    ChangeLocally(work + "/b.h", "#pragma once // mine\n");
    // The second sub-request of the bundle goes unanswered.
    server.GetFaults().Add({FaultKind::BundleShort, 1, CSCMRequestBundledRequests::kTypeId});
    EXPECT_EQ(Checkin({"-cc-"}), 1);
    EXPECT_EQ(Newest("a.c"), "int a = 3;\n");
    EXPECT_EQ(Newest("b.h"), "#pragma once\n");
    EXPECT_EQ(ReadAll(work + "/b.h"), "#pragma once // mine\n");
    EXPECT_FALSE(IsReadOnly(work + "/b.h"));
    EXPECT_EQ(CheckedOutBy("b.h"), "ann");
    uint32_t crc = 0;
    std::string version;
    ASSERT_TRUE(HiddenEntry("b.h", crc, version));
    EXPECT_EQ(version, "1");
    received = server.GetReceived();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().typeId, CSCMRequestDoneWithMultipleTransactions::kTypeId);

    // A working file that is gone is named and fails the command: nothing of it was checked in.
    ASSERT_TRUE(RemoveFilePath((work + "/b.h").c_str()));
    EXPECT_EQ(Checkin({"-cc-"}), 1);
    EXPECT_NE(errors.find("  Unable to check in file Main/src/b.h because it cannot be found in "
                          "the check out directory."),
              std::string::npos)
        << errors;
}

// A stored file the server returns (as keyword expansion or a kept check-out asks) whose body
// the disk refuses (writes past 4 KiB fail with EFBIG) fails only its own file: it is named by
// its path and the system's reason, the working file stays as it was and keeps the record it
// had (a check-in's older version, an add's none), the server's check-in or add stays done,
// and the later files of the bundle are done and recorded.
TEST_F(CheckinE2E, ReturnedBodiesTheDiskRefusesFailOnlyTheirOwnFiles) {
    const auto& files = kRefusedBodyFiles;
    const struct {
        const char* what;
        bool add;
        const char* prefix;
        const char* oldVersion;  // the refused file's record afterwards; null: none
        const char* newVersion;
    } cases[] = {
        {"check-in", false, "checkin error: ", "1", "2"},
        {"add", true, "add error: ", nullptr, "1"},
    };
    services.SetOptions(std::make_unique<CSCMOptions>());
    checkins.returnBody = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string stem = c.add ? "n" : "c";
        std::vector<std::string> contents;
        std::vector<std::string> items;
        std::string expected;
        for (size_t k = 0; k < std::size(files); ++k) {
            const std::string name = stem + files[k].name;
            contents.push_back(RefusedBodyContent(k));
            if (!c.add) repository.AddVersion("Main", "Main/src", name, "base\n");
            items.push_back(work + "/" + name);
            if (!files[k].arrives) {
                expected += std::string(c.prefix) + "Could not rename local file: " + items.back() +
                            ": File too large\r\n";
            }
        }
        if (!c.add) {
            ASSERT_EQ(Run<CSCMCLIGet>("get", {"c*", "-pMain/src", "-bMain"}), 0) << errors;
        }
        for (size_t k = 0; k < std::size(files); ++k) {
            if (!c.add) CheckOut(stem + files[k].name);
            ChangeLocally(items[k], contents[k]);
        }
        {
            test_files::FileSizeLimit limit(kRefusedBodyFileLimit);
            ASSERT_TRUE(limit.IsSet());
            if (c.add) {
                items.insert(items.end(), {"-pMain/src", "-bMain", "-c-"});
                EXPECT_EQ(Run<CSCMCLIAdd>("add", items), 1);
            } else {
                EXPECT_EQ(Checkin({"-cc-"}), 1);
            }
        }
        EXPECT_EQ(errors, expected);
        for (size_t k = 0; k < std::size(files); ++k) {
            const std::string name = stem + files[k].name;
            SCOPED_TRACE(name);
            EXPECT_EQ(Newest(name), contents[k]);
            EXPECT_EQ(CheckedOutBy(name), "");
            EXPECT_EQ(ReadAll(work + "/" + name), contents[k]);
            uint32_t crc = 0;
            std::string version;
            const bool entry = HiddenEntry(name, crc, version);
            if (files[k].arrives) {
                ASSERT_TRUE(entry);
                EXPECT_EQ(version, c.newVersion);
                EXPECT_EQ(crc, UpdateCrc32(contents[k].data(), uint32_t(contents[k].size()), 0));
            } else if (c.oldVersion) {
                ASSERT_TRUE(entry);
                EXPECT_EQ(version, c.oldVersion);
                EXPECT_EQ(crc, UpdateCrc32("base\n", 5, 0));
            } else {
                EXPECT_FALSE(entry);
            }
        }
    }
}

// A copy merged with another version than the server's current one is checked in only after a
// yes; a no (or the end of input) passes it over, names it in the output and fails nothing.
TEST_F(CheckinE2E, TheMergeQuestionDecidesWhetherTheFileGoes) {
    const struct {
        const char* answer;
        bool checkedIn;
    } cases[] = {{"n\n", false}, {"", false}, {"y\n", true}};
    CheckOut("a.c");
    const std::string path = work + "/a.c";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Merged with version 7; the server's current one is 2.
        ASSERT_TRUE(RecordMergeVersion(work, "a.c", "7"));
        ChangeLocally(path, "int a = 3;\n");
        CSCMCLIScriptedConsole console(c.answer);
        ScopedCommandConsole scoped(console);
        ASSERT_EQ(Checkin({"-cc-"}), 0) << errors;
        EXPECT_EQ(Newest("a.c"), c.checkedIn ? "int a = 3;\n" : "int a = 2;\n");
        EXPECT_EQ(CheckedOutBy("a.c"), c.checkedIn ? "" : "ann");
        EXPECT_EQ(output.find("is passed over [" + path + "]\r\n") != std::string::npos,
                  !c.checkedIn)
            << output;
        EXPECT_EQ(console.Rest(), c.checkedIn ? "\n" : c.answer[0] ? "\n" : "");
    }
}

// A name from the server that is not one local component never becomes a local path.
TEST_F(CheckinE2E, UnsafeNameFromTheServerIsRefused) {
    repository.AddVersion("Main", "Main/src", "..", "x\n");
    ASSERT_TRUE(repository.CheckOut("Main", "Main/src", "..", "ann"));
    CheckOut("a.c");
    ChangeLocally(work + "/a.c", "int a = 3;\n");
    EXPECT_EQ(Checkin({"-cc-"}), 1);
    EXPECT_NE(errors.find("not a single local name"), std::string::npos) << errors;
    EXPECT_EQ(Newest("a.c"), "int a = 3;\n");  // the other file goes on
    const auto bundles = Bundles();
    ASSERT_EQ(bundles.size(), 1u);
    EXPECT_EQ(bundles[0].size(), 1u);
}

// With the server option that lists every user's check-outs, a changed file checked out by
// another user is refused by the server and an unchanged one is passed over.
TEST_F(CheckinE2E, EveryUsersCheckOutsListedByTheServerOption) {
    auto options = std::make_unique<CSCMOptions>();
    options->SetNumber(CSCMOptions::kCheckinListsAllUsersField, 1);
    services.SetOptions(std::move(options));
    CheckOut("a.c", "bob");
    CheckOut("b.h", "bob");
    ChangeLocally(work + "/a.c", "int a = 3;\n");
    EXPECT_EQ(Checkin({"-cc-"}), 1);
    EXPECT_EQ(Newest("a.c"), "int a = 2;\n");
    EXPECT_EQ(ReadAll(work + "/a.c"), "int a = 3;\n");
    EXPECT_EQ(CheckedOutBy("b.h"), "bob");
    const auto bundles = Bundles();
    ASSERT_EQ(bundles.size(), 1u);
    EXPECT_EQ(bundles[0].size(), 1u);
}

}  // namespace

namespace {

// A file too large for the wire's 32-bit sizes is refused before anything is sent; the other
// file goes on and the command fails. (A sparse file: -u checks it in without reading it.)
TEST_F(CheckinE2E, FileOfFourGibibytesIsRefused) {
    CheckOut("a.c");
    CheckOut("b.h");
    ASSERT_EQ(truncate((work + "/a.c").c_str(), off_t(1) << 32), 0);
    ChangeLocally(work + "/b.h", "#pragma once // mine\n");
    EXPECT_EQ(Checkin({"-cc-", "-u"}), 1);
    EXPECT_NE(errors.find("4 GiB or larger"), std::string::npos) << errors;
    EXPECT_EQ(CheckedOutBy("a.c"), "ann");
    EXPECT_FALSE(IsReadOnly(work + "/a.c"));
    EXPECT_EQ(Newest("b.h"), "#pragma once // mine\n");
    const auto bundles = Bundles();
    ASSERT_EQ(bundles.size(), 1u);
    EXPECT_EQ(bundles[0].size(), 1u);
}

// With -x the check-ins are recorded in the named changelist instead of being performed, the
// unchanged file too: no new version, the files stay checked out and writable, and each
// recorded event names its local file. Through the C interface an id records the changed file
// and undoes the unchanged one; an id the server does not hold fails naming the file.
TEST_F(CheckinE2E, CheckInsAreRecordedInTheChangelist) {
    const uint32_t id = changelists.Add("Main", "fix", "ann");
    CheckOut("a.c");
    CheckOut("b.h");
    ChangeLocally(work + "/a.c", "int a = 3;\n");
    ASSERT_EQ(Checkin({"-ccRecorded", "-xFIX"}), 0) << errors;
    EXPECT_EQ(CountOf(CSCMRequestCheckinFile::kTypeId), 0u);
    EXPECT_TRUE(Bundles().empty());
    EXPECT_EQ(Newest("a.c"), "int a = 2;\n");
    EXPECT_EQ(CheckedOutBy("a.c"), "ann");
    EXPECT_EQ(CheckedOutBy("b.h"), "ann");
    EXPECT_FALSE(IsReadOnly(work + "/a.c"));
    std::unique_ptr<CSCMChangelist> kept = changelists.Find(id);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->events.GetCount(), 2u);
    const auto* first = dynamic_cast<const CSCMChangelistCheckInEvent*>(kept->events.EventAt(1));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name.GetText(), "a.c");
    EXPECT_STREQ(first->repository.GetText(), "Main/src");
    EXPECT_STREQ(first->comment.GetText(), "Recorded");
    EXPECT_EQ(std::string(first->localPath.GetText()), work + "/a.c");

    // A name no pending changelist has and no yes: nothing is recorded or checked in.
    EXPECT_EQ(Checkin({"-c-", "-xNone"}), 1);
    EXPECT_EQ(CountOf(CSCMRequestAddEditEventInChangelist::kTypeId), 0u);
    EXPECT_EQ(CheckedOutBy("a.c"), "ann");

    CSCMCLIApp::Instance().Disconnect();
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    ASSERT_EQ(vlmx_checkin(&context, "Main/src", (work + "/a.c").c_str(), "c", nullptr, id),
              VLMX_OK)
        << LastError(-1);
    EXPECT_EQ(changelists.Find(id)->events.GetCount(), 3u);
    EXPECT_EQ(CheckedOutBy("a.c"), "ann");
    ASSERT_EQ(vlmx_checkin(&context, "Main/src", (work + "/b.h").c_str(), "c", nullptr, id),
              VLMX_OK)
        << LastError(-1);
    EXPECT_EQ(changelists.Find(id)->events.GetCount(), 3u);
    EXPECT_EQ(CheckedOutBy("b.h"), "");

    const int rc =
        vlmx_checkin(&context, "Main/src", (work + "/a.c").c_str(), "c", nullptr, id + 100);
    EXPECT_NE(rc, VLMX_OK);
    EXPECT_NE(LastError(rc).find("Error adding event to changelist: "), std::string::npos)
        << LastError(rc);
    EXPECT_NE(LastError(rc).find(work + "/a.c"), std::string::npos) << LastError(rc);
}

}  // namespace
