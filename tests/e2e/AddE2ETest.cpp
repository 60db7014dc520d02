// The add command and the add functions against the stand-in: a local tree added through
// vlmx_add_directory and got back, then renamed, removed and restored; entries that are no
// readable file skipped by name and failing the call; bundles of 45; a changelist that records
// the adds; and, on the command line, the working copies and hidden files refreshed only where
// the server's answer names the entry's own file, custom field values read by their types, and
// an item with no repository to go to.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "commands/CSCMCLIAdd.h"
#include "core/protocol/StatusCodes.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/BundleMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMCustomField.h"
#include "model/CSCMCustomFieldValue.h"
#include "model/CSCMOptions.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using e2e::LastError;
using e2e::StandInTest;
namespace fs = std::filesystem;

// Fixture for the adds through both doors. MakeTree writes a local tree, the test adds it, and
// GotBack fetches the repository into a new directory and returns it as a map of path to content.
// One comparison then covers names, places and bytes together.
class AddE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        services.SetOptions(std::make_unique<CSCMOptions>());
        // Main/src has to exist before a test adds into it. It also holds old.c from here on, so a
        // get of Main/src itself returns more than the test added.
        repository.AddVersion("Main", "Main/src", "old.c", "old");
    }
    // Every regular file below the directory by its relative path, with its content.
    static std::map<std::string, std::string> Tree(const std::string& top) {
        // Directories get no entry of their own, so an empty one is invisible in the map. A file
        // in a subdirectory appears as "sub/c.txt".
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(top)) {
            const std::string name = entry.path().filename().string();
            // The hidden file is bookkeeping of a working directory, not content, and would break
            // the exact comparisons. Only the last part of the path is compared, so it is left out
            // at any depth.
            if (!entry.is_regular_file() || name == ".ZeDERUzedirAdiv") continue;
            files[fs::relative(entry.path(), top).string()] = e2e::ReadAll(entry.path().string());
        }
        return files;
    }
    std::string MakeTree(const std::string& name) {
        const std::string top = dir.path + "/" + name;
        fs::create_directories(top + "/sub");
        test_files::WriteFile(top + "/a.txt", "alpha\n");
        test_files::WriteFile(top + "/b.txt", "beta\n");
        test_files::WriteFile(top + "/sub/c.txt", "gamma\n");
        return top;
    }
    std::map<std::string, std::string> GotBack(VLMXContext& context, const char* path) {
        // The counter gives each get an empty target: got1, got2 and so on. With a shared one, a
        // file renamed or deleted in the repository would still lie there from the get before and
        // be counted as fetched.
        const std::string target = dir.path + "/got" + std::to_string(++gets);
        const int rc = vlmx_get_repo(&context, path, target.c_str(), 1, VLMX_TIMESTAMP_CURRENT, 0);
        // A failed get becomes a map with one odd entry. The comparison in the test then fails and
        // prints the server's reason, where an empty map would only look like missing files.
        if (rc != VLMX_OK) return {{"(get failed)", LastError(rc)}};
        return Tree(target);
    }
    // The last add-file request the server received in a bundle; it lives in lastReceived.
    const CSCMRequestAddFile* LastAddFile() {
        // The messages are kept in the member because the returned pointer leads into them. The
        // next call replaces them, so a pointer from an earlier call must not be used after it.
        lastReceived = server.GetReceived();
        const CSCMRequestAddFile* last = nullptr;
        for (const ReceivedMessage& m : lastReceived) {
            for (const ReceivedMessage& part : m.subRequests) {
                // A bundle may also carry requests of other kinds. The cast gives null for those,
                // and the loop runs on to the end so that the latest add wins over earlier ones.
                if (auto* add = dynamic_cast<const CSCMRequestAddFile*>(part.message.get())) {
                    last = add;
                }
            }
        }
        return last;
    }
    int gets = 0;
    std::vector<ReceivedMessage> lastReceived;
};

