// Committing changelists against the stand-in server: a changelist filled through the C
// interface (a check-out, a check-in, an add, a remove and a new repository) is committed, the
// new versions are stored and got back, and the working directory is brought up to date; the
// local paths the server recorded or names are used only where the hidden file marks them as
// recorded by this client, inside working directories of the operation's branch and repository
// reached without a link; what the library recorded can be committed, and a file it could not
// mark fails its recording; a short result list, another machine's changelist, an empty or
// unknown one fail naming why; the commitchangelist command's arguments.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICommitChangelist.h"
#include "commands/CSCMCLIGet.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/ChangelistMessages.h"
#include "messages/RepositoryIdMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "platform/SettingsStore.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServerChangelists.h"
#include "testserver/TestServerFiles.h"

namespace {

using namespace e2e;

// The client's own settings.
const char* const kClientKey = "Software\\Orvanta Software\\Velmarin SCM\\SCM Client";

class CommitChangelistE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 1;\n");
        repository.AddVersion("Main", "Main/src", "b.h", "#pragma once\n");
        repository.AddVersion("Main", "Main/src", "old.txt", "old\n");
        work = dir / "work";
        repository.SetWorkingDirectory("Main", "Main/src", work, "ann");
    }

    struct Listing {
        Changelist** array = nullptr;
        int count = -1;
        ~Listing() { vlmx_free_changelist_list(array, count > 0 ? count : 0); }
    };

    std::string Newest(const std::string& path) {
        std::string content;
        repository.VisitFile("Main", path, [&](RepositoryFileRecord& file) {
            if (!file.versions.empty()) content = file.versions.back().content.Bytes();
        });
        return content;
    }
    // The version the hidden file of the directory records for the file ("" for none).
    static std::string Recorded(const std::string& directory, const std::string& name) {
        CSCMClientHiddenFile hidden(directory.c_str());
        uint32_t checksum = 0;
        CQMString version;
        if (!hidden.GetFileEntry(name.c_str(), checksum, nullptr, &version, nullptr)) return "";
        return version.GetText();
    }
    // A directory without a hidden file.
    std::string PlainDirectory(const std::string& name = "plain") {
        const std::string path = dir / name;
        mkdir(path.c_str(), 0755);
        return path;
    }
    // A directory whose hidden file names the branch and repository.
    std::string WorkingDirectory(const std::string& name, const std::string& repositoryPath) {
        const std::string path = PlainDirectory(name);
        CSCMClientHiddenFile(path.c_str()).Create("Main", repositoryPath.c_str(), "", 0xFFFFFFFFu);
        return path;
    }
    // Marks the local file in its hidden file as one this client recorded in the changelist.
    static void Mark(const std::string& localPath, uint32_t id) {
        const std::string directory = localPath.substr(0, localPath.rfind('/'));
        const std::string name = localPath.substr(localPath.rfind('/') + 1);
        ASSERT_TRUE(CSCMClientHiddenFile(directory.c_str()).MarkChangelistFile(name.c_str(), id));
    }
    // A recorded add or check-in of Main/src/<name> from that local file, as a client
    // recorded it.
    template <class Event>
    static std::unique_ptr<CSCMChangelistEvent> Recorded(const std::string& name,
                                                         const std::string& localPath) {
        auto event = std::make_unique<Event>();
        event->branch.SetFromUtf8Text("Main");
        event->repository.SetFromUtf8Text("Main/src");
        event->name.SetFromUtf8Text(name.c_str());
        event->localPath.SetFromUtf8Text(localPath.c_str());
        return event;
    }
    static std::unique_ptr<CSCMChangelistEvent> RecordedCheckin(const std::string& name,
                                                                const std::string& localPath) {
        return Recorded<CSCMChangelistCheckInEvent>(name, localPath);
    }
    static std::unique_ptr<CSCMChangelistEvent> RecordedAdd(const std::string& name,
                                                            const std::string& localPath) {
        return Recorded<CSCMChangelistAddEvent>(name, localPath);
    }

    std::string work;
};

