// The check-in's issue-tracker road against the stand-in: each repository's attach policy
// (asked at every repository, with or without attachments), the actions every checked-in file
// carries, the attach message after the bundle, its failure, the changelist that records the
// actions instead, and the C interface under each policy.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "commands/CSCMCLICheckin.h"
#include "commands/CSCMCLICommitChangelist.h"
#include "commands/CSCMCLIGet.h"
#include "messages/ChangelistMessages.h"
#include "messages/FileListMessages.h"
#include "messages/PropertyMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMOptions.h"
#include "tests/e2e/StandInFixture.h"
#include "tests/e2e/TrackerSeed.h"

namespace {

using namespace e2e;

class CheckinAttachE2E : public TrackerTest {
protected:
    // Both files get a first version before the get runs, so the working copy starts with a.c and
    // b.c at version content that the tests can tell from their edits. A fatal failure here keeps
    // the test body from running.
    void SetUp() override {
        TrackerTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 1;\n");
        repository.AddVersion("Main", "Main/src", "b.c", "int b = 1;\n");
        repository.SetWorkingDirectory("Main", "Main/src", work, "ann");
        CSCMCLIGet get;
        ASSERT_EQ(RunCommand(get, "get", {"/", "-pMain/src", "-bMain"}), 0) << errors;
    }
    // Checked out to ann, changed in the working copy.
    void Change(const std::string& name, const std::string& content) {
        // The check-out is entered directly in the repository, so it adds no check-out command to
        // the exchange under test. A failed ASSERT leaves only this helper, not the calling test,
        // which then goes on with an unchanged file.
        ASSERT_TRUE(repository.CheckOut("Main", "Main/src", name, "ann"));
        ChangeLocally(work + "/" + name, content);
    }
    // Puts the fixed arguments ahead of the caller's, so {"-a12"} runs as / -pMain/src -bMain
    // -ccFix -a12. The / takes in the whole repository, which is why a test that changes both
    // files sees two file requests from one call.
    int Checkin(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"/", "-pMain/src", "-bMain", "-ccFix"});
        CSCMCLICheckin command;
        output.clear();
        const int rc = RunCommand(command, "checkin", arguments);
        // The command object dies with this call, so its late failure text is copied into the
        // fixture for the test to read.
        lateFailure = command.lateFailureText.GetText();
        return rc;
    }
    std::string Newest(const std::string& name) { return NewestContent("Main/src/" + name); }
    std::string CheckedOutBy(const std::string& name) { return CheckoutUser("Main/src/" + name); }

    std::string lateFailure;  // the last check-in's late failure text
};

