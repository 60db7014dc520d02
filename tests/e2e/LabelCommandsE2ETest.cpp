// The label commands against the stand-in server: what each sends, what the server's labels
// become, and the refusals that come back or that stop a command before it sends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/CSCMCLIAddlabel.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLILabel.h"
#include "commands/CSCMCLIRemovelabel.h"
#include "commands/CSCMCLIRenamelabel.h"
#include "commands/CSCMCLIUnLabel.h"
#include "core/protocol/StatusCodes.h"
#include "messages/LabelMessages.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServerLabels.h"
#include "testserver/TestServerRepository.h"

namespace {

using e2e::StandInTest;

// Each test fills the labels and repository stores directly, runs a command through Run, then
// checks three things: the request the server received, what the stores hold afterwards, and the
// text left in output or errors. What CountOf and LastReceivedAs see starts over with each run, so
// a count of 0 after a refused command holds even when an earlier run in the same test did send.
class LabelCommandsE2E : public StandInTest {
protected:
    // Runs the command as ann: -1 when the arguments were refused. The output of this run
    // only goes to output.
    int Run(CSCMCLICommand& command, const char* word, const std::vector<std::string>& arguments) {
        // Only output needs clearing here. The rename test compares errors as a whole after two
        // failing runs in a row, so errors is renewed by each run.
        output.clear();
        return RunCommand(command, word, arguments);
    }
};

TEST_F(LabelCommandsE2E, AddlabelCreatesTheLabelInItsScope) {
    CSCMCLIAddlabel scoped;
    ASSERT_EQ(Run(scoped, "addlabel", {"REL1", "-pMain", "-bDev", "-dFirst cut", "-i"}), 0)
        << errors;
    EXPECT_EQ(output, "");
    const auto sent = LastReceivedAs<CSCMRequestUpdateLabel>(server);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->firstValue, 0xFFFFFFFFu);
    EXPECT_STREQ(sent->currentName.GetText(), "");
    // Adding and renaming share one request type, and these two bytes tell them apart: 1 and 0
    // here, 0 and 1 in the rename test.
    EXPECT_EQ(sent->create, 1);
    EXPECT_EQ(sent->rename, 0);
    StoredLabel stored;
    // An ASSERT, because the checks below read what Find filled in.
    ASSERT_TRUE(labels.Find("Main", "Dev", "REL1", stored));
    EXPECT_EQ(stored.description, "First cut");
    EXPECT_TRUE(stored.hidden);

    // The same name again, but a bare -b means no branch, so the label lands in the scope of the
    // whole mainline. It doesn't clash with the one in Dev, and the store ends with two.
    CSCMCLIAddlabel global;
    ASSERT_EQ(Run(global, "addlabel", {"REL1", "-pMain", "-b", "-i-"}), 0) << errors;
    // stored still holds hidden = true from the first label, so the next check also shows that
    // Find overwrote it.
    ASSERT_TRUE(labels.Find("Main", "", "REL1", stored));
    EXPECT_FALSE(stored.hidden);
    EXPECT_EQ(labels.Count(), 2u);
}

TEST_F(LabelCommandsE2E, AddlabelNameLengthIsCheckedBeforeSending) {
    CSCMCLIAddlabel longest;
    // 255 characters is the longest name accepted; the second run adds one more to reach 256.
    const std::string fits(255, 'n');
    ASSERT_EQ(Run(longest, "addlabel", {fits, "-pMain"}), 0) << errors;
    StoredLabel stored;
    EXPECT_TRUE(labels.Find("Main", "", fits, stored));

    CSCMCLIAddlabel tooLong;
    EXPECT_NE(Run(tooLong, "addlabel", {fits + "n", "-pMain"}), 0);
    EXPECT_EQ(errors, "addlabel error: The maximum length for a label name is 255 characters.");
    // The first run did send its request; 0 is right because only the latest run is counted.
    EXPECT_EQ(CountOf(CSCMRequestUpdateLabel::kTypeId), 0u);
}

TEST_F(LabelCommandsE2E, AddlabelRefusalCarriesTheServersText) {
    // The label goes straight into the store, so the command's own request is the one that meets
    // the duplicate.
    ASSERT_TRUE(labels.Add("Main", "", "REL1"));
    CSCMCLIAddlabel again;
    EXPECT_NE(Run(again, "addlabel", {"REL1", "-pMain"}), 0);
    EXPECT_EQ(errors, "addlabel error: The label already exists.");
    EXPECT_EQ(again.errorCode, cmdstat::kDuplicateName);
}