TEST_F(AddE2E, ATreeAddedThroughTheCInterfaceIsGotBackRenamedRemovedAndRestored) {
    const std::string top = MakeTree("tree");
    VLMXContext& context = Connect();
    std::string lines;
    // The callback receives the address of a local string, which therefore has to outlive the
    // calls made on this context.
    context.statusCallback = &e2e::CollectOutput;
    context.callbackData = &lines;
    // The 1 makes the add go down into sub. The closing 0 is the place of the changelist id, and
    // with 0 the add is done at once.
    ASSERT_EQ(vlmx_add_directory(&context, "Main/src", top.c_str(), "first", 1, 0), VLMX_OK)
        << LastError(1);
    EXPECT_NE(lines.find("add to Main/src/:"), std::string::npos) << lines;
    EXPECT_NE(lines.find(" " + top + "/a.txt"), std::string::npos) << lines;
    const std::map<std::string, std::string> expected = {
        {"a.txt", "alpha\n"}, {"b.txt", "beta\n"}, {"sub/c.txt", "gamma\n"}};
    // The directory was named without a pattern, so it becomes a repository itself: a.txt lands in
    // Main/src/tree, not in Main/src.
    EXPECT_EQ(GotBack(context, "Main/src/tree"), expected);
    // The working tree is left as it was: nothing fetched back, no hidden file written.
    EXPECT_FALSE(e2e::Exists(top + "/.ZeDERUzedirAdiv"));
    // On the command line a refreshed file turns read-only, so a writable a.txt shows that the C
    // interface did not refresh it.
    EXPECT_FALSE(e2e::IsReadOnly(top + "/a.txt"));
    // One closing message covers the whole walk, though it crossed two directories and three
    // files.
    EXPECT_EQ(CountOf(CSCMRequestDoneWithMultipleTransactions::kTypeId), 1u);

    ASSERT_EQ(vlmx_rename_file(&context, "Main/src/tree", "a.txt", "z.txt", "", 0), VLMX_OK)
        << LastError(1);
    ASSERT_EQ(vlmx_delete_file(&context, "Main/src/tree/sub", "c.txt", "", 0, 0), VLMX_OK)
        << LastError(1);
    // The content "alpha" has moved to z.txt and a.txt is gone. With c.txt deleted, sub holds no
    // file and drops out of the map altogether.
    EXPECT_EQ(GotBack(context, "Main/src/tree"),
              (std::map<std::string, std::string>{{"b.txt", "beta\n"}, {"z.txt", "alpha\n"}}));
    ASSERT_EQ(vlmx_restore_file(&context, "Main/src/tree/sub", "c.txt", ""), VLMX_OK)
        << LastError(1);
    EXPECT_EQ(GotBack(context, "Main/src/tree").count("sub/c.txt"), 1u);
    // Adding the same tree again is refused by the server, and the refusals are named.
    EXPECT_NE(vlmx_add_directory(&context, "Main/src", top.c_str(), "", 1, 0), VLMX_OK);
    EXPECT_NE(LastError(1).find("Repository already exists"), std::string::npos) << LastError(1);
}

