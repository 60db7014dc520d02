// The add label command's option parsing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIAddlabel.h"
#include "core/text/CQMStringList.h"

namespace {

bool Parse(CSCMCLICommand& command, const std::vector<std::string>& arguments) {
    CQMStringList list;
    list.AddText("vlmx");
    list.AddText("addlabel");
    for (const std::string& a : arguments) list.AddText(a.c_str());
    return command.ParseArgs(list);
}

const std::string kSyntax =
    "\nSyntax:\nvlmx addlabel LabelName [-bBranch] -pMainlineName [-dDescription] [-h] \n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [-i|-i-] [+u]\n"
    "\nShortcut command: albl\n";

TEST(CSCMCLIAddlabel, OptionsFillTheFields) {
    CSCMCLIAddlabel add;
    ASSERT_TRUE(Parse(add, {"\"REL 1\"", "-bDev", "-pMain", "-d\"first cut\"", "-i"}))
        << add.errorText.GetText();
    EXPECT_STREQ(add.m_Label.GetText(), "REL 1");
    EXPECT_STREQ(add.m_Branch.GetText(), "Dev");
    EXPECT_STREQ(add.m_Mainline.GetText(), "Main");
    EXPECT_STREQ(add.m_Description.GetText(), "first cut");
    EXPECT_EQ(add.m_Hidden, 1);

    // An empty branch is a global label; -i- is not hidden.
    CSCMCLIAddlabel global;
    ASSERT_TRUE(Parse(global, {"REL", "-b", "-pMain", "-i-"}));
    EXPECT_STREQ(global.m_Branch.GetText(), "");
    EXPECT_EQ(global.m_Hidden, 0);
}

TEST(CSCMCLIAddlabel, RefusedArgumentsGiveTheirMessageAndTheSyntax) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, "At least 1 input parameter expected for this command.\n"},
        {{"-pMain"}, "The first input parameter must be a label name.\n"},
        {{"REL", "OTHER", "-pMain"}, "Too many label names.\n"},
        {{"REL", "-p"}, "Mainline expected.\n"},
        {{"REL", "-ix"}, "Incorrect option format of Hidden.\n"},
        {{"REL", "-cText"}, "The entered -c option is not supported.\n"},
        {{"REL", "-C"}, "The entered -C option is not supported.\n"},
        {{"\"REL", "-pMain"}, "Incorrect quotation for label name.\n"},
        {{"\"\"", "-pMain"}, "label name expected.\n"},
    };
    for (const Case& c : cases) {
        CSCMCLIAddlabel add;
        EXPECT_FALSE(Parse(add, c.arguments));
        EXPECT_EQ(std::string(add.errorText.GetText()), "addlabel error: " + c.message + kSyntax)
            << c.message;
    }
}

// Help is the syntax and the description; after the label name it is also a failed step, so
// the syntax follows the prefix in the error text as well.
TEST(CSCMCLIAddlabel, HelpIsTheSyntaxAndDescription) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"-h"}, "addlabel error: "},
        {{"REL", "-H"}, "addlabel error: " + kSyntax},
        {{"REL", "-pMain", "-h"}, "addlabel error: " + kSyntax},
    };
    for (const auto& c : cases) {
        CSCMCLIAddlabel add;
        EXPECT_FALSE(Parse(add, c.arguments));
        const std::string help = add.outputText.GetText();
        EXPECT_EQ(help.rfind(kSyntax + "\nDescription:\nCreate a new label.\n", 0), 0u);
        EXPECT_NE(help.find("-p:   Mainline branch \nUSEROPTIONHELP\n"), std::string::npos);
        EXPECT_EQ(std::string(add.errorText.GetText()), c.error) << c.arguments.size();
    }
}

}  // namespace
