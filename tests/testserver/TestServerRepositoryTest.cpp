// The stand-in's repository: what its file list answers hold for the selections a get makes,
// and the seed directory of the program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/StatusCodes.h"
#include "messages/FileListMessages.h"
#include "model/CSCMFileList.h"
#include "testserver/TestServerRepository.h"

namespace {

// Times are counted in seconds, so this is one day. Versions are dated as offsets from kT0, which
// lets a test choose a moment between two of them.
constexpr double kDay = 86400.0;
constexpr double kT0 = 63900000000.0;

// Sets up a small history that the listings are checked against: a.c has two versions two days
// apart, b.h is removed, and a deeper repository holds one file. Changing it changes the expected
// lines of several tests.
class Repository : public ::testing::Test {
protected:
    void SetUp() override {
        repo.AddVersion("Main", "Main", "top.txt", "top", kT0);
        repo.AddVersion("Main", "Main/src", "a.c", "a1", kT0 + kDay);
        repo.AddVersion("Main", "Main/src", "a.c", "a2", kT0 + 3 * kDay);
        repo.AddVersion("Main", "Main/src", "b.h", "b1", kT0 + kDay);
        repo.AddVersion("Main", "Main/src/deep", "d.c", "d1", kT0 + kDay);
        // The label goes on version 1 although version 2 is newer, so a listing by label can be
        // told from one of the newest versions.
        repo.Label("Main", "Main/src", "a.c", 1, "REL1");
        repo.Remove("Main", "Main/src", "b.h");
        // The working directory belongs to the user ann, the name Listed asks with.
        repo.SetWorkingDirectory("Main", "Main/src", "/home/ann/src", "ann");
    }

    // Each entry as "R path" or "F path/name vN" plus " removed" when flagged.
    std::vector<std::string> Listed(const CSCMRequestGetFileList& request) {
        CSCMFileList list;
        std::string uuid;
        std::string text;
        uint8_t status = 0;
        // The fatal ASSERT macros need a function returning void, so this helper uses EXPECT and
        // carries on to build its lines.
        EXPECT_TRUE(repo.List(request, "ann", list, uuid, status, text)) << text;
        EXPECT_EQ(uuid, repo.GetMainlineUuid("Main"));
        std::vector<std::string> out;
        // Entries are numbered from 1 up to and including the count.
        for (uint32_t k = 1; k <= list.GetCount(); ++k) {
            const CSCMFileListObj* e = list.Entry(k);
            std::string line = e->IsSubRepository()
                                   ? "R " + std::string(e->repositoryPath.GetText())
                                   : "F " + std::string(e->repositoryPath.GetText()) + "/" +
                                         e->name.GetText() + " v" + e->version.GetText();
            if (e->flags & kFileListRemoved) line += " removed";
            out.push_back(line);
        }
        return out;
    }

    // Builds a request on Main that includes removed files; a test that wants them left out clears
    // the flag itself.
    static std::unique_ptr<CSCMRequestGetFileList> Request(const char* path, const char* item,
                                                           bool recursive) {
        auto r = std::make_unique<CSCMRequestGetFileList>();
        r->repositoryPath.SetFromUtf8Text(path);
        r->itemName.SetFromUtf8Text(item);
        r->branch.SetFromUtf8Text("Main");
        r->recursive = recursive ? 1 : 0;
        r->includeRemoved = 1;
        return r;
    }

