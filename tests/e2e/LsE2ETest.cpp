// The ls command against the stand-in: its option parser, the plain listing with headings,
// file columns, check-out lines and the total, the working-directory status of files and the
// status letters, the header refresh of a working directory's hidden file, searches with the
// rule tree they send, failures, and the server paths that must not reach the file system.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLIGet.h"
#include "commands/CSCMCLILs.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/time/COVDateTime.h"
#include "messages/CustomFieldMessages.h"
#include "messages/FileListMessages.h"
#include "model/CSCMCustomField.h"
#include "model/CSCMCustomFieldValue.h"
#include "model/CSCMFieldValueRules.h"
#include "model/CSCMMatchRules.h"
#include "model/CSCMNamedFilter.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using namespace e2e;

constexpr double kCheckin = COVDateTime::kUnixEpoch + 1700000000.0;

// The command ends its lines with a carriage return and a line feed, while the expected texts here
// are written with a line feed only.
std::string WithoutCr(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

// A file line as the columns put it: the name padded to 31, the status ending at column 49,
// the type in 7 and the date in 19.
std::string FileLine(const std::string& name, const std::string& status, const std::string& type,
                     double modified) {
    COVDateTime moment;
    // The date is printed in local time, so the expected text is formatted by the same class in
    // the same time zone and is not spelled out in the tests.
    moment.SetRaw(modified, true);
    CQMString date;
    moment.FormatLocal(date, true);
    const int nameChars = int(name.size());
    // A blank, the name padded to 31 and two blanks make 34 columns in front of the status. A
    // longer name gets no padding, so the status starts at its length plus 3: a name of 40
    // characters puts it at 43.
    const int statusStart = nameChars > 31 ? nameChars + 3 : 34;
    std::string line = " " + name + std::string(std::max(0, 31 - nameChars), ' ') + "  ";
    // Aligns the status to the right. For a.c and "missing" the padding is 49 - 7 - 34 = 8 blanks.
    // When name and status together are too long the difference turns negative, and the maximum
    // with 0 lets the line grow to the right.
    line += std::string(std::max(0, 49 - int(status.size()) - statusStart), ' ') + status + "  ";
    // The type must have at most 7 characters here: the size is unsigned, so a longer one would
    // not give a negative number but a huge padding.
    line += std::string(7 - type.size(), ' ') + type + "  ";
    line += std::string(std::max(0, 19 - int(date.GetLength())), ' ') + date.GetText() + "\n";
    return line;
}

class LsE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        // The four files get modification times a minute apart, so a date printed in the wrong
        // line shows up in the comparison.
        repository.AddVersion("Main", "Main/src", "a.c", "int a;\n", kCheckin, kCheckin - 60);
        repository.AddVersion("Main", "Main/src", "b.h", "#pragma once\n", kCheckin,
                              kCheckin - 120);
        repository.AddVersion("Main", "Main/src/sub", "s.c", "int s;\n", kCheckin, kCheckin - 180);
        repository.AddVersion("Main", "Main/doc", "readme.txt", "hi\n", kCheckin, kCheckin - 240);
        // a.c is the one checked-out file; only its line may be followed by a check-out line.
        repository.CheckOut("Main", "Main/src", "a.c", "bob");
        repository.Label("Main", "Main/src/sub", "s.c", 1, "REL1");
    }
    // Starts with an empty output and a new command object, so neither text nor options of an
    // earlier run in the same test can leak into the next one. Returns the exit code of the
    // command.
    int Ls(const std::vector<std::string>& arguments) {
        output.clear();
        CSCMCLILs ls;
        return RunCommand(ls, "ls", arguments);
    }
    // The first request of the type the server received.
    template <class Request>
    std::shared_ptr<Request> Sent() {
        // The type id is compared before the cast, so messages of other types are skipped cheaply.
        // The result is null when the server received no such request, which callers have to
        // assert before reading fields. The shared pointer keeps the message alive after the loop.
        for (const ReceivedMessage& m : server.GetReceived()) {
            if (m.typeId != Request::kTypeId) continue;
            if (auto sent = std::dynamic_pointer_cast<Request>(m.message)) return sent;
        }
        return nullptr;
    }
};

