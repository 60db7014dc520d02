// The option parsing of the commands that take label names first: rmlabel and renamelabel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIRemovelabel.h"
#include "commands/CSCMCLIRenamelabel.h"
#include "core/text/CQMStringList.h"

namespace {

// The first two places of the list hold the program and the command word, so the user's arguments
// start at the third.
bool Parse(CSCMCLICommand& command, const char* word, const std::vector<std::string>& arguments) {
    CQMStringList list;
    list.AddText("vlmx");
    list.AddText(word);
    for (const std::string& a : arguments) list.AddText(a.c_str());
    return command.ParseArgs(list);
}

// Compared byte for byte, so USEROPTIONPARAMETER must reach errorText as this literal word. One
// newline stands before the shortcut here, but two in kRenameSyntax.
const std::string kRemoveSyntax =
    "\nSyntax:\nvlmx rmlabel LabelName [-bBranch] -pMainlineName [-h] \n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\nShortcut command: rmlbl\n";
const std::string kRenameSyntax =
    "\nSyntax:\nvlmx renamelabel currentName newName [-bBranch] -pMainlineName [-h] \n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: renl\n";

TEST(LabelNameCommands, NamesAndOptionsFillTheFields) {
    CSCMCLIRemovelabel remove;
    ASSERT_TRUE(Parse(remove, "rmlabel", {"\"REL 1\"", "-bDev", "-pMain"}))
        << remove.errorText.GetText();
    EXPECT_STREQ(remove.m_Label.GetText(), "REL 1");
    EXPECT_STREQ(remove.m_Branch.GetText(), "Dev");
    EXPECT_STREQ(remove.m_Mainline.GetText(), "Main");
    EXPECT_EQ(remove.m_Confirmed, 0);

    CSCMCLIRenamelabel rename;
    // Blanks around a name are trimmed, so " OLD " is stored as OLD. A bare -b is accepted here
    // and leaves the branch empty, whereas P::ParseBranch refuses an empty value.
    ASSERT_TRUE(Parse(rename, "renamelabel", {" OLD ", "NEW", "-pMain", "-b"}))
        << rename.errorText.GetText();
    EXPECT_STREQ(rename.m_CurrentName.GetText(), "OLD");
    EXPECT_STREQ(rename.m_NewName.GetText(), "NEW");
    EXPECT_STREQ(rename.m_Mainline.GetText(), "Main");
    EXPECT_STREQ(rename.m_Branch.GetText(), "");
}

TEST(LabelNameCommands, RefusedArgumentsGiveTheirMessageAndTheSyntax) {
    struct Case {
        bool rename;
        std::vector<std::string> arguments;
        std::string message;
    };
    // The number in the count messages includes the command word. One user argument already passes
    // the "At least 2" check of rmlabel, so -pMain alone is refused for not being a label name
    // instead.
    const std::vector<Case> cases = {
        {false, {}, "At least 2 input parameters are expected for this command.\n"},
        {false, {"-pMain"}, "The first input parameter must be a label name.\n"},
        {false, {"A", "B", "C"}, "Too many label names.\n"},
        {false, {"A", "-p"}, "Mainline expected.\n"},
        {false, {"A", "-x"}, "The entered -x option is not supported.\n"},
        {true, {"OLD"}, "At least 3 input parameters are expected for this command.\n"},
        {true, {"OLD", "-pMain"}, "both the CurrentName and NewName arguments are required.\n"},
        {true, {"OLD", "NEW", "MORE"}, "Expected option but found \"MORE\".\n"},
        {true, {"OLD", "\"\""}, "NewName expected.\n"},
        {true, {"OLD", "NEW", "-v1"}, "The entered -v option is not supported.\n"},
    };
    for (const Case& c : cases) {
        CSCMCLIRemovelabel remove;
        CSCMCLIRenamelabel rename;
        // The cast gives both arms of the conditional the base type; two unrelated derived classes
        // would not compile there.
        CSCMCLICommand& command = c.rename ? static_cast<CSCMCLICommand&>(rename) : remove;
        EXPECT_FALSE(Parse(command, c.rename ? "renamelabel" : "rmlabel", c.arguments));
        // The prefix for rmlabel reads removelabel, not the word the user typed.
        const std::string expected =
            std::string(c.rename ? "renamelabel error: " : "removelabel error: ") + c.message +
            (c.rename ? kRenameSyntax : kRemoveSyntax);
        EXPECT_EQ(std::string(command.errorText.GetText()), expected) << c.message;
    }
}

TEST(LabelNameCommands, LongMessagesAreWrappedBeforeTheSyntax) {
    CSCMCLIRenamelabel rename;
    const std::string argument(100, 'x');
    EXPECT_FALSE(Parse(rename, "renamelabel", {"OLD", "NEW", argument}));
    const std::string text = rename.errorText.GetText();
    // An assertion that stops the test, because the unsigned subtraction below would wrap round if
    // the text were shorter than the syntax.
    ASSERT_EQ(text.size() > kRenameSyntax.size(), true);
    const std::string message = text.substr(0, text.size() - kRenameSyntax.size());
    // The message ends in a newline of its own. If the first newline found is that last byte,
    // nothing was wrapped; an earlier one proves a break.
    EXPECT_NE(message.find('\n'), message.size() - 1) << message;
    EXPECT_EQ(text.substr(message.size()), kRenameSyntax);
}

TEST(LabelNameCommands, HelpAnywhereIsTheSyntaxAndDescription) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-h"}, std::vector<std::string>{"OLD", "NEW", "-H"}}) {
        CSCMCLIRenamelabel rename;
        EXPECT_FALSE(Parse(rename, "renamelabel", arguments));
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test and whatever follows the description is left open. A lone -h is below the minimum
        // count yet gives help, so help goes before that check.
        EXPECT_EQ(std::string(rename.outputText.GetText())
                      .rfind(kRenameSyntax + "\nDescription:\nRename a label.\n", 0),
                  0u);
    }
}

}  // namespace