// Four items are asked for, defects 12, 13 and 99 and requirement 5. Two of them drop out with a
// message, so two actions remain for each of the two files and the check-in still succeeds.
TEST_F(CheckinAttachE2E, EveryFileCarriesOneActionPerItemAndTheAttachFollowsTheBundle) {
    SetPolicy(standIn, "Main/src", {});
    Change("a.c", "int a = 2;\n");
    Change("b.c", "int b = 2;\n");
    ASSERT_EQ(Checkin({"-a12:13:99", "-m5"}), 0) << errors;
    EXPECT_EQ(Newest("a.c"), "int a = 2;\n");
    // The locked and the missing defect are named (a run that succeeds leaves its line
    // feeds as they are); the others attach.
    EXPECT_NE(errors.find(("check in message: Defect # 13 is locked by other user.\n"
                           "                  Checked in files but did not attach to "
                           "defect.\n")),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find(("check in message: Defect # 99 does not exist or you do not have "
                           "access.\n                  Checked in files but did not attach "
                           "to defect.\n")),
              std::string::npos)
        << errors;

    const auto sent = FileRequests<CSCMRequestCheckinFile>(server);
    ASSERT_EQ(sent.size(), 2u);
    const auto& first = dynamic_cast<const CSCMRequestCheckinFile&>(*sent[0]);
    EXPECT_EQ(first.attachments, 1);
    EXPECT_EQ(first.attachmentValue, 0u);
    const CSCMAttachActionList& actions = first.event.attachActions;
    // Positions in the action list start at 1: with a count of 2, ActionAt(1) is the defect and
    // ActionAt(2) the requirement.
    ASSERT_EQ(actions.GetCount(), 2u);
    const CSCMAttachAction& defect = *actions.ActionAt(1);
    EXPECT_EQ(defect.itemType, uint32_t(kIssueItemDefect));
    EXPECT_EQ(defect.itemNumber, 12u);
    // The key differs from the number shown to users, 1012 against 12, so sending one in place of
    // the other would be noticed.
    EXPECT_EQ(defect.itemKey, 1012u);
    // The path is the mainline, two colons, then the repository path with the file name.
    EXPECT_STREQ(defect.filePath.GetText(), "Main::Main/src/a.c");
    EXPECT_STREQ(defect.trackerLogin.GetText(), "annqm");
    EXPECT_STREQ(defect.GetTrackerPassword().GetText(), kTrackerPassword);
    EXPECT_STREQ(defect.connection.GetConnectionName().GetText(), "QM1");
    EXPECT_STREQ(defect.comment.GetText(), "Defect Summary: Crash;\nDefect Description: On start");
    EXPECT_EQ(actions.ActionAt(2)->itemType, uint32_t(kIssueItemRequirement));
    EXPECT_STREQ(actions.ActionAt(2)->comment.GetText(),
                 "Requirement Summary: Speed;\nRequirement Description: Fast");

    // The look-up of the settings comes between the file list and the bundle; the attach
    // message once, after the bundle and before the closing message.
    const auto types = TypesReceived(server);
    const size_t list = IndexOf(types, CSCMRequestGetFileList::kTypeId);
    const size_t bundle = IndexOf(types, CSCMRequestBundledRequests::kTypeId);
    const size_t attach = IndexOf(types, CSCMRequestAttachSCMFileToDefect::kTypeId);
    const size_t done = IndexOf(types, CSCMRequestDoneWithMultipleTransactions::kTypeId);
    // The closing message is checked first because it bounds the rest: once it is known to have
    // arrived, the chain list < bundle < attach < done can hold only if the others arrived too.
    ASSERT_LT(done, types.size());
    EXPECT_LT(list, bundle);
    // The search starts at the file list, so a property request sent before it cannot be taken for
    // the settings look-up. The result counts from that start, so list is added back: with the
    // list at 4 and the look-up 2 further on, the position is 6.
    const size_t lookup = IndexOf(std::vector<MessageTypeId>(types.begin() + list, types.end()),
                                  CSCMRequestProperty::kTypeId) +
                          list;
    EXPECT_LT(lookup, bundle);
    EXPECT_LT(bundle, attach);
    EXPECT_LT(attach, done);
    EXPECT_EQ(CountOf(CSCMRequestAttachSCMFileToDefect::kTypeId), 1u);

    const auto attached = standIn.tracker.Attached();
    // Two files with two actions each make four entries, grouped by file: 0 and 1 belong to a.c, 2
    // and 3 to b.c. That is why entry 3 is requirement 5.
    ASSERT_EQ(attached.size(), 4u);
    EXPECT_EQ(attached[0].filePath, "Main::Main/src/a.c");
    EXPECT_EQ(attached[2].filePath, "Main::Main/src/b.c");
    EXPECT_EQ(attached[3].number, 5u);
    ExpectNoPassword();
}

