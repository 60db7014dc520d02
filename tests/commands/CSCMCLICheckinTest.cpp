// The check-in command's option parsing and its comment check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CSCMCLICheckin.h"

namespace {

bool Parse(CSCMCLICheckin& checkin, const std::vector<std::string>& arguments) {
    CQMStringList list;
    list.AddText("vlmx");
    list.AddText("checkin");
    for (const std::string& a : arguments) list.AddText(a.c_str());
    return checkin.ParseArgs(list);
}

TEST(CSCMCLICheckin, OptionsFillTheFields) {
    CSCMCLICheckin ci;
    ASSERT_TRUE(Parse(
        ci, {"a.c", "b.c", "-bDev", "-ccFixed it", "-pMain/src", "-r", "-q", "-f", "-lREL 1", "-o",
             "-t7", "-u", "-d-", "-a12:3", "-m4", "-n5:6", "-sTracker", "-xMy list", "-w"}))
        << ci.errorText.GetText();
    EXPECT_EQ(ci.m_Items.GetCount(), 2u);
    EXPECT_STREQ(ci.m_Branch.GetText(), "Dev");
    EXPECT_STREQ(ci.m_Comment.GetText(), "Fixed it");
    EXPECT_STREQ(ci.m_Repository.GetText(), "Main/src");
    EXPECT_STREQ(ci.m_Label.GetText(), "REL 1");
    EXPECT_STREQ(ci.m_TrackerConnection.GetText(), "Tracker");
    EXPECT_STREQ(ci.m_ChangelistName.GetText(), "My list");
    EXPECT_EQ(ci.m_Recursive + ci.m_Quiet + ci.m_ForceWithoutMerge + ci.m_OverwriteLabel +
                  ci.m_MakeWritable,
              5);
    EXPECT_EQ(ci.m_StateId, 7u);
    EXPECT_EQ(ci.updateVersionFlag, 1);
    EXPECT_EQ(ci.deleteFlag, 0);
    EXPECT_EQ(ci.m_DefectNumbers, (std::vector<uint32_t>{12, 3}));
    EXPECT_EQ(ci.m_RequirementNumbers, (std::vector<uint32_t>{4}));
    EXPECT_EQ(ci.m_TestCaseNumbers, (std::vector<uint32_t>{5, 6}));
    EXPECT_EQ(ci.m_DefectType, CSCMCLICheckin::kDefectType);
    EXPECT_EQ(ci.m_RequirementType, CSCMCLICheckin::kRequirementType);
    EXPECT_EQ(ci.m_TestCaseType, CSCMCLICheckin::kTestCaseType);
    EXPECT_EQ(ci.m_Attach, 1);
    EXPECT_EQ(ci.m_GetAfterCheckin, 1);

    // -k keeps the files writable.
    CSCMCLICheckin keep;
    ASSERT_TRUE(Parse(keep, {"/", "-k", "-c-", "-d"})) << keep.errorText.GetText();
    EXPECT_EQ(keep.m_KeepCheckedOut, 1);
    EXPECT_EQ(keep.m_MakeWritable, 1);
    EXPECT_EQ(keep.deleteFlag, 1);
    EXPECT_EQ(keep.m_Attach, 0);
}

TEST(CSCMCLICheckin, RefusedCommandLines) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
        bool syntax;  // the syntax text follows
    };
    const Case cases[] = {
        {{}, "checkin error: At least 1 input parameter expected for this command.\n", true},
        {{"-k", "a.c"},
         "checkin error: The first input parameter must be a file or repository name.\n",
         true},
        {{"a.c", "-c-", "-e"}, "checkin error: The entered -e option is not supported.\n", true},
        {{"a.c", "-c-", "-k", "-g-"},
         "checkin error: You cannot keep a file checked out without getting a copy from the "
         "server.\n",
         false},
        {{"a.c", "-c-", "-sTracker"},
         "checkin error: Defect numbers expected for the Quillmark.\n",
         true},
        {{"a.c", "-c-", "-iqm:pw"},
         "checkin error: Defect numbers expected for the Quillmark.\n",
         true},
        // -i is the tracker's login, never a change of this command's own.
        {{"a.c", "-c-", "-i+"}, "checkin error: Username expected.\n", true},
        {{"a.c", "-c-", "-a"}, "checkin error: Defect numbers expected.\n", true},
        {{"a.c", "-c-", "-m1:"}, "checkin error: Defect numbers expected.\n", true},
        {{"a.c", "-c-", "-dx"},
         "checkin error: Incorrect option format of Delete local file on Check In.\n",
         true},
        {{"a.c", "-c-", "-g+"},
         "checkin error: Incorrect option format of get file after check-in.\n",
         true},
    };
    for (const Case& c : cases) {
        CSCMCLICheckin ci;
        EXPECT_FALSE(Parse(ci, c.arguments));
        const std::string text = ci.errorText.GetText();
        SCOPED_TRACE(text);
        EXPECT_EQ(text.rfind(c.message, 0), 0u);
        EXPECT_EQ(text.find("\nSyntax:\nvlmx checkin") != std::string::npos, c.syntax);
    }
}

TEST(CSCMCLICheckin, HelpAndCommentLength) {
    CSCMCLICheckin help;
    EXPECT_FALSE(Parse(help, {"-h"}));
    const std::string text = help.outputText.GetText();
    EXPECT_NE(text.find("Shortcut command: ci\n"), std::string::npos);
    EXPECT_NE(text.find("-x:   Changelist to add the check in action to.\n"), std::string::npos);

    CSCMCLICheckin ci;
    ASSERT_TRUE(Parse(ci, {"a.c", "-ccabc"}));
    EXPECT_TRUE(ci.CheckComment(0));
    EXPECT_TRUE(ci.CheckComment(3));
    ci.errorText.Clear();
    EXPECT_FALSE(ci.CheckComment(4));
    EXPECT_STREQ(ci.errorText.GetText(),
                 "      You must specify a comment of character length 4 or more");
}

}  // namespace
