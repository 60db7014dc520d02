// Check-out, check-in and get of many files through the C interface against the stand-in:
// bundles overlap (the next goes out before the files of the one before are placed), and each
// directory's hidden file is written once, at the end. What must hold whatever the order: the
// hidden file records every placed file rightly, a refusal in any bundle fails the call with
// its text while every file the server gave is placed, and a transfer cut in the middle leaves
// each working file old or new.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "api/c/vlmx.h"
#include "commands/BackgroundWork.h"
#include "commands/CSCMCLICheckout.h"
#include "commands/CSCMCLIGet.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "commands/workdir/HiddenFileFormat.h"
#include "core/io/Crc32.h"
#include "messages/BundleMessages.h"
#include "messages/GetFileMessages.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/FaultScript.h"

namespace {

using namespace e2e;

// One file line of the hidden file.
struct Entry {
    uint32_t checksum = 0;
    std::string version;
};

class FileRoadE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        work = dir / "work";
    }

    static std::string Name(int n) { return "f" + std::to_string(1000 + n) + ".c"; }
    static std::string Content(int n, int version, size_t size = 0) {
        std::string text = "file " + std::to_string(n) + " version " + std::to_string(version);
        text.resize(std::max(size, text.size()), '.');
        return text + "\n";
    }
    void AddFiles(int count, size_t size = 0) {
        for (int n = 0; n < count; ++n)
            repository.AddVersion("Main", "Main/src", Name(n), Content(n, 1, size));
    }

    // Every file line of the work directory's hidden file, by name; a second line of a name
    // fails the test.
    std::map<std::string, Entry> Entries() {
        std::map<std::string, Entry> entries;
        CSCMClientHiddenFile hidden(work.c_str());
        CQMString name, version;
        uint32_t checksum = 0;
        for (uint32_t n = 1; hidden.GetFileEntryAt(n, name, checksum, nullptr, &version, nullptr);
             ++n) {
            const bool added =
                entries.emplace(name.GetText(), Entry{checksum, version.GetText()}).second;
            EXPECT_TRUE(added) << "a second line of " << name.GetText();
        }
        return entries;
    }
    static uint32_t CrcOf(const std::string& text) {
        return UpdateCrc32(text.data(), uint32_t(text.size()), 0);
    }
    std::string CheckedOutBy(int n) {
        std::string user;
        repository.VisitFile("Main", "Main/src/" + Name(n),
                             [&](RepositoryFileRecord& file) { user = file.checkedOutBy; });
        return user;
    }

    std::string work;
};

TEST_F(FileRoadE2E, ALargeCheckOutAndCheckInRecordEveryFileOnce) {
    constexpr int kFiles = 1000;
    AddFiles(kFiles);
    VLMXContext& context = Connect();
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "*", work.c_str(), "", nullptr, 0), VLMX_OK)
        << LastError(VLMX_OK);
    std::map<std::string, Entry> entries = Entries();
    ASSERT_EQ(entries.size(), size_t(kFiles));
    for (int n = 0; n < kFiles; ++n) {
        SCOPED_TRACE(Name(n));
        EXPECT_EQ(ReadAll(work + "/" + Name(n)), Content(n, 1));
        EXPECT_EQ(entries[Name(n)].checksum, CrcOf(Content(n, 1)));
        EXPECT_EQ(entries[Name(n)].version, "1");
    }

    // Every third file changed: those become version 2 and, not got back, lose their entry;
    // the others are only given back and keep theirs.
    for (int n = 0; n < kFiles; n += 3) ChangeLocally(work + "/" + Name(n), Content(n, 2));
    ASSERT_EQ(vlmx_checkin(&context, "Main/src", (work + "/*").c_str(), "", nullptr, 0), VLMX_OK)
        << LastError(VLMX_OK);
    entries = Entries();
    EXPECT_EQ(entries.size(), size_t(kFiles - (kFiles + 2) / 3));
    for (int n = 0; n < kFiles; ++n) {
        SCOPED_TRACE(Name(n));
        EXPECT_EQ(CheckedOutBy(n), "");
        if (n % 3 == 0) {
            EXPECT_EQ(entries.count(Name(n)), 0u);
            repository.VisitFile("Main", "Main/src/" + Name(n), [&](RepositoryFileRecord& file) {
                EXPECT_EQ(file.versions.back().content, Content(n, 2));
            });
        } else {
            EXPECT_EQ(entries[Name(n)].checksum, CrcOf(Content(n, 1)));
            EXPECT_EQ(entries[Name(n)].version, "1");
        }
    }
}

