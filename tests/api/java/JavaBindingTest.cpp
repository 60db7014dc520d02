// The Java binding in a real JVM: each case starts the stand-in server, runs one class of Java
// tests (tests/api/java/*.java) through JavaTestRunner with -Xcheck:jni, and fails when a Java
// test failed, the JVM found a JNI fault, the server was left with an open session, or the
// tests left anything in the temporary folder the JVM was given.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "model/CSCMBranch.h"
#include "model/CSCMOptions.h"
#include "tests/core/io/TestFiles.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerStandIn.h"

namespace {

std::string DirectoryOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

// A sanitized build loads its runtime first in every process; the JVM is not built with it, so
// it must be preloaded there, and the JVM's own signal use and memory it never frees must not
// count as faults.
std::string SanitizerEnvironment() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t at = line.find('/');
        if (at == std::string::npos || line.find("libasan.so") == std::string::npos) continue;
        return "LD_PRELOAD='" + line.substr(at) +
               "' ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1 ";
    }
    return "";
}

struct JavaRun {
    int status = -1;
    std::string output;
};

// The JVM takes its file-name encoding from the locale: in the caller's, which may be none (an
// empty environment is ASCII), it could not name the tests' non-ASCII files. C.UTF-8 is present
// on every Debian system.
// The JVM takes its temporary folder from java.io.tmpdir, never from TMPDIR: it is given one
// of the run's own, so that what the tests leave there can be seen.
JavaRun RunJavaTests(const std::string& testClass, uint16_t port, const std::string& temporary) {
    const std::string command = "LC_ALL=C.UTF-8 " + SanitizerEnvironment() +
                                "'" VLMX_JAVA_EXECUTABLE "' -Xcheck:jni -Djava.library.path='" +
                                DirectoryOf(VLMX_SHARED_LIBRARY_PATH) + "' -Djava.io.tmpdir='" +
                                temporary + "' -Dvlmx.port=" + std::to_string(port) +
                                " -cp '" VLMX_JAVA_CLASS_PATH "' JavaTestRunner " + testClass +
                                " 2>&1";
    JavaRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, n);
    run.status = pclose(pipe);
    return run;
}

class JavaBinding : public ::testing::Test {
protected:
    void SetUp() override {
        login.AddUser({"alice", "secret", false});
        login.AddUser({"zo\xc3\xab\xf0\x9f\x98\x80", "p\xc3\xa4\xf0\x9d\x84\x9e", false});
        standIn.repository.AddVersion("Main", "Main/src", "a.c", "int a = 1;\n");
        standIn.repository.AddVersion("Main", "Main/src", "\xc3\xbc\xf0\x9f\x98\x80.txt", "wide\n");
        // The mainline in the branch tree too, as a seeded server lists it.
        standIn.listings.AddMainline("Main");
        CSCMBranch mainline;
        mainline.SetId(0);
        mainline.name.SetFromUtf8Text("Main");
        mainline.type = kBranchBaseline;
        standIn.listings.AddBranch("Main", mainline);
        // The server's options, which adding a directory reads first.
        standIn.services.SetOptions(std::make_unique<CSCMOptions>());
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override { server.Stop(); }

    void Run(const std::string& testClass) {
        const test_files::TempDirectory temporary;
        ASSERT_FALSE(temporary.path.empty());
        const JavaRun run = RunJavaTests(testClass, server.GetPort(), temporary.path);
        EXPECT_EQ(run.status, 0) << run.output;
        // -Xcheck:jni reports a call made with an exception pending, a bad reference or more
        // local references than the frame holds as a warning and goes on: each is a fault of
        // the binding.
        EXPECT_EQ(run.output.find("WARNING"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(" passed, 0 failed"), std::string::npos) << run.output;
        EXPECT_TRUE(login.OpenSessions().empty());
        std::string left;
        for (const auto& entry : std::filesystem::directory_iterator(temporary.path)) {
            left += " " + entry.path().filename().string();
        }
        EXPECT_EQ(left, "") << "left in the temporary folder";
    }

    TestServerStandIn standIn;
    TestServer& server = standIn.server;
    TestServerLogin& login = standIn.login;
};

TEST_F(JavaBinding, Connection) {
    Run("ConnectionTests");
}
TEST_F(JavaBinding, FramePieces) {
    Run("FrameTests");
}
TEST_F(JavaBinding, Operations) {
    Run("OperationTests");
}
TEST_F(JavaBinding, Rebases) {
    Run("RebaseTests");
}

}  // namespace
