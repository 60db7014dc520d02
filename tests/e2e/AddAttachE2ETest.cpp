// The add's issue-tracker road against the stand-in: the actions every added file carries, the
// repositories' attach policy (once per file repository, again for each directory), the attach
// message after the last bundle and its failure, the changelist that records the actions, and
// the add functions of the C interface under each policy.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/CSCMCLIAdd.h"
#include "messages/ChangelistMessages.h"
#include "messages/PropertyMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMOptions.h"
#include "tests/e2e/StandInFixture.h"
#include "tests/e2e/TrackerSeed.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

class AddAttachE2E : public TrackerTest {
protected:
    void SetUp() override {
        TrackerTest::SetUp();
        repository.AddVersion("Main", "Main/src", "old.c", "old");
        fs::create_directories(work);
    }
    // A new local file of the working directory, by its full path.
    std::string File(const std::string& name) {
        const std::string path = work + "/" + name;
        fs::create_directories(fs::path(path).parent_path());
        test_files::WriteFile(path, name + "\n");
        return path;
    }
    int Add(std::vector<std::string> arguments) {
        for (const char* option : {"-pMain/src", "-bMain", "-c-", "-g-"}) {
            arguments.push_back(option);
        }
        CSCMCLIAdd command;
        output.clear();
        return RunCommand(command, "add", arguments);
    }
    bool Held(const std::string& fullPath) {
        return repository.VisitFile("Main", fullPath, [](RepositoryFileRecord&) {});
    }
};

TEST_F(AddAttachE2E, AddedFilesCarryTheActionsAndOneAttachFollowsTheLastBundle) {
    SetPolicy(standIn, "Main/src", {});
    ASSERT_EQ(Add({File("a.c"), File("b.c"), "-a12", "-m5"}), 0) << errors;
    EXPECT_TRUE(Held("Main/src/a.c"));

    const auto sent = FileRequests<CSCMRequestAddFile>(server);
    ASSERT_EQ(sent.size(), 2u);
    const auto& first = dynamic_cast<const CSCMRequestAddFile&>(*sent[0]);
    EXPECT_EQ(first.attachments, 1);
    EXPECT_EQ(first.attachmentValue, 0u);
    ASSERT_EQ(first.event.attachActions.GetCount(), 2u);
    const CSCMAttachAction& defect = *first.event.attachActions.ActionAt(1);
    EXPECT_EQ(defect.itemNumber, 12u);
    EXPECT_EQ(defect.itemKey, 1012u);
    EXPECT_STREQ(defect.filePath.GetText(), "Main::Main/src/a.c");
    EXPECT_STREQ(defect.GetTrackerPassword().GetText(), kTrackerPassword);
    EXPECT_STREQ(defect.comment.GetText(), "Defect Summary: Crash;\nDefect Description: On start");
    EXPECT_STREQ(dynamic_cast<const CSCMRequestAddFile&>(*sent[1])
                     .event.attachActions.ActionAt(1)
                     ->filePath.GetText(),
                 "Main::Main/src/b.c");

    // The settings of the last entry's repository before the walk, then once for both files
    // of that repository.
    EXPECT_EQ(CountOf(CSCMRequestProperty::kTypeId), 2u);
    const auto types = TypesReceived(server);
    const size_t bundle = IndexOf(types, CSCMRequestBundledRequests::kTypeId);
    const size_t attach = IndexOf(types, CSCMRequestAttachSCMFileToDefect::kTypeId);
    const size_t done = IndexOf(types, CSCMRequestDoneWithMultipleTransactions::kTypeId);
    ASSERT_LT(done, types.size());
    EXPECT_LT(bundle, attach);
    EXPECT_LT(attach, done);
    EXPECT_EQ(CountOf(CSCMRequestAttachSCMFileToDefect::kTypeId), 1u);
    EXPECT_EQ(standIn.tracker.Attached().size(), 4u);
    ExpectNoPassword();
}

// The server holds no settings for a repository the add is creating: it and its files are
// held to the settings it will inherit, and the directory itself gets no actions.
TEST_F(AddAttachE2E, ARepositoryTheAddCreatesIsHeldToThePolicyItInherits) {
    SetPolicy(standIn, "Main/src", {});
    File("lib/c.c");
    ASSERT_EQ(Add({work + "/lib", "-r", "-a12"}), 0) << errors;
    EXPECT_TRUE(Held("Main/src/lib/c.c"));
    // The last entry's repository, the directory's parent, the file's repository: each time
    // the settings of Main/src.
    EXPECT_EQ(CountOf(CSCMRequestProperty::kTypeId), 3u);
    const auto attached = standIn.tracker.Attached();
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0].filePath, "Main::Main/src/lib/c.c");

    SetPolicy(standIn, "Main/src", {3, 1, 1});
    File("tools/d.c");
    EXPECT_NE(Add({work + "/tools", "-r", "-m5"}), 0);
    // One prefix: the refusal takes the place of the one the command line's parse left.
    EXPECT_EQ(errors.rfind(Crlf("add error: required to attach to defects/issues on add.\n"), 0),
              0u)
        << errors;
    EXPECT_FALSE(Held("Main/src/tools/d.c"));
}