// One repository means one settings request, even though no item is named. The file request then
// goes out with its attachments flag at 0.
TEST_F(CheckinAttachE2E, WithoutAttachmentsNoAttachMessageGoesYetTheSettingsAreAsked) {
    Change("a.c", "int a = 2;\n");
    ASSERT_EQ(Checkin({}), 0) << errors;
    EXPECT_EQ(CountOf(CSCMRequestAttachSCMFileToDefect::kTypeId), 0u);
    EXPECT_EQ(CountOf(CSCMRequestProperty::kTypeId), 1u);
    const auto sent = FileRequests<CSCMRequestCheckinFile>(server);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(dynamic_cast<const CSCMRequestCheckinFile&>(*sent[0]).attachments, 0);
}

// A repository's policy against what was asked: a refusal leaves the file checked out.
TEST_F(CheckinAttachE2E, TheRepositoryPolicyDecides) {
    // Gives each round its own content, 10, 11 and so on, so a successful round cannot pass on a
    // version left by an earlier one.
    int round = 0;
    for (const PolicyCase& c : PolicyCases()) {
        SCOPED_TRACE(c.name);
        SetPolicy(standIn, "Main/src", c.policy);
        const std::string content = "int a = " + std::to_string(10 + round++) + ";\n";
        Change("a.c", content);
        const int rc = Checkin(c.options);
        if (c.checkinRefusal) {
            EXPECT_NE(rc, 0);
            EXPECT_NE(errors.find(Crlf(c.checkinRefusal)), std::string::npos) << errors;
            // A refusal of the repository's policy names the repository.
            const std::string refusal = c.checkinRefusal;
            // These two fragments mark the refusals that come from the repository's policy; other
            // refusals, such as those about the options themselves, contain neither.
            const bool byPolicy = refusal.find(" on checkin.") != std::string::npos ||
                                  refusal.find("cannot override") != std::string::npos;
            // Compares in both directions: the line naming the repository must appear for a policy
            // refusal and must be absent for any other.
            EXPECT_EQ(errors.find("No file of the repository is checked in [Main/src]") !=
                          std::string::npos,
                      byPolicy)
                << errors;
            EXPECT_EQ(CheckedOutBy("a.c"), "ann");
            EXPECT_EQ(CountOf(CSCMRequestBundledRequests::kTypeId), 0u);
            // A refused file is still checked out to ann, so the check-out is cleared by hand
            // before the next round checks it out again.
            repository.VisitFile("Main", "Main/src/a.c",
                                 [](RepositoryFileRecord& file) { file.checkedOutBy.clear(); });
        } else {
            EXPECT_EQ(rc, 0) << errors;
            EXPECT_EQ(Newest("a.c"), content);
        }
        // A successful check-in leaves the working file read-only; this makes it writable for the
        // next round's edit.
        chmod((work + "/a.c").c_str(), 0644);
    }
}

// The new version stands: a refused attach leaves the check-in successful and reports the
// items and the server's reason as its output.
TEST_F(CheckinAttachE2E, AFailedAttachLeavesTheCheckinThatWentInAndNamesTheItems) {
    SetPolicy(standIn, "Main/src", {});
    Change("a.c", "int a = 2;\n");
    standIn.Refuse(CSCMRequestAttachSCMFileToDefect::kTypeId, 16, "The tracker is away.");
    EXPECT_EQ(Checkin({"-a12", "-n9"}), 0) << errors;
    EXPECT_EQ(Newest("a.c"), "int a = 2;\n");
    EXPECT_TRUE(IsReadOnly(work + "/a.c"));
    // The items are named by kind and number, -a12 as Defect # 12 and -n9 as Test Case # 9,
    // followed by the server's text. The same report, line end included, must be in the output and
    // in the command's late failure text.
    const std::string report =
        "check in error: Checked in files but did not attach to Defect # 12, Test Case # 9: The "
        "tracker is away.\r\n";
    EXPECT_NE(output.find(report), std::string::npos) << output;
    EXPECT_EQ(lateFailure, report);
    EXPECT_TRUE(standIn.tracker.Attached().empty());
    EXPECT_EQ(CountOf(CSCMRequestDoneWithMultipleTransactions::kTypeId), 1u);
    ExpectNoPassword();

    // A login the tracker does not take stops the check-in before any file is sent.
    standIn.Refuse(CSCMRequestAttachSCMFileToDefect::kTypeId, 0, "");
    // The tracker now holds another password for annqm, so the one passed with -i no longer
    // matches. b.c is used because a.c has already been checked in.
    standIn.tracker.AddLogin("annqm", "changed");
    Change("b.c", "int b = 2;\n");
    EXPECT_NE(Checkin({"-a12", "-iannqm:" + std::string(kTrackerPassword)}), 0);
    EXPECT_NE(errors.find("The Quillmark login was refused"), std::string::npos) << errors;
    EXPECT_EQ(CheckedOutBy("b.c"), "ann");
    ExpectNoPassword();
}