// A refusal in the second bundle surfaces while the third is already with the server: the
// call fails with the refusal's text, and every file the server checked out is placed and
// recorded.
TEST_F(FileRoadE2E, ARefusalInAnOverlappedBundleFailsTheCallAndLosesNoFile) {
    constexpr int kFiles = 180;  // four bundles of 45
    constexpr int kRefused = 60;
    AddFiles(kFiles);
    ASSERT_TRUE(repository.CheckOut("Main", "Main/src", Name(kRefused), "bob"));
    VLMXContext& context = Connect();
    const int rc = vlmx_checkout(&context, "Main/src", "*", work.c_str(), "", nullptr, 0);
    EXPECT_NE(rc, VLMX_OK);
    const std::string text = LastError(rc);
    EXPECT_NE(text.find("File is checked out by another user"), std::string::npos) << text;
    EXPECT_FALSE(Exists(work + "/" + Name(kRefused)));
    std::map<std::string, Entry> entries = Entries();
    int placed = 0;
    for (int n = 0; n < kFiles; ++n) {
        if (CheckedOutBy(n) != "ann") continue;
        SCOPED_TRACE(Name(n));
        ++placed;
        EXPECT_EQ(ReadAll(work + "/" + Name(n)), Content(n, 1));
        EXPECT_EQ(entries[Name(n)].checksum, CrcOf(Content(n, 1)));
    }
    EXPECT_GE(placed, kRefused - 1);
    EXPECT_EQ(entries.size(), size_t(placed));
}

// A get into the working directory cut in the middle: each working file is old or new, its
// entry says which, and no received part is left behind.
TEST_F(FileRoadE2E, ACutGetLeavesEachFileOldOrNew) {
    constexpr int kFiles = 90;      // two bundles of 45
    constexpr size_t kSize = 9000;  // more than one piece of a body
    AddFiles(kFiles, kSize);
    repository.SetWorkingDirectory("Main", "Main/src", work, "ann");
    CSCMCLIGet first;
    ASSERT_EQ(RunCommand(first, "get", {"/", "-pMain/src", "-bMain"}), 0) << errors;
    struct Case {
        const char* what;
        Fault fault;
        int renewed;
    } cases[] = {
        {"the 51st body aborted",
         {FaultKind::BodyAbortAfter, 0, CSCMRequestGetFile::kTypeId, 50},
         kFiles - 1},
        {"the connection closed in the second bundle's answer",
         {FaultKind::CloseMidFrame, 0, CSCMRequestBundledRequests::kTypeId, 1},
         45},
    };
    int version = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++version;
        for (int n = 0; n < kFiles; ++n)
            repository.AddVersion("Main", "Main/src", Name(n), Content(n, version, kSize));
        server.GetFaults().Add(c.fault);
        CSCMCLIGet cut;
        EXPECT_EQ(RunCommand(cut, "get", {"/", "-pMain/src", "-bMain"}), 1);
        const std::map<std::string, Entry> entries = Entries();
        ASSERT_EQ(entries.size(), size_t(kFiles));
        int renewed = 0;
        for (int n = 0; n < kFiles; ++n) {
            SCOPED_TRACE(Name(n));
            const std::string now = ReadAll(work + "/" + Name(n));
            const int has = now == Content(n, version, kSize) ? version : version - 1;
            EXPECT_EQ(now, Content(n, has, kSize));
            EXPECT_EQ(entries.at(Name(n)).checksum, CrcOf(now));
            EXPECT_EQ(entries.at(Name(n)).version, std::to_string(has));
            renewed += has == version;
        }
        EXPECT_EQ(renewed, c.renewed);
        for (const auto& file : std::filesystem::directory_iterator(work)) {
            const std::string name = file.path().filename();
            EXPECT_TRUE(name == kHiddenFileName || name.rfind("f", 0) == 0) << name;
        }
        // What a failed command left is where the next one starts: everything comes.
        CSCMCLIGet again;
        ASSERT_EQ(RunCommand(again, "get", {"/", "-pMain/src", "-bMain"}), 0) << errors;
        EXPECT_EQ(ReadAll(work + "/" + Name(kFiles - 1)), Content(kFiles - 1, version, kSize));
    }
}