// A repository's policy against what was asked; a refused file is named and not added, and so
// is the later file of the same repository.
TEST_F(AddAttachE2E, TheRepositoryPolicyDecides) {
    int round = 0;
    for (const PolicyCase& c : PolicyCases()) {
        SCOPED_TRACE(c.name);
        SetPolicy(standIn, "Main/src", c.policy);
        const std::string one = "p" + std::to_string(round) + "a.c";
        const std::string two = "p" + std::to_string(round++) + "b.c";
        std::vector<std::string> arguments = {File(one), File(two)};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const int rc = Add(arguments);
        if (c.addRefusal) {
            EXPECT_NE(rc, 0);
            EXPECT_NE(errors.find(Crlf(c.addRefusal)), std::string::npos) << errors;
            EXPECT_FALSE(Held("Main/src/" + one));
            EXPECT_FALSE(Held("Main/src/" + two));
        } else {
            EXPECT_EQ(rc, 0) << errors;
            EXPECT_TRUE(Held("Main/src/" + two));
        }
    }
    // The refused files are named, each of them.
    SetPolicy(standIn, "Main/src", {3, 1, 1});
    EXPECT_NE(Add({File("x.c"), File("y.c"), "-m5"}), 0);
    EXPECT_NE(errors.find("[" + work + "/x.c] skipped."), std::string::npos) << errors;
    EXPECT_NE(errors.find("[" + work + "/y.c] skipped."), std::string::npos) << errors;
}

// The files are in for good: a refused attach leaves the add successful (a retry would only
// hear "file exists") and reports the items and the server's reason as its output.
TEST_F(AddAttachE2E, AFailedAttachLeavesTheAddThatWentInAndNamesTheItems) {
    SetPolicy(standIn, "Main/src", {});
    standIn.Refuse(CSCMRequestAttachSCMFileToDefect::kTypeId, 16, "The tracker is away.");
    CSCMCLIAdd command;
    output.clear();
    ASSERT_EQ(
        RunCommand(command, "add", {File("a.c"), "-a12", "-pMain/src", "-bMain", "-c-", "-g-"}), 0)
        << errors;
    EXPECT_TRUE(Held("Main/src/a.c"));
    const std::string report =
        "add error: Added files but did not attach to Defect # 12: The tracker is away.\r\n";
    EXPECT_NE(output.find(report), std::string::npos) << output;
    EXPECT_EQ(command.lateFailureText.GetText(), report);
    EXPECT_EQ(CountOf(CSCMRequestDoneWithMultipleTransactions::kTypeId), 1u);
    ExpectNoPassword();
}

// Without the settings the run prepares no actions and goes on, but the first file's look-up
// fails again and ends the walk: nothing is added, and the reason stays.
TEST_F(AddAttachE2E, SettingsThatCannotBeHadAddNothing) {
    standIn.Refuse(CSCMRequestProperty::kTypeId, 45, "No such branch here.");
    EXPECT_NE(Add({File("a.c"), "-a12"}), 0);
    EXPECT_NE(errors.find("No such branch here."), std::string::npos) << errors;
    EXPECT_FALSE(Held("Main/src/a.c"));
    EXPECT_EQ(CountOf(CSCMRequestAttachSCMFileToDefect::kTypeId), 0u);
}

// Also: without the server's options the tracker's placeholders stay in an action's text.
TEST_F(AddAttachE2E, AChangelistRecordsTheActionsAndQuietLeavesOutTheItemMessages) {
    SetPolicy(standIn, "Main/src", {});
    services.SetOptions(nullptr);
    const uint32_t id = changelists.Add("Main", "fix", "ann");
    ASSERT_EQ(Add({File("a.c"), "-a12:13", "-q", "-xfix"}), 0) << errors;
    EXPECT_EQ(errors.find("add message:"), std::string::npos) << errors;
    EXPECT_EQ(CountOf(CSCMRequestAttachSCMFileToDefect::kTypeId), 0u);
    std::unique_ptr<CSCMChangelist> kept = changelists.Find(id);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->events.GetCount(), 1u);
    const auto* event = dynamic_cast<const CSCMChangelistAddEvent*>(kept->events.EventAt(1));
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->attachActions.GetCount(), 1u);  // the locked defect gets none
    EXPECT_STREQ(event->attachActions.ActionAt(1)->filePath.GetText(), "Main::Main/src/a.c");
    EXPECT_STREQ(event->attachActions.ActionAt(1)->comment.GetText(),
                 "%DFUS_L% Summary: Crash;\n%DFUS_L% Description: On start");
}

// The add functions carry no item numbers, and the add holds a repository to its policy only
// when it attaches: under every policy the file is added.
TEST_F(AddAttachE2E, TheCInterfaceAddsUnderEachPolicy) {
    const struct {
        const char* name;
        TrackerPolicy policy;
    } cases[] = {{"none", {}}, {"optional", {1, 1, 1}}, {"required", {3, 3, 3}}};
    VLMXContext& context = Connect();
    ASSERT_EQ(connectResult, VLMX_OK);
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (round) SetPolicy(standIn, "Main/src", c.policy);
        const std::string name = "c" + std::to_string(round++) + ".c";
        EXPECT_EQ(vlmx_add_file(&context, "Main/src", File(name).c_str(), "c", nullptr, 0), VLMX_OK)
            << LastError(-1);
        EXPECT_TRUE(Held("Main/src/" + name));
        EXPECT_EQ(CountOf(CSCMRequestAttachSCMFileToDefect::kTypeId), 0u);
    }
}

}  // namespace