// The whole road: create, check out into it, check in into it, add into it, remove and make a
// repository in it, list it pending, commit, list it committed with its versions, and get the
// new versions back.
TEST_F(CommitChangelistE2E, CommitCarriesOutEveryRecordedOperation) {
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    uint32_t id = 0;
    ASSERT_EQ(vlmx_create_changelist(&context, "release", &id), VLMX_OK) << LastError(-1);
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", work.c_str(), "", nullptr, id), VLMX_OK)
        << LastError(-1);
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "b.h", work.c_str(), "", nullptr, 0), VLMX_OK)
        << LastError(-1);
    ChangeLocally(work + "/b.h", "#pragma once // mine\n");
    ASSERT_EQ(vlmx_checkin(&context, "Main/src", (work + "/b.h").c_str(), "b", nullptr, id),
              VLMX_OK)
        << LastError(-1);
    test_files::WriteFile(work + "/new.c", "int n;\n");
    ASSERT_EQ(vlmx_add_file(&context, "Main/src", (work + "/new.c").c_str(), "added", nullptr, id),
              VLMX_OK)
        << LastError(-1);
    ASSERT_EQ(vlmx_delete_file(&context, "Main/src", "old.txt", "gone", 0, id), VLMX_OK)
        << LastError(-1);
    ASSERT_EQ(vlmx_create_repo(&context, "Main/src", "lib", "", id), VLMX_OK) << LastError(-1);
    ChangeLocally(work + "/a.c", "int a = 2;\n");

    {
        Listing pending;
        ASSERT_EQ(vlmx_get_pending_changelists(&context, &pending.array, &pending.count), VLMX_OK);
        ASSERT_EQ(pending.count, 1);
        EXPECT_EQ(pending.array[0]->fileCount, 5);
    }
    // Nothing is carried out before the commit.
    EXPECT_EQ(Newest("Main/src/a.c"), "int a = 1;\n");
    EXPECT_EQ(Newest("Main/src/new.c"), "");

    server.ClearReceived();
    ASSERT_EQ(vlmx_commit_changelist(&context, id), VLMX_OK) << LastError(-1);
    EXPECT_EQ(CountOf(CSCMRequestStartChangelistCommitQueue::kTypeId), 1u);
    EXPECT_EQ(CountOf(CSCMRequestAddFile::kTypeId), 1u);
    EXPECT_EQ(CountOf(CSCMRequestCheckinFile::kTypeId), 2u);
    EXPECT_EQ(CountOf(CSCMRequestEndChangelistCommitQueue::kTypeId), 1u);
    // The mainline's UUID is asked for once, however many files follow.
    EXPECT_EQ(CountOf(CSCMRequestGetIDFromPath::kTypeId), 1u);

    EXPECT_EQ(Newest("Main/src/a.c"), "int a = 2;\n");
    EXPECT_EQ(Newest("Main/src/b.h"), "#pragma once // mine\n");
    EXPECT_EQ(Newest("Main/src/new.c"), "int n;\n");
    bool removed = false;
    repository.VisitFile("Main", "Main/src/old.txt",
                         [&](RepositoryFileRecord& file) { removed = file.removed; });
    EXPECT_TRUE(removed);
    EXPECT_NE(repository.GetRepositoryId("Main", "Main/src/lib"), 0u);
    // The checked-out file was got back at its new version and is read-only again; the add
    // and the check-in of the C interface skip the get, so their copies stay as they are.
    EXPECT_EQ(Recorded(work, "a.c"), "2");
    EXPECT_TRUE(IsReadOnly(work + "/a.c"));
    EXPECT_EQ(Recorded(work, "new.c"), "");
    EXPECT_EQ(ReadAll(work + "/new.c"), "int n;\n");

    Listing pending;
    ASSERT_EQ(vlmx_get_pending_changelists(&context, &pending.array, &pending.count), VLMX_OK);
    EXPECT_EQ(pending.count, 0);
    Listing committed;
    ASSERT_EQ(vlmx_get_committed_changelists(&context, 1, &committed.array, &committed.count),
              VLMX_OK);
    ASSERT_EQ(committed.count, 1);
    const Changelist& done = *committed.array[0];
    EXPECT_EQ(done.changelistID, id);
    ASSERT_EQ(done.fileCount, 5);
    std::vector<std::pair<std::string, uint32_t>> versions;
    for (int k = 0; k < done.fileCount; ++k) {
        versions.emplace_back(done.files[k]->name, done.files[k]->version);
    }
    EXPECT_EQ(versions, (std::vector<std::pair<std::string, uint32_t>>{
                            {"a.c", 2}, {"b.h", 2}, {"new.c", 1}, {"old.txt", 0}, {"lib", 0}}));

    const std::string elsewhere = dir / "elsewhere";
    uint32_t version = 0;
    ASSERT_EQ(vlmx_get_file(&context, "Main/src", "new.c", elsewhere.c_str(),
                            VLMX_TIMESTAMP_CURRENT, &version, 0),
              VLMX_OK)
        << LastError(-1);
    EXPECT_EQ(ReadAll(elsewhere + "/new.c"), "int n;\n");
    EXPECT_EQ(version, 1u);
    // A committed changelist is not committed twice.
    EXPECT_NE(vlmx_commit_changelist(&context, id), VLMX_OK);
    EXPECT_NE(LastError(-1).find("Changelist ID not found."), std::string::npos);
}