TEST_F(LabelCommandsE2E, RenamelabelMovesTheLabelInItsScope) {
    // The description and the hidden flag give the rename something to preserve.
    ASSERT_TRUE(labels.Add("Main", "Dev", "OLD", "kept", true));
    CSCMCLIRenamelabel rename;
    ASSERT_EQ(Run(rename, "renamelabel", {"OLD", "NEW", "-pMain", "-bDev"}), 0) << errors;
    const auto sent = LastReceivedAs<CSCMRequestUpdateLabel>(server);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->create, 0);
    EXPECT_EQ(sent->rename, 1);
    // The request carries an empty description, yet the stored label still reads "kept" below: a
    // rename must change the name and leave the description alone.
    EXPECT_STREQ(sent->description.GetText(), "");
    StoredLabel stored;
    EXPECT_FALSE(labels.Find("Main", "Dev", "OLD", stored));
    ASSERT_TRUE(labels.Find("Main", "Dev", "NEW", stored));
    EXPECT_EQ(stored.description, "kept");

    // The global label of that name is another one: the server does not find it.
    CSCMCLIRenamelabel global;
    // NEW exists only in Dev. Without -b the lookup is for Main with an empty branch, which has no
    // such label.
    EXPECT_NE(Run(global, "renamelabel", {"NEW", "NEWER", "-pMain"}), 0);
    EXPECT_EQ(errors, "renamelabel error: The label was not found.");
    EXPECT_EQ(global.errorCode, cmdstat::kLabelNotFound);

    CSCMCLIRenamelabel tooLong;
    // 256 characters, one over the limit, so the command stops before sending and NEW keeps its
    // name for the next run.
    EXPECT_NE(Run(tooLong, "renamelabel", {"NEW", std::string(256, 'n'), "-pMain", "-bDev"}), 0);
    EXPECT_EQ(errors, "renamelabel error: The maximum length for a label name is 255 characters.");
    EXPECT_EQ(CountOf(CSCMRequestUpdateLabel::kTypeId), 0u);
    CSCMCLIRenamelabel longest;
    EXPECT_EQ(Run(longest, "renamelabel", {"NEW", std::string(255, 'n'), "-pMain", "-bDev"}), 0)
        << errors;
}

TEST_F(LabelCommandsE2E, RmlabelDeletesOnlyAfterYes) {
    ASSERT_TRUE(labels.Add("Main", "", "REL1"));
    {
        // The braces limit each scripted console to one run. scoped is declared after answers, so
        // it is destroyed before the console it was given.
        CSCMCLIScriptedConsole answers("n\n");
        ScopedCommandConsole scoped(answers);
        CSCMCLIRemovelabel declined;
        EXPECT_NE(Run(declined, "rmlabel", {"REL1", "-pMain"}), 0);
        // Declining leaves the bare prefix with no reason after it, and the prefix says
        // removelabel although the command word was rmlabel.
        EXPECT_EQ(errors, "removelabel error: ");
        EXPECT_EQ(CountOf(CSCMRequestDeleteLabel::kTypeId), 0u);
    }
    {
        CSCMCLIScriptedConsole answers("y\n");
        ScopedCommandConsole scoped(answers);
        CSCMCLIRemovelabel remove;
        ASSERT_EQ(Run(remove, "rmlabel", {"REL1", "-pMain"}), 0) << errors;
        const auto sent = LastReceivedAs<CSCMRequestDeleteLabel>(server);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->value, 0xFFFFFFFFu);
        // No -b was given, so the empty branch addresses the label of the whole mainline that was
        // added above.
        EXPECT_STREQ(sent->branch.GetText(), "");
        EXPECT_EQ(labels.Count(), 0u);
    }
    // Confirmed by the caller: nothing is read; the label is gone, so the server refuses.
    CSCMCLIRemovelabel again;
    // Run is bypassed, so the fields that parsing would fill, and the server address and login,
    // are set by hand.
    again.m_Label = "REL1";
    again.m_Mainline = "Main";
    again.m_Confirmed = 1;
    again.SetServerAddress("127.0.0.1");
    again.SetPort(server.GetPort());
    again.SetUsername("ann");
    again.SetPassword("pw-ann");
    EXPECT_NE(CSCMCLIApp::Instance().ExecuteCommand(again), 0);
    EXPECT_EQ(again.errorCode, cmdstat::kLabelNotFound);
    // Without Run the text is read from the command itself, not from errors.
    EXPECT_NE(std::string(again.errorText.GetText()).find("The label was not found."),
              std::string::npos);
}

}  // namespace