TEST_F(AddE2E, AFileIsAddedAtVersionOneWithItsLabelAndTypeAndAnEntryThatIsNoFileIsNamed) {
    const std::string file = dir.path + "/new.c";
    test_files::WriteFile(file, "int x;\n");
    VLMXContext& context = Connect();
    char label[] = "L1";
    // The structure begins with its own size. The label and the file type 2 follow in the last two
    // places.
    AddOptions options{sizeof(AddOptions), nullptr, label, 2};
    ASSERT_EQ(vlmx_add_file(&context, "Main/src", file.c_str(), "c", &options, 0), VLMX_OK)
        << LastError(1);
    const auto sent = LastReceivedAs<CSCMRequestBundledRequests>(server);
    // Both values start at what a missing file would show. If the visit finds no new.c, the lambda
    // does not run and the checks below fail on 0 and false.
    uint32_t version = 0;
    bool labelled = false;
    repository.VisitFile("Main", "Main/src/new.c", [&](RepositoryFileRecord& record) {
        version = record.versions.back().number;
        labelled = !record.versions.back().labels.empty();
    });
    EXPECT_EQ(version, 1u);
    EXPECT_TRUE(labelled);
    ASSERT_NE(sent, nullptr);
    // The server's own status code comes back here, while a failure found on the local side is
    // reported as VLMX_ERR_FAILED.
    EXPECT_EQ(vlmx_add_file(&context, "Main/src", file.c_str(), "c", nullptr, 0),
              cmdstat::kFileExists);
    EXPECT_NE(LastError(cmdstat::kFileExists).find("new.c"), std::string::npos);

    // Entries that are no directory or readable file, or whose names could not come back.
    const std::string top = MakeTree("odd");
    // Opening a pipe for reading blocks until somebody writes to it. The add has to look at the
    // kind of entry before it opens one, or this test would hang.
    ASSERT_EQ(mkfifo((top + "/pipe").c_str(), 0600), 0);
    // The target does not exist, so the name shows up in the directory listing but cannot be
    // opened.
    ASSERT_EQ(symlink((top + "/gone").c_str(), (top + "/dangling").c_str()), 0);
    // The link text is relative and is resolved from the directory of the link, so it leads to the
    // real sub. Following it would add c.txt a second time under another repository.
    ASSERT_EQ(symlink("sub", (top + "/linked").c_str()), 0);
    // The byte 0xFF occurs in no valid UTF-8 text. The escape ends at the dot, since a dot is no
    // hexadecimal digit.
    test_files::WriteFile(top + "/bad\xff.txt", "latin\n");
    test_files::WriteFile(top + "/two\nlines.txt", "broken\n");
    test_files::WriteFile(top + "/cr\r.txt", "broken\n");
    EXPECT_NE(vlmx_add_directory(&context, "Main/src", top.c_str(), "", 1, 0), VLMX_OK);
    const std::string detail = LastError(1);
    // In the warnings the odd bytes are written as escapes, such as \xFF and \n. A file name with
    // a line break therefore cannot split its warning into two lines.
    for (const char* skipped : {"/pipe] skipped.", "/dangling] skipped.", "/linked] skipped.",
                                "/bad\\xFF.txt] skipped. Its name is not UTF-8 text.",
                                "/two\\nlines.txt] skipped. Its name holds a line break.",
                                "/cr\\r.txt] skipped. Its name holds a line break."}) {
        EXPECT_NE(detail.find("add warning: [" + top + skipped), std::string::npos) << detail;
    }
    // Everything else is still added; the link made no repository.
    EXPECT_EQ(GotBack(context, "Main/src/odd").size(), 3u);
    // GetRepositoryId answers 0xFFFFFFFF for a path that is no repository. The three files counted
    // above are a.txt, b.txt and sub/c.txt.
    EXPECT_EQ(repository.GetRepositoryId("Main", "Main/src/odd/linked"), 0xFFFFFFFFu);
    // Named itself, the link is skipped too, and nothing below it is walked.
    EXPECT_NE(vlmx_add_directory(&context, "Main/src", (top + "/linked").c_str(), "", 1, 0),
              VLMX_OK);
    EXPECT_NE(LastError(1).find("add warning: [" + top + "/linked] skipped."), std::string::npos)
        << LastError(1);
    EXPECT_EQ(repository.GetRepositoryId("Main", "Main/src/linked"), 0xFFFFFFFFu);
}