// A recorded file that is not a regular file of a working directory of its branch and
// repository, reached without a link, and marked there as one this client recorded in the
// changelist, is never read: the commit fails naming it before the queue opens, and the
// changelist stays pending with the server unchanged.
TEST_F(CommitChangelistE2E, RecordedFilesOutsideTheirWorkingDirectoryAreNotUploaded) {
    const std::string good = WorkingDirectory("good", "Main/src");
    test_files::WriteFile(good + "/a.c", "int a = 9;\n");
    const std::string plain = PlainDirectory();
    test_files::WriteFile(plain + "/a.c", "secret\n");
    const std::string other = WorkingDirectory("other", "Main/other");
    test_files::WriteFile(other + "/a.c", "other\n");
    ASSERT_EQ(symlink((plain + "/a.c").c_str(), (good + "/link.c").c_str()), 0);
    const std::string twin = WorkingDirectory("twin", "Main/src");
    test_files::WriteFile(twin + "/a.c", "theirs\n");
    ASSERT_EQ(symlink(dir.path.c_str(), (dir.path + "/up").c_str()), 0);
    struct Case {
        const char* what;
        std::string localPath;
    } cases[] = {
        {"another working directory of the repository, not recorded there", twin + "/a.c"},
        {"a working directory behind a linked parent", dir.path + "/up/good/a.c"},
        {"a link", good + "/link.c"},
        {"a directory without a hidden file", plain + "/a.c"},
        {"a hidden file of another repository", other + "/a.c"},
        {"the hidden file itself", good + "/.ZeDERUzedirAdiv"},
        {"a missing file", good + "/none.c"},
    };
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    ASSERT_TRUE(repository.CheckOut("Main", "Main/src", "a.c", "ann"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t id = changelists.Add("Main", c.what, "ann");
        Mark(good + "/a.c", id);
        ASSERT_TRUE(changelists.Record(id, RecordedCheckin("a.c", good + "/a.c")));
        auto claimed = RecordedCheckin("a.c", c.localPath);
        static_cast<CSCMChangelistCheckInEvent&>(*claimed).removeLocal = 1;
        ASSERT_TRUE(changelists.Record(id, std::move(claimed)));
        server.ClearReceived();
        const int rc = vlmx_commit_changelist(&context, id);
        EXPECT_NE(rc, VLMX_OK);
        const std::string why = LastError(rc);
        EXPECT_NE(why.find(c.localPath + " is not a file of a working directory"),
                  std::string::npos)
            << why;
        // Only the operation that was refused is named.
        EXPECT_EQ(why.find(good + "/a.c "), std::string::npos) << why;
        EXPECT_EQ(CountOf(CSCMRequestStartChangelistCommitQueue::kTypeId), 0u);
        EXPECT_EQ(CountOf(CSCMRequestCheckinFile::kTypeId), 0u);
        EXPECT_EQ(Newest("Main/src/a.c"), "int a = 1;\n");
        EXPECT_EQ(ReadAll(twin + "/a.c"), "theirs\n");
        Listing pending;
        ASSERT_EQ(vlmx_get_pending_changelists(&context, &pending.array, &pending.count), VLMX_OK);
        EXPECT_EQ(pending.count, int(&c - cases) + 1);
    }
}

// The recording and the commit agree: a file added into a changelist from a directory that is
// no working directory yet is recorded and marked (the directory gets its hidden file) and can
// be committed; one the commit would refuse is refused by name when it is recorded, and
// nothing of that call is recorded.
TEST_F(CommitChangelistE2E, WhatTheLibraryRecordedCanBeCommitted) {
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    uint32_t id = 0;
    ASSERT_EQ(vlmx_create_changelist(&context, "fresh", &id), VLMX_OK);
    const std::string plain = PlainDirectory();
    test_files::WriteFile(plain + "/p.c", "int p;\n");
    ASSERT_EQ(vlmx_add_file(&context, "Main/src", (plain + "/p.c").c_str(), "", nullptr, id),
              VLMX_OK)
        << LastError(-1);
    const std::string other = WorkingDirectory("other", "Main/other");
    test_files::WriteFile(other + "/o.c", "int o;\n");
    ASSERT_EQ(symlink(dir.path.c_str(), (dir.path + "/up").c_str()), 0);
    const struct {
        std::string localPath;
        const char* why;
    } refused[] = {
        {other + "/o.c", "Its directory is a working directory of another branch or repository."},
        {dir.path + "/up/plain/p.c", "Its directory cannot be reached without a symbolic link."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.localPath);
        const int rc = vlmx_add_file(&context, "Main/src", c.localPath.c_str(), "", nullptr, id);
        EXPECT_NE(rc, VLMX_OK);
        EXPECT_NE(LastError(rc).find(c.localPath + " cannot be recorded: " + c.why),
                  std::string::npos)
            << LastError(rc);
    }
    EXPECT_EQ(changelists.Find(id)->events.GetCount(), 1u);
    ASSERT_EQ(vlmx_commit_changelist(&context, id), VLMX_OK) << LastError(-1);
    EXPECT_EQ(Newest("Main/src/p.c"), "int p;\n");
    EXPECT_EQ(ReadAll(plain + "/.ZeDERUzedirAdiv").find("SCMChangelistFile="), std::string::npos);
}

// A file whose mark cannot be written (the hidden file's path is a directory, which stops root
// as well) stays recorded by the server but could never be committed: the call fails naming the
// file and the system's reason, and the commit refuses the file.
TEST_F(CommitChangelistE2E, AMarkThatCannotBeWrittenFailsTheRecording) {
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    uint32_t id = 0;
    ASSERT_EQ(vlmx_create_changelist(&context, "unmarked", &id), VLMX_OK);
    const std::string plain = PlainDirectory();
    const std::string hidden = plain + "/.ZeDERUzedirAdiv";
    ASSERT_EQ(mkdir(hidden.c_str(), 0755), 0);
    test_files::WriteFile(plain + "/p.c", "int p;\n");
    const int rc = vlmx_add_file(&context, "Main/src", (plain + "/p.c").c_str(), "", nullptr, id);
    EXPECT_EQ(rc, VLMX_ERR_FAILED);
    const std::string said = plain + "/p.c was recorded, but its hidden file could not say so (" +
                             "Cannot write " + hidden + ": " + std::strerror(EISDIR) +
                             "); the commit will refuse it.";
    EXPECT_NE(LastError(rc).find(said), std::string::npos) << LastError(rc);
    EXPECT_EQ(changelists.Find(id)->events.GetCount(), 1u);
    EXPECT_NE(vlmx_commit_changelist(&context, id), VLMX_OK);
    EXPECT_NE(LastError(-1).find(plain + "/p.c is not a file of a working directory"),
              std::string::npos)
        << LastError(-1);
    EXPECT_EQ(Newest("Main/src/p.c"), "");
}

// The server's local directory of an added file is written only when it is the directory the
// file was recorded from: another working directory of the same repository, a directory
// without a hidden file, a link, another repository's working directory or a relative path
// fails that operation by name after the commit, the file is not written there, and the other
// operations' working files are still brought up to date.
TEST_F(CommitChangelistE2E, ResultDirectoriesAreWrittenOnlyWhenTheyAreWorkingDirectories) {
    const std::string source = WorkingDirectory("source", "Main/src");
    const std::string target = WorkingDirectory("target", "Main/src");
    const std::string plain = PlainDirectory();
    const std::string linked = dir / "linked";
    ASSERT_EQ(symlink(target.c_str(), linked.c_str()), 0);
    const std::string elsewhere = WorkingDirectory("elsewhere", "Main/other");
    struct Case {
        const char* what;
        std::string serverDirectory;
        bool written;
    } cases[] = {
        {"the directory the file was recorded from", source, true},
        {"another working directory of the repository", target, false},
        {"a directory without a hidden file", plain, false},
        {"a link to a working directory", linked, false},
        {"a working directory of another repository", elsewhere, false},
        {"a relative directory", "target", false},
    };
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    ASSERT_TRUE(repository.CheckOut("Main", "Main/src", "b.h", "ann"));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "n" + std::to_string(n++) + ".c";
        test_files::WriteFile(source + "/" + name, "int n;\n");
        test_files::WriteFile(source + "/b.h", "// " + name + "\n");
        ASSERT_TRUE(repository.CheckOut("Main", "Main/src", "b.h", "ann"));
        repository.SetWorkingDirectory("Main", "Main/src", c.serverDirectory, "ann");
        const uint32_t id = changelists.Add("Main", c.what, "ann");
        Mark(source + "/" + name, id);
        Mark(source + "/b.h", id);
        ASSERT_TRUE(changelists.Record(id, RecordedAdd(name, source + "/" + name)));
        ASSERT_TRUE(changelists.Record(id, RecordedCheckin("b.h", source + "/b.h")));
        const int rc = vlmx_commit_changelist(&context, id);
        EXPECT_EQ(Newest("Main/src/" + name), "int n;\n");
        EXPECT_EQ(Recorded(source, "b.h"), std::to_string(n + 1));
        EXPECT_TRUE(IsReadOnly(source + "/b.h"));
        if (c.written) {
            EXPECT_EQ(rc, VLMX_OK) << LastError(rc);
            EXPECT_EQ(ReadAll(source + "/" + name), "int n;\n");
            EXPECT_EQ(Recorded(source, name), "1");
        } else {
            EXPECT_NE(rc, VLMX_OK);
            EXPECT_NE(LastError(rc).find("it was not updated [Main/src/" + name + "]"),
                      std::string::npos)
                << LastError(rc);
            EXPECT_FALSE(Exists(c.serverDirectory + "/" + name));
            EXPECT_FALSE(Exists(target + "/" + name));
        }
    }
}

