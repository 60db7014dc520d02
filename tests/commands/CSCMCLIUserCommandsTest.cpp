// The option parsing of the adduser and retrieveuser commands, and the user-only name parser
// they share with the other commands that take a user name: "+" names nobody and never
// changes how the command logs in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIAdduser.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/CSCMCLIRetrieveuser.h"
#include "core/text/CQMStringList.h"

namespace {

// The word is passed separately because the commands answer to a short form too: the tests below
// use "rtu" and "au" as well as the full names.
bool Parse(CSCMCLICommand& command, const char* word, const std::vector<std::string>& arguments) {
    CQMStringList list;
    list.AddText("vlmx");
    list.AddText(word);
    for (const std::string& a : arguments) list.AddText(a.c_str());
    return command.ParseArgs(list);
}

// Each row gives the result, the user name afterwards and the exact error. Quotes around a name
// are removed, so "jo e" may hold a blank, but an opening quote without its partner is refused. A
// leading plus is refused with or without text after it.
TEST(UserNameParser, NamesOnlyNeverALogin) {
    const struct {
        const char* value;
        bool ok;
        const char* user;
        const char* message;
    } cases[] = {
        {"joe", true, "joe", ""},
        {"\"jo e\"", true, "jo e", ""},
        {"+", false, "kept", "Username expected.\n"},
        {"+joe", false, "kept", "Username expected.\n"},
        {"", false, "kept", "Username expected.\n"},
        {"\"joe", false, "kept", "Incorrect quotation for username.\n"},
        {"jo:e", false, "kept", "colon character not allowed in username.\n"},
    };
    for (const auto& c : cases) {
        CQMString error;
        // The starting value shows whether the parser wrote to its output: a refused name must
        // leave "kept" in place.
        CQMString user("kept");
        EXPECT_EQ(CSCMCLIParseUtils::ParseUserName(CQMString(c.value), error, user), c.ok)
            << c.value;
        EXPECT_STREQ(user.GetText(), c.user) << c.value;
        EXPECT_STREQ(error.GetText(), c.message) << c.value;
    }
}

// The same rule for a user and password pair meant for another system: "+" is refused here instead
// of asking for single sign-on.
TEST(UserNameParser, AnotherSystemsLoginNeverThisOne) {
    CQMString error, user("kept"), password("kept");
    EXPECT_FALSE(CSCMCLIParseUtils::ParseOtherLogin(CQMString("+"), error, user, password));
    EXPECT_STREQ(error.GetText(), "Username expected.\n");
    EXPECT_STREQ(user.GetText(), "kept");
    // Emptied by hand so that the second call does not start with the first call's message.
    error.SetFromUtf8Text("");
    // The value is split at the colon: "qm" becomes the user and "pw" the password.
    EXPECT_TRUE(CSCMCLIParseUtils::ParseOtherLogin(CQMString("qm:pw"), error, user, password));
    EXPECT_STREQ(user.GetText(), "qm");
    EXPECT_STREQ(password.GetText(), "pw");
}

// Names and options may be mixed: -y+ stands between the two names here, and both names are still
// collected in the order given.
TEST(RetrieveuserCommand, NamesInOrderAndTheLoginModeKept) {
    CSCMCLIRetrieveuser retrieve;
    // A later name never changes the single sign-on an earlier -y+ asked for.
    ASSERT_TRUE(Parse(retrieve, "rtu", {"joe", "-y+", "\"ann b\"", "-z127.0.0.1:7000"}))
        << retrieve.errorText.GetText();
    // An assertion rather than an expectation, because the lines below dereference both entries.
    ASSERT_EQ(retrieve.m_UserNames.GetCount(), 2u);
    // StringAt counts from 1, so the first name is at 1 and the second at 2.
    EXPECT_STREQ(retrieve.m_UserNames.StringAt(1)->GetText(), "joe");
    EXPECT_STREQ(retrieve.m_UserNames.StringAt(2)->GetText(), "ann b");
    EXPECT_EQ(retrieve.singleSignOnFlag, 1);
    EXPECT_EQ(retrieve.port, 7000);
}

TEST(RetrieveuserCommand, RefusedArgumentsGiveTheirMessageAndTheSyntax) {
    // The whole syntax text is spelled out because the test compares for equality, so a change to
    // the command's help wording has to be made here too.
    const std::string syntax =
        "\nSyntax:\nvlmx retrieveuser Username1 [Username2 ...] [-h] USEROPTIONPARAMETER \n"
        " [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: rtu\n";
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{}, "At least 1 input parameter expected for this command.\n"},
        {{"-yjoe:pw"}, "The first input parameter must be a username.\n"},
        {{"jo:e"}, "colon character not allowed in username.\n"},
        {{"joe", "+"}, "Username expected.\n"},
        {{"joe", "-x"}, "The entered -x option is not supported.\n"},
    };
    for (const auto& c : cases) {
        CSCMCLIRetrieveuser retrieve;
        EXPECT_FALSE(Parse(retrieve, "retrieveuser", c.arguments)) << c.message;
        // Nothing may stand before, between or after the three parts. The message ends with a
        // newline and the syntax begins with one, which leaves an empty line between them.
        EXPECT_EQ(std::string(retrieve.errorText.GetText()),
                  std::string("retrieveuser error: ") + c.message + syntax);
    }
}

