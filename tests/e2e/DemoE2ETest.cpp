// The demo client, run as its own process through libvlmx.so, against the stand-in server.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "testserver/TestServer.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSeed.h"
#include "testserver/TestServerStandIn.h"

namespace {

// The status stays -1 when the pipe cannot be opened or the shell does not exit normally, so a
// test that expects 0 or 1 fails on it.
struct DemoRun {
    int status = -1;
    std::string output;
};

DemoRun RunDemo(const std::string& arguments, const std::string& password) {
    // The shell splits the arguments into words, as they are unquoted. The password sits in single
    // quotes and so must not contain one itself. Stderr joins stdout, so the tests search both.
    const std::string command =
        "VLMX_PASSWORD='" + password + "' '" VLMX_DEMO_PATH "' " + arguments + " 2>&1";
    DemoRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[512];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) run.output.append(chunk, n);
    // The loop has read to end of file by now, so the child cannot block on a full pipe while
    // pclose waits for it.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Demo : public ::testing::Test {
protected:
    // Seeded as the demo command seeds the stand-in program: the password holds a ":".
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array.
        char directory[] = "/tmp/vlmx-seed-XXXXXX";
        ASSERT_NE(mkdtemp(directory), nullptr);
        seed = directory;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // LoadSeed reads it. The entry must split at its first colon, into demo and
        // pw-for:the-demo.
        std::ofstream(seed + "/users") << "# user:password\n\ndemo:pw-for:the-demo\n";
        std::filesystem::create_directories(seed + "/repository/Demo");
        // These 30 bytes, newline included, are the size the demo test expects in "got version 1,
        // 30 bytes".
        std::ofstream(seed + "/repository/Demo/hello.txt") << "Hello from the Demo mainline.\n";
        std::string error;
        ASSERT_TRUE(standIn.LoadSeed(seed, error)) << error;
        ASSERT_TRUE(server.Start());
        arguments = "127.0.0.1 " + std::to_string(server.GetPort()) + " demo Demo";
    }
    // GoogleTest calls this even after a failed assertion in SetUp. If mkdtemp failed, seed is
    // still empty and nothing is removed.
    void TearDown() override { std::filesystem::remove_all(seed); }
    // Must stay declared before the references below, which bind to its members in declaration
    // order.
    TestServerStandIn standIn;
    TestServer& server = standIn.server;
    TestServerLogin& login = standIn.login;
    TestServerRepository& repository = standIn.repository;
    std::string seed;
    std::string arguments;
};

TEST(TestServerSeed, MissingFileIsNoSeedAndABadLineIsAnError) {
    TestServerLogin login;
    std::string error;
    EXPECT_TRUE(LoadSeedUsers("/nonexistent-seed", login, error));
    char directory[] = "/tmp/vlmx-seed-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string seed = directory;
    // The first line is valid, so the expected ":2:" shows that lines count from 1.
    std::ofstream(seed + "/users") << "ok:pw\nno-colon\n";
    EXPECT_FALSE(LoadSeedUsers(seed, login, error));
    EXPECT_EQ(error, seed + "/users:2: expected name:password");
    std::filesystem::remove_all(seed);
}

TEST_F(Demo, ConnectsShowsABadArgumentGetsAFileAndDisconnects) {
    const DemoRun run = RunDemo(arguments + " Demo hello.txt", "pw-for:the-demo");
    EXPECT_EQ(run.status, 0) << run.output;
    // Each text is searched for on its own, so their order is not checked. The closing newline
    // pins the end of the line.
    for (const char* line : {
             "vlmx_connect -> 0\n",
             "  last error of -100: Invalid parameter. : [Invalid port.]\n",
             "  last error of -107: Connecting failed because previous session was still "
             "connected.\n",
             "  last error of -100: Invalid parameter. : [Local file path not defined.]\n",
             "vlmx_get_file -> 0\n",
             "  got version 1, 30 bytes\n",
             "vlmx_create_branch -> 0\n",
             "vlmx_promote_branch -> 0\n",
             "vlmx_rebase_branch -> 0\n",
             "vlmx_remove_branch -> 0\n",
             "vlmx_disconnect -> session cookie -1\n",
         }) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "in:\n" << run.output;
    }
    EXPECT_EQ(run.output.find("unexpected"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("pw-for:the-demo"), std::string::npos) << run.output;
    // Checks the disconnect on the server's side, not just by what the client printed.
    EXPECT_TRUE(login.OpenSessions().empty());
}

TEST_F(Demo, AWrongPasswordEndsTheDemo) {
    const DemoRun run = RunDemo(arguments, "guess");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Either the username or password you entered is not valid."),
              std::string::npos)
        << run.output;
}

}  // namespace