// Without the repository's settings nothing is checked in, attachments or not; the closing
// message still goes.
TEST_F(CheckinAttachE2E, SettingsThatCannotBeHadStopTheCheckin) {
    // Set once before the loop, the refusal holds for both rounds.
    standIn.Refuse(CSCMRequestProperty::kTypeId, 45, "No such branch here.");
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"-a12"}}) {
        SCOPED_TRACE(options.empty() ? "plain" : "attaching");
        Change("a.c", "int a = 2;\n");
        EXPECT_EQ(Checkin(options), 1);
        EXPECT_NE(errors.find("No such branch here."), std::string::npos) << errors;
        EXPECT_EQ(CheckedOutBy("a.c"), "ann");
        EXPECT_EQ(CountOf(CSCMRequestBundledRequests::kTypeId), 0u);
        // Expecting 1 in the second round as well relies on the count covering only the latest
        // run.
        EXPECT_EQ(CountOf(CSCMRequestDoneWithMultipleTransactions::kTypeId), 1u);
        repository.VisitFile("Main", "Main/src/a.c",
                             [](RepositoryFileRecord& file) { file.checkedOutBy.clear(); });
    }
}

// A settings answer that arrives damaged is no answer: nothing is checked in, and the files of
// the repository the answer described stay checked out.
TEST_F(CheckinAttachE2E, ADamagedSettingsAnswerStopsTheCheckin) {
    const struct {
        const char* name;
        FaultKind fault;
    } cases[] = {
        {"checksum wrong", FaultKind::WrongChecksum},
        {"tail differs", FaultKind::TailDiffers},
        {"body that does not inflate", FaultKind::BadCompressedBody},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Change("a.c", "int a = 2;\n");
        // The fault names the property request's type, so the damage falls on the settings answer
        // and not on the file list.
        server.GetFaults().Add({c.fault, 0, CSCMRequestProperty::kTypeId});
        EXPECT_EQ(Checkin({}), 1);
        EXPECT_EQ(CheckedOutBy("a.c"), "ann");
        EXPECT_EQ(Newest("a.c"), "int a = 1;\n");
        EXPECT_EQ(CountOf(CSCMRequestBundledRequests::kTypeId), 0u);
        repository.VisitFile("Main", "Main/src/a.c",
                             [](RepositoryFileRecord& file) { file.checkedOutBy.clear(); });
    }
}

TEST_F(CheckinAttachE2E, AChangelistRecordsTheActionsAndNoAttachMessageGoes) {
    SetPolicy(standIn, "Main/src", {});
    const uint32_t id = changelists.Add("Main", "fix", "ann");
    Change("a.c", "int a = 2;\n");
    ASSERT_EQ(Checkin({"-a12", "-xfix"}), 0) << errors;
    EXPECT_EQ(CountOf(CSCMRequestAttachSCMFileToDefect::kTypeId), 0u);
    // The check-in chose the changelist by name, and the id confirms it was this one. The event
    // read below belongs to kept and is valid only while kept lives.
    std::unique_ptr<CSCMChangelist> kept = changelists.Find(id);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->events.GetCount(), 1u);
    const auto* event = dynamic_cast<const CSCMChangelistCheckInEvent*>(kept->events.EventAt(1));
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->attachActions.GetCount(), 1u);
    EXPECT_STREQ(event->attachActions.ActionAt(1)->filePath.GetText(), "Main::Main/src/a.c");
    // The password has to be recorded with the action, because the attach is carried out later, at
    // the commit.
    EXPECT_STREQ(event->attachActions.ActionAt(1)->GetTrackerPassword().GetText(),
                 kTrackerPassword);
}