// One call sets nearly every option, so a value that lands in the wrong field shows up. The values
// differ from each other for that reason.
TEST(AdduserCommand, OptionsFillTheFields) {
    CSCMCLIAdduser add;
    ASSERT_TRUE(Parse(
        add, "au",
        {"joe", "-fJoe", "-lDoe", "-mJQ", "-nnew hire", "-c\"Acme Inc\":\"1 Main St\"",
         "-einternet:joe@acme.test", "-pWork:555-1;mobile:555-2", "-tjq:tracker", "-wsecret"}))
        << add.errorText.GetText();
    EXPECT_STREQ(add.m_UserName.GetText(), "joe");
    EXPECT_STREQ(add.m_FirstName.GetText(), "Joe");
    EXPECT_STREQ(add.m_LastName.GetText(), "Doe");
    EXPECT_STREQ(add.m_Initials.GetText(), "JQ");
    EXPECT_STREQ(add.m_Note.GetText(), "new hire");
    // -c takes the company and the address, split at the colon between the two quoted parts; the
    // quotes are not stored.
    EXPECT_STREQ(add.m_Company.GetText(), "Acme Inc");
    EXPECT_STREQ(add.m_Address.GetText(), "1 Main St");
    // The word before the colon selects the type, here "internet" for 1, and the rest is the
    // address.
    EXPECT_EQ(add.m_EmailType, 1);
    EXPECT_STREQ(add.m_EmailAddress.GetText(), "joe@acme.test");
    // Semicolons separate the phones and a colon separates type from number. Entries fill the
    // arrays in the order given, so "Work:555-1" lands at index 0 with type 1 and "mobile:555-2"
    // at index 1 with type 5.
    EXPECT_EQ(add.m_PhoneTypes[0], 1);
    EXPECT_STREQ(add.m_PhoneNumbers[0].GetText(), "555-1");
    EXPECT_EQ(add.m_PhoneTypes[1], 5);
    EXPECT_STREQ(add.m_PhoneNumbers[1].GetText(), "555-2");
    // The flags record that a value was given, apart from the text itself, which may be empty.
    EXPECT_EQ(add.m_TrackerUserGiven, 1);
    EXPECT_EQ(add.m_TrackerPasswordGiven, 1);
    EXPECT_STREQ(add.m_TrackerUserName.GetText(), "jq");
    EXPECT_STREQ(add.m_TrackerPassword.GetText(), "tracker");
    EXPECT_EQ(add.m_PasswordGiven, 1);
    EXPECT_STREQ(add.m_Password.GetText(), "secret");
    // -t is another system's login: the command's own login mode stays.
    EXPECT_EQ(add.singleSignOnFlag, 0);
}