// A small body of a get of more than one bundle is written and linked on a link thread; one
// that finds a file at its place is written there and placed by the caller's thread, and so is
// every file of a get of one bundle. Each road gives the same file: its content, the mode of a
// read-only copy and the time the server gave, and nothing else is left in the folder.
TEST_F(FileRoadE2E, EveryRoadOfASmallBodyGivesTheSameFile) {
    test_files::ScopedUmask mask(022);
    constexpr int kFiles = 90;     // two bundles of 45
    const int kThere[] = {3, 50};  // a file at its place already: one in each bundle
    AddFiles(kFiles, 2000);
    const struct {
        const char* what;
        std::string folder;
        std::string item;
        int first, last;
    } cases[] = {
        {"two bundles", work, "/", 0, kFiles},
        {"one bundle", dir / "one", Name(7), 7, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(c.folder);
        for (int n : kThere) {
            if (n < c.first || n >= c.last) continue;
            test_files::WriteFile(c.folder + "/" + Name(n), "local copy\n");
            chmod((c.folder + "/" + Name(n)).c_str(), 0444);  // a writable copy stays
        }
        CSCMCLIGet get;
        ASSERT_EQ(
            RunCommand(get, "get", {c.item, "-pMain/src", "-bMain", "-d" + c.folder, "-tmodify"}),
            0)
            << errors;
        for (int n = c.first; n < c.last; ++n) {
            SCOPED_TRACE(Name(n));
            const std::string path = c.folder + "/" + Name(n);
            EXPECT_EQ(ReadAll(path), Content(n, 1, 2000));
            struct stat record {};
            ASSERT_EQ(stat(path.c_str(), &record), 0);
            EXPECT_EQ(record.st_mode & 07777, 0444u);
            double modified = 0;
            repository.VisitFile("Main", "Main/src/" + Name(n), [&](RepositoryFileRecord& file) {
                modified = file.versions.back().modified;
            });
            EXPECT_EQ(int64_t(record.st_mtime), int64_t(modified - COVDateTime::kUnixEpoch));
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c.folder),
                                std::filesystem::directory_iterator()),
                  c.last - c.first);
    }
}

// Makes the next job of a link thread run out of memory, as an allocation of the link would.
std::atomic<bool> failNextJob{false};
void FailNextJob() {
    if (failNextJob.exchange(false)) throw std::bad_alloc();
}

