#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLICommand.h"
#include "core/containers/LArray.h"
#include "core/text/CQMStringList.h"
#include "model/CSCMFileList.h"
#include "tests/model/FileListReadBack.h"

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

// What a status callback received.
struct Received {
    std::vector<std::string> texts;
    std::vector<void*> data;
};
void Receive(const char* text, void* data) {
    Received* r = static_cast<Received*>(data);
    r->texts.push_back(text);
    r->data.push_back(data);
}

TEST(CSCMCLICommand, FlushHandsOverTheOutputAndKeepsTheErrorText) {
    Received received;
    NoopCommand command;
    command.callerContext = {&Receive, &received};
    command.errorText = "checkin error: the reason\n";
    command.outputText = "first USEROPTIONPARAMETER\nsecond\r\n";
    command.FlushOutput();
    ASSERT_EQ(received.texts.size(), 1u);
    EXPECT_EQ(received.texts[0], "first [-y[Username:Password|+]]\r\nsecond\r\n");
    EXPECT_EQ(received.data[0], &received);
    EXPECT_TRUE(command.outputText.IsEmpty());
    EXPECT_STREQ(command.GetErrorText().GetText(), "checkin error: the reason\r\n");

    // Nothing to say: no call.
    command.FlushOutput();
    EXPECT_EQ(received.texts.size(), 1u);

    // Without a callback the text is still handed over, to nobody.
    NoopCommand quiet;
    quiet.outputText = "line\n";
    quiet.FlushOutput();
    EXPECT_TRUE(quiet.outputText.IsEmpty());
}

TEST(CSCMCLICommand, ReportErrorWordsEachCode) {
    const struct {
        uint8_t code;
        const char* serverText;
        const char* path;
        const char* branch;
        const char* expected;
    } cases[] = {
        {1, "", "Mainline/Project", "Dev",
         "get error: Unable to find repository Mainline/Project in the branch Dev."},
        {1, "ignored", "Mainline\\Project", "Dev",
         "get error: Unable to find repository Mainline\\Project in the branch Dev."},
        {1, "", "Mainline", "Dev", "get error: Unable to find mainline Mainline with branch Dev."},
        {1, "", "", "", "get error: Unable to find mainline  with branch ."},
        {45, "Invalid branch", "", "Dev", "get error: Dev - Invalid branch"},
        {45, "", "", "", "get error:  - "},
        {52, "Checked out by jdoe.", "", "", "get error: Checked out by jdoe."},
        {52, "", "", "", "get error: You already have the file checked out"},
        {0, "", "Mainline", "Dev", "get error: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        NoopCommand command;
        command.ReportError(c.code, c.serverText, c.path, c.branch, "get error: ");
        EXPECT_EQ(command.errorCode, c.code);
        EXPECT_STREQ(command.errorText.GetText(), c.expected);
    }
    // Failures accumulate.
    NoopCommand command;
    command.ReportError(52, "first.", "", "", "");
    command.ReportError(3, "second.", "", "", "");
    EXPECT_STREQ(command.errorText.GetText(), "first.second.");
    EXPECT_EQ(command.errorCode, 3);
}

std::unique_ptr<CSCMFileListObj> Entry(const char* repository, const char* name, bool file) {
    auto entry = std::make_unique<CSCMFileListObj>();
    entry->repositoryPath = repository;
    entry->name = name;
    entry->flags = file ? 0u : uint32_t(kFileListSubRepository);
    return entry;
}

void Fill(LArray& array, std::initializer_list<uint32_t> codes) {
    for (uint32_t code : codes) array.Insert(1, LArray::kLast, &code, sizeof code);
}

TEST(CSCMCLICommand, PromoteResultTable) {
    CSCMFileList items;
    items.Append(Entry("Main/src", "a.c", true));
    items.Append(Entry("Main/src/lib", "lib", false));
    items.Append(Entry("Main", "b.c", true));  // the server sent no codes for this one
    LArray statuses(sizeof(uint32_t), nullptr, false, false);
    LArray actions(sizeof(uint32_t), nullptr, false, false);
    Fill(statuses, {0, 6});
    Fill(actions, {2, 21});
    NoopCommand command;
    command.ShowPromoteRebaseResults(&items, nullptr, &statuses, &actions, true, false);
    const std::string blanks20(20, ' ');
    EXPECT_EQ(std::string(command.outputText.GetText()),
              "File                Action                        Reason\n"
              "Main/src/a.c\n" +
                  blanks20 +
                  "Promoted                      Modified requiring merge\n"
                  "Main/src/lib\n" +
                  blanks20 +
                  "User action required          Child share broken\n"
                  "Main/b.c\n" +
                  blanks20 + "unknown                       Unknown\n");

    NoopCommand empty;
    empty.ShowPromoteRebaseResults(nullptr, nullptr, nullptr, nullptr, false, true);
    EXPECT_STREQ(empty.outputText.GetText(),
                 "File                Action                        Reason\n");
}

TEST(CSCMCLICommand, RemoveCloakedRepositories) {
    auto fill = [](CSCMFileList& list) {
        for (const char* path : {"Main/Src", "Main/Hidden", "Main/Hidden/Deep", "Main/HiddenNot"}) {
            auto entry = std::make_unique<CSCMFileListObj>();
            entry->repositoryPath = path;
            entry->name = "f.c";
            list.Append(std::move(entry));
        }
    };
    NoopCommand command;
    command.userName = "jdoe";

    CSCMFileList list;
    fill(list);
    EXPECT_TRUE(command.RemoveCloakedRepositories(list, "Main", "Dev"));
    EXPECT_EQ(list.GetCount(), 4u);  // nothing cloaked: nothing changes

    command.cloakedRepositories.Append(
        std::make_unique<CloakedRepoEntry>("dev", "Main/Hidden", "JDOE"));
    EXPECT_TRUE(command.RemoveCloakedRepositories(list, "Main", "Dev"));
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_STREQ(list.Entry(1)->repositoryPath.GetText(), "Main/Src");
    EXPECT_STREQ(list.Entry(2)->repositoryPath.GetText(), "Main/HiddenNot");

    // A listing held in its wire form, as a walking command reads it, loses the same entries.
    CSCMFileList source;
    fill(source);
    auto held = ReadBackHeld(source);
    EXPECT_TRUE(command.RemoveCloakedRepositories(*held, "Main", "Dev"));
    ASSERT_EQ(held->GetCount(), 2u);
    EXPECT_STREQ(held->Take(1)->repositoryPath.GetText(), "Main/Src");
    EXPECT_STREQ(held->Take(2)->repositoryPath.GetText(), "Main/HiddenNot");

    // Listing the cloaked repository itself keeps everything.
    CSCMFileList inside;
    fill(inside);
    EXPECT_TRUE(command.RemoveCloakedRepositories(inside, "/Main/Hidden/", "Dev"));
    EXPECT_EQ(inside.GetCount(), 4u);
    // Another branch or user is not cloaked.
    EXPECT_TRUE(command.RemoveCloakedRepositories(inside, "Main", "Release"));
    EXPECT_EQ(inside.GetCount(), 4u);
}

}  // namespace