// Covers the three outcomes of -w without a value: two equal entries, two different ones, and -w-
// which asks for none.
TEST(AdduserCommand, PasswordReadTwiceWithoutEchoOrLeftEmpty) {
    // The console the tests install counts hidden reads apart from plain ones.
    class HiddenConsole : public CSCMCLIScriptedConsole {
    public:
        using CSCMCLIScriptedConsole::CSCMCLIScriptedConsole;
        // A plain read fails at once, so a command that read the password with echo would get
        // nothing and the first case would fail.
        bool ReadByte(char&) override { return false; }
        // Hidden reads are served from the scripted text.
        bool ReadHiddenByte(char& c) override { return CSCMCLIScriptedConsole::ReadByte(c); }
    };
    {
        HiddenConsole console("typed\ntyped\n");
        ScopedCommandConsole scoped(console);
        CSCMCLIAdduser add;
        ASSERT_TRUE(Parse(add, "adduser", {"joe", "-lDoe", "-w"})) << add.errorText.GetText();
        EXPECT_EQ(add.m_PasswordGiven, 1);
        EXPECT_STREQ(add.m_Password.GetText(), "typed");
    }
    {
        // The entries differ, so the parse is refused and neither of them is kept as the password.
        HiddenConsole console("one\ntwo\n");
        ScopedCommandConsole scoped(console);
        CSCMCLIAdduser add;
        EXPECT_FALSE(Parse(add, "adduser", {"joe", "-lDoe", "-w"}));
        EXPECT_STREQ(add.m_Password.GetText(), "");
        // Neither entry reaches the error text.
        EXPECT_EQ(std::string(add.errorText.GetText()).find("one"), std::string::npos);
    }
    {
        // -w- asks for an empty password, as the help says; nothing is read.
        HiddenConsole console("never\nnever\n");
        ScopedCommandConsole scoped(console);
        CSCMCLIAdduser add;
        ASSERT_TRUE(Parse(add, "adduser", {"joe", "-fJoe", "-w-"})) << add.errorText.GetText();
        // Still counted as given: the flag is what tells a deliberately empty password from no -w
        // at all.
        EXPECT_EQ(add.m_PasswordGiven, 1);
        EXPECT_STREQ(add.m_Password.GetText(), "");
        // The full script is still unread, which proves that the console was not asked.
        EXPECT_EQ(console.Rest(), "never\nnever\n");
    }
}

// A user name alone is refused for lack of a first or last name, so the later rows add -fJoe to
// keep that rule from being the one that answers.
TEST(AdduserCommand, RefusedArgumentsGiveTheirMessageAndTheSyntax) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{}, "At least 1 input parameter expected for this command.\n"},
        {{"-fJoe"}, "The first input parameter must be a user name.\n"},
        {{"joe"}, "At least one of first name and last name is required.\n"},
        {{"joe", "ann", "-fJoe"}, "Too many user names.\n"},
        {{"+", "-fJoe"}, "Username expected.\n"},
        {{"joe", "-fJoe", "-m123456789"}, "The length of Initials cannot be larger than 8."},
        {{"joe", "-fJoe", "-wse:cret"}, "colon character not allowed in password.\n"},
        {{"joe", "-fJoe", "-pWork"}, "Incorrect input format of phone type/number.\n"},
        {{"joe", "-fJoe", "-pDesk:1"}, "Unsupported phone type.\n"},
        {{"joe", "-fJoe", "-eletter:x"}, "unsupported email type.\n"},
        {{"joe", "-fJoe", "-c:addr"}, "No company name provided.\n"},
        {{"joe", "-fJoe", "-q"}, "The entered -q option is not supported.\n"},
        {{"joe", "-fJoe", "-t+"}, "Username expected.\n"},
    };
    for (const auto& c : cases) {
        CSCMCLIAdduser add;
        EXPECT_FALSE(Parse(add, "adduser", c.arguments)) << c.message;
        const std::string error = add.errorText.GetText();
        // The message must follow the prefix directly and the syntax must follow the message. The
        // row about initials has no newline of its own, so there the syntax starts on the very
        // next line.
        EXPECT_EQ(error.rfind(std::string("adduser error: ") + c.message + "\nSyntax:\n", 0), 0u)
            << error;
    }
    // Eight initials are accepted.
    CSCMCLIAdduser add;
    // The upper limit itself: eight characters pass, while the nine of "123456789" in the table
    // are refused.
    EXPECT_TRUE(Parse(add, "adduser", {"joe", "-fJoe", "-m12345678"})) << add.errorText.GetText();
}

}  // namespace
