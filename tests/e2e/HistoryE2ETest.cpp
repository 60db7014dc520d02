// The history command and the history functions against the stand-in server's file histories:
// the table the command writes, its expansion into source branches, and the records, filters
// and refusals of the three exported functions, in a zone far from UTC around midnight.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLIHistory.h"
#include "messages/PropertyMessages.h"
#include "messages/UserMessages.h"
#include "model/CSCMEvent.h"
#include "tests/api/c/FailingResultAllocations.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using e2e::StandInTest;
using e2e::Zone;

constexpr const char* kFile = "Main/src/a.c";

std::string Plain(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

int64_t Seconds(int year, int month, int day, int hour, int minute) {
    return COVDateTime(year, month, day, hour, minute, 0).ToTimeT();
}

COVDateTime At(int64_t seconds) {
    COVDateTime moment;
    moment.SetFromTimeT(seconds);
    return moment;
}

template <class Event = CSCMEvent>
std::unique_ptr<Event> Make(uint16_t type, const char* user, const char* version, int64_t when,
                            const char* comment = "") {
    std::unique_ptr<CSCMEvent> event = CreateEventFromType(type);
    event->user = user;
    event->version = version;
    event->date = At(when);
    event->comment = comment;
    return std::unique_ptr<Event>(static_cast<Event*>(event.release()));
}

std::unique_ptr<CSCMEvent> FromBranch(uint16_t type, const char* version, const char* branch,
                                      const char* branchVersion, int64_t when) {
    auto event = Make<CSCMEventAddedFromBranch>(type, "ann", version, when);
    event->branch = branch;
    event->branchVersion = branchVersion;
    return event;
}

class HistoryE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        TestServerHistory& h = standIn.history;
        // Main: added, checked in twice; Dev: added from Main at its version 2, a custom
        // field change, a state change, a check-in by bob, a defect attachment (7 has no
        // action code of its own) and a label.
        h.AddEvent("Main", kFile,
                   Make(kEventAddedToRepository, "ann", "1", Seconds(2024, 1, 1, 9, 0), "first"));
        h.AddEvent("Main", kFile, Make(kEventCheckedIn, "ann", "2", Seconds(2024, 1, 2, 9, 0)));
        h.AddEvent("Main", kFile, Make(kEventCheckedIn, "bob", "3", Seconds(2024, 1, 3, 9, 0)));
        h.AddEvent(
            "Dev", kFile,
            FromBranch(kEventAddedFromBranch, "1", "Main", "2", Seconds(2024, 1, 4, 14, 30)));
        h.AddEvent("Dev", kFile,
                   Make(kEventCustomFieldChanged, "ann", "1", Seconds(2024, 1, 4, 14, 50)));
        auto state = Make<CSCMEventStateChanged>(kEventStateChanged, "ann", "1",
                                                 Seconds(2024, 1, 4, 14, 55));
        state->firstText = "Review";
        h.AddEvent("Dev", kFile, std::move(state));
        // Around midnight in Tokyo: 14:30 UTC is 23:30 there, 15:30 UTC is 00:30 the next day.
        h.AddEvent("Dev", kFile,
                   Make(kEventCheckedIn, "bob", "2", Seconds(2024, 1, 4, 15, 30), "late"));
        h.AddEvent("Dev", kFile, Make(kEventPromoted, "ann", "3", Seconds(2024, 1, 5, 15, 30)));
        h.AddEvent("Dev", kFile, Make(kEventLabeled, "ann", "", Seconds(2024, 1, 6, 15, 30)));
    }

    // The actions and versions of the records, as "type:version" words.
    static std::string Summary(FileHistoryItem** items, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            if (!out.empty()) out += " ";
            out += std::to_string(items[i]->action) + ":" + std::to_string(items[i]->version);
        }
        return out;
    }

    VLMXContext& DevContext() {
        VLMXContext& context = Connect();
        context.branch = "Dev";
        return context;
    }
};

