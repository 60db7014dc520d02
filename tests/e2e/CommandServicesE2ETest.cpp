// The command services that ask the server, run by a command under the session against the
// stand-in server: working-directory resolution (also of a repository that moved), the server
// options fetched once, the issue-tracker connection and the user's tracker login.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICommand.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/protocol/StatusCodes.h"
#include "messages/MainlineMessages.h"
#include "messages/PropertyMessages.h"
#include "messages/RepositoryIdMessages.h"
#include "model/CSCMOptions.h"
#include "model/CSCMQMDatabaseConfiguration.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServerServices.h"
#include "testserver/TestServerSession.h"

namespace {

// Runs the test's body as its Execute, under the session.
class ServicesCommand : public CSCMCLICommand {
public:
    explicit ServicesCommand(std::function<bool(ServicesCommand&)> run) : body(std::move(run)) {}
    bool ParseArgs(CQMStringList&) override { return true; }
    bool Execute() override { return body(*this); }

    std::function<bool(ServicesCommand&)> body;
};

class CommandServicesE2E : public e2e::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        login.AddUser({"jdoe", "s3cret", false});
        ASSERT_NE(getcwd(previousDirectory, sizeof previousDirectory), nullptr);
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(previousDirectory), 0);
        StandInTest::TearDown();
    }

    // Runs body in a command of user jdoe; the result of ExecuteCommand.
    int Run(ServicesCommand& command) { return Execute(command, "jdoe", "s3cret"); }
    bool Resolve(ServicesCommand& command, const char* repositoryPath, const char* branch) {
        bool resolved = false;
        command.body = [&](ServicesCommand& c) {
            resolved = c.ResolveWorkingDirectory(repositoryPath, branch);
            return true;
        };
        EXPECT_EQ(Run(command), 0);
        return resolved;
    }

    // The current directory's hidden file, recorded for a repository with an identity.
    void RecordOldRepository() {
        CSCMClientHiddenFile hidden;
        ASSERT_TRUE(hidden.Create("Dev", "Main/Old", "{UUID-1}", 42));
    }
    std::string RecordedRepository(std::string* branchOut = nullptr, uint32_t* idOut = nullptr) {
        CQMString branch, recorded, uuid;
        uint32_t id = 0;
        EXPECT_TRUE(CSCMClientHiddenFile().ReadHeader(branch, recorded, uuid, id));
        if (branchOut) *branchOut = branch.GetText();
        if (idOut) *idOut = id;
        return recorded.GetText();
    }

    char previousDirectory[4096] = {};
};

// A repository only the stand-in's repository holds is answered from it, with the working
// directory it records for the asking user.
TEST_F(CommandServicesE2E, RepositoryOfTheServersTreeAnswersWithTheUsersWorkingDirectory) {
    repository.SetWorkingDirectory("Dev", "Main/Mine", dir.path, "jdoe");
    repository.SetWorkingDirectory("Dev", "Main/Theirs", dir.path, "bob");
    ServicesCommand mine(nullptr);
    EXPECT_TRUE(Resolve(mine, "Main/Mine", "Dev")) << mine.errorText.GetText();
    ServicesCommand theirs(nullptr);
    EXPECT_FALSE(Resolve(theirs, "Main/Theirs", "Dev"));
    // A repository a known one does not hold is a missing item; below an unknown one, the
    // repository is missing.
    ServicesCommand unknown(nullptr);
    EXPECT_FALSE(Resolve(unknown, "Main/Nowhere", "Dev"));
    EXPECT_EQ(unknown.errorCode, cmdstat::kRecordNotFound);
    ServicesCommand unknownParent(nullptr);
    EXPECT_FALSE(Resolve(unknownParent, "Nope/Nowhere", "Dev"));
    EXPECT_EQ(unknownParent.errorCode, cmdstat::kInvalidRepository);
}

