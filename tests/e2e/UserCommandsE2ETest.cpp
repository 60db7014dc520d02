// The adduser and retrieveuser commands against the stand-in server: a user added or
// retrieved can log in, the user request carries what the options gave, and a name that is a
// user already is refused with status 86.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIAdduser.h"
#include "commands/CSCMCLIRetrieveuser.h"
#include "messages/GetCmdStatText.h"
#include "messages/GlobalUserMessages.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using e2e::StandInTest;

class UserCommandsE2E : public StandInTest {};

TEST_F(UserCommandsE2E, AddedUserLogsInWithItsPassword) {
    CSCMCLIAdduser add;
    ASSERT_EQ(RunCommand(add, "adduser",
                         {"joe", "-fJoe", "-lDoe", "-mJQ", "-nhired", "-cAcme:1 Main St",
                          "-eMAPI:joe@acme.test", "-pfax:555-9;home:555-8", "-wsecret"}),
              0)
        << errors;
    EXPECT_EQ(output, "");
    StoredUserDetails joe;
    ASSERT_TRUE(standIn.users.Find("joe", joe));
    EXPECT_EQ(joe.firstName, "Joe");
    EXPECT_EQ(joe.lastName, "Doe");
    EXPECT_EQ(joe.initials, "JQ");
    EXPECT_EQ(joe.note, "hired");
    EXPECT_EQ(joe.company, "Acme");
    EXPECT_EQ(joe.address, "1 Main St");
    EXPECT_EQ(joe.emails, (std::vector<std::pair<uint32_t, std::string>>{{2, "joe@acme.test"}}));
    EXPECT_EQ(joe.phones,
              (std::vector<std::pair<uint32_t, std::string>>{{2, "555-9"}, {3, "555-8"}}));
    EXPECT_TRUE(joe.passwordSet);
    // No -t: no tracker login is sent.
    EXPECT_EQ(joe.trackerUserName, "");

    CSCMCLIApp::Instance().Disconnect();
    Connect("joe", "secret");
    EXPECT_EQ(connectResult, VLMX_OK) << e2e::LastError(connectResult);

    // The name is held now: the server's status and text.
    CSCMCLIAdduser again;
    EXPECT_EQ(RunCommand(again, "adduser", {"joe", "-fJoe", "-wother"}), 1);
    EXPECT_EQ(again.errorCode, cmdstat::kDuplicateUser);
    EXPECT_EQ(errors, "adduser error: The user already exists.");
}

TEST_F(UserCommandsE2E, LongNamesAreAddedWithAWarning) {
    CSCMCLIAdduser add;
    const std::string longName(33, 'n');
    ASSERT_EQ(RunCommand(add, "au", {longName, "-lDoe", "-w-"}), 0) << errors;
    EXPECT_EQ(errors,
              "adduser warning: The username, first name, and last name fields will be\n"
              "truncated to 32 characters.\n");
    StoredUserDetails details;
    EXPECT_TRUE(standIn.users.Find(longName, details));
}

TEST_F(UserCommandsE2E, RetrievedUsersLogInAndDuplicatesAreRefused) {
    standIn.users.AddGlobalUser("cat", "pw-cat");
    standIn.users.AddGlobalUser("dan", "pw-dan");
    CSCMCLIRetrieveuser retrieve;
    ASSERT_EQ(RunCommand(retrieve, "rtu", {"cat", "dan"}), 0) << errors;
    EXPECT_EQ(CountOf(CSCMRequestRetrieveGlobalUsers::kTypeId), 1u);
    // The outcome's sentence is in the error text, on success too.
    EXPECT_EQ(errors, "retrieveuser error: Users retrieved successfully.\n");
    EXPECT_EQ(output, "");
    CSCMCLIApp::Instance().Disconnect();
    for (const char* user : {"cat", "dan"}) {
        VLMXContext& context = Connect(user);
        EXPECT_EQ(connectResult, VLMX_OK) << user << ": " << e2e::LastError(connectResult);
        vlmx_disconnect(&context);
    }

    CSCMCLIApp::Instance().Disconnect();
    CSCMCLIRetrieveuser one;
    standIn.users.AddGlobalUser("eve", "pw-eve");
    ASSERT_EQ(RunCommand(one, "rtu", {"eve"}), 0) << errors;
    EXPECT_EQ(errors, "retrieveuser error: User retrieved successfully.\n");

    // One name held already: nobody is added.
    standIn.users.AddGlobalUser("fay", "pw-fay");
    CSCMCLIRetrieveuser duplicate;
    EXPECT_EQ(RunCommand(duplicate, "rtu", {"fay", "ann"}), 1);
    EXPECT_EQ(duplicate.errorCode, cmdstat::kDuplicateUser);
    EXPECT_EQ(errors, "retrieveuser error: Duplicate user!\r\n");
    EXPECT_FALSE(login.HasUser("fay"));

    CSCMCLIRetrieveuser unknown;
    EXPECT_EQ(RunCommand(unknown, "rtu", {"zed"}), 1);
    EXPECT_EQ(unknown.errorCode, cmdstat::kUnknownUser);
    EXPECT_EQ(errors, "retrieveuser error: No global user zed.");
}

}  // namespace