    TestServerRepository repo;
};

TEST_F(Repository, ListingsOfTheSelectionsAGetMakes) {
    using Lines = std::vector<std::string>;
    // The repository comes first, then its files, then its sub-repositories. Without recursion the
    // sub-repository is named but its files are not listed.
    EXPECT_EQ(
        Listed(*Request("Main/src", "", false)),
        (Lines{"R Main/src", "F Main/src/a.c v2", "F Main/src/b.h v1 removed", "R Main/src/deep"}));
    // Slashes around the path make no difference, and recursion lists each repository's files
    // before going deeper.
    EXPECT_EQ(Listed(*Request("/Main/", "", true)),
              (Lines{"R Main", "F Main/top.txt v1", "R Main/src", "F Main/src/a.c v2",
                     "F Main/src/b.h v1 removed", "R Main/src/deep", "F Main/src/deep/d.c v1"}));
    // The pattern filters files only: top.txt and b.h drop out, while every repository passed on
    // the way keeps its line.
    EXPECT_EQ(Listed(*Request("Main", "*.c", true)),
              (Lines{"R Main", "R Main/src", "F Main/src/a.c v2", "R Main/src/deep",
                     "F Main/src/deep/d.c v1"}));
    // An item naming a sub-repository lists that repository.
    EXPECT_EQ(Listed(*Request("Main/src", "deep", false)),
              (Lines{"R Main/src/deep", "F Main/src/deep/d.c v1"}));

    auto noRemoved = Request("Main/src", "", false);
    noRemoved->includeRemoved = 0;
    EXPECT_EQ(Listed(*noRemoved), (Lines{"R Main/src", "F Main/src/a.c v2", "R Main/src/deep"}));

    auto byLabel = Request("Main/src", "", false);
    // Only a.c carries the label, and it is listed at the labelled version. The file b.h has no
    // such label and disappears even though removed files are included.
    byLabel->label.SetFromUtf8Text("REL1");
    EXPECT_EQ(Listed(*byLabel), (Lines{"R Main/src", "F Main/src/a.c v1", "R Main/src/deep"}));

    auto then = Request("Main/src", "", false);
    // Day 2 lies between a.c's versions of day 1 and day 3, so version 1 is listed. The removed
    // flag of b.h shows for this past moment too.
    then->timestamp.SetRaw(kT0 + 2 * kDay, true);
    EXPECT_EQ(Listed(*then), (Lines{"R Main/src", "F Main/src/a.c v1", "F Main/src/b.h v1 removed",
                                    "R Main/src/deep"}));
}

TEST_F(Repository, EntriesCarryWorkingDirectoryIdsAndChecksums) {
    CSCMFileList list;
    std::string uuid, text;
    uint8_t status = 0;
    ASSERT_TRUE(repo.List(*Request("Main/src", "a.c", false), "ann", list, uuid, status, text));
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_STREQ(list.Entry(1)->checkoutLocation.GetText(), "/home/ann/src");
    // The repository's own id and the holding id of its file must agree, since that links a file
    // entry to its repository.
    EXPECT_EQ(list.Entry(1)->ownRepositoryId, repo.GetRepositoryId("Main", "Main/src"));
    EXPECT_EQ(list.Entry(2)->holdingRepositoryId, repo.GetRepositoryId("Main", "Main/src"));
    EXPECT_EQ(list.Entry(2)->checksum, 0xF5E81999u);  // CRC-32 of "a2"
    EXPECT_EQ(list.Entry(2)->size, 2u);

    CSCMFileList other;
    ASSERT_TRUE(repo.List(*Request("Main/src", "a.c", false), "bob", other, uuid, status, text));
    // Another user gets the same entries but an empty location, because the working directory was
    // set for ann.
    EXPECT_STREQ(other.Entry(1)->checkoutLocation.GetText(), "");

    CSCMFileList none;
    EXPECT_FALSE(repo.List(*Request("Main/nowhere", "", false), "ann", none, uuid, status, text));
    EXPECT_EQ(status, cmdstat::kInvalidRepository);
    EXPECT_EQ(none.GetCount(), 0u);
}

TEST(RepositorySeed, TreeAndWorkingDirectories) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path seed = fs::temp_directory_path() / ("vlmx-seed-" + std::to_string(getpid()));
    fs::create_directories(seed / "repository/Demo/docs");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadSeed reads it.
    std::ofstream(seed / "repository/Demo/docs/readme.txt") << "hello";
    std::ofstream(seed / "workdirs") << "# comment\nDemo/docs=/tmp/demo-docs\n";
    TestServerRepository repo;
    std::string error;
    ASSERT_TRUE(repo.LoadSeed(seed.string(), error)) << error;
    CSCMRequestGetFileList request;
    request.repositoryPath.SetFromUtf8Text("Demo/docs");
    CSCMFileList list;
    std::string uuid;
    uint8_t status = 0;
    ASSERT_TRUE(repo.List(request, "anyone", list, uuid, status, error));
    ASSERT_EQ(list.GetCount(), 2u);
    // A workdirs line names no user, and its directory is reported to the arbitrary user asking
    // here.
    EXPECT_STREQ(list.Entry(1)->checkoutLocation.GetText(), "/tmp/demo-docs");
    EXPECT_STREQ(list.Entry(2)->name.GetText(), "readme.txt");

    std::ofstream(seed / "workdirs") << "no equals sign\n";
    TestServerRepository bad;
    EXPECT_FALSE(bad.LoadSeed(seed.string(), error));
    EXPECT_NE(error.find("workdirs:1"), std::string::npos);
    fs::remove_all(seed);
}

}  // namespace