TEST_F(CommandServicesE2E, WorkingDirectoryMatchesOrNot) {
    services.AddRepository("Dev", "Main/Src", dir.path);
    services.AddRepository("Dev", "Main/Other", "/somewhere/else");
    services.AddRepository("Dev", "Main/Unset", "");
    services.AddRepository("Dev", "Main", dir.path + "/");

    ServicesCommand match(nullptr);
    EXPECT_TRUE(Resolve(match, "Main/Src", "dev"));
    EXPECT_STREQ(match.errorText.GetText(), "");
    // Both values given: the hidden file is not read and no moved repository is asked for.
    EXPECT_EQ(CountOf(CSCMRequestGetPathFromID::kTypeId), 0u);
    const std::vector<ReceivedMessage> received = server.GetReceived();
    const CSCMRequestProperty* sent = nullptr;
    for (const ReceivedMessage& m : received) {
        if (m.typeId == CSCMRequestProperty::kTypeId) {
            sent = dynamic_cast<const CSCMRequestProperty*>(m.message.get());
        }
    }
    ASSERT_NE(sent, nullptr);
    EXPECT_STREQ(sent->parentPath.GetText(), "Main/");
    EXPECT_STREQ(sent->itemName.GetText(), "Src");

    ServicesCommand root(nullptr);
    EXPECT_TRUE(Resolve(root, "Main", "Dev"));  // a trailing "/" on the server's side is alike

    const struct { const char* repository; } mismatches[] = {{"Main/Other"}, {"Main/Unset"}};
    for (const auto& c : mismatches) {
        ServicesCommand command(nullptr);
        EXPECT_FALSE(Resolve(command, c.repository, "Dev"));
        EXPECT_EQ(std::string(command.errorText.GetText()),
                  std::string("Current directory is not defined as the working directory for "
                              "Dev::") +
                      c.repository + " for user jdoe.\n");
        EXPECT_EQ(command.errorCode, 1);  // the caller decides what to report
    }

    const struct {
        const char* repository;
        uint8_t code;
        const char* text;
    } unknowns[] = {{"Main/Nowhere", 6, "No such file or repository: Main/Nowhere!"},
                    {"Elsewhere/Nowhere", 1, "Invalid repository!"}};
    for (const auto& c : unknowns) {
        ServicesCommand unknown(nullptr);
        EXPECT_FALSE(Resolve(unknown, c.repository, "Dev"));
        EXPECT_EQ(unknown.errorCode, c.code);
        EXPECT_STREQ(unknown.errorText.GetText(), c.text);
    }
}

