// The history command's option parsing, its filters and the lines it writes per event.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLIHistory.h"
#include "core/text/CQMStringList.h"
#include "messages/PropertyMessages.h"
#include "model/CSCMEvent.h"
#include "model/CSCMUserDetail.h"

namespace {

// Drives the history command in two ways: Parse feeds ParseArgs a whole command line, program and
// command names first, while other tests set the fields directly and pass hand-made events to
// PassesFilters or PrintHistoryLine. Events are built in UTC and the command works in the local
// zone, so tests that depend on dates or printed times hold a ZoneScope for as long as the command
// is used. Filters and switches stay in a command between calls, which some tests use to show one
// event under changing settings.
bool Parse(CSCMCLIHistory& command, const std::vector<std::string>& arguments) {
    CQMStringList list;
    list.AddText("vlmx");
    list.AddText("history");
    for (const std::string& a : arguments) list.AddText(a.c_str());
    return command.ParseArgs(list);
}

// Runs a test body in a time zone, the one before restored afterwards.
class ZoneScope {
public:
    // Sets TZ for the whole process, so two scopes must not overlap on different threads. The old
    // value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    explicit ZoneScope(const char* zone) {
        if (const char* before = std::getenv("TZ")) saved = before, hadZone = true;
        setenv("TZ", zone, 1);
        // The C library's zone data follows a changed TZ for certain only after tzset.
        tzset();
    }
    ~ZoneScope() {
        if (hadZone) {
            setenv("TZ", saved.c_str(), 1);
        } else {
            // An unset TZ differs from an empty one: unset means the system's own zone, while
            // empty means UTC on common platforms. That is why hadZone is kept beside the string.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string saved;
    bool hadZone = false;
};

COVDateTime Utc(int year, int month, int day, int hour, int minute) {
    return COVDateTime(year, month, day, hour, minute, 0);
}

// The type number picks the event's class through CreateEventFromType; only the fields common to
// the events are filled here. Tests that need a class's own fields, such as a branch or the old
// and new names, make that class directly. The caller owns the result.
std::unique_ptr<CSCMEvent> Event(uint16_t type, const char* user, const char* version,
                                 const COVDateTime& date, const char* comment = "") {
    std::unique_ptr<CSCMEvent> event = CreateEventFromType(type);
    event->user = user;
    event->version = version;
    event->date = date;
    event->comment = comment;
    return event;
}

TEST(CSCMCLIHistory, OptionsFillTheFields) {
    CSCMCLIHistory history;
    ASSERT_TRUE(Parse(history, {"a.c", "-aREBASE", "-bDev", "-c", "-d20240101:20240131", "-e+",
                                "-l-", "-pMain/src", "-ujoe", "-v3:5", "-w-"}))
        << history.errorText.GetText();
    EXPECT_STREQ(history.m_Item.GetText(), "a.c");
    // The keyword is stored in lower case, whatever case it was typed in.
    EXPECT_STREQ(history.m_Action.GetText(), "rebase");
    EXPECT_STREQ(history.m_Branch.GetText(), "Dev");
    EXPECT_EQ(history.m_CustomFields, 1);
    EXPECT_TRUE(history.m_ToDate.IsValid());
    // "-e+" is stored as -1, while a number is stored as it is, as "-e2" shows below.
    EXPECT_EQ(history.m_ExpansionDepth, -1);
    EXPECT_EQ(history.m_LongComment, 0);
    EXPECT_STREQ(history.m_Repository.GetText(), "Main/src");
    EXPECT_STREQ(history.m_User.GetText(), "joe");
    EXPECT_EQ(history.m_UserGiven, 1);
    // "-v3:5" is split at the colon into the two bounds; a single number is refused, as the next
    // test shows.
    EXPECT_STREQ(history.m_VersionFrom.GetText(), "3");
    EXPECT_STREQ(history.m_VersionTo.GetText(), "5");
    EXPECT_EQ(history.m_Workflow, 0);

    CSCMCLIHistory defaults;
    // Without their options, the action is "all", the workflow flag is on and the end date stays
    // invalid, which marks that no range was given.
    ASSERT_TRUE(Parse(defaults, {"a.c", "-e2"}));
    EXPECT_EQ(defaults.m_ExpansionDepth, 2);
    EXPECT_STREQ(defaults.m_Action.GetText(), "all");
    EXPECT_FALSE(defaults.m_ToDate.IsValid());
    EXPECT_EQ(defaults.m_Workflow, 1);

    // -u names a user, never a login: "+" is no name, and a later -u leaves the single
    // sign-on of an earlier -y+ as it was.
    CSCMCLIHistory plus;
    EXPECT_FALSE(Parse(plus, {"a.c", "-u+"}));
    EXPECT_NE(std::string(plus.errorText.GetText()).find("Username expected.\n"),
              std::string::npos);
    CSCMCLIHistory sso;
    ASSERT_TRUE(Parse(sso, {"a.c", "-y+", "-ujoe"}));
    EXPECT_EQ(sso.singleSignOnFlag, 1);
    EXPECT_STREQ(sso.m_User.GetText(), "joe");

    CSCMCLIHistory help;
    EXPECT_FALSE(Parse(help, {"-h"}));
    EXPECT_NE(std::string(help.outputText.GetText()).find("Display the history of files"),
              std::string::npos);
}

TEST(CSCMCLIHistory, RefusedArgumentsGiveTheirMessageAndTheSyntax) {
    struct Case {
        std::vector<std::string> arguments;
        // Looked for anywhere in the error text, not just after the "history error: " prefix, so a
        // part of the message is enough, as in the "-ex" case.
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, "At least 1 input parameter expected for this command.\n"},
        {{"-bDev"}, "The first input parameter must be a file name.\n"},
        {{"a.c", "b.c"}, "Too many file arguments.\n"},
        {{"a.c", "-a"}, "Action expected.\n"},
        {{"a.c", "-d20240101"}, "Incorrect input format of date range (-dyyyymmdd:yyyymmdd).\n"},
        {{"a.c", "-ex"}, "ExpansionLevel"},
        {{"a.c", "-cx"}, "Incorrect option format of CustomFieldChanges.\n"},
        {{"a.c", "-lx"}, "Incorrect option format of LongComment.\n"},
        {{"a.c", "-wx"}, "Incorrect option format of Workflow.\n"},
        {{"a.c", "-v3"}, "Only 1 version number specified.\n"},
        {{"a.c", "-u"}, "Username expected.\n"},
        {{"a.c", "-Q"}, "The entered -Q option is not supported.\n"},
    };
    for (const Case& c : cases) {
        CSCMCLIHistory history;
        EXPECT_FALSE(Parse(history, c.arguments)) << c.message;
        const std::string text = history.errorText.GetText();
        EXPECT_EQ(text.rfind("history error: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        EXPECT_NE(text.find("\nSyntax:\nvlmx history Item"), std::string::npos) << text;
    }
}

TEST(CSCMCLIHistory, VersionAndUserFilters) {
    struct Case {
        const char* from;
        const char* to;
        const char* version;
        bool passes;
    };
    // Both bounds belong to the range: 3:5 lets 3 and 5 through and stops 2 and 6. "current" sets
    // no upper limit that 90 would exceed. With "scratch" as the lower bound an empty version
    // passes, while a lower bound of 1 stops it.
    const Case cases[] = {
        {"3", "5", "3", true},       {"3", "5", "5", true},        {"3", "5", "6", false},
        {"3", "5", "2", false},      {"3", "current", "90", true}, {"scratch", "5", "", true},
        {"1", "current", "", false},  // an empty version counts as 0
    };
    for (const Case& c : cases) {
        CSCMCLIHistory history;
        history.m_VersionFrom = c.from;
        history.m_VersionTo = c.to;
        EXPECT_EQ(history.PassesFilters(
                      nullptr, *Event(kEventCheckedIn, "ann", c.version, Utc(2024, 1, 2, 0, 0))),
                  c.passes)
            << c.from << ":" << c.to << " " << c.version;
    }

    // Names are compared without regard to case. With a null user detail only m_User itself can
    // match, so "JSmith" fails; once the detail lists "jsmith" among the other names, the same
    // event passes. The detail adds names but does not open the filter: "ann" still fails.
    CSCMCLIHistory history;
    history.m_User = "JOE";
    CSCMUserDetail joe;
    joe.otherNames.AddText("jsmith");
    EXPECT_TRUE(
        history.PassesFilters(nullptr, *Event(kEventCheckedIn, "joe", "1", Utc(2024, 1, 2, 0, 0))));
    EXPECT_FALSE(history.PassesFilters(
        nullptr, *Event(kEventCheckedIn, "JSmith", "1", Utc(2024, 1, 2, 0, 0))));
    EXPECT_TRUE(
        history.PassesFilters(&joe, *Event(kEventCheckedIn, "JSmith", "1", Utc(2024, 1, 2, 0, 0))));
    EXPECT_FALSE(
        history.PassesFilters(&joe, *Event(kEventCheckedIn, "ann", "1", Utc(2024, 1, 2, 0, 0))));
}

TEST(CSCMCLIHistory, DateRangeKeepsWholeDaysAfterTheZoneShift) {
    {
        // The zone is set before the command exists, so both the parsing of the range and the
        // comparison run in it. In UTC nothing shifts, and the last day counts up to 23:59.
        ZoneScope zone("UTC");
        CSCMCLIHistory history;
        ASSERT_TRUE(Parse(history, {"a.c", "-d20240101:20240131"}));
        EXPECT_TRUE(history.PassesFilters(nullptr, *Event(4, "a", "1", Utc(2024, 1, 1, 0, 0))));
        EXPECT_TRUE(history.PassesFilters(nullptr, *Event(4, "a", "1", Utc(2024, 1, 31, 23, 59))));
        EXPECT_FALSE(history.PassesFilters(nullptr, *Event(4, "a", "1", Utc(2024, 2, 1, 0, 0))));
        EXPECT_FALSE(
            history.PassesFilters(nullptr, *Event(4, "a", "1", Utc(2023, 12, 31, 23, 59))));
    }
    {
        // Nine hours ahead of UTC, both bounds move back a day in UTC before the days are
        // compared.
        ZoneScope zone("Asia/Tokyo");
        CSCMCLIHistory history;
        ASSERT_TRUE(Parse(history, {"a.c", "-d20240101:20240131"}));
        // Midnight of January 1 in Tokyo is 15:00 on December 31 in UTC. Only the day is then
        // compared, so December 31 passes from 00:00 on. In the same way the end becomes January
        // 30, and an event at 00:00 UTC on January 31 is out.
        EXPECT_TRUE(history.PassesFilters(nullptr, *Event(4, "a", "1", Utc(2023, 12, 31, 0, 0))));
        EXPECT_FALSE(
            history.PassesFilters(nullptr, *Event(4, "a", "1", Utc(2023, 12, 30, 23, 59))));
        EXPECT_FALSE(history.PassesFilters(nullptr, *Event(4, "a", "1", Utc(2024, 1, 31, 0, 0))));
    }
}

// Prints one event at a time with a command that lives as long as the test, so a filter or flag
// set between two calls of Line holds for the later ones.
class HistoryLines : public ::testing::Test {
protected:
    // Returns only this call's text, since the output is cleared first, and leaves
    // PrintHistoryLine's result in printed. An empty string means that the event was filtered out
    // or makes no line. The visited list is new on each call, so no call depends on an earlier
    // one.
    std::string Line(const CSCMEvent& event, int16_t level = 0) {
        history.outputText.Clear();
        CQMStringList visited;
        printed = history.PrintHistoryLine(event, answer, visited, level);
        return history.outputText.GetText();
    }

    // Declared first so that it is set up before the command and undone after it. In UTC the
    // printed time equals the event's own.
    ZoneScope zone{"UTC"};
    CSCMCLIHistory history;
    CSCMRequestHistoryResp answer;
    bool printed = false;
};

TEST_F(HistoryLines, ColumnsOfOneEvent) {
    auto checkin = Event(kEventCheckedIn, "ann", "3", Utc(2024, 1, 2, 10, 5), "fix");
    // The action fills 36 columns (7 + 29), then come two blanks, 13 columns for the user (3 + 10)
    // and 9 for the version, so the date's two leading blanks start at column 60.
    EXPECT_EQ(Line(*checkin), "checkin" + std::string(29, ' ') + "  ann" + std::string(10, ' ') +
                                  " 3       " + "  1/2/2024 10:05 AM\n Comments - fix\n");

    // An action longer than 36 bytes and a user longer than 13 continue on the next line.
    auto added = std::make_unique<CSCMEventAddedToBranch>();
    added->branch = "a-very-long-branch-name-for-testing";
    added->user = "someone.with.a.long.name";
    added->version = "1";
    added->date = Utc(2024, 1, 2, 10, 5);
    added->changelist = "CL9";
    const std::string line = Line(*added, 1);
    // Level 1 indents by two, so the user starts at column 40 (36 + 4) and the version at 53. The
    // version part is 7 wide instead of 9, which keeps the date where it is at level 0: 53 + 7 =
    // 60. With an empty comment no comment line follows.
    EXPECT_EQ(line, "  add to branch[a-very-long-branch-name-for-testing] (Changelist: CL9)\n" +
                        std::string(36, ' ') + "    someone.with.a.long.name\n" +
                        std::string(53, ' ') + " 1    " + " " + "  1/2/2024 10:05 AM\n");
}

TEST_F(HistoryLines, ActionTextsAndTheKeyword) {
    auto rebase = std::make_unique<CSCMEventRebased>();
    rebase->branch = "Main";
    rebase->branchVersion = "4";
    EXPECT_EQ(Line(*rebase).rfind("rebase from[Main v. 4]", 0), 0u);
    auto rollback = std::make_unique<CSCMEventRollbackPromote>();
    rollback->branch = "Dev";
    rollback->branchVersion = "2";
    EXPECT_EQ(Line(*rollback).rfind("rollback promote[Dev v. 2]", 0), 0u);
    auto renamed = std::make_unique<CSCMEventFileRenamed>();
    renamed->oldName = "a.c";
    renamed->newName = "b.c";
    EXPECT_EQ(Line(*renamed, 1).rfind("  renamed from [a.c] to [b.c]", 0), 0u);
    auto state = std::make_unique<CSCMEventStateChanged>();
    state->firstText = "Review";
    EXPECT_EQ(Line(*state).rfind("Change state - Review", 0), 0u);

    // Either rollback keyword shows both rollbacks; other keywords rule them out.
    history.m_Action = "rollbackrebase";
    EXPECT_FALSE(Line(*rollback).empty());
    history.m_Action = "checkin";
    EXPECT_TRUE(Line(*rollback).empty());
    EXPECT_FALSE(printed);
    // Workflow events ignore the keyword but not the workflow flag; custom field events need
    // the custom field flag.
    EXPECT_FALSE(Line(*state).empty());
    history.m_Workflow = 0;
    EXPECT_TRUE(Line(*state).empty());
    // The keyword is still "checkin" here, so the line that appears once the flag is set shows
    // that custom field events ignore the keyword too.
    auto custom = Event(kEventCustomFieldChanged, "ann", "1", Utc(2024, 1, 2, 0, 0));
    EXPECT_TRUE(Line(*custom).empty());
    history.m_CustomFields = 1;
    EXPECT_EQ(Line(*custom).rfind("Change custom field", 0), 0u);
    // Types that never make a line.
    history.m_Action = "all";
    // With "all" the keyword rules nothing out, so the empty line comes from the event's type
    // alone.
    EXPECT_TRUE(Line(*Event(kEventUnLabeled, "ann", "1", Utc(2024, 1, 2, 0, 0))).empty());
}

TEST_F(HistoryLines, ShortCommentsAreCutAtCharacters) {
    history.m_LongComment = 0;
    const std::string longComment(200, 'x');
    std::string line = Line(*Event(4, "ann", "1", Utc(2024, 1, 2, 0, 0), longComment.c_str()));
    EXPECT_NE(line.find(" Comments - " + std::string(64, 'x') + "...\n"), std::string::npos);

    // Line breaks in the first 80 bytes become blanks; a character across the 80-byte cut is
    // dropped whole, never split.
    std::string text = "one\ntwo ";
    while (text.size() < 79) text += "a";
    text += "\xC3\xA9\xC3\xA9 tail";  // "é" at bytes 79-80
    line = Line(*Event(4, "ann", "1", Utc(2024, 1, 2, 0, 0), text.c_str()));
    // 12 is the length of " Comments - "; the rest runs to the end of the output, so it includes
    // the final line break.
    const std::string shown = line.substr(line.find(" Comments - ") + 12);
    EXPECT_EQ(shown.rfind("one two aaa", 0), 0u);
    // The 79 bytes left after the first cut are still too long for the line: 64 are shown, then
    // three dots and the line break.
    EXPECT_EQ(shown.size(), 64u + 3u + 1u);
    // Level 1 leaves two bytes less room; a multi-byte text is cut by characters, and the
    // character across the 80-byte cut goes whole.
    std::string wide = "a";
    // The text is 121 bytes long. The 80-byte cut falls inside the 40th two-byte character, which
    // leaves 1 + 39 * 2 = 79 bytes. These are only 40 characters and fit the line, so no second
    // cut follows, but the dots still mark that text is missing.
    for (int i = 0; i < 60; ++i) wide += "\xC3\xA9";
    line = Line(*Event(4, "ann", "1", Utc(2024, 1, 2, 0, 0), wide.c_str()), 1);
    const std::string cut = line.substr(line.find(" Comments - ") + 12);
    EXPECT_EQ(cut, std::string(wide, 0, 79) + "...\n");

    // A comment that fits is shown whole; so is every comment with long comments on.
    EXPECT_NE(
        Line(*Event(4, "ann", "1", Utc(2024, 1, 2, 0, 0), "short")).find(" Comments - short\n"),
        std::string::npos);
    history.m_LongComment = 1;
    line = Line(*Event(4, "ann", "1", Utc(2024, 1, 2, 0, 0), longComment.c_str()));
    EXPECT_NE(line.find(longComment + "\n"), std::string::npos);
}

}  // namespace