TEST_F(LsE2E, OptionsFailTheirWayAndFillTheFields) {
    struct Case {
        std::vector<std::string> arguments;
        // Only the beginning of the message is compared. Where the text is just the prefix "ls
        // error: ", the test asks that the option fails and leaves the wording open.
        std::string error;
    };
    const Case failures[] = {
        {{"a.c", "b.c"}, "ls error: Too many files or repositories.\n\nSyntax:\nvlmx ls [Item]"},
        {{"-q"}, "ls error: The entered -q option is not supported.\n\nSyntax:"},
        {{"-m"}, "ls error: "},
        {{"-rx"}, "ls error: "},
        {{"-aNoSuchEvent"}, "ls error: "},
        // -u names whose check-outs to list; "+" is no name and no switch to single sign-on.
        {{"-u+"}, "ls error: Username expected.\n"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.arguments[0]);
        CSCMCLILs ls;
        EXPECT_FALSE(Parse(ls, "ls", c.arguments));
        // Searching backwards from position 0 can succeed only at the very start, which makes this
        // a test for a prefix.
        EXPECT_EQ(errors.rfind(c.error, 0), 0u) << errors;
        EXPECT_NE(errors.find("\nSyntax:\nvlmx ls"), std::string::npos) << errors;
    }
    CSCMCLILs help;
    // Help also makes the parser return false, so that no listing runs, but its text goes to
    // outputText and not to the errors.
    EXPECT_FALSE(Parse(help, "ls", {"-h"}));
    EXPECT_NE(std::string(help.outputText.GetText()).find("-s:   File status to search for."),
              std::string::npos);

    CSCMCLILs ls;
    // Values are written directly behind their option letter. "-mFl" sets two switches from one
    // capital and one small letter, so the letters work in either case. "-c12:blue" is split at
    // the colon into the field id 12 and the value "blue".
    ASSERT_TRUE(Parse(ls, "ls",
                      {"x*", "-aADDTOREPOSITORY", "-mFl", "-xE", "-uBob", "-sio", "-c12:blue",
                       "-fMine", "-r", "-w"}))
        << errors;
    EXPECT_EQ(ls.m_EventType, 1u);
    EXPECT_EQ(ls.m_FileNameMatchCase, 1);
    EXPECT_EQ(ls.m_LabelMatchCase, 1);
    // Neither -mFl nor -xE names this switch, so it must keep its default: the letters of one
    // option must not affect the others. For the same reason -xE turns on the expression for the
    // comment but not for the file name.
    EXPECT_EQ(ls.m_CommentMatchCase, 0);
    EXPECT_EQ(ls.m_CommentRegularExpression, 1);
    EXPECT_EQ(ls.m_FileNameRegularExpression, 0);
    EXPECT_EQ(ls.m_CustomFieldId, 12u);
    EXPECT_STREQ(ls.m_CustomFieldValue.GetText(), "blue");
    EXPECT_STREQ(ls.m_StatusLetters.GetText(), "io");
    EXPECT_STREQ(ls.m_CheckoutUser.GetText(), "Bob");
    EXPECT_EQ(ls.m_Recursive, 1);
    EXPECT_EQ(ls.m_ShowWorkingDirectories, 1);
}

