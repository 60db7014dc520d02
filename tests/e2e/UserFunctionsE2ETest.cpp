// The user functions of the C interface against the stand-in server: a user added or
// retrieved logs in, the user request carries the caller's values with the password twice
// (the user's and the issue-tracker's) and never in the clear, a name held already gives 86,
// and the argument checks send nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "api/c/vlmx.h"
#include "messages/GetCmdStatText.h"
#include "messages/GlobalUserMessages.h"
#include "messages/UserMessages.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using e2e::LastError;
using e2e::StandInTest;

constexpr const char* kSecret = "Zq7-secret-pw";

class UserFunctionsE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        context = &Connect();
        ASSERT_EQ(connectResult, VLMX_OK) << LastError(connectResult);
        context->statusCallback = &e2e::CollectOutput;
        context->callbackData = &output;
        server.ClearReceived();
    }
    int AddJoe(const char* password, VLMXEmailType type = MAPI, const char* phone = "555-1") {
        return vlmx_add_user(context, "joe", password, "Joe", "Doe", "JQ", "Acme", type,
                             "joe@acme.test", phone, "1 Main St", "hired");
    }
    // Logs the context's session off and logs in as the user: the result of the connect.
    int LogInAs(const char* user, const char* password) {
        vlmx_disconnect(context);
        context = &Connect(user, password);
        return connectResult;
    }
    bool BytesHold(const std::string& text) const {
        for (const ReceivedMessage& m : server.GetReceived()) {
            if (std::search(m.bytes.begin(), m.bytes.end(), text.begin(), text.end()) !=
                m.bytes.end()) {
                return true;
            }
        }
        return false;
    }

    VLMXContext* context = nullptr;
};

TEST_F(UserFunctionsE2E, AddedUserLogsIn) {
    ASSERT_EQ(AddJoe(kSecret), VLMX_OK) << LastError(1);
    std::shared_ptr<const CSCMRequestSetUserInfo> sent;
    for (const ReceivedMessage& m : server.GetReceived()) {
        if (m.typeId == CSCMRequestSetUserInfo::kTypeId) {
            sent = std::dynamic_pointer_cast<const CSCMRequestSetUserInfo>(m.message);
        }
    }
    ASSERT_NE(sent, nullptr);
    // The issue-tracker login is the user's own: the name and the password again.
    EXPECT_EQ(sent->setPassword, 1);
    EXPECT_STREQ(sent->password.GetText(), kSecret);
    EXPECT_EQ(sent->hasTrackerUserName, 1);
    EXPECT_STREQ(sent->trackerUserName.GetText(), "joe");
    EXPECT_EQ(sent->hasTrackerPassword, 1);
    EXPECT_STREQ(sent->trackerPassword.GetText(), kSecret);
    // Never in the clear, not even inside the encrypted session.
    EXPECT_FALSE(BytesHold(kSecret));
    EXPECT_EQ(output.find(kSecret), std::string::npos);

    StoredUserDetails joe;
    ASSERT_TRUE(standIn.users.Find("joe", joe));
    EXPECT_EQ(joe.initials, "JQ");
    EXPECT_EQ(joe.company, "Acme");
    EXPECT_EQ(joe.address, "1 Main St");
    EXPECT_EQ(joe.note, "hired");
    EXPECT_EQ(joe.emails, (std::vector<std::pair<uint32_t, std::string>>{{2, "joe@acme.test"}}));
    EXPECT_EQ(joe.phones, (std::vector<std::pair<uint32_t, std::string>>{{1, "555-1"}}));

    EXPECT_EQ(LogInAs("joe", kSecret), VLMX_OK) << LastError(connectResult);
}

TEST_F(UserFunctionsE2E, ExistingUserIsRefusedWithoutShowingThePassword) {
    ASSERT_EQ(AddJoe(kSecret, Internet, ""), VLMX_OK) << LastError(1);
    StoredUserDetails joe;
    ASSERT_TRUE(standIn.users.Find("joe", joe));
    // An empty phone number adds no phone.
    EXPECT_TRUE(joe.phones.empty());
    EXPECT_EQ(joe.emails, (std::vector<std::pair<uint32_t, std::string>>{{1, "joe@acme.test"}}));

    EXPECT_EQ(AddJoe("other-pw"), cmdstat::kDuplicateUser);
    const std::string detail = LastError(cmdstat::kDuplicateUser);
    EXPECT_NE(detail.find("The user already exists."), std::string::npos) << detail;
    EXPECT_EQ(detail.find("other-pw"), std::string::npos);
    EXPECT_EQ(output.find("other-pw"), std::string::npos);
    // The first password still holds.
    EXPECT_EQ(LogInAs("joe", kSecret), VLMX_OK) << LastError(connectResult);
}

TEST_F(UserFunctionsE2E, ArgumentChecksSendNothing) {
    const struct {
        const char* name;
        std::function<int()> call;
        const char* detail;
    } cases[] = {
        {"no last name",
         [&] {
             return vlmx_add_user(context, "joe", "pw", "Joe", "", "", "", Internet, "", "", "",
                                  "");
         },
         "Last name parameter not defined."},
        {"no password",
         [&] {
             return vlmx_add_user(context, "joe", nullptr, "Joe", "Doe", nullptr, nullptr, Internet,
                                  nullptr, nullptr, nullptr, nullptr);
         },
         "Password parameter not defined."},
        {"no user name to add",
         [&] {
             return vlmx_add_user(context, "", "pw", "Joe", "Doe", "", "", Internet, "", "", "",
                                  "");
         },
         "Username parameter not defined."},
        {"no user name to retrieve", [&] { return vlmx_retrieve_user(context, nullptr); },
         "Username parameter not defined."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearReceived();
        EXPECT_EQ(c.call(), VLMX_ERR_INVALID_PARAMETER);
        EXPECT_NE(LastError(VLMX_ERR_INVALID_PARAMETER).find(c.detail), std::string::npos)
            << LastError(VLMX_ERR_INVALID_PARAMETER);
        EXPECT_EQ(CountOf(CSCMRequestSetUserInfo::kTypeId), 0u);
        EXPECT_EQ(CountOf(CSCMRequestRetrieveGlobalUsers::kTypeId), 0u);
    }
    StoredUserDetails details;
    EXPECT_FALSE(standIn.users.Find("joe", details));
}

TEST_F(UserFunctionsE2E, RetrievedUserLogsInAndADuplicateGives86) {
    standIn.users.AddGlobalUser("cat", "pw-cat");
    standIn.users.AddGlobalUser("odd:name", "pw-odd");
    ASSERT_EQ(vlmx_retrieve_user(context, "cat"), VLMX_OK) << LastError(1);
    // The success sentence stays with the command.
    EXPECT_EQ(LastError(1).find("retrieved"), std::string::npos);
    // The name goes to the server as given: no command-line parser refuses the colon.
    EXPECT_EQ(vlmx_retrieve_user(context, "odd:name"), VLMX_OK) << LastError(1);

    EXPECT_EQ(vlmx_retrieve_user(context, "ann"), cmdstat::kDuplicateUser);
    EXPECT_NE(LastError(cmdstat::kDuplicateUser).find("Duplicate user!"), std::string::npos)
        << LastError(cmdstat::kDuplicateUser);
    EXPECT_EQ(vlmx_retrieve_user(context, "nobody"), cmdstat::kUnknownUser);

    EXPECT_EQ(LogInAs("cat", "pw-cat"), VLMX_OK) << LastError(connectResult);
}

}  // namespace