TEST_F(HistoryE2E, CommandExpandsTheSourceBranchAboveTheMergeLine) {
    Zone zone("UTC");
    CSCMCLIHistory history;
    ASSERT_EQ(RunCommand(history, "history", {"a.c", "-pMain/src", "-bDev", "-e1", "-w-"}), 0)
        << errors;
    const std::string text = Plain(output);
    EXPECT_EQ(text.rfind("Full file path:       Main/src/a.c\nBranch:               Dev\n"
                         "Working directory:    \nAction:  ",
                         0),
              0u)
        << text;
    // Main's history up to its version 2, indented, stands above the line that brought it.
    const size_t add = text.find("  add      ");
    const size_t checkin = text.find("  checkin      ");
    const size_t merge = text.find("add from branch[Main v. 2]");
    ASSERT_NE(add, std::string::npos) << text;
    EXPECT_LT(add, checkin);
    EXPECT_LT(checkin, merge);
    EXPECT_EQ(text.find("bob           3"), std::string::npos) << text;  // Main's version 3
    EXPECT_NE(text.find("\n   Comments - first\n"), std::string::npos) << text;
    // The state change is off with -w-; the custom field change is off without -c.
    EXPECT_EQ(text.find("Change state"), std::string::npos);
    EXPECT_EQ(text.find("Change custom field"), std::string::npos);
    EXPECT_EQ(CountOf(CSCMRequestHistory::kTypeId), 2u);
    const auto sent = LastReceivedAs<CSCMRequestHistory>(server);
    ASSERT_NE(sent, nullptr);
    EXPECT_STREQ(sent->fourthText.GetText(), "1");
    EXPECT_EQ(sent->flag, 0);
}

TEST_F(HistoryE2E, EveryLevelStopsAtABranchAlreadyExpanded) {
    // Main's version 2 came from Dev's version 1, which came from Main: a loop.
    standIn.history.AddEvent(
        "Main", kFile, FromBranch(kEventRebased, "2", "Dev", "1", Seconds(2024, 1, 2, 10, 0)));
    CSCMCLIHistory history;
    ASSERT_EQ(RunCommand(history, "history", {"a.c", "-pMain/src", "-bDev", "-e+", "-aall"}), 0)
        << errors;
    // Dev -> Main -> (Dev already visited): three history requests at most.
    EXPECT_EQ(CountOf(CSCMRequestHistory::kTypeId), 2u) << Plain(output);
    EXPECT_NE(Plain(output).find("  rebase from[Dev v. 1]"), std::string::npos) << Plain(output);
}

TEST_F(HistoryE2E, ExpansionStopsAtItsDeepestLevel) {
    // Each branch's version 1 came from the next one, 80 branches deep.
    for (int i = 0; i < 80; ++i) {
        const std::string from = "B" + std::to_string(i + 1);
        standIn.history.AddEvent(
            "B" + std::to_string(i), kFile,
            FromBranch(kEventAddedFromBranch, "1", from.c_str(), "1", Seconds(2024, 1, 1, 0, 0)));
    }
    CSCMCLIHistory history;
    ASSERT_EQ(RunCommand(history, "history", {"a.c", "-pMain/src", "-bB0", "-e+"}), 0) << errors;
    EXPECT_EQ(CountOf(CSCMRequestHistory::kTypeId), 65u);
    EXPECT_NE(errors.find("History of branch <B65> not expanded: more than 64 levels."),
              std::string::npos)
        << errors;
}

TEST_F(HistoryE2E, FailedExpansionIsReportedAndTheCommandGoesOn) {
    standIn.history.AddEvent(
        "Dev", kFile,
        FromBranch(kEventPromotedFromBranchWithMerge, "4", "Gone", "9", Seconds(2024, 1, 7, 0, 0)));
    CSCMCLIHistory history;
    ASSERT_EQ(RunCommand(history, "history",
                         {"a.c", "-pMain/src", "-bDev", "-e1", "-aPromoteFromBranchWithMerge"}),
              0);
    EXPECT_NE(errors.find("  Unable to expand history because file not found in branch <Gone>. "),
              std::string::npos)
        << errors;
    EXPECT_EQ(history.errorCode, 6);
    EXPECT_NE(Plain(output).find("promote from[Gone v. 9]"), std::string::npos);
    // The keyword keeps the other events out.
    EXPECT_EQ(Plain(output).find("checkin"), std::string::npos);

    CSCMCLIHistory missing;
    EXPECT_NE(RunCommand(missing, "history", {"b.c", "-pMain/src", "-bDev"}), 0);
    EXPECT_EQ(missing.errorCode, 6);
    EXPECT_NE(errors.find("not found"), std::string::npos) << errors;
}