TEST_F(LsE2E, PlainListingHeadingsColumnsCheckoutsAndTotal) {
    // This path is expected not to exist on the machine. Because a working directory is recorded
    // at all, the files count as "missing" and not as "unknown status".
    repository.SetWorkingDirectory("Main", "Main/src", "/nowhere/src");
    ASSERT_EQ(Ls({"-pMain/src", "-bMain"}), 0) << errors;
    auto sent = Sent<CSCMRequestGetFileList>();
    ASSERT_NE(sent, nullptr);
    // Without a pattern or another condition the command uses the plain file list request and
    // builds no filter.
    EXPECT_EQ(CountOf(CSCMRequestGetFilteredFileList::kTypeId), 0u);
    EXPECT_STREQ(sent->repositoryPath.GetText(), "Main/src");
    // No item was named, so the request covers the whole repository.
    EXPECT_STREQ(sent->itemName.GetText(), "");
    EXPECT_EQ(sent->field2, 1);
    EXPECT_EQ(sent->field3, 1);
    EXPECT_EQ(sent->field11, 1);
    EXPECT_EQ(sent->recursive, 0);
    // The working directory the server records holds none of the files.
    EXPECT_EQ(WithoutCr(output), "Main/src\n" + FileLine("a.c", "missing", "text", kCheckin - 60) +
                                     "   -checked out by bob\n" +
                                     FileLine("b.h", "missing", "text", kCheckin - 120) +
                                     "Main/src/sub\n"
                                     "           Total listed files: 2\n");

    // -w shows each repository's working directory; "/" alone lists the repository too.
    ASSERT_EQ(Ls({"/", "-pMain/src", "-bMain", "-w", "-r"}), 0) << errors;
    // The lone "/" must not be taken for a file name pattern, which would have led to a filtered
    // request.
    EXPECT_EQ(CountOf(CSCMRequestGetFilteredFileList::kTypeId), 0u);
    const std::string text = WithoutCr(output);
    EXPECT_EQ(text.rfind("Main/src [/nowhere/src]\n", 0), 0u) << text;
    // No working directory is recorded for this repository. The brackets of the heading are
    // therefore empty, and the status of s.c cannot be determined.
    EXPECT_NE(
        text.find("Main/src/sub []\n" + FileLine("s.c", "unknown status", "text", kCheckin - 180)),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("Total listed files: 3\n"), std::string::npos);

    // A long name shifts the columns by its excess.
    const std::string longName(40, 'n');
    repository.AddVersion("Main", "Main/doc", longName, "x", kCheckin, kCheckin - 1);
    ASSERT_EQ(Ls({"-pMain/doc", "-bMain"}), 0) << errors;
    // The name takes 40 characters, so the status begins at column 43. With its 14 characters it
    // ends at 57, beyond the usual 49, and it gets no padding in front.
    EXPECT_NE(WithoutCr(output).find(FileLine(longName, "unknown status", "text", kCheckin - 1)),
              std::string::npos)
        << output;
}

TEST_F(LsE2E, WorkingDirectoryStatusLettersAndHeaderRefresh) {
    const std::string work = dir / "work";
    repository.SetWorkingDirectory("Main", "Main/src", work);
    CSCMCLIGet get;
    // The get command has to come first: it writes the files and the hidden file that the status
    // is worked out from. Without it the listing would report the files as missing, and there
    // would be no header to read further down.
    ASSERT_EQ(RunCommand(get, "get", {"/", "-pMain/src", "-bMain"}), 0) << errors;
    // Only a.c is changed after the get, so b.h serves as the file that must still be current.
    ChangeLocally(work + "/a.c", "int a = 2;\n");

    ASSERT_EQ(Ls({"-pMain/src", "-bMain"}), 0) << errors;
    std::string text = WithoutCr(output);
    EXPECT_NE(text.find(FileLine("b.h", "current", "text", kCheckin - 120)), std::string::npos)
        << text;
    // The date is still the one the server holds, kCheckin - 60, although the local copy has just
    // been written.
    EXPECT_NE(text.find(FileLine("a.c", "modified", "text", kCheckin - 60)), std::string::npos)
        << text;

    // Letters without "c": the current file goes, and the heading waits for a shown file.
    ASSERT_EQ(Ls({"-pMain/src", "-bMain", "-simou"}), 0) << errors;
    text = WithoutCr(output);
    EXPECT_EQ(text.find("b.h"), std::string::npos) << text;
    // The heading must be followed directly by a.c. The plain listing also names Main/src/sub, but
    // with status letters a repository without a shown file gets no heading.
    EXPECT_EQ(text.rfind("Main/src\n a.c", 0), 0u) << text;
    EXPECT_EQ(text.find("Main/src/sub"), std::string::npos) << text;
    EXPECT_NE(text.find("Total listed files: 1\n"), std::string::npos);

    // The hidden file follows a repository renamed on the server (same mainline and id).
    CQMString directory(work.c_str());
    CSCMClientHiddenFile hidden(directory);
    CQMString branch, repo, uuid;
    uint32_t id = 0;
    // Fills all four variables from the header. The mainline's uuid and the repository id are
    // needed unchanged for the rewrite, because they identify the repository whatever its name is.
    ASSERT_TRUE(hidden.ReadHeader(branch, repo, uuid, id));
    ASSERT_FALSE(uuid.IsEmpty());
    // Puts an outdated repository name into the header and keeps the identifiers. This is the
    // state a working directory is in after a rename on the server.
    ASSERT_TRUE(hidden.RewriteHeader(branch, CQMString("Main/old"), uuid, id, 1, 0));
    ASSERT_EQ(Ls({"-pMain/src", "-bMain"}), 0) << errors;
    // Read through a new object, so that the header comes from the file the command has just
    // written and not from anything the first object holds.
    CSCMClientHiddenFile again(directory);
    ASSERT_TRUE(again.ReadHeader(branch, repo, uuid, id));
    EXPECT_STREQ(repo.GetText(), "Main/src");
}

