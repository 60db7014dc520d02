// The property command's option parsing: what each option sets for the request.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIProperty.h"
#include "core/text/CQMStringList.h"

namespace {

bool Parse(CSCMCLIProperty& command, const std::vector<std::string>& arguments) {
    CQMStringList list;
    list.AddText("vlmx");
    list.AddText("property");
    for (const std::string& a : arguments) list.AddText(a.c_str());
    return command.ParseArgs(list);
}

TEST(CSCMCLIProperty, OptionsFillTheRequestFields) {
    struct Case {
        std::vector<std::string> arguments;
        uint32_t defect, testCase, requirement;
        uint8_t integration;
    };
    const Case policies[] = {
        {{"/", "-adisable"}, 2, 2, 2, 1},
        {{"/", "-arequire:defect"}, 3, 0, 0, 1},
        {{"/", "-aenable:testcase", "-arequire:requirement"}, 0, 1, 3, 1},
        {{"/"}, 0, 0, 0, 0},
    };
    for (const Case& c : policies) {
        CSCMCLIProperty p;
        ASSERT_TRUE(Parse(p, c.arguments)) << p.errorText.GetText();
        EXPECT_EQ(p.m_DefectPolicy, c.defect);
        EXPECT_EQ(p.m_TestCasePolicy, c.testCase);
        EXPECT_EQ(p.m_RequirementPolicy, c.requirement);
        EXPECT_EQ(p.m_IntegrationGiven, c.integration);
    }

    CSCMCLIProperty p;
    ASSERT_TRUE(
        Parse(p, {"a.c", "-kON", "-tAUTO_DETECT", "-o-", "-d", "-x", "-bDev", "-pMain/src"}))
        << p.errorText.GetText();
    EXPECT_EQ(p.m_KeywordsGiven, 1);
    EXPECT_EQ(p.m_Keywords, 2u);
    EXPECT_EQ(p.m_FileTypeGiven, 1);
    EXPECT_EQ(p.m_FileType, 1u);
    EXPECT_EQ(p.m_AllowOverrideGiven, 1);
    EXPECT_EQ(p.m_AllowOverride, 0);
    EXPECT_EQ(p.m_ListDeleted, 1);
    EXPECT_EQ(p.m_ExtendedInfo, 1);
    EXPECT_STREQ(p.m_Item.GetText(), "a.c");

    // Without -o the override is not sent, though its value stays 1; -i alone is accepted.
    CSCMCLIProperty plain;
    ASSERT_TRUE(Parse(plain, {"a.c", "-koff", "-tutf8", "-i"}));
    EXPECT_EQ(plain.m_Keywords, 1u);
    EXPECT_EQ(plain.m_FileType, 5u);
    EXPECT_EQ(plain.m_AllowOverrideGiven, 0);
    EXPECT_EQ(plain.m_AllowOverride, 1);
    EXPECT_EQ(plain.m_InheritParent, 1);

    CSCMCLIProperty help;
    EXPECT_FALSE(Parse(help, {"-h"}));
    EXPECT_NE(std::string(help.outputText.GetText()).find("Set and display file and repository"),
              std::string::npos);
}

}  // namespace