TEST_F(HistoryE2E, FunctionsReturnTheEventsTheirFiltersKeep) {
    VLMXContext& context = DevContext();
    ASSERT_EQ(connectResult, VLMX_OK);
    struct Case {
        int workflow;
        int customFields;
        VLMXFileAction action;
        int startVersion;
        int endVersion;
        const char* summary;
    };
    const Case cases[] = {
        // No custom field or workflow events without their flags; 7 and 8 come with all.
        {0, 0, AllActions, -1, -1, "3:1 4:2 7:3 8:0"},
        {1, 1, AllActions, -1, -1, "3:1 30:1 31:1 4:2 7:3 8:0"},
        // A flag is true whenever it is not 0.
        {2, -1, AllActions, -1, -1, "3:1 30:1 31:1 4:2 7:3 8:0"},
        {0, 256, AllActions, -1, -1, "3:1 30:1 4:2 7:3 8:0"},
        // The action test removes a custom field event even with its flag.
        {0, 1, CheckIn, -1, -1, "4:2"},
        {1, 0, StateChanged, -1, -1, "31:1"},
        {0, 0, AllActions, 2, 3, "4:2 7:3"},
        // An event without a version counts as version 0.
        {0, 0, AllActions, -1, 1, "3:1 8:0"},
        {0, 0, AllActions, 5, -1, ""},
    };
    for (const Case& c : cases) {
        FileHistoryItem** items = nullptr;
        int count = -1;
        const int rc = c.startVersion == -1 && c.endVersion == -1
                           ? vlmx_file_history(&context, "Main/src", "a.c", c.workflow,
                                               c.customFields, c.action, &items, &count)
                           : vlmx_file_history_by_version(&context, "Main/src", "a.c", c.workflow,
                                                          c.customFields, c.action, c.startVersion,
                                                          c.endVersion, &items, &count);
        ASSERT_EQ(rc, VLMX_OK) << api_test::LastError(rc);
        EXPECT_EQ(Summary(items, count), c.summary) << c.action;
        vlmx_free_history_itemlist(items, count);
    }

    FileHistoryItem** items = nullptr;
    int count = 0;
    ASSERT_EQ(vlmx_file_history(&context, "Main/src", "a.c", 0, 0, AllActions, &items, &count), 0);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(items[0]->size, sizeof(FileHistoryItem));
    EXPECT_STREQ(items[0]->actionBranch, "Main");
    EXPECT_EQ(items[0]->actionVersion, 2u);
    EXPECT_EQ(items[1]->actionBranch, nullptr);  // a check-in names no other branch
    EXPECT_STREQ(items[1]->username, "bob");
    EXPECT_STREQ(items[1]->comment, "late");
    EXPECT_EQ(items[1]->timestamp, Seconds(2024, 1, 4, 15, 30));
    vlmx_free_history_itemlist(items, count);
}

TEST_F(HistoryE2E, AddedToBranchAndTestCaseEvents) {
    auto added =
        Make<CSCMEventAddedToBranch>(kEventAddedToBranch, "ann", "1", Seconds(2024, 2, 1, 0, 0));
    added->branch = "Main";
    standIn.history.AddEvent("Dev", "Main/src/b.c", std::move(added));
    standIn.history.AddEvent("Dev", "Main/src/b.c",
                             Make(kEventAttachedToTestCase, "bob", "1", Seconds(2024, 2, 1, 0, 5)));
    VLMXContext& context = DevContext();
    FileHistoryItem** items = nullptr;
    int count = 0;
    ASSERT_EQ(vlmx_file_history(&context, "Main/src", "b.c", 0, 0, AllActions, &items, &count), 0);
    EXPECT_EQ(Summary(items, count), "2:1 33:1");
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(items[0]->actionBranch, "Main");
    EXPECT_EQ(items[0]->actionVersion, 1u);
    vlmx_free_history_itemlist(items, count);
    // A test-case attachment has no action code of its own: only all actions bring it.
    ASSERT_EQ(vlmx_file_history(&context, "Main/src", "b.c", 0, 0, AddToBranch, &items, &count), 0);
    EXPECT_EQ(Summary(items, count), "2:1");
    vlmx_free_history_itemlist(items, count);

    // The user filter asks the server for the user and keeps that user's events.
    CSCMCLIHistory history;
    ASSERT_EQ(RunCommand(history, "history", {"b.c", "-pMain/src", "-bDev", "-uBOB"}), 0) << errors;
    EXPECT_EQ(CountOf(CSCMRequestGetUserSummaryList::kTypeId), 1u);
    EXPECT_EQ(Plain(output).find("add to branch[Main]"), std::string::npos) << Plain(output);
    EXPECT_NE(Plain(output).find("attach to testcase"), std::string::npos) << Plain(output);
}