// Removes and renames upload nothing and touch no working directory; a check-in that made no
// version leaves the file's line as it was; a failed issue-tracker attach leaves the commit
// standing and the command successful, with the server's text as its output, its status text
// and (through the C interface) the call's last-error detail.
TEST_F(CommitChangelistE2E, OperationsWithoutNewVersionsLeaveTheWorkingDirectory) {
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    uint32_t structural = 0;
    ASSERT_EQ(vlmx_create_changelist(&context, "structure", &structural), VLMX_OK);
    ASSERT_EQ(vlmx_delete_file(&context, "Main/src", "old.txt", "", 0, structural), VLMX_OK)
        << LastError(-1);
    ASSERT_EQ(vlmx_rename_file(&context, "Main/src", "b.h", "c.h", "", structural), VLMX_OK)
        << LastError(-1);
    server.ClearReceived();
    ASSERT_EQ(vlmx_commit_changelist(&context, structural), VLMX_OK) << LastError(-1);
    EXPECT_EQ(CountOf(CSCMRequestStartChangelistCommitQueue::kTypeId), 1u);
    EXPECT_EQ(CountOf(CSCMRequestEndChangelistCommitQueue::kTypeId), 1u);
    EXPECT_EQ(CountOf(CSCMRequestAddFile::kTypeId) + CountOf(CSCMRequestCheckinFile::kTypeId), 0u);
    EXPECT_EQ(CountOf(CSCMRequestGetIDFromPath::kTypeId), 0u);
    EXPECT_EQ(Newest("Main/src/c.h"), "#pragma once\n");
    EXPECT_FALSE(Exists(work));

    uint32_t unchanged = 0;
    ASSERT_EQ(vlmx_create_changelist(&context, "unchanged", &unchanged), VLMX_OK);
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", work.c_str(), "", nullptr, unchanged),
              VLMX_OK)
        << LastError(-1);
    // The line stays as it was; only the mark of the changelist goes.
    std::string before = ReadAll(work + "/.ZeDERUzedirAdiv");
    const std::string mark = "SCMChangelistFile=" + std::to_string(unchanged) + ":a.c\r\n";
    ASSERT_NE(before.find(mark), std::string::npos) << before;
    before.erase(before.find(mark), mark.size());
    changelists.ScriptAttachFailure("no tracker");
    CSCMCLICommitChangelist command;
    output.clear();
    ASSERT_EQ(RunCommand(command, "ccl", {std::to_string(unchanged), "-pMain"}), 0) << errors;
    EXPECT_NE(output.find("Committing the changelist was successful, but there was an error "
                          "attempting to\r\nattach to defects:\r\nno tracker\r\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(ReadAll(work + "/.ZeDERUzedirAdiv"), before);
    EXPECT_EQ(Newest("Main/src/a.c"), "int a = 1;\n");
    EXPECT_TRUE(IsReadOnly(work + "/a.c"));

    // The C road the same way: the call succeeds, the status callback and the detail of
    // result 0 say the attach failed.
    uint32_t again = 0;
    ASSERT_EQ(vlmx_create_changelist(&context, "again", &again), VLMX_OK);
    ASSERT_EQ(vlmx_delete_file(&context, "Main/src", "c.h", "", 0, again), VLMX_OK)
        << LastError(-1);
    changelists.ScriptAttachFailure("tracker away");
    std::string status;
    context.statusCallback = &CollectOutput;
    context.callbackData = &status;
    const int rc = vlmx_commit_changelist(&context, again);
    context.statusCallback = nullptr;
    EXPECT_EQ(rc, VLMX_OK) << LastError(rc);
    EXPECT_NE(status.find("attach to defects:\r\ntracker away"), std::string::npos) << status;
    EXPECT_NE(LastError(0).find("attach to defects:\r\ntracker away"), std::string::npos)
        << LastError(0);
    bool removed = false;
    repository.VisitFile("Main", "Main/src/c.h",
                         [&](RepositoryFileRecord& file) { removed = file.removed; });
    EXPECT_TRUE(removed);
}

// A result list shorter than the operations fails each unanswered one by name; the answered
// ones are brought up to date. A refused mainline UUID is not asked for again. An attach that
// failed as well is named in the detail behind the failure.
TEST_F(CommitChangelistE2E, UnansweredOperationsFailByName) {
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    uint32_t id = 0;
    ASSERT_EQ(vlmx_create_changelist(&context, "short", &id), VLMX_OK);
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", work.c_str(), "", nullptr, id), VLMX_OK)
        << LastError(-1);
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "b.h", work.c_str(), "", nullptr, id), VLMX_OK)
        << LastError(-1);
    ChangeLocally(work + "/a.c", "int a = 2;\n");
    ChangeLocally(work + "/b.h", "// b\n");
    changelists.ScriptResultCount(2);
    ASSERT_TRUE(changelists.Record(id, RecordedCheckin("b.h", work + "/b.h")));
    standIn.Refuse(CSCMRequestGetIDFromPath::kTypeId, 1, "no mainline");
    changelists.ScriptAttachFailure("tracker gone");
    server.ClearReceived();
    const int rc = vlmx_commit_changelist(&context, id);
    EXPECT_EQ(CountOf(CSCMRequestGetIDFromPath::kTypeId), 1u);
    EXPECT_NE(rc, VLMX_OK);
    const std::string why = LastError(rc);
    const size_t unanswered =
        why.find("The server sent no result for the operation [Main/src/b.h]");
    EXPECT_NE(unanswered, std::string::npos) << why;
    const size_t attach = why.find("attach to defects:\r\ntracker gone");
    ASSERT_NE(attach, std::string::npos) << why;
    EXPECT_GT(attach, unanswered) << why;
    EXPECT_EQ(why.find("[Main/src/a.c]"), std::string::npos) << why;
    EXPECT_EQ(Recorded(work, "a.c"), "2");
    EXPECT_EQ(Recorded(work, "b.h"), "2");
}

