#include <gtest/gtest.h>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMStringList.h"

namespace {

class NoopCommand : public CSCMCLICommand {
public:
    bool ParseArgs(CQMStringList&) override { return true; }
    bool Execute() override { return true; }
};

TEST(CSCMCLICommand, StartsEmptyWithErrorCodeOne) {
    NoopCommand command;
    EXPECT_EQ(command.errorCode, 1);
    EXPECT_EQ(command.port, 0);
    EXPECT_TRUE(command.errorText.IsEmpty());
    EXPECT_TRUE(command.Validate());
    EXPECT_TRUE(command.CheckComment(0));
    command.SetUsername("jdoe");
    command.SetPassword("first");
    command.SetPassword("second");
    command.SetServerAddress("scm.example");
    command.SetPort(4900);
    EXPECT_STREQ(command.userName.GetText(), "jdoe");
    EXPECT_STREQ(command.password.GetText(), "second");
    EXPECT_STREQ(command.serverAddress.GetText(), "scm.example");
    EXPECT_EQ(command.port, 4900);
}

// The placeholder pass: each case once, then again on its own result, which must not change.
TEST(CSCMCLICommand, TextsLeaveWithHelpFilledInAndCrLf) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"one\ntwo\r\n", "one\r\ntwo\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"\r\r\n", "\r\r\n"},
        {"get USEROPTIONPARAMETER\nUSEROPTIONHELP\n",
         "get [-y[Username:Password|+]]\r\n"
         "-y:   Velmarin SCM username and password. Use + to use single sign-on.\r\n"},
        {"USEROPTIONHELPUSEROPTIONHELP",
         "-y:   Velmarin SCM username and password. Use + to use single sign-on."
         "-y:   Velmarin SCM username and password. Use + to use single sign-on."},
    };
    for (const auto& c : cases) {
        NoopCommand command;
        command.errorText = c.in;
        command.outputText = c.in;
        EXPECT_STREQ(command.GetErrorText().GetText(), c.out) << c.in;
        EXPECT_STREQ(command.GetOutputText().GetText(), c.out) << c.in;
        EXPECT_STREQ(command.GetOutputText().GetText(), c.out) << "second pass of " << c.in;
    }
}

}  // namespace