TEST_F(LsE2E, SearchesSendTheirRuleTree) {
    // A name pattern through the whole tree: repositories without a shown file get no heading.
    ASSERT_EQ(Ls({"*.c", "-pMain", "-bMain", "-r", "-mF"}), 0) << errors;
    auto sent = Sent<CSCMRequestGetFilteredFileList>();
    ASSERT_NE(sent, nullptr);
    EXPECT_STREQ(sent->filteredRepositoryPath.GetText(), "Main");
    EXPECT_EQ(sent->filterF2, 0u);
    EXPECT_EQ(sent->filterF3, 2u);
    std::unique_ptr<CSCMNamedFilter> filter = standIn.search.LastFilter();
    // Fatal, since the filter is dereferenced from here on.
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->recursive, 1);
    ASSERT_EQ(filter->rules.GetCount(), 1u);
    // Rules are numbered from 1. The cast to the text rule gives null if the condition was sent as
    // another kind of rule.
    auto* name = dynamic_cast<CSCMTextRule*>(filter->rules.RuleAt(1));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->fieldId, uint32_t(kRuleFieldFileName));
    EXPECT_STREQ(name->pattern.GetText(), "*.c");
    EXPECT_EQ(name->regularExpression, 0);
    // Set by -mF. The label search of the C interface has no such switch and sends 0.
    EXPECT_EQ(name->matchCase, 1);
    std::string text = WithoutCr(output);
    // Main/doc holds only readme.txt, which does not match, so not even its heading may appear.
    EXPECT_EQ(text.find("Main/doc"), std::string::npos) << text;
    EXPECT_NE(text.find("Main/src\n a.c"), std::string::npos) << text;
    EXPECT_NE(text.find("Main/src/sub\n s.c"), std::string::npos) << text;
    EXPECT_EQ(text.find("b.h"), std::string::npos) << text;

    // A regular expression goes unchanged; a label rule follows the name rule.
    ASSERT_EQ(Ls({"^[ab]\\.", "-xFL", "-lREL.", "-pMain", "-bMain", "-r"}), 0) << errors;
    filter = standIn.search.LastFilter();
    ASSERT_NE(filter, nullptr);
    // One condition gives one rule each, with the name first. -xFL marks both of them as regular
    // expressions.
    ASSERT_EQ(filter->rules.GetCount(), 2u);
    name = dynamic_cast<CSCMTextRule*>(filter->rules.RuleAt(1));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->pattern.GetText(), "^[ab]\\.");
    EXPECT_EQ(name->regularExpression, 1);
    auto* label = dynamic_cast<CSCMLabelMatchRule*>(filter->rules.RuleAt(2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fieldId, uint32_t(kRuleFieldLabelMatch));
    EXPECT_STREQ(label->pattern.GetText(), "REL.");
    EXPECT_EQ(label->regularExpression, 1);
    // Both rules must hold for the same file. The name rule matches a.c and b.h, which carry no
    // label; the label rule matches s.c through REL1, whose name fits the other rule nowhere.
    // Together they find nothing, and the run still ends with 0.
    EXPECT_NE(WithoutCr(output).find("Total listed files: 0\n"), std::string::npos) << output;

    // An event and its comment: the stand-in does not evaluate it and says so.
    EXPECT_EQ(Ls({"-efix", "-aCheckIn", "-xE", "-pMain", "-bMain"}), 1);
    EXPECT_NE(errors.find("rules of type 10"), std::string::npos) << errors;
    filter = standIn.search.LastFilter();
    ASSERT_NE(filter, nullptr);
    // The event and its comment travel together in a single rule, not in two.
    ASSERT_EQ(filter->rules.GetCount(), 1u);
    auto* event = dynamic_cast<CSCMEventMatchRule*>(filter->rules.RuleAt(1));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->fieldId, uint32_t(kRuleFieldEventMatch));
    EXPECT_STREQ(event->comment.GetText(), "fix");
    EXPECT_EQ(event->regularExpression, 1);
    ASSERT_EQ(event->eventCodes.GetCount(), 1u);
    uint32_t code = 0;
    // Items are numbered from 1 like the rules, and the value is written to the variable passed
    // in.
    event->eventCodes.GetItem(1, &code);
    EXPECT_EQ(code, 4u);

    // A saved filter alone sends no rules; the stand-in keeps none and refuses it.
    EXPECT_EQ(Ls({"-fMine", "-pMain", "-bMain"}), 1);
    // Also shows that the filter of the previous search does not linger: the stored rules are gone
    // and only the name was sent.
    EXPECT_EQ(standIn.search.LastFilter(), nullptr);
    EXPECT_EQ(standIn.search.LastFilterName(), "Mine");
    EXPECT_NE(errors.find("No filter named Mine."), std::string::npos) << errors;
}

