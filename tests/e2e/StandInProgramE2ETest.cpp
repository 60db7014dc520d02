// vlmx-testserver run as a user runs it: a process of its own, seeded from a directory, on a
// port it picks, stopped by SIGTERM. Through the C interface a user finds the seeded
// mainline's root repository, gets a file, checks it out, changes and checks it in, gets the new
// version, labels it and gets it by the label; the server keeps what it was sent, refuses a
// duplicate label and items it does not hold, and refuses a request type it does not serve instead
// of answering it as done.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "api/c/vlmx.h"
#include "core/net/CQMSocket.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/StatusCodes.h"
#include "tests/e2e/StandInFixture.h"

extern char** environ;

namespace {

using e2e::ChangeLocally;
using e2e::LastError;
using e2e::ReadAll;

// vlmx-testserver as a process of its own, seeded from a directory, with a temporary folder of
// its own (where it keeps its file store).
class ProgramProcess {
public:
    ProgramProcess() = default;
    ~ProgramProcess() {
        if (pid > 0) Stop(SIGKILL);
        if (listening) std::fclose(listening);
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts the program and reads the port from the line it prints.
    bool Start(const std::string& seed, const std::string& temporary) {
        std::filesystem::create_directories(temporary);
        std::vector<std::string> settings;
        for (char** at = environ; *at; ++at) {
            if (std::strncmp(*at, "TMPDIR=", 7) != 0) settings.push_back(*at);
        }
        settings.push_back("TMPDIR=" + temporary);
        std::vector<char*> envp;
        for (std::string& setting : settings) envp.push_back(setting.data());
        envp.push_back(nullptr);

        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const std::string program = VLMX_TESTSERVER_PATH;
        char* argv[] = {const_cast<char*>(program.c_str()),
                        const_cast<char*>("--port"),
                        const_cast<char*>("0"),
                        const_cast<char*>("--seed"),
                        const_cast<char*>(seed.c_str()),
                        nullptr};
        const int spawned =
            posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        listening = fdopen(pipeEnds[0], "r");
        if (spawned != 0 || !listening) return false;
        unsigned value = 0;
        if (std::fscanf(listening, "vlmx-testserver listening on 127.0.0.1:%u", &value) != 1) {
            return false;
        }
        port = value;
        return port != 0;
    }

    // Sends the signal and waits for the program: its wait status.
    int Stop(int signal) {
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = 0;
        return status;
    }

    pid_t pid = 0;
    uint32_t port = 0;

private:
    FILE* listening = nullptr;
};

bool EndedWithZero(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program on a port of its own, seeded from a fresh directory; stopped at the end.
class StandInProgram : public ::testing::Test {
protected:
    void SetUp() override {
        seed = dir / "seed";
        std::filesystem::create_directories(seed + "/repository/Main/src");
        std::ofstream(seed + "/users") << "ann:pw-ann\n";
        std::ofstream(seed + "/repository/Main/src/a.c") << "int a = 1;\n";
        ASSERT_TRUE(program.Start(seed, dir / "tmp"));
        port = program.port;
        context.size = sizeof context;
        context.cookie = -1;
        ASSERT_EQ(vlmx_connect("127.0.0.1", port, "ann", "pw-ann", &context), VLMX_OK)
            << LastError(1);
        context.mainline = "Main";
        context.branch = "Main";
    }
    void TearDown() override {
        vlmx_disconnect(&context);
        if (program.pid > 0) {
            const int status = program.Stop(SIGTERM);
            EXPECT_TRUE(EndedWithZero(status)) << status;
        }
    }

    test_files::TempDirectory dir;
    std::string seed;
    ProgramProcess program;
    uint32_t port = 0;
    VLMXContext context{};
};

TEST_F(StandInProgram, AUsersRoundTripKeepsEveryChange) {
    // The seeded mainline is a branch of the server's own: its root repository is its name.
    char* root = nullptr;
    ASSERT_EQ(vlmx_list_root_repo(&context, &root), VLMX_OK) << LastError(1);
    EXPECT_STREQ(root, "Main");
    vlmx_free_string(root);

    const std::string first = dir / "first";
    uint32_t version = 0;
    ASSERT_EQ(vlmx_get_file(&context, "Main/src", "a.c", first.c_str(), VLMX_TIMESTAMP_CURRENT,
                            &version, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(ReadAll(first + "/a.c"), "int a = 1;\n");

    const std::string work = dir / "work";
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", work.c_str(), "", nullptr, 0), VLMX_OK)
        << LastError(1);
    ChangeLocally(work + "/a.c", "int a = 2;\n");
    ASSERT_EQ(vlmx_checkin(&context, "Main/src", (work + "/a.c").c_str(), "two", nullptr, 0),
              VLMX_OK)
        << LastError(1);

    // The server kept what was checked in, as a new version.
    const std::string second = dir / "second";
    version = 0;
    ASSERT_EQ(vlmx_get_file(&context, "Main/src", "a.c", second.c_str(), VLMX_TIMESTAMP_CURRENT,
                            &version, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(version, 2u);
    EXPECT_EQ(ReadAll(second + "/a.c"), "int a = 2;\n");
    // Its history shows the check-in, by its user and with its comment.
    FileHistoryItem** items = nullptr;
    int count = 0;
    ASSERT_EQ(vlmx_file_history(&context, "Main/src", "a.c", 0, 0, AllActions, &items, &count),
              VLMX_OK)
        << LastError(1);
    ASSERT_EQ(count, 2);
    const FileHistoryItem* checkin = items[0]->version == 2 ? items[0] : items[1];
    EXPECT_EQ(checkin->version, 2u);
    EXPECT_STREQ(checkin->username, "ann");
    EXPECT_STREQ(checkin->comment, "two");
    vlmx_free_history_itemlist(items, count);

    // A label on the first version is what a get by label returns.
    ASSERT_EQ(vlmx_create_label(&context, "REL1", "first", 1, 0), VLMX_OK) << LastError(1);
    ASSERT_EQ(vlmx_add_file_to_label(&context, "Main/src", "a.c", "REL1", "mark", 1), VLMX_OK)
        << LastError(1);
    const std::string labelled = dir / "labelled";
    version = 0;
    ASSERT_EQ(vlmx_get_file_by_label(&context, "Main/src", "a.c", labelled.c_str(),
                                     VLMX_TIMESTAMP_CURRENT, "REL1", &version, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(ReadAll(labelled + "/a.c"), "int a = 1;\n");

    // The same label again is refused as a duplicate name; a label or a file the server does
    // not hold is refused as missing, naming it.
    EXPECT_EQ(vlmx_create_label(&context, "REL1", "again", 1, 0), cmdstat::kDuplicateName);
    EXPECT_EQ(vlmx_add_file_to_label(&context, "Main/src", "a.c", "NOPE", "mark", 0),
              cmdstat::kLabelNotFound);
    EXPECT_EQ(vlmx_add_file_to_label(&context, "Main/src", "zz.c", "REL1", "mark", 0),
              cmdstat::kRecordNotFound);
    EXPECT_NE(LastError(cmdstat::kRecordNotFound).find("zz.c"), std::string::npos)
        << LastError(cmdstat::kRecordNotFound);
    EXPECT_NE(vlmx_get_file(&context, "Main/src", "zz.c", labelled.c_str(), VLMX_TIMESTAMP_CURRENT,
                            nullptr, 0),
              VLMX_OK);
    EXPECT_NE(LastError(1).find("zz.c"), std::string::npos) << LastError(1);
}

// The program serves the server's options as a server does, so a recursive add goes down the
// tree; the repository's record then counts what the add made.
TEST_F(StandInProgram, ARecursiveAddAndTheRepositoryCounts) {
    const std::string top = dir / "tree";
    std::filesystem::create_directories(top + "/sub");
    std::ofstream(top + "/one.c") << "1\n";
    std::ofstream(top + "/two.c") << "2\n";
    std::ofstream(top + "/sub/three.c") << "3\n";
    ASSERT_EQ(vlmx_add_directory(&context, "Main/src", top.c_str(), "tree", 1, 0), VLMX_OK)
        << LastError(1);

    const std::string copy = dir / "copy";
    ASSERT_EQ(vlmx_get_file(&context, "Main/src/tree/sub", "three.c", copy.c_str(),
                            VLMX_TIMESTAMP_CURRENT, nullptr, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(ReadAll(copy + "/three.c"), "3\n");

    VLMXRepo repo{};
    repo.size = sizeof repo;
    ASSERT_EQ(vlmx_repo_properties(&context, "Main/src/tree", &repo), VLMX_OK) << LastError(1);
    EXPECT_EQ(repo.totalFiles, 2);
    EXPECT_EQ(repo.removedFiles, 0);
    EXPECT_EQ(repo.totalSubRepos, 1);
    vlmx_free_repo_props(&repo);
    repo = VLMXRepo{};
    repo.size = sizeof repo;
    ASSERT_EQ(vlmx_repo_properties(&context, "Main/src", &repo), VLMX_OK) << LastError(1);
    EXPECT_EQ(repo.totalFiles, 1);  // the seeded a.c
    EXPECT_EQ(repo.totalSubRepos, 1);
    vlmx_free_repo_props(&repo);
}

// What the program lacks is refused naming it: a file of a known repository by its path, a
// repository it does not hold as the repository.
TEST_F(StandInProgram, MissingItemsAreNamed) {
    VLMXFile file{};
    file.size = sizeof file;
    int rc = vlmx_file_properties(&context, "Main/src", "nosuch.txt", &file);
    EXPECT_EQ(rc, cmdstat::kRecordNotFound);
    EXPECT_NE(LastError(rc).find("Main/src/nosuch.txt"), std::string::npos) << LastError(rc);
    rc = vlmx_file_properties(&context, "Main/gone", "a.c", &file);
    EXPECT_EQ(rc, cmdstat::kInvalidRepository);
    EXPECT_NE(LastError(rc).find("Unable to find repository Main/gone in the branch Main."),
              std::string::npos)
        << LastError(rc);

    FileHistoryItem** items = nullptr;
    int count = 0;
    rc = vlmx_file_history(&context, "Main/src", "nosuch.txt", 0, 0, AllActions, &items, &count);
    EXPECT_EQ(rc, cmdstat::kRecordNotFound);
    EXPECT_NE(LastError(rc).find("Main/src/nosuch.txt"), std::string::npos) << LastError(rc);
}

// A request type the program does not serve gets an error answer naming the type id.
TEST_F(StandInProgram, ARequestTypeItDoesNotServeIsRefused) {
    CQMSocket connection;
    ASSERT_EQ(connection.Open("127.0.0.1", port), 1);
    CQMRequestConnect connect;
    connect.productId = CQMRequestConnect::kProductLibrary;
    connect.clientAddress = "ip unknown";
    connect.MarkPrepared();
    ASSERT_TRUE(connection.SendRequest(&connect, nullptr));
    std::unique_ptr<CQMRequest> answer;
    ASSERT_TRUE(connection.ReceiveRequest(&answer, 30, true, nullptr));

    CQMRequest unserved(0x7E01);
    ASSERT_TRUE(connection.SendRequest(&unserved, nullptr));
    ASSERT_TRUE(connection.ReceiveRequest(&answer, 30, true, nullptr));
    auto* refusal = dynamic_cast<CQMRequestResponse*>(answer.get());
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->typeId, 0x7E01u);
    EXPECT_TRUE(refusal->HasFlag(MessageFlags::Error));
    EXPECT_EQ(refusal->cmdStat, cmdstat::kUnsupportedCommand);
    EXPECT_STREQ(refusal->messageText.GetText(),
                 "The stand-in server does not serve request type 0x7E01.");
}

// The program ends as its users end it, by SIGTERM (scripts, tests) or SIGINT (Ctrl-C): with 0,
// and the folder of its file store gone from its temporary folder.
TEST_F(StandInProgram, EndsCleanlyOnTermAndInt) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string temporary = dir / ("tmp-" + std::to_string(signal));
        ProgramProcess other;
        ASSERT_TRUE(other.Start(seed, temporary));
        ASSERT_FALSE(std::filesystem::is_empty(temporary)) << "the store is made there";

        const int status = other.Stop(signal);
        EXPECT_TRUE(EndedWithZero(status)) << status;
        EXPECT_TRUE(std::filesystem::is_empty(temporary));
    }
}

}  // namespace
