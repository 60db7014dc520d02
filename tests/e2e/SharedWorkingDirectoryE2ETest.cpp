// Two processes that check files out into one working directory at the same time, each through
// the C interface on a session of its own: the directory's hidden file ends with the record of
// every file either placed.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/c/vlmx.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "platform/SettingsStore.h"
#include "tests/api/c/ApiTestSession.h"
#include "tests/e2e/StandInFixture.h"

extern char** environ;

namespace {

using namespace e2e;

constexpr int kFilesEach = 50;
constexpr char kChildTest[] = "SharedWorkingDirectoryChild.DISABLED_ChecksOutItsFiles";
// What the parent tells a child: the stand-in's port, which files are its own, and where.
constexpr char kPortVariable[] = "VLMX_SHARED_TEST_PORT";
constexpr char kChildVariable[] = "VLMX_SHARED_TEST_CHILD";
constexpr char kWorkVariable[] = "VLMX_SHARED_TEST_WORK";

std::string FileName(int child, int i) {
    char name[32];
    std::snprintf(name, sizeof name, "p%d-%02d.c", child, i);
    return name;
}

// Starts this test program again to run the child's test alone: a child forked from this
// process would copy the locks the stand-in's threads hold, and could wait on them forever.
pid_t StartChild(int child, uint32_t port, const std::string& work) {
    char self[PATH_MAX] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
    std::vector<std::string> texts = {self, std::string("--gtest_filter=") + kChildTest,
                                      "--gtest_also_run_disabled_tests"};
    const size_t arguments = texts.size();
    for (char** variable = environ; *variable; ++variable) texts.emplace_back(*variable);
    texts.push_back(std::string(kPortVariable) + "=" + std::to_string(port));
    texts.push_back(std::string(kChildVariable) + "=" + std::to_string(child));
    texts.push_back(std::string(kWorkVariable) + "=" + work);
    std::vector<char*> argv, envp;
    for (size_t i = 0; i < texts.size(); ++i)
        (i < arguments ? argv : envp).push_back(texts[i].data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawn(&pid, self, nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

// The child's side, run only by StartChild: its own files, one check-out call each.
TEST(SharedWorkingDirectoryChild, DISABLED_ChecksOutItsFiles) {
    const char* port = std::getenv(kPortVariable);
    const char* child = std::getenv(kChildVariable);
    const char* work = std::getenv(kWorkVariable);
    if (!port || !child || !work) GTEST_SKIP() << "started by the two-process test only";
    SettingsStore settings;
    SettingsStore* previous = SettingsStore::SetCurrent(&settings);
    VLMXContext context{};
    ASSERT_EQ(api_test::Connect(context, uint32_t(std::atoi(port)), "ann", "pw-ann"), VLMX_OK);
    context.mainline = "Main";
    context.branch = "Main";
    for (int i = 0; i < kFilesEach; ++i) {
        const std::string name = FileName(std::atoi(child), i);
        const int rc = vlmx_checkout(&context, "Main/src", name.c_str(), work, "", nullptr, 0);
        EXPECT_EQ(rc, VLMX_OK) << name << ": " << LastError(rc);
    }
    vlmx_disconnect(&context);
    SettingsStore::SetCurrent(previous);
}

class SharedWorkingDirectoryE2E : public StandInTest {};

TEST_F(SharedWorkingDirectoryE2E, TwoProcessesCheckingOutIntoOneDirectoryKeepEveryRecord) {
    for (int child = 0; child < 2; ++child) {
        for (int i = 0; i < kFilesEach; ++i) {
            const std::string name = FileName(child, i);
            repository.AddVersion("Main", "Main/src", name, "int " + name.substr(0, 2) + ";\n");
        }
    }
    const std::string work = dir / "work";
    const pid_t children[2] = {StartChild(0, server.GetPort(), work),
                               StartChild(1, server.GetPort(), work)};
    for (const pid_t child : children) {
        int status = -1;
        ASSERT_GT(child, 0);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    CSCMClientHiddenFile hidden(work.c_str());
    std::string missing;
    for (int child = 0; child < 2; ++child) {
        for (int i = 0; i < kFilesEach; ++i) {
            uint32_t checksum = 0;
            CQMString version;
            if (!hidden.GetFileEntry(FileName(child, i).c_str(), checksum, nullptr, &version,
                                     nullptr) ||
                !(version == "1"))
                missing += " " + FileName(child, i);
        }
    }
    EXPECT_EQ(missing, "");
}

}  // namespace