// The pattern keeps the matching files of its directory; the entries it drops are given back.
TEST_F(AddE2E, APatternAddsOnlyTheFilesItMatches) {
    const std::string top = MakeTree("pattern");
    // Two files must stay out for different reasons: c.dat does not match the pattern, while
    // sub/c.txt would match by its name but lies one level down, and the add does not recurse.
    test_files::WriteFile(top + "/c.dat", "delta\n");
    // A pattern adds files straight into the repository it is given and makes none from the
    // directory's name, so the target is created first.
    repository.AddRepository("Main", "Main/src/pattern");
    VLMXContext& context = Connect();
    ASSERT_EQ(vlmx_add_directory(&context, "Main/src/pattern", (top + "/*.txt").c_str(), "", 0, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(GotBack(context, "Main/src/pattern"),
              (std::map<std::string, std::string>{{"a.txt", "alpha\n"}, {"b.txt", "beta\n"}}));
}

TEST_F(AddE2E, AFileTooLargeToSendIsSkippedByNameAndTheOthersStillGo) {
    const std::string top = dir.path + "/big";
    fs::create_directories(top);
    test_files::WriteFile(top + "/small.txt", "s");
    {
        // Sparse: the hole takes no disk space.
        std::ofstream huge(top + "/huge.bin");
    }
    // The length is 2147483648 bytes, one more than the largest signed 32-bit number. The block
    // above has closed the stream by now, so the length is set on a finished file.
    ASSERT_EQ(truncate((top + "/huge.bin").c_str(), off_t(0x80000000LL)), 0);
    VLMXContext& context = Connect();
    // One skipped entry is enough to fail the call as a whole, even though small.txt goes in. The
    // return value alone does not say that nothing was added.
    EXPECT_EQ(vlmx_add_directory(&context, "Main/src", top.c_str(), "", 0, 0), VLMX_ERR_FAILED);
    // This warning carries the bare name, unlike those for pipes and links, which show the full
    // path.
    EXPECT_NE(LastError(1).find("add warning: [huge.bin] skipped. File too large."),
              std::string::npos)
        << LastError(1);
    EXPECT_EQ(GotBack(context, "Main/src/big"),
              (std::map<std::string, std::string>{{"small.txt", "s"}}));
}

// The file type of the options is the caller's word to the server: a code the add command does
// not name (0 is what the Java options hold by default) is sent as it is, and the file is added.
TEST_F(AddE2E, AFileTypeOfTheOptionsGoesToTheServerUnchanged) {
    VLMXContext& context = Connect();
    // The codes include 0, a negative one and one far out of the usual run. For -1 the 16 bits are
    // read back with their sign, so it is again -1 and not 65535.
    const struct {
        int32_t given;
        int32_t sent;  // as the request's 16 bits read back
    } cases[] = {{0, 0}, {4, 4}, {7, 7}, {99, 99}, {-1, -1}};
    for (const auto& c : cases) {
        const std::string name = "typed" + std::to_string(c.given) + ".c";
        SCOPED_TRACE(name);
        const std::string file = dir.path + "/" + name;
        test_files::WriteFile(file, "int t;\n");
        AddOptions options{sizeof(AddOptions), nullptr, nullptr, c.given};
        // Without the clearing, a round that sent nothing would find the request of the round
        // before it and check that one instead.
        server.ClearReceived();
        ASSERT_EQ(vlmx_add_file(&context, "Main/src", file.c_str(), "", &options, 0), VLMX_OK)
            << LastError(1);
        const CSCMRequestAddFile* sent = LastAddFile();
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->event.fileType, c.sent);
        EXPECT_EQ(NewestContent("Main/src/" + name), "int t;\n");
    }
}

TEST_F(AddE2E, ArgumentsAreCheckedBeforeAnythingIsSent) {
    VLMXContext& context = Connect();
    // An empty repository is refused as a bad parameter. The missing file below passes that check
    // and fails later, when the local path is looked up, which gives the other status. Neither
    // gets as far as a bundle, as the count at the end shows.
    EXPECT_EQ(vlmx_add_file(&context, "", "x.c", "", nullptr, 0), VLMX_ERR_INVALID_PARAMETER);
    EXPECT_EQ(vlmx_add_file(&context, "Main/src", (dir.path + "/none.c").c_str(), "", nullptr, 0),
              VLMX_ERR_FAILED);
    EXPECT_NE(LastError(1).find("none.c is not a file or directory."), std::string::npos)
        << LastError(1);
    EXPECT_EQ(CountOf(CSCMRequestBundledRequests::kTypeId), 0u);
}

TEST_F(AddE2E, FortySixFilesTravelInTwoBundlesAndAFailureInTheFirstIsNotHidden) {
    const std::string top = dir.path + "/many";
    fs::create_directories(top);
    // A bundle holds 45 files, so 46 is the smallest number that needs a second one: 45 and then
    // 1.
    for (int k = 0; k < 46; ++k) {
        test_files::WriteFile(top + "/f" + std::to_string(k) + ".txt", std::to_string(k));
    }
    // One of them exists already: its refusal comes in the first bundle.
    repository.AddRepository("Main", "Main/src/many");
    repository.AddVersion("Main", "Main/src/many", "f3.txt", "held");
    VLMXContext& context = Connect();
    const std::string contents = top + "/*";
    // The second bundle succeeds after the first had a refusal. The status must still be that of
    // the refusal, so a later success may not overwrite it.
    EXPECT_EQ(vlmx_add_directory(&context, "Main/src/many", contents.c_str(), "", 0, 0),
              cmdstat::kFileExists);
    EXPECT_EQ(CountOf(CSCMRequestBundledRequests::kTypeId), 2u);
    EXPECT_EQ(CountOf(CSCMRequestDoneWithMultipleTransactions::kTypeId), 1u);
    // The 46 are 45 newly added files and the f3.txt that was there before. One refused file does
    // not hold back the others of its bundle.
    EXPECT_EQ(GotBack(context, "Main/src/many").size(), 46u);
}

TEST_F(AddE2E, AChangelistRecordsTheAddsInsteadOfDoingThem) {
    // The id returned here is passed as the last argument of the add, and it turns the whole walk
    // into entries of this changelist.
    const uint32_t id = changelists.Add("Main", "work", "ann", "Main");
    const std::string top = MakeTree("planned");
    VLMXContext& context = Connect();
    ASSERT_EQ(vlmx_add_directory(&context, "Main/src", top.c_str(), "", 1, id), VLMX_OK)
        << LastError(1);
    EXPECT_EQ(CountOf(CSCMRequestBundledRequests::kTypeId), 0u);
    EXPECT_EQ(repository.GetRepositoryId("Main", "Main/src/planned"), 0xFFFFFFFFu);
    const std::unique_ptr<CSCMChangelist> held = changelists.Find(id);
    ASSERT_NE(held, nullptr);
    std::vector<uint32_t> operations;
    // Events are numbered from 1, so the loop runs up to and including the count.
    for (uint32_t k = 1; k <= held->events.GetCount(); ++k) {
        operations.push_back(held->events.EventAt(k)->GetClassOperation());
    }
    EXPECT_EQ(operations.size(), 5u);  // planned, sub and three files
    // Only the three files are recorded as kOperationAdd. The two directories carry an operation
    // of their own, which is why the total is 5 and this count 3.
    EXPECT_EQ(std::count(operations.begin(), operations.end(), kOperationAdd), 3);
}

// The command line in a working directory of Main/src.
class AddCommandLineE2E : public AddE2E {
protected:
    void SetUp() override {
        AddE2E::SetUp();
        work = dir.path + "/work";
        fs::create_directories(work);
        // The hidden file ties the directory to its branch and repository. An add without -p and
        // -b takes both from here.
        test_files::WriteFile(work + "/.ZeDERUzedirAdiv",
                              "SCMBranch=Main\r\nSCMRepository=Main/src\r\n");
        // The current directory belongs to the whole process, not to the test. It is saved before
        // the change so that TearDown can put it back for the tests that follow.
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(work.c_str()), 0);
    }
    void TearDown() override {
        // The process leaves the work directory before the base fixture tears down what the test
        // used.
        ASSERT_EQ(chdir(previous), 0);
        AddE2E::TearDown();
    }
    std::string work;
    char previous[4096] = {};
};