// Failures before the queue opens: a missing or reserved id, an id not pending in the
// mainline, a changelist with nothing recorded, one recorded on another machine.
TEST_F(CommitChangelistE2E, RefusedChangelistsOpenNoQueue) {
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    const uint32_t empty = changelists.Add("Main", "empty", "ann");
    const uint32_t foreign = changelists.Add("Main", "foreign", "ann");
    ASSERT_TRUE(changelists.Record(foreign, RecordedCheckin("a.c", work + "/a.c")));
    ASSERT_TRUE(changelists.SetComputer(foreign, "another-host"));
    const uint32_t otherMainline = changelists.Add("Other", "other", "ann");
    struct Case {
        uint32_t id;
        int code;
        const char* text;
    } cases[] = {
        {0, VLMX_ERR_INVALID_PARAMETER, "Changelist ID not defined."},
        {0xFFFFFFFFu, VLMX_ERR_INVALID_PARAMETER, "Changelist ID not defined."},
        {999, 0, "Changelist ID not found."},
        {otherMainline, 0, "Changelist ID not found."},
        {empty, 0, "No events to commit for the changelist."},
        {foreign, 0,
         "Cannot commit changelist: You must commit the changelist from\r\nthe same machine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        server.ClearReceived();
        const int rc = vlmx_commit_changelist(&context, c.id);
        if (c.code != 0) {
            EXPECT_EQ(rc, c.code);
        } else {
            EXPECT_NE(rc, VLMX_OK);
        }
        EXPECT_NE(LastError(rc).find(c.text), std::string::npos) << LastError(rc);
        EXPECT_EQ(CountOf(CSCMRequestStartChangelistCommitQueue::kTypeId), 0u);
    }
}

// A file a commit gets back through a proxy travels over a compressed proxy connection exactly
// when the client's setting says so at that commit, whatever the setting was when an earlier
// get of the same session ran.
TEST_F(CommitChangelistE2E, AGetBackThroughAProxyCompressesByTheSettingOfTheCommit) {
    ASSERT_TRUE(server.StartProxy());
    TestServer& proxy = *server.GetProxy();
    const std::string fromProxy = "int a = 7; // from the proxy\n";
    ASSERT_TRUE(proxy.GetFiles().PutBytes("Main/src/a.c", fromProxy));
    ASSERT_TRUE(settings.CreateKey(SettingsRoot::CurrentUser, kClientKey));
    auto set = [this](const char* name, const char* value) {
        ASSERT_TRUE(settings.SetValue(SettingsRoot::CurrentUser, kClientKey,
                                      SettingsValue::String(name, value)));
    };
    // The gets ask for no proxy: what they leave behind is only the setting they read.
    set("ProxyUserOption", "2");
    struct Case {
        const char* what;
        const char* atGet;     // the setting while a get runs before the commit; null: no get
        const char* atCommit;  // the setting when the commit runs
        bool compressed;
    } cases[] = {
        {"a get found it on, the commit finds it off", "true", "false", false},
        {"a get found it off, the commit finds it on", "false", "true", true},
        {"no get before a commit that finds it on", nullptr, "true", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string from = WorkingDirectory("w" + std::to_string(&c - cases), "Main/src");
        if (c.atGet) {
            set("ProxyCompressFiles", c.atGet);
            CSCMCLIGet get;
            ASSERT_EQ(RunCommand(get, "get", {"b.h", "-pMain/src", "-bMain", "-d" + from}), 0)
                << errors;
        }
        set("ProxyCompressFiles", c.atCommit);
        const uint32_t id = changelists.Add("Main", c.what, "ann");
        ASSERT_TRUE(repository.CheckOut("Main", "Main/src", "a.c", "ann"));
        // New content each time, so that each commit makes a version to get back.
        test_files::WriteFile(from + "/a.c", std::string(c.what) + "\n");
        Mark(from + "/a.c", id);
        ASSERT_TRUE(changelists.Record(id, RecordedCheckin("a.c", from + "/a.c")));
        CSCMCLICommitChangelist commit;
        ASSERT_TRUE(Parse(commit, "ccl", {std::to_string(id), "-pMain"})) << errors;
        commit.frontEndValue = 0x100;  // the get-back asks for a proxy
        ASSERT_EQ(Execute(commit), 0) << errors;
        EXPECT_EQ(ReadAll(from + "/a.c"), fromProxy);
        const std::vector<ReceivedMessage> got = proxy.GetReceived();
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back().typeId, 0x6BB);
        EXPECT_EQ((got.back().flags & MessageFlags::Compress) != 0, c.compressed);
    }
}

// The command line: the id is required and must be a number; one id only.
TEST_F(CommitChangelistE2E, CommandLineArguments) {
    struct Case {
        std::vector<std::string> arguments;
        const char* text;  // in the error text, which ends with the syntax
    } cases[] = {
        {{"-pMain"}, "commitchangelist error: Changelist ID is missing.\n\nSyntax:"},
        {{"0", "-pMain"}, "commitchangelist error: Changelist ID is missing.\n\nSyntax:"},
        {{"1", "2"}, "Too many arguments.\n\nSyntax:"},
        {{"x1"}, "changelist id"},
        // The id that asks the server for any changelist.
        {{"4294967295"},
         "Changelist ID 4294967295 names no changelist.\nChangelist ID is missing."},
        {{"3", "-q"}, "The entered -q option is not supported.\n\nSyntax:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        CSCMCLICommitChangelist command;
        EXPECT_FALSE(Parse(command, "commitchangelist", c.arguments));
        EXPECT_NE(errors.find(c.text), std::string::npos) << errors;
        EXPECT_NE(errors.find("Shortcut command: ccl\n"), std::string::npos) << errors;
    }
    CSCMCLICommitChangelist help;
    EXPECT_FALSE(Parse(help, "commitchangelist", {"-h"}));
    EXPECT_NE(std::string(help.outputText.GetText()).find("Commit a pending changelist."),
              std::string::npos);

    // Through the session: the commit of a changelist of -p's mainline.
    const uint32_t id = changelists.Add("Main", "cli", "ann");
    ASSERT_TRUE(repository.CheckOut("Main", "Main/src", "a.c", "ann"));
    const std::string from = WorkingDirectory("cli", "Main/src");
    test_files::WriteFile(from + "/a.c", "int a = 5;\n");
    Mark(from + "/a.c", id);
    ASSERT_TRUE(changelists.Record(id, RecordedCheckin("a.c", from + "/a.c")));
    CSCMCLICommitChangelist command;
    ASSERT_EQ(RunCommand(command, "ccl", {std::to_string(id), "-pMain"}), 0) << errors;
    EXPECT_EQ(Newest("Main/src/a.c"), "int a = 5;\n");
    EXPECT_EQ(output, "");

    // A server that lists another changelist for the id asked: nothing is committed.
    const uint32_t asked = changelists.Add("Main", "asked", "ann");
    ASSERT_TRUE(changelists.Record(asked, RecordedCheckin("a.c", from + "/a.c")));
    changelists.ScriptListedId(asked + 1);
    CSCMCLICommitChangelist other;
    EXPECT_EQ(RunCommand(other, "ccl", {std::to_string(asked), "-pMain"}), 1);
    EXPECT_NE(errors.find("Changelist ID not found."), std::string::npos) << errors;
    EXPECT_EQ(CountOf(CSCMRequestStartChangelistCommitQueue::kTypeId), 0u);
}

}  // namespace
