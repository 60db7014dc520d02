// The demo client, run as its own process through libvlmx.so, against the stand-in server.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "testserver/TestServer.h"
#include "testserver/TestServerLogin.h"

namespace {

struct DemoRun {
    int status = -1;
    std::string output;
};

DemoRun RunDemo(const std::string& arguments, const std::string& password) {
    const std::string command =
        "VLMX_PASSWORD='" + password + "' '" VLMX_DEMO_PATH "' " + arguments + " 2>&1";
    DemoRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[512];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) run.output.append(chunk, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        login.AddUser({"demo", "pw-for-the-demo", false});
        ASSERT_TRUE(server.Start());
        arguments = "127.0.0.1 " + std::to_string(server.GetPort()) + " demo Demo";
    }
    TestServer server;
    TestServerLogin login{server};
    std::string arguments;
};

TEST_F(Demo, ConnectsShowsABadArgumentAndDisconnects) {
    const DemoRun run = RunDemo(arguments, "pw-for-the-demo");
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* line : {
             "vlmx_connect -> 0\n",
             "  last error of -100: Invalid parameter. : [Invalid port.]\n",
             "  last error of -107: Connecting failed because previous session was still "
             "connected.\n",
             "vlmx_disconnect -> session cookie -1\n",
         }) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "in:\n" << run.output;
    }
    EXPECT_EQ(run.output.find("unexpected"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("pw-for-the-demo"), std::string::npos) << run.output;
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