TEST_F(AddCommandLineE2E, TheAddedFileIsRefreshedAndRecordedInItsOwnWorkingDirectory) {
    // The server names the very directory the file lies in. That match is what allows the refresh,
    // and the next tests each break it in one way.
    repository.SetWorkingDirectory("Main", "Main/src", work);
    test_files::WriteFile(work + "/a.c", "int a;\n");
    CSCMCLIAdd add;
    ASSERT_EQ(RunCommand(add, "add", {"a.c", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
    // The argument was the relative a.c, but the line shows the full path.
    EXPECT_EQ(output, " " + work + "/a.c\r\n");
    EXPECT_TRUE(e2e::IsReadOnly(work + "/a.c"));
    const std::string hidden = e2e::ReadAll(work + "/.ZeDERUzedirAdiv");
    EXPECT_NE(hidden.find("a.c;"), std::string::npos) << hidden;
    // SetUp wrote only the branch and the repository into the hidden file, so this line proves
    // that the add has updated it.
    EXPECT_NE(hidden.find("SCMMainlineUUID=" + repository.GetMainlineUuid("Main")),
              std::string::npos)
        << hidden;
}

TEST_F(AddCommandLineE2E, AnotherPlaceTheServerNamesIsNotTouched) {
    const std::string elsewhere = dir.path + "/elsewhere";
    fs::create_directories(elsewhere);
    test_files::WriteFile(elsewhere + "/a.c", "theirs\n");
    repository.SetWorkingDirectory("Main", "Main/src", elsewhere);
    test_files::WriteFile(work + "/a.c", "int a;\n");
    CSCMCLIAdd add;
    // A working copy that is not refreshed is only noted in the output. The file is in the
    // repository, so the command still returns 0.
    ASSERT_EQ(RunCommand(add, "add", {"a.c", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
    EXPECT_EQ(e2e::ReadAll(elsewhere + "/a.c"), "theirs\n");
    EXPECT_FALSE(e2e::Exists(elsewhere + "/.ZeDERUzedirAdiv"));
    EXPECT_NE(output.find("it was not refreshed"), std::string::npos) << output;
}

// A working directory of the same branch and repository, reached through a linked parent.
TEST_F(AddCommandLineE2E, AWorkingDirectoryBehindALinkedParentIsNotTouched) {
    const std::string real = dir.path + "/real";
    fs::create_directories(real + "/twin");
    // Branch and repository are right here, so the content of the hidden file gives no ground to
    // refuse. The place itself has to be the reason.
    test_files::WriteFile(real + "/twin/.ZeDERUzedirAdiv",
                          "SCMBranch=Main\r\nSCMRepository=Main/src\r\n");
    ASSERT_EQ(symlink(real.c_str(), (dir.path + "/linked").c_str()), 0);
    repository.SetWorkingDirectory("Main", "Main/src", dir.path + "/linked/twin");
    test_files::WriteFile(work + "/a.c", "int a;\n");
    CSCMCLIAdd add;
    ASSERT_EQ(RunCommand(add, "add", {"a.c", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
    // The check uses the real path, because a file written through linked/twin would turn up in
    // real/twin.
    EXPECT_FALSE(e2e::Exists(real + "/twin/a.c"));
    EXPECT_NE(output.find("it was not refreshed"), std::string::npos) << output;
}

TEST_F(AddCommandLineE2E, AWorkingCopyThatIsALinkIsNotWrittenThrough) {
    // The directory matches this time, which leaves the link in place of the file as the only
    // thing that can stop the refresh.
    repository.SetWorkingDirectory("Main", "Main/src", work);
    const std::string target = dir.path + "/target.c";
    test_files::WriteFile(target, "int t;\n");
    ASSERT_EQ(symlink(target.c_str(), (work + "/t.c").c_str()), 0);
    CSCMCLIAdd add;
    ASSERT_EQ(RunCommand(add, "add", {"t.c", "-pMain/src", "-bMain", "-c-"}), 0) << errors;
    EXPECT_NE(output.find("it was not refreshed"), std::string::npos) << output;
    // Changing permissions through a link changes its target. A refresh that followed the link
    // would make a file outside the working directory read-only.
    EXPECT_FALSE(e2e::IsReadOnly(target));
    EXPECT_EQ(e2e::ReadAll(target), "int t;\n");
}

TEST_F(AddCommandLineE2E, CustomFieldValuesGoWithEveryAddedFile) {
    auto points = CreateCustomFieldFromType(2);
    // The id is what -f refers to: "-f7:13" gives field 7 the value 13.
    points->SetId(7);
    standIn.properties.AddDefinition(std::move(points));
    auto note = CreateCustomFieldFromType(1);
    note->SetId(8);
    standIn.properties.AddDefinition(std::move(note));
    test_files::WriteFile(work + "/a.c", "int a;\n");
    CSCMCLIAdd add;
    ASSERT_EQ(
        RunCommand(add, "add", {"a.c", "-f7:13", "-f8:", "-g-", "-pMain/src", "-bMain", "-c-"}), 0)
        << errors;
    // The copy has to stay in scope, since the bundle pointer and the request found through it
    // lead into it.
    const std::vector<ReceivedMessage> received = server.GetReceived();
    const ReceivedMessage* bundle = nullptr;
    for (const ReceivedMessage& m : received) {
        if (m.typeId == CSCMRequestBundledRequests::kTypeId) bundle = &m;
    }
    ASSERT_NE(bundle, nullptr);
    // Main/src exists already, so the bundle holds the file alone and no request for a repository.
    ASSERT_EQ(bundle->subRequests.size(), 1u);
    const auto* sent =
        dynamic_cast<const CSCMRequestAddFile*>(bundle->subRequests[0].message.get());
    ASSERT_NE(sent, nullptr);
    // The empty value leaves field 8 out; field 7 carries the number.
    ASSERT_EQ(sent->event.customValues.GetCount(), 1u);
    const CSCMCustomFieldValue* value = sent->event.customValues.FindByFieldId(7);
    ASSERT_NE(value, nullptr);
    // The text "13" must arrive as a number of the field's type, so a value kept as text fails
    // here.
    ASSERT_NE(value->GetInt(), nullptr);
    EXPECT_EQ(*value->GetInt(), 13);
}

// What the server received for one field of an added file, as a short text.
std::string ReceivedField(const CSCMCustomFieldValueList& values, uint32_t id) {
    // A field that was not sent and a field sent empty are different answers, so both are settled
    // first. After that each getter is tried in turn, and a null means the value is of another
    // type.
    const CSCMCustomFieldValue* value = values.FindByFieldId(id);
    if (!value) return "left out";
    if (!value->HasValue()) return "no value";
    if (const CQMString* text = value->GetText()) return std::string("text ") + text->GetText();
    if (const double* number = value->GetFloat()) {
        std::ostringstream shown;
        shown << "float " << *number;
        return shown.str();
    }
    if (const COVDateTime* moment = value->GetDateTime()) {
        // An unset date still counts as a value, so it gets a text of its own instead of "no
        // value".
        if (!moment->IsValid()) return "date unset";
        // The difference is in seconds since 1970. For 15:30 UTC on 1 March 2024 that is
        // 1709251200 for midnight plus 55800, which makes 1709307000.
        return "date " + std::to_string(int64_t(moment->GetValue() - COVDateTime::kUnixEpoch));
    }
    // A check box has no text, number or date to show. Having a value at all means it is checked,
    // and an unchecked one has already been reported as "no value".
    if (value->GetFieldType() == kCustomFieldCheckBox) return "checked";
    return "other";
}

// Each -f text is read by its field's type; a date that does not parse is named and sent unset,
// and the file is still added.
TEST_F(AddCommandLineE2E, EachCustomFieldTypeReadsItsText) {
    // 2024-03-01 10:30:00 five hours west of UTC is 15:30:00 UTC.
    const e2e::Zone zone("EST5");
    // The rows set given text against defaults. Text wins over a default, as blue over red. Text
    // that cannot be read does not fall back to it: field 37 is sent unset, not as 2020, and "yes"
    // leaves box 40 unchecked. Only without any -f does the default go out, as for box 41.
    const struct {
        uint32_t id;
        uint32_t type;
        bool withDefault;   // Float 7, List "red", DateTime 2020-01-01, CheckBox checked
        const char* given;  // nullptr: no -f for the field
        const char* received;
    } cases[] = {
        {31, kCustomFieldFloat, false, "2.5", "float 2.5"},
        {32, kCustomFieldFloat, true, "-0.125", "float -0.125"},
        {33, kCustomFieldFloat, false, nullptr, "left out"},
        {34, kCustomFieldList, true, "blue", "text blue"},
        {35, kCustomFieldSCMUser, false, "bob", "text bob"},
        {36, kCustomFieldDateTime, false, "2024030110:30:00", "date 1709307000"},
        {37, kCustomFieldDateTime, true, "2024-03-01", "date unset"},
        {38, kCustomFieldCheckBox, false, "CHECKED", "checked"},
        {39, kCustomFieldCheckBox, false, "cHeCkEd", "checked"},
        {40, kCustomFieldCheckBox, true, "yes", "no value"},
        {41, kCustomFieldCheckBox, true, nullptr, "checked"},
    };
    std::vector<std::string> arguments = {"a.c", "-g-", "-pMain/src", "-bMain", "-c-"};
    for (const auto& c : cases) {
        std::unique_ptr<CSCMCustomField> field = CreateCustomFieldFromType(c.type);
        field->SetId(c.id);
        // The defaults are stored for every row, also where withDefault is false. Field 33 thus
        // holds a 7 that must not be sent. Check boxes have no branch here, since the flag set
        // below is all their default needs.
        if (auto* number = dynamic_cast<CSCMCustomFloatField*>(field.get())) {
            number->defaultValue = 7;
        } else if (auto* list = dynamic_cast<CSCMCustomListField*>(field.get())) {
            list->defaultText = "red";
        } else if (auto* date = dynamic_cast<CSCMCustomDateTimeField*>(field.get())) {
            date->defaultRule.storedDate = COVDateTime(2020, 1, 1, 0, 0, 0);
        }
        field->SetNoDefaultValue(!c.withDefault);
        // The move gives the field away and leaves the pointer null, so its id and defaults have
        // to be set before this line.
        standIn.properties.AddDefinition(std::move(field));
        if (c.given) arguments.push_back("-f" + std::to_string(c.id) + ":" + c.given);
    }
    test_files::WriteFile(work + "/a.c", "int a;\n");
    CSCMCLIAdd add;
    ASSERT_EQ(RunCommand(add, "add", arguments), 0) << errors;
    const CSCMRequestAddFile* sent = LastAddFile();
    ASSERT_NE(sent, nullptr);
    for (const auto& c : cases) {
        EXPECT_EQ(ReceivedField(sent->event.customValues, c.id), c.received) << "field " << c.id;
    }
    const std::string message = "Incorrect input format of timestamp (-tyyyymmddhh:mm:ss).";
    EXPECT_NE(errors.find(message), std::string::npos) << errors;
    // The first and the last occurrence are the same, so the message appears exactly once: only
    // field 37 complains.
    EXPECT_EQ(errors.find(message), errors.rfind(message)) << errors;
    EXPECT_EQ(NewestContent("Main/src/a.c"), "int a;\n");
}

// An item whose own directory has no hidden file, with no -p: the add stops before anything
// is sent, also when an item before it had its repository.
TEST_F(AddCommandLineE2E, AnItemWithoutRepositoryInformationStopsTheAdd) {
    repository.SetWorkingDirectory("Main", "Main/src", work);
    test_files::WriteFile(work + "/a.c", "int a;\n");
    fs::create_directories(dir.path + "/loose");
    test_files::WriteFile(dir.path + "/loose/x.c", "int x;\n");
    // The cases are a relative path without a branch, a full path with one, and a good item in
    // front of the bad one. In the last, a.c must not go in before the add stops.
    const std::vector<std::string> cases[] = {
        {"../loose/x.c", "-c-"},
        {dir.path + "/loose/x.c", "-bMain", "-c-"},
        {"a.c", "../loose/x.c", "-bMain", "-c-"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(arguments.front() + " " + arguments[1]);
        CSCMCLIAdd add;
        EXPECT_EQ(RunCommand(add, "add", arguments), 1) << errors;
        // The whole error text is compared, so no second message may follow the first.
        EXPECT_EQ(errors, "add error: Cannot find repository information.\r\n");
        EXPECT_EQ(CountOf(CSCMRequestBundledRequests::kTypeId), 0u);
        EXPECT_EQ(CountOf(CSCMRequestDoneWithMultipleTransactions::kTypeId), 0u);
    }
    EXPECT_EQ(NewestContent("Main/src/a.c"), "");
    EXPECT_EQ(NewestContent("Main/src/x.c"), "");
}

TEST_F(AddCommandLineE2E, DotAddsTheCurrentDirectorysContents) {
    repository.SetWorkingDirectory("Main", "Main/src", work);
    VLMXContext& context = Connect();
    test_files::WriteFile(work + "/one.c", "1");
    fs::create_directories(work + "/lib");
    test_files::WriteFile(work + "/lib/two.c", "2");
    CSCMCLIAdd add;
    // With neither -p nor -b the target comes from the hidden file in the current directory.
    ASSERT_EQ(RunCommand(add, "add", {".", "-r", "-g-", "-c-"}), 0) << errors;
    const auto got = GotBack(context, "Main/src");
    // Single names are looked up because old.c from SetUp is in Main/src too.
    EXPECT_EQ(got.count("one.c"), 1u);
    EXPECT_EQ(got.count("lib/two.c"), 1u);
    // The dot stands for the contents only. Had the directory itself been added, a repository
    // named work would exist.
    EXPECT_EQ(repository.GetRepositoryId("Main", "Main/src/work"), 0xFFFFFFFFu);
}

TEST_F(AddCommandLineE2E, OptionsAreParsedAndTheTrackerLoginLeavesTheScmLoginAlone) {
    CSCMCLIAdd add;
    // This only parses. The file a.c does not exist yet, so the parse does not depend on it.
    ASSERT_TRUE(Parse(add, "add",
                      {"a.c", "-ke", "-g-", "-tUTF8", "-f12:", "-lL", "-o", "-q", "-iqm:secret",
                       "-a12:13", "-pMain/src", "-bMain", "-c-"}))
        << errors;
    // The one option -ke sets both flags, the check-out and the exclusive lock.
    EXPECT_EQ(add.m_CheckOut, 1);
    EXPECT_EQ(add.m_Exclusive, 1);
    EXPECT_EQ(add.m_GetAfterAdd, 0);
    EXPECT_EQ(add.m_FileType, 5u);
    // The colon separates item numbers, so "12:13" counts as two.
    EXPECT_EQ(add.m_DefectNumbers.GetCount(), 2u);
    // The login given with -i belongs to the tracker alone: it fills m_TrackerUser and leaves the
    // sign-on flag of the SCM login at 0.
    EXPECT_EQ(add.singleSignOnFlag, 0);
    EXPECT_STREQ(add.m_TrackerUser.GetText(), "qm");
    // The repository names no tracker connection and -s gives none: nothing is added.
    test_files::WriteFile(work + "/a.c", "int a;\n");
    // The command parsed above is now run with the values it holds. The missing connection stops
    // it before the first bundle.
    EXPECT_NE(Execute(add), 0);
    EXPECT_NE(errors.find("add: unknown Quillmark connection name.\r\n"), std::string::npos)
        << errors;
    EXPECT_EQ(CountOf(CSCMRequestBundledRequests::kTypeId), 0u);
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } refused[] = {
        {{}, "At least 1 input parameter expected for this command.\n"},
        {{"-q"}, "The first input parameter must be a file or directory.\n"},
        {{"a.c", "-kx", "-c-"}, "Incorrect option format of keep-lock.\n"},
        {{"a.c", "-sQM", "-c-"}, "Defect numbers expected for the Quillmark.\n"},
        {{"a.c", "-i+", "-a1", "-c-"}, "Username expected.\n"},
        {{"a.c", "-d", "-c-"}, "The entered -d option is not supported.\n"},
    };
    for (const auto& c : refused) {
        // A command keeps what it has parsed in its members, so each case starts with a new one.
        CSCMCLIAdd command;
        EXPECT_FALSE(Parse(command, "add", c.arguments)) << c.message;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the text begins with the prefix.
        EXPECT_EQ(errors.rfind("add error: ", 0), 0u) << errors;
    }
}

}  // namespace
