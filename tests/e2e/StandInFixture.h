#pragma once
// What every end-to-end suite shares: the whole stand-in server on an ephemeral loopback port
// with users ann (password "pw-ann") and bob ("pw-bob"), a scratch directory for working
// directories, settings of its own, a command runner for the command layer and contexts of
// the C interface connected to the stand-in. TearDown ends every session it opened.
//
//   class MyE2E : public e2e::StandInTest {};
//   TEST_F(MyE2E, GetsTheFile) {
//       repository.AddVersion("Main", "Main/src", "a.c", "int a;\n");
//       VLMXContext context = Connect();  // as ann, mainline and branch "Main"
//       ...
//   }

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "api/c/vlmx.h"
#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICommand.h"
#include "commands/CSCMCLIFileBundle.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/net/BodyBlocks.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "platform/SettingsStore.h"
#include "tests/api/c/ApiTestSession.h"
#include "tests/core/io/TestFiles.h"
#include "testserver/TestServerStandIn.h"

namespace e2e {

inline std::string ReadAll(const std::string& path) {
    return test_files::ReadFile(path);
}

inline bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// True for a file that exists and has no write bit at all.
inline bool IsReadOnly(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

// A status callback that appends every text to the std::string its data points to.
inline void CollectOutput(const char* text, void* data) {
    *static_cast<std::string*>(data) += text;
}

// The user's change of a working file: writable, new content, and a modification time an
// hour back, so that it differs from any time the hidden file recorded.
inline void ChangeLocally(const std::string& path, const std::string& content) {
    chmod(path.c_str(), 0644);
    test_files::WriteFile(path, content);
    COVDateTime past;
    past.SetRaw(COVDateTime::kUnixEpoch + double(time(nullptr) - 3600), true);
    SetFilePathTime(path.c_str(), past);
}

// Records in the directory's hidden file that the working copy was merged with that version,
// as a merge leaves it; false when the file has no entry.
inline bool RecordMergeVersion(const std::string& directory, const char* name,
                               const char* version) {
    CSCMClientHiddenFile hidden(directory.c_str());
    uint32_t crc = 0;
    COVDateTime time;
    CQMString base;
    return hidden.GetFileEntry(name, crc, &time, &base, nullptr) &&
           hidden.SetFileEntry(name, crc, time, base, version);
}

// Sets the time zone for its lifetime, restoring the one before.
class Zone {
public:
    explicit Zone(const char* zone) {
        if (const char* before = std::getenv("TZ")) saved = before, had = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~Zone() {
        had ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;

private:
    std::string saved;
    bool had = false;
};

using api_test::LastError;

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Short server-side frame waits keep a test that fails mid-frame quick.
        server.options.frameSeconds = 5;
        login.AddUser({"ann", "pw-ann", false});
        login.AddUser({"bob", "pw-bob", false});
        ASSERT_TRUE(server.Start());
        previousSettings = SettingsStore::SetCurrent(&settings);
    }
    void TearDown() override {
        for (const std::unique_ptr<VLMXContext>& context : contexts) vlmx_disconnect(context.get());
        CSCMCLIApp::Instance().Disconnect();
        server.Stop();
        SettingsStore::SetCurrent(previousSettings);
    }

    // A context of the C interface connected as the user (password "pw-" + user unless
    // given), with mainline and branch "Main"; it is disconnected at TearDown. The code of
    // vlmx_connect is in connectResult.
    VLMXContext& Connect(const std::string& user = "ann", const std::string& password = "") {
        contexts.push_back(std::make_unique<VLMXContext>());
        VLMXContext& context = *contexts.back();
        const std::string secret = password.empty() ? "pw-" + user : password;
        connectResult = api_test::Connect(context, server.GetPort(), user.c_str(), secret.c_str());
        context.mainline = "Main";
        context.branch = "Main";
        return context;
    }

    // Parses "vlmx word arguments..." into the command; false, with the text in errors, when
    // the arguments are refused.
    bool Parse(CSCMCLICommand& command, const char* word,
               const std::vector<std::string>& arguments) {
        CQMStringList list;
        list.AddText("vlmx");
        list.AddText(word);
        for (const std::string& a : arguments) list.AddText(a.c_str());
        errors.clear();
        if (command.ParseArgs(list)) return true;
        errors = command.errorText.GetText();
        return false;
    }
    // Runs the parsed command through the session as the user (password "pw-" + user unless
    // given): the result of ExecuteCommand. The record of received messages starts empty; the
    // command's output (flushed or not) is added to output, its error text replaces errors.
    int Execute(CSCMCLICommand& command, const std::string& user = "ann",
                const std::string& password = "") {
        command.SetServerAddress("127.0.0.1");
        command.SetPort(server.GetPort());
        command.SetUsername(user.c_str());
        command.SetPassword((password.empty() ? "pw-" + user : password).c_str());
        command.callerContext.statusCallback = &CollectOutput;
        command.callerContext.callbackData = &output;
        server.ClearReceived();
        const int rc = CSCMCLIApp::Instance().ExecuteCommand(command);
        output += command.GetOutputText().GetText();  // lines no flush has taken yet
        errors = command.errorText.GetText();
        return rc;
    }
    // Parse, then Execute: -1 when the arguments were refused.
    int RunCommand(CSCMCLICommand& command, const char* word,
                   const std::vector<std::string>& arguments, const std::string& user = "ann",
                   const std::string& password = "") {
        return Parse(command, word, arguments) ? Execute(command, user, password) : -1;
    }

    // The content of the newest version of a file of branch Main ("Main/src/a.c"; "" when it
    // has none), and the user it is checked out to.
    std::string NewestContent(const std::string& fullPath) {
        std::string newest;
        repository.VisitFile("Main", fullPath, [&](RepositoryFileRecord& file) {
            if (!file.versions.empty()) newest = file.versions.back().content;
        });
        return newest;
    }
    std::string CheckoutUser(const std::string& fullPath) {
        std::string owner;
        repository.VisitFile("Main", fullPath,
                             [&](RepositoryFileRecord& file) { owner = file.checkedOutBy; });
        return owner;
    }

    // How many messages of the type the server received (bundles' sub-requests not counted).
    size_t CountOf(MessageTypeId type) const {
        size_t n = 0;
        for (const ReceivedMessage& m : server.GetReceived()) n += m.typeId == type;
        return n;
    }

    TestServerStandIn standIn;
    TestServer& server = standIn.server;
    TestServerLogin& login = standIn.login;
    TestServerRepository& repository = standIn.repository;
    TestServerServices& services = standIn.services;
    TestServerListings& listings = standIn.listings;
    TestServerCheckout& checkouts = standIn.checkouts;
    TestServerCheckin& checkins = standIn.checkins;
    TestServerLabels& labels = standIn.labels;
    TestServerBranches& branches = standIn.branches;
    TestServerChangelists& changelists = standIn.changelists;
    SettingsStore settings;
    SettingsStore* previousSettings = nullptr;
    test_files::TempDirectory dir;  // working directories go below it
    std::string output;
    std::string errors;
    int connectResult = VLMX_OK;

private:
    std::vector<std::unique_ptr<VLMXContext>> contexts;
};

// Files whose bodies a disk refuses under kRefusedBodyFileLimit, one on each road a received
// body takes (held in memory, received into its file, with the disk threads), with small files
// between them that arrive. File k's content is RefusedBodyContent(k).
struct RefusedBodyFile {
    const char* name;
    size_t size;
    bool arrives;
};
inline constexpr rlim_t kRefusedBodyFileLimit = 4096;  // writes past it fail with EFBIG
inline constexpr RefusedBodyFile kRefusedBodyFiles[] = {
    {"r1-large.bin", kHeldBodyLimit + 8000, false},
    {"r2-a.c", 100, true},
    {"r3-held.bin", 5000, false},
    {"r4-b.c", 200, true},
    {"r5-threaded.bin", kThreadedBodyFrom + 8000, false},
    {"r6-c.c", 300, true},
};
inline std::string RefusedBodyContent(size_t k) {
    return std::string(kRefusedBodyFiles[k].size, char('a' + k));
}

}  // namespace e2e