namespace {

TEST_F(LabelCommandsE2E, LabelAndUnlabelSendTheirItemsAndApplyByte) {
    ASSERT_TRUE(labels.Add("Main", "", "REL1"));
    // Each call appends a version, so a.c ends up with versions 1 to 3. Version 1 then gets REL1,
    // which gives -o something to move.
    for (const char* content : {"1", "2", "3"})
        repository.AddVersion("Main", "Main/src", "a.c", content);
    repository.AddVersion("Main", "Main/src", "b.c", "b");
    ASSERT_TRUE(repository.Label("Main", "Main/src", "a.c", 1, "REL1"));
    // The versions of a.c that carry REL1.
    auto labelled = [this] {
        // The store is read anew on each call, and a label on two versions gives two numbers. A
        // result of {3} therefore also proves that version 1 lost it.
        std::vector<uint32_t> numbers;
        repository.VisitFile("Main", "Main/src/a.c", [&](RepositoryFileRecord& file) {
            for (const RepositoryFileVersion& v : file.versions) {
                for (const std::string& l : v.labels) {
                    if (l == "REL1") numbers.push_back(v.number);
                }
            }
        });
        return numbers;
    };
    CSCMCLILabel label;
    // The comment arrives as "mark", so the second c of -ccmark belongs to the option and not to
    // the text.
    ASSERT_EQ(Run(label, "label",
                  {"a.c", "-lREL1", "-pMain/src", "-bMain", "-v3", "-o", "-r", "-ccmark"}),
              0)
        << errors;
    auto sent = LastReceivedAs<CSCMRequestLabelFileOrDirectory>(server);
    ASSERT_NE(sent, nullptr);
    ASSERT_EQ(sent->items.GetCount(), 1u);
    // Items are counted from 1, so this is the first and only one.
    EXPECT_STREQ(sent->items.StringAt(1)->GetText(), "a.c");
    EXPECT_STREQ(sent->repository.GetText(), "Main/src");
    EXPECT_STREQ(sent->branch.GetText(), "Main");
    EXPECT_STREQ(sent->comment.GetText(), "mark");
    EXPECT_STREQ(sent->version.GetText(), "3");
    EXPECT_EQ(sent->secondValue, 0xFFFFFFFFu);
    // With each byte 0 or 1, the sum is 3 only when all of them are set.
    EXPECT_EQ(sent->recursive + sent->overwrite + sent->apply, 3);
    EXPECT_EQ(labelled(), std::vector<uint32_t>{3});  // -o moved it from version 1

    // Without -l and -c both are read from the console: the label, then an empty comment.
    CSCMCLIScriptedConsole answers("REL1\n\n");
    ScopedCommandConsole scoped(answers);
    CSCMCLIUnLabel unlabel;
    // b.c never carried REL1, and the command still returns 0.
    ASSERT_EQ(Run(unlabel, "unlabel", {"a.c", "b.c", "-pMain/src", "-bMain"}), 0) << errors;
    sent = LastReceivedAs<CSCMRequestLabelFileOrDirectory>(server);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->items.GetCount(), 2u);
    EXPECT_STREQ(sent->labelName.GetText(), "REL1");
    EXPECT_STREQ(sent->comment.GetText(), "");
    EXPECT_STREQ(sent->version.GetText(), "");
    // Unlabel sends the same request type as label; apply at 0 is what makes it a removal.
    EXPECT_EQ(sent->apply, 0);
    EXPECT_EQ(sent->overwrite, 0);
    EXPECT_TRUE(labelled().empty());
}

TEST_F(LabelCommandsE2E, LabelRefusalsAndOptionsOfTheOtherCommand) {
    CSCMCLILabel unknown;
    // -c- keeps the command from asking for a comment; no scripted console is in place yet to
    // answer.
    EXPECT_NE(Run(unknown, "label", {"a.c", "-lNOPE", "-pMain/src", "-bMain", "-c-"}), 0);
    EXPECT_NE(errors.find("The label was not found."), std::string::npos) << errors;
    EXPECT_EQ(unknown.errorCode, cmdstat::kLabelNotFound);

    // -v and -o belong to label only.
    CSCMCLIUnLabel unlabel;
    EXPECT_EQ(Run(unlabel, "unlabel", {"a.c", "-lREL1", "-v2"}), -1);
    // The prefix is "label error:" for unlabel too. rfind with position 0 tests only how the text
    // begins, since more may follow the line.
    EXPECT_EQ(errors.rfind("label error: The entered -v option is not supported.\n", 0), 0u);

    // Three empty lines for the label name end the parse.
    CSCMCLIScriptedConsole answers("\n\n\n");
    ScopedCommandConsole scoped(answers);
    CSCMCLILabel noName;
    EXPECT_EQ(Run(noName, "label", {"a.c", "-c-"}), -1);
    EXPECT_EQ(errors, "label error: Invalid input.\n");

    CSCMCLILabel shortComment;
    // CheckComment is called directly, without a server. "ab" has two characters, so a minimum of
    // 3 refuses it and a minimum of 2 accepts it: the limit itself is allowed.
    shortComment.m_Comment = "ab";
    EXPECT_FALSE(shortComment.CheckComment(3));
    EXPECT_STREQ(shortComment.errorText.GetText(),
                 "      You must specify a comment of character length 3 or more");
    EXPECT_TRUE(shortComment.CheckComment(2));
}

}  // namespace