TEST_F(HistoryE2E, PartlyBuiltHistoriesAreReleasable) {
    VLMXContext& context = DevContext();
    // Every allocation failing in turn: -105, and the zero-filled array releases whatever was
    // built.
    const int blocks = FailingResultAllocations::AtEveryPoint([&] {
        FileHistoryItem** items = nullptr;
        int count = 0;
        const int rc =
            vlmx_file_history(&context, "Main/src", "a.c", 0, 0, AllActions, &items, &count);
        vlmx_free_history_itemlist(items, count);
        return rc;
    });
    // The array; per event the record, user and comment; the merge's branch.
    EXPECT_EQ(blocks, 1 + 4 * 3 + 1);
}

TEST_F(HistoryE2E, DateRangeIsExactInAZoneFarFromUtc) {
    Zone zone("Asia/Tokyo");
    VLMXContext& context = DevContext();
    ASSERT_EQ(connectResult, VLMX_OK);
    struct Case {
        int64_t start;
        int64_t end;
        const char* summary;
    };
    const Case cases[] = {
        // The UTC day of 4 January holds the merge at 14:30 and the check-in at 15:30 (00:30
        // on the 5th in Tokyo); taken as Tokyo dates the bounds would slip a day.
        {Seconds(2024, 1, 4, 0, 0), Seconds(2024, 1, 4, 23, 59), "3:1 4:2"},
        {Seconds(2024, 1, 5, 0, 0), -1, "7:3 8:0"},
        {-1, Seconds(2024, 1, 3, 23, 59), ""},
        // An end before the start keeps nothing.
        {Seconds(2024, 1, 6, 0, 0), Seconds(2024, 1, 4, 0, 0), ""},
    };
    for (const Case& c : cases) {
        FileHistoryItem** items = nullptr;
        int count = -1;
        const int rc = vlmx_file_history_by_daterange(&context, "Main/src", "a.c", 0, 0, AllActions,
                                                      c.start, c.end, &items, &count);
        ASSERT_EQ(rc, VLMX_OK) << api_test::LastError(rc);
        EXPECT_EQ(Summary(items, count), c.summary) << c.start << ".." << c.end;
        vlmx_free_history_itemlist(items, count);
    }
}

TEST_F(HistoryE2E, RefusalsNameTheirArgument) {
    VLMXContext& context = DevContext();
    FileHistoryItem** items = nullptr;
    int count = 0;
    struct Case {
        int workflow;
        int customFields;
        int action;
        const char* detail;
    };
    const Case cases[] = {
        {0, 0, 7, "Action parameter not valid."},
        {0, 0, 33, "Action parameter not valid."},
        {0, 0, -100, "Action parameter not valid."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vlmx_file_history(&context, "Main/src", "a.c", c.workflow, c.customFields,
                                    VLMXFileAction(c.action), &items, &count),
                  VLMX_ERR_INVALID_PARAMETER);
        EXPECT_NE(api_test::LastError(VLMX_ERR_INVALID_PARAMETER).find(c.detail), std::string::npos)
            << c.detail;
    }
    EXPECT_EQ(vlmx_file_history(&context, "Main/src", "a.c", 0, 0, AllActions, nullptr, &count),
              VLMX_ERR_INVALID_PARAMETER);
    EXPECT_EQ(vlmx_file_history(&context, "", "a.c", 0, 0, AllActions, &items, &count),
              VLMX_ERR_INVALID_PARAMETER);
    EXPECT_NE(api_test::LastError(VLMX_ERR_INVALID_PARAMETER).find("Repository name not defined."),
              std::string::npos);
    EXPECT_EQ(vlmx_file_history_by_daterange(&context, "Main/src", "a.c", 0, 0, AllActions, -5, -1,
                                             &items, &count),
              VLMX_ERR_INVALID_PARAMETER);
    EXPECT_EQ(vlmx_file_history_by_version(&context, "Main/src", "a.c", 0, 0, AllActions, -2, -1,
                                           &items, &count),
              VLMX_ERR_INVALID_PARAMETER);
    EXPECT_EQ(vlmx_file_history(nullptr, "Main/src", "a.c", 0, 0, AllActions, &items, &count),
              VLMX_ERR_CONTEXT_NOT_INITIALIZED);

    // A file the server does not know: its status, and a text that names it.
    const int rc =
        vlmx_file_history(&context, "Main/src", "none.c", 0, 0, AllActions, &items, &count);
    EXPECT_EQ(rc, 6);
    EXPECT_NE(api_test::LastError(rc).find("The file Main/src/none.c was not found in the branch "),
              std::string::npos)
        << api_test::LastError(rc);
}

}  // namespace