// A -c search builds the rule its field's type asks for; the stand-in holds no custom field
// values and refuses the rule naming its type, so what is checked is the rule the server got.
TEST_F(LsE2E, ACustomFieldRuleOfEachType) {
    const Zone zone("Asia/Kathmandu");  // UTC+5:45: a local date-time is converted
    // Each of the seven field types gets the id 1000 plus its number, so -c1003 below addresses
    // the field of type 3.
    for (uint32_t type = 1; type <= 7; ++type) {
        auto definition = CreateCustomFieldFromType(type);
        ASSERT_NE(definition, nullptr) << type;
        definition->SetId(int32_t(1000 + type));
        definition->name = ("field " + std::to_string(type)).c_str();
        standIn.properties.AddDefinition(std::move(definition));
    }
    // Pairs an option with the check of the rule it must produce. The checks receive the base
    // class and cast it themselves, because each field type leads to a different rule class.
    const struct {
        const char* option;
        std::function<void(const CSCMRule*)> check;
    } cases[] = {
        {"-c1001:Blue Sky",
         [](const CSCMRule* rule) {
             auto* text = dynamic_cast<const CSCMTextRule*>(rule);
             ASSERT_NE(text, nullptr);
             EXPECT_STREQ(text->pattern.GetText(), "Blue Sky");
             EXPECT_EQ(text->doesMatch, 1);
             EXPECT_EQ(text->regularExpression, 0);
             EXPECT_EQ(text->matchCase, 0);
         }},
        {"-c1002:42nd",
         [](const CSCMRule* rule) {
             auto* number = dynamic_cast<const CSCMIntegerRule*>(rule);
             ASSERT_NE(number, nullptr);
             // Only the leading digits count: "42nd" is searched for as 42 and not rejected.
             EXPECT_EQ(number->firstValue, 42);
             EXPECT_EQ(number->mode, kRuleModeIs);
             EXPECT_EQ(number->op, kRuleOpEqual);
         }},
        {"-c1003:2.5",
         [](const CSCMRule* rule) {
             auto* number = dynamic_cast<const CSCMFloatRule*>(rule);
             ASSERT_NE(number, nullptr);
             // 2.5 has an exact binary form, so it can be compared for equality without a
             // tolerance.
             EXPECT_EQ(number->firstValue, 2.5);
             EXPECT_EQ(number->mode, kRuleModeIs);
             EXPECT_EQ(number->op, kRuleOpEqual);
         }},
        {"-c1004:red",
         [](const CSCMRule* rule) {
             auto* list = dynamic_cast<const CSCMListFieldRule*>(rule);
             ASSERT_NE(list, nullptr);
             // The single value of the option becomes a list with one entry, whose numbering
             // starts at 1.
             ASSERT_EQ(list->items.GetCount(), 1u);
             EXPECT_STREQ(list->items.StringAt(1)->GetText(), "red");
             EXPECT_EQ(list->mode, kRuleModeIs);
         }},
        {"-c1005:bob",
         [](const CSCMRule* rule) {
             auto* users = dynamic_cast<const CSCMUserRule*>(rule);
             ASSERT_NE(users, nullptr);
             ASSERT_EQ(users->userNames.GetCount(), 1u);
             EXPECT_STREQ(users->userNames.StringAt(1)->GetText(), "bob");
             EXPECT_EQ(users->mode, kRuleModeIs);
         }},
        {"-c1006:2024030112:00:00",
         [](const CSCMRule* rule) {
             auto* date = dynamic_cast<const CSCMDateTimeRule*>(rule);
             ASSERT_NE(date, nullptr);
             EXPECT_TRUE(date->firstDate.IsValid());
             // The option means noon in local time. At 5 hours 45 minutes ahead of UTC this is
             // 06:15 UTC on the same day, which is what the rule must carry.
             EXPECT_EQ(date->firstDate.GetValue(), COVDateTime(2024, 3, 1, 6, 15, 0).GetValue());
             EXPECT_EQ(date->mode, kRuleModeIs);
             EXPECT_EQ(date->op, kRuleOpEqual);
         }},
        {"-c1007:CHECKED",
         [](const CSCMRule* rule) {
             auto* box = dynamic_cast<const CSCMCheckBoxRule*>(rule);
             ASSERT_NE(box, nullptr);
             // The word is written in capitals here, so it has to be recognised regardless of
             // case.
             EXPECT_EQ(box->checked, 1);
         }},
        {"-c1007:yes",
         [](const CSCMRule* rule) {
             auto* box = dynamic_cast<const CSCMCheckBoxRule*>(rule);
             ASSERT_NE(box, nullptr);
             // Any word would do for this case: "yes" is not the word for a ticked box, so the
             // rule looks for boxes that are not ticked.
             EXPECT_EQ(box->checked, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        EXPECT_EQ(Ls({c.option, "-pMain", "-bMain"}), 1);
        EXPECT_NE(errors.find("rules of type"), std::string::npos) << errors;
        // The definitions are needed to learn the type behind the id. They must be asked for
        // exactly once in a run.
        EXPECT_EQ(CountOf(CSCMRequestGetCustomFieldDefinitions::kTypeId), 1u);
        const std::unique_ptr<CSCMNamedFilter> filter = standIn.search.LastFilter();
        ASSERT_NE(filter, nullptr);
        ASSERT_EQ(filter->rules.GetCount(), 1u);
        const CSCMRule* rule = filter->rules.RuleAt(1);
        ASSERT_NE(rule, nullptr);
        // Skips the two characters "-c" and takes the four digits of the id, so "-c1001:Blue Sky"
        // gives 1001. This works only while the ids in the table have four digits.
        const std::string wanted(c.option + 2, 4);
        EXPECT_EQ(rule->fieldId, uint32_t(std::stoul(wanted)));
        // A fatal assertion inside the check leaves only that function, so the loop goes on with
        // the next case.
        c.check(rule);
    }

    // A search without its condition would list files nobody asked for: a date that does not
    // parse and an id no definition has fail it, and nothing is searched.
    const struct {
        const char* option;
        const char* message;
    } refusals[] = {
        {"-c1006:yesterday", "Incorrect input format of timestamp (-tyyyymmddhh:mm:ss).\n"},
        {"-c999:blue", "No custom field has the ID 999.\n"},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(Ls({r.option, "-pMain/src", "-bMain"}), 1);
        EXPECT_NE(WithoutCr(errors).find(r.message), std::string::npos) << errors;
        // The failed condition must stop the command before the search request, not merely produce
        // a message next to a result.
        EXPECT_EQ(CountOf(CSCMRequestGetFilteredFileList::kTypeId), 0u);
    }
}

// A condition that cannot be built sends no search without it; the reason carries the
// command's prefix once.
TEST_F(LsE2E, CustomFieldThatCannotBeSearchedFailsTheSearch) {
    auto when = CreateCustomFieldFromType(kCustomFieldDateTime);
    // Id 8 is the only field defined in this test, so a search for id 7 gets an answer from the
    // server that lacks the field.
    when->SetId(8);
    standIn.properties.AddDefinition(std::move(when));
    const struct {
        const char* name;
        const char* option;
        bool refuseDefinitions;
        // Null where the exact wording is not compared; such a case checks only the prefix and the
        // requests.
        const char* reason;  // what follows the prefix
    } cases[] = {
        {"no such field", "-c7:blue", false, "No custom field has the ID 7.\r\n"},
        {"definitions refused", "-c7:blue", true, "No definitions here."},
        {"date that does not parse", "-c8:someday", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal is set up just before the run that needs it, so that the first case still
        // gets its definitions and fails for the missing id.
        if (c.refuseDefinitions) {
            standIn.Refuse(CSCMRequestGetCustomFieldDefinitions::kTypeId, 16,
                           "No definitions here.");
        }
        EXPECT_EQ(Ls({c.option, "-pMain", "-bMain"}), 1);
        EXPECT_EQ(errors.rfind("ls error: ", 0), 0u) << errors;
        EXPECT_EQ(errors.find("ls error: ls error: "), std::string::npos) << errors;
        if (c.reason) {
            // The prefix is 10 characters long, so the reason must be found at position 10, with
            // nothing between the two.
            EXPECT_EQ(errors.find(c.reason), strlen("ls error: ")) << errors;
        }
        // The definitions are requested once in each case, also when the server refuses them, and
        // the command does not try again.
        EXPECT_EQ(CountOf(CSCMRequestGetCustomFieldDefinitions::kTypeId), 1u);
        EXPECT_EQ(CountOf(CSCMRequestGetFilteredFileList::kTypeId), 0u);
    }
}

TEST_F(LsE2E, FailuresNameTheRepository) {
    // An unknown repository ends the command with 1, and the message carries both the path and the
    // branch that were asked for.
    EXPECT_EQ(Ls({"-pMain/nope", "-bMain"}), 1);
    EXPECT_NE(errors.find("Unable to find repository Main/nope in the branch Main."),
              std::string::npos)
        << errors;
}

TEST_F(LsE2E, ServerPathsDoNotReachTheFileSystem) {
    // A relative working directory and the hidden file's own name are never looked at.
    const std::string relative = "vlmx-ls-relative";
    repository.SetWorkingDirectory("Main", "Main/src", relative);
    repository.AddVersion("Main", "Main/src", ".ZeDERUzedirAdiv", "x", kCheckin, kCheckin - 5);
    ASSERT_EQ(Ls({"-pMain/src", "-bMain"}), 0) << errors;
    const std::string text = WithoutCr(output);
    // The status is "unknown status" and not "missing". The test with /nowhere/src shows that an
    // absolute directory gives "missing" for absent files, so the relative one was not used for a
    // lookup.
    EXPECT_NE(text.find(FileLine(".ZeDERUzedirAdiv", "unknown status", "text", kCheckin - 5)),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(FileLine("b.h", "unknown status", "text", kCheckin - 120)),
              std::string::npos)
        << text;
    // The listing must not have created the directory under the current one either.
    EXPECT_FALSE(Exists(relative));
}

}  // namespace