// A link thread that runs out of memory ends the call as the caller's thread would: -105 with
// the files that came and were not placed named, each other file whole under its name (and,
// for a check-out, recorded), nothing else left in the folder, and the next call on the same
// context works.
TEST_F(FileRoadE2E, ALinkThatRunsOutOfMemoryFailsTheCallAndNamesWhatItLeft) {
    constexpr int kFiles = 180;  // four bundles of 45: the second's answer is the last read
    constexpr int kAsked = 90;
    AddFiles(kFiles, 2000);
    VLMXContext& context = Connect();
    const struct {
        const char* what;
        bool checkout;
    } cases[] = {{"get", false}, {"check-out", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir / c.what;
        work = folder;
        failNextJob = true;
        BackgroundWork::SetJobProbe(FailNextJob);
        uint32_t version = 0;
        const int rc =
            c.checkout ? vlmx_checkout(&context, "Main/src", "*", folder.c_str(), "", nullptr, 0)
                       : vlmx_get_file(&context, "Main/src", "*", folder.c_str(),
                                       VLMX_TIMESTAMP_CURRENT, &version, 0);
        BackgroundWork::SetJobProbe(nullptr);
        EXPECT_FALSE(failNextJob) << "no link ran";
        ASSERT_EQ(rc, VLMX_ERR_OUT_OF_MEMORY) << LastError(rc);
        const std::string text = LastError(rc);
        EXPECT_NE(text.find("Cannot allocate memory"), std::string::npos) << text;
        const std::map<std::string, Entry> entries = Entries();
        int named = 0;
        for (int n = 0; n < kFiles; ++n) {
            SCOPED_TRACE(Name(n));
            const std::string path = folder + "/" + Name(n);
            const bool isNamed = text.find("Not placed: " + path + "\r\n") != std::string::npos;
            named += isNamed;
            if (c.checkout) {
                EXPECT_EQ(CheckedOutBy(n), n < kAsked ? "ann" : "");
            }
            if (Exists(path)) {
                EXPECT_FALSE(isNamed);
                EXPECT_EQ(ReadAll(path), Content(n, 1, 2000));
                const auto entry = entries.find(Name(n));
                if (c.checkout && entry == entries.end()) ADD_FAILURE() << "not recorded";
                if (c.checkout && entry != entries.end()) {
                    EXPECT_EQ(entry->second.checksum, CrcOf(Content(n, 1, 2000)));
                }
            } else {
                EXPECT_EQ(isNamed, n < kAsked);
            }
        }
        EXPECT_GT(named, 0) << text;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            const std::string name = file.path().filename();
            EXPECT_TRUE(name == kHiddenFileName || name.rfind("f", 0) == 0) << name;
        }

        const std::string again = folder + "-again";
        ASSERT_EQ(vlmx_get_file(&context, "Main/src", "*", again.c_str(), VLMX_TIMESTAMP_CURRENT,
                                &version, 0),
                  VLMX_OK)
            << LastError(VLMX_OK);
        for (int n = 0; n < kFiles; ++n) {
            EXPECT_EQ(ReadAll(again + "/" + Name(n)), Content(n, 1, 2000)) << Name(n);
        }
    }
}

// A received file whose final rename fails (a directory stands where the file goes) fails the
// command with the system's reason and leaves what was there as it was, its mode too, whether
// the command replaces unasked (get) or asks first (check-out); the other file comes.
TEST_F(FileRoadE2E, AFailedRenameLeavesTheLocalEntryAndItsMode) {
    AddFiles(2);
    const struct {
        const char* word;
        const char* prefix;
        const char* option;  // what the command needs besides
        mode_t mode;
        const char* shown;
    } cases[] = {
        {"get", "get error: ", "-q", 0555, "0555"},
        {"get", "get error: ", "-q", 0575, "0575 (only others may write: not read-only)"},
        {"checkout", "checkout error: ", "-c-", 0555, "0555"},
        {"checkout", "checkout error: ", "-c-", 0575, "0575"},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " over mode " + c.shown);
        const std::string out = dir / ("out" + std::to_string(++row));
        const std::string inTheWay = out + "/" + Name(0);
        std::filesystem::create_directories(inTheWay);
        test_files::WriteFile(inTheWay + "/keep", "mine");
        ASSERT_EQ(chmod(inTheWay.c_str(), c.mode), 0);
        CSCMCLIGet get;
        CSCMCLICheckout checkout;
        CSCMCLICommand& command = c.word == std::string("get")
                                      ? static_cast<CSCMCLICommand&>(get)
                                      : static_cast<CSCMCLICommand&>(checkout);
        EXPECT_EQ(
            RunCommand(command, c.word,
                       {"/", "-pMain/src", "-bMain", "-d" + out, "-f", "-wreplace", c.option}),
            1);
        EXPECT_NE(errors.find(std::string(c.prefix) + "Could not rename local file: " + inTheWay +
                              ": Failed to remove target before rename: Is a directory"),
                  std::string::npos)
            << errors;
        struct stat record {};
        ASSERT_EQ(stat(inTheWay.c_str(), &record), 0);
        EXPECT_EQ(record.st_mode & 07777, c.mode);
        EXPECT_EQ(ReadAll(inTheWay + "/keep"), "mine");
        EXPECT_EQ(ReadAll(out + "/" + Name(1)), Content(1, 1));
        chmod(inTheWay.c_str(), 0755);  // so that the folder can be removed
    }
}

}  // namespace