// A repository the server no longer finds by its path is followed through the identity the
// hidden file records, and the hidden file takes the new names.
// A Property answer with a status but without the error flag is the server's refusal, never a
// found repository.
TEST_F(CommandServicesE2E, AStatusWithoutTheErrorFlagFindsNothing) {
    server.SetHandler(CSCMRequestProperty::kTypeId,
                      [](TestServerSession& session, CQMRequest& request) {
                          CSCMRequestPropertyResp answer;
                          answer.cmdStat = 1;
                          answer.workingDirectory.SetFromUtf8Text("/somewhere");
                          session.SendAnswer(request, answer);
                      });
    bool found = true;
    uint8_t status = 0;
    CQMString serverText;
    ServicesCommand command([&](ServicesCommand& c) {
        CQMString workingDirectory;
        found = c.LookupRepository("Main/Src", "Dev", workingDirectory, serverText, status);
        return true;
    });
    EXPECT_EQ(Run(command), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(serverText.IsEmpty());
}

TEST_F(CommandServicesE2E, MovedRepositoryIsFollowed) {
    RecordOldRepository();
    services.SetMoved("{uuid-1}", 42, "Dev2", "Main/New");
    services.AddRepository("Dev2", "Main/New", dir.path);

    ServicesCommand command(nullptr);
    EXPECT_TRUE(Resolve(command, "", "")) << command.errorText.GetText();
    EXPECT_EQ(CountOf(CSCMRequestGetPathFromID::kTypeId), 1u);
    std::string branch;
    uint32_t id = 0;
    EXPECT_EQ(RecordedRepository(&branch, &id), "Main/New");
    EXPECT_EQ(branch, "Dev2");
    EXPECT_EQ(id, 42u);
}

// The server's answer is data: a path that climbs out with ".." is not taken, and the hidden
// file keeps its names. An id of -1 never asks.
TEST_F(CommandServicesE2E, MovedRepositoryWithParentComponentIsRefused) {
    RecordOldRepository();
    services.SetMoved("{UUID-1}", 42, "Dev", "Main/../../etc");
    services.AddRepository("Dev", "Main/../../etc", dir.path);

    ServicesCommand command(nullptr);
    EXPECT_FALSE(Resolve(command, "", ""));
    EXPECT_EQ(command.errorCode, 1);
    EXPECT_EQ(RecordedRepository(), "Main/Old");

    ServicesCommand direct(nullptr);
    CQMString outBranch("x"), outPath("y");
    direct.body = [&](ServicesCommand& c) {
        EXPECT_FALSE(c.GetPathFromId("{UUID-1}", 0xFFFFFFFFu, outBranch, outPath));
        EXPECT_FALSE(c.GetPathFromId("", 42, outBranch, outPath));
        EXPECT_FALSE(c.GetPathFromId("{UUID-1}", 42, outBranch, outPath));
        return true;
    };
    EXPECT_EQ(Run(direct), 0);  // the record of received messages starts with this run
    EXPECT_EQ(CountOf(CSCMRequestGetPathFromID::kTypeId), 1u);
    EXPECT_STREQ(outPath.GetText(), "");
    EXPECT_STREQ(direct.errorText.GetText(), "");  // it records nothing on the command
}

TEST_F(CommandServicesE2E, ServerOptionsAreFetchedOnce) {
    ServicesCommand without(nullptr);
    without.body = [](ServicesCommand& c) { return c.GetSCMOptions() == nullptr; };
    EXPECT_EQ(Run(without), 0);
    EXPECT_EQ(without.errorCode, 1);  // an answer without options is no success

    auto options = std::make_unique<CSCMOptions>();
    services.SetOptions(std::move(options));
    server.ClearReceived();
    ServicesCommand command(nullptr);
    command.body = [](ServicesCommand& c) {
        CSCMOptions* first = c.GetSCMOptions();
        return first != nullptr && c.GetSCMOptions() == first;
    };
    EXPECT_EQ(Run(command), 0);
    EXPECT_EQ(CountOf(CSCMRequestGetSCMOptions::kTypeId), 1u);
}

TEST_F(CommandServicesE2E, IssueTrackerConnectionAndLogin) {
    services.AddConnection("Other", "tracker2", 80);
    services.AddConnection("Tracker", "tracker.example", 7001);
    services.AddUser("jdoe", "jd", "trackerpw");
    ServicesCommand command(nullptr);
    CSCMQMDatabaseConfiguration connection;
    CQMString name, password;
    command.body = [&](ServicesCommand& c) {
        return c.FindIssueTrackerConnection("TRACKER", connection) &&
               c.FindIssueTrackerLogin(name, password);
    };
    EXPECT_EQ(Run(command), 0) << command.errorText.GetText();
    EXPECT_STREQ(connection.GetServerAddress().GetText(), "tracker.example");
    EXPECT_EQ(connection.GetServerPort(), 7001);
    EXPECT_STREQ(name.GetText(), "jd");
    EXPECT_STREQ(password.GetText(), "trackerpw");

    ServicesCommand missing(nullptr);
    missing.body = [&](ServicesCommand& c) {
        EXPECT_FALSE(c.FindIssueTrackerConnection("", connection));
        return true;
    };
    EXPECT_EQ(Run(missing), 0);
    EXPECT_STREQ(missing.errorText.GetText(), "cannot find the Quillmark connection record.\n");

    // Two users of the name, or none, are not the one login the command needs.
    services.AddUser("JDOE", "other", "x");
    ServicesCommand twice(nullptr);
    twice.body = [&](ServicesCommand& c) {
        EXPECT_FALSE(c.FindIssueTrackerLogin(name, password));
        return true;
    };
    EXPECT_EQ(Run(twice), 0);
    EXPECT_STREQ(twice.errorText.GetText(),
                 "cannot find the user's Quillmark login information.\n");
}

}  // namespace