// The actions recorded with a check-in are carried out when the changelist is committed; one
// the tracker refuses leaves the commit standing and successful, with the answer's text as its
// output.
TEST_F(CheckinAttachE2E, ACommittedChangelistAttachesWhatItRecorded) {
    SetPolicy(standIn, "Main/src", {});
    // The accepted round must come first, since the refused one changes the login for the rest of
    // the test.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "attached");
        const uint32_t id = changelists.Add("Main", refused ? "later" : "fix", "ann");
        const std::string content = refused ? "int a = 3;\n" : "int a = 2;\n";
        Change("a.c", content);
        ASSERT_EQ(Checkin({"-a12", "-x" + std::string(refused ? "later" : "fix")}), 0) << errors;
        // Recording alone attaches nothing. In the second round the tracker already holds the
        // first round's item, so only the first can expect an empty list.
        EXPECT_TRUE(standIn.tracker.Attached().empty() || refused);
        // The login changes between check-in and commit. Changed any earlier, it would stop the
        // check-in itself and nothing would be recorded to refuse later.
        if (refused) standIn.tracker.AddLogin("annqm", "changed");
        CSCMCLICommitChangelist commit;
        output.clear();
        ASSERT_EQ(RunCommand(commit, "ccl", {std::to_string(id), "-pMain"}), 0) << errors;
        EXPECT_EQ(Newest("a.c"), content);
        const auto attached = standIn.tracker.Attached();
        // One entry is right in both rounds: the first adds it, and the refused second adds none.
        ASSERT_EQ(attached.size(), 1u);
        EXPECT_EQ(attached[0].filePath, "Main::Main/src/a.c");
        EXPECT_EQ(
            output.find("error attempting to\r\nattach to defects:\r\nThe Quillmark login was "
                        "refused for Defect # 12.") != std::string::npos,
            refused)
            << output;
        chmod((work + "/a.c").c_str(), 0644);
    }
}

// These calls name no items, so only the policy that requires an attachment refuses them. The
// required case stands last because its file stays checked out and nothing here releases it.
TEST_F(CheckinAttachE2E, TheCInterfaceIsHeldToEachPolicy) {
    const struct {
        const char* name;
        TrackerPolicy policy;
        const char* refusal;
    } cases[] = {
        {"none", {}, nullptr},
        {"optional", {1, 1, 1, "QM1"}, nullptr},
        {"required", {3, 1, 1, "QM1"}, "check in error: required to attach to defects on checkin."},
    };
    CSCMCLIApp::Instance().Disconnect();
    VLMXContext& context = Connect();
    ASSERT_EQ(connectResult, VLMX_OK);
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case runs on the repository as SetUp left it, with no policy set by the test.
        if (round) SetPolicy(standIn, "Main/src", c.policy);
        const std::string content = "int a = " + std::to_string(20 + round++) + ";\n";
        Change("a.c", content);
        const int rc = vlmx_checkin(&context, "Main/src", (work + "/a.c").c_str(), "c", nullptr, 0);
        if (c.refusal) {
            EXPECT_EQ(rc, 1);
            EXPECT_NE(LastError(rc).find(c.refusal), std::string::npos) << LastError(rc);
            EXPECT_EQ(CheckedOutBy("a.c"), "ann");
        } else {
            EXPECT_EQ(rc, VLMX_OK) << LastError(rc);
            EXPECT_EQ(Newest("a.c"), content);
        }
    }
}

}  // namespace
