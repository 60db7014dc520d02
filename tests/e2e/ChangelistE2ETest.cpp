// Changelists against the stand-in server: created and listed through the C interface (pending
// and committed, all or one user's, 100 a page, the most recently committed first), the
// lschangelist command's table and detail forms and the pages it asks for, and the answers
// that must fail: an empty name, a server that gives no id.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICheckout.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLILsChangelist.h"
#include "messages/BundleMessages.h"
#include "messages/ChangelistMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServerChangelists.h"
#include "testserver/TestServerSession.h"

namespace {

using namespace e2e;

constexpr double kCheckin = COVDateTime::kUnixEpoch + 1700000000.0;

class ChangelistE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 1;\n", kCheckin);
    }

    // The changelists of a listing, released afterwards.
    struct Listing {
        Changelist** array = nullptr;
        int count = -1;
        ~Listing() { vlmx_free_changelist_list(array, count > 0 ? count : 0); }
    };

    // The last changelist list request the server received.
    const CSCMRequestGetChangelists* LastListRequest() const {
        const CSCMRequestGetChangelists* last = nullptr;
        for (const ReceivedMessage& m : server.GetReceived()) {
            if (auto* r = dynamic_cast<const CSCMRequestGetChangelists*>(m.message.get())) last = r;
        }
        return last;
    }

    int Lcl(CSCMCLILsChangelist& command, const std::vector<std::string>& arguments) {
        CSCMCLIApp::Instance().Disconnect();
        output.clear();
        return RunCommand(command, "lschangelist", arguments);
    }
};

// A created changelist is pending in the context's mainline under the creating user, with the
// check-out recorded in it; another user's listing holds none.
TEST_F(ChangelistE2E, CreatedChangelistsArePendingWithTheirOperations) {
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    uint32_t id = 0;
    ASSERT_EQ(vlmx_create_changelist(&context, "fix parser", &id), VLMX_OK) << LastError(-1);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, 0xFFFFFFFFu);
    const std::string work = dir.path + "/work";
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", work.c_str(), "", nullptr, id), VLMX_OK)
        << LastError(-1);

    Listing pending;
    ASSERT_EQ(vlmx_get_pending_changelists(&context, &pending.array, &pending.count), VLMX_OK);
    ASSERT_EQ(pending.count, 1);
    const Changelist& made = *pending.array[0];
    EXPECT_EQ(made.changelistID, id);
    EXPECT_STREQ(made.name, "fix parser");
    EXPECT_STREQ(made.username, "ann");
    ASSERT_EQ(made.fileCount, 1);
    EXPECT_STREQ(made.files[0]->repository, "Main/src");
    EXPECT_STREQ(made.files[0]->name, "a.c");
    EXPECT_STREQ(made.files[0]->action, "Check In");
    const CSCMRequestGetChangelists* asked = LastListRequest();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->pendingOnly, 1);
    EXPECT_STREQ(asked->mainline.GetText(), "Main");
    EXPECT_EQ(asked->pageSize, 100u);

    Listing mine;
    ASSERT_EQ(vlmx_get_pending_changelists_for_user(&context, "ANN", &mine.array, &mine.count),
              VLMX_OK);
    EXPECT_EQ(mine.count, 1);
    Listing bobs;
    ASSERT_EQ(vlmx_get_pending_changelists_for_user(&context, "bob", &bobs.array, &bobs.count),
              VLMX_OK);
    EXPECT_EQ(bobs.count, 0);
    Listing committed;
    ASSERT_EQ(vlmx_get_committed_changelists(&context, 1, &committed.array, &committed.count),
              VLMX_OK);
    EXPECT_EQ(committed.count, 0);
}

// Creation fails, naming why, for a missing argument (nothing sent), a name pending already,
// and a server answer that carries no id; the caller's id is left alone.
TEST_F(ChangelistE2E, CreationFailuresAreNamed) {
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    uint32_t id = 7;
    server.ClearReceived();
    EXPECT_EQ(vlmx_create_changelist(&context, "", &id), VLMX_ERR_INVALID_PARAMETER);
    EXPECT_NE(LastError(-100).find("Changelist name parameter not defined."), std::string::npos);
    EXPECT_EQ(vlmx_create_changelist(&context, "x", nullptr), VLMX_ERR_INVALID_PARAMETER);
    EXPECT_NE(LastError(-100).find("Changelist ID out parameter cannot be NULL."),
              std::string::npos);
    EXPECT_EQ(CountOf(CSCMRequestNewNameChangelist::kTypeId), 0u);

    ASSERT_EQ(vlmx_create_changelist(&context, "twice", &id), VLMX_OK);
    uint32_t again = 7;
    EXPECT_NE(vlmx_create_changelist(&context, "Twice", &again), VLMX_OK);
    EXPECT_NE(LastError(-1).find("Error adding new changelist: "), std::string::npos);
    EXPECT_EQ(again, 7u);

    changelists.ScriptCreateAnswer(0xFFFFFFFFu);
    const int rc = vlmx_create_changelist(&context, "never", &again);
    EXPECT_NE(rc, VLMX_OK);
    EXPECT_NE(LastError(rc).find("Error adding new changelist: "), std::string::npos)
        << LastError(rc);
    EXPECT_EQ(again, 7u);
}

// Committed changelists come 100 a page, the most recently committed first; page 0 is the
// A listing answered with an empty list gives a new array of no records; only an answer that
// carries no list leaves the caller's pointer as it was.
TEST_F(ChangelistE2E, AnEmptyListGivesANewArrayAndNoListLeavesThePointer) {
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    Changelist* mark[1] = {nullptr};
    Changelist** array = mark;
    int count = -1;
    ASSERT_EQ(vlmx_get_pending_changelists(&context, &array, &count), VLMX_OK) << LastError(-1);
    EXPECT_EQ(count, 0);
    EXPECT_NE(array, mark);
    EXPECT_NE(array, nullptr);
    vlmx_free_changelist_list(array, count);

    server.SetHandler(CSCMRequestGetChangelists::kTypeId,
                      [](TestServerSession& session, CQMRequest& request) {
                          CSCMRequestGetChangelistsResp answer;  // no list at all
                          session.SendAnswer(request, answer);
                      });
    array = mark;
    count = -1;
    ASSERT_EQ(vlmx_get_pending_changelists(&context, &array, &count), VLMX_OK) << LastError(-1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(array, mark);
}

// 0 and 0xFFFFFFFF name no changelist in any call: a changelist listed with one of them never
// reaches the caller, who would otherwise have an operation done at once instead of recorded.
TEST_F(ChangelistE2E, ListedChangelistsWithIdsThatNameNoneAreLeftOutByName) {
    server.SetHandler(CSCMRequestGetChangelists::kTypeId, [](TestServerSession& session,
                                                             CQMRequest& request) {
        auto list = std::make_unique<CSCMChangelistList>();
        const std::pair<const char*, int32_t> listed[] = {{"zero", 0}, {"kept", 7}, {"unset", -1}};
        for (const auto& [name, id] : listed) {
            auto changelist = std::make_unique<CSCMChangelist>();
            changelist->name.SetFromUtf8Text(name);
            changelist->SetId(id);
            list->Append(std::move(changelist));
        }
        CSCMRequestGetChangelistsResp answer;
        answer.changelists.Own(std::move(list));
        session.SendAnswer(request, answer);
    });
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);
    Listing pending;
    ASSERT_EQ(vlmx_get_pending_changelists(&context, &pending.array, &pending.count), VLMX_OK);
    ASSERT_EQ(pending.count, 1);
    EXPECT_STREQ(pending.array[0]->name, "kept");
    EXPECT_EQ(pending.array[0]->changelistID, 7u);
    const std::string detail = LastError(0);
    EXPECT_NE(detail.find("The server listed changelist \"zero\" with id 0, which names no "
                          "changelist: it is left out.\nThe server listed changelist \"unset\" "
                          "with id 4294967295, which names no changelist: it is left out."),
              std::string::npos)
        << detail;
}

// first page too, and a page past the end is empty.
TEST_F(ChangelistE2E, CommittedChangelistsComeInPages) {
    std::vector<uint32_t> ids;
    for (int k = 0; k < 105; ++k) {
        ids.push_back(changelists.Add("Main", "cl" + std::to_string(k), k % 2 ? "bob" : "ann"));
        ASSERT_TRUE(changelists.MarkCommitted(ids.back()));
    }
    changelists.Add("Main", "still pending", "ann");
    changelists.Add("Other", "elsewhere", "ann");
    VLMXContext& context = Connect("ann");
    ASSERT_EQ(connectResult, VLMX_OK);

    struct Case {
        uint32_t page;
        uint32_t sent;
        int count;
        uint32_t firstId;
    };
    for (const Case& c : {Case{1, 0, 100, ids[104]}, Case{0, 0, 100, ids[104]},
                          Case{2, 1, 5, ids[4]}, Case{3, 2, 0, 0}}) {
        SCOPED_TRACE(c.page);
        Listing page;
        ASSERT_EQ(vlmx_get_committed_changelists(&context, c.page, &page.array, &page.count),
                  VLMX_OK)
            << LastError(-1);
        EXPECT_EQ(page.count, c.count);
        if (c.count > 0) {
            EXPECT_EQ(page.array[0]->changelistID, c.firstId);
        }
        const CSCMRequestGetChangelists* asked = LastListRequest();
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->pendingOnly, 0);
        EXPECT_EQ(asked->pageNumber, c.sent);
    }
    Listing bobs;
    ASSERT_EQ(vlmx_get_committed_changelists_for_user(&context, "bob", 1, &bobs.array, &bobs.count),
              VLMX_OK);
    EXPECT_EQ(bobs.count, 52);
    Listing none;
    EXPECT_EQ(vlmx_get_committed_changelists_for_user(&context, "", 1, &none.array, &none.count),
              VLMX_ERR_INVALID_PARAMETER);
    EXPECT_NE(LastError(-100).find("Username parameter not defined."), std::string::npos);
}

// A command given a changelist name refuses an id that names no changelist, whether the
// server gives it for a changelist it lists or for one it has just made: nothing is recorded
// into it and nothing is checked out.
TEST_F(ChangelistE2E, CommandsRefuseChangelistIdsThatNameNone) {
    repository.SetWorkingDirectory("Main", "Main/src", dir / "work", "ann");
    struct Case {
        bool listed;  // the id comes with a listed changelist, else with a new one
        uint32_t id;
        const char* expected;
    } cases[] = {
        {false, 0,
         "Error adding new changelist: the server named changelist id 0 for \"New\", which "
         "names no changelist."},
        {false, 0xFFFFFFFFu, "the server named changelist id 4294967295 for \"New\""},
        {true, 0,
         "Error getting changelist list: the server named changelist id 0 for \"Fix\", which "
         "names no changelist."},
        {true, 0xFFFFFFFFu, "the server named changelist id 4294967295 for \"Fix\""},
    };
    changelists.Add("Main", "Fix", "ann");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.listed) {
            changelists.ScriptListedId(c.id);
        } else {
            changelists.ScriptCreateAnswer(c.id);
        }
        CSCMCLIScriptedConsole console("y\n");
        ScopedCommandConsole scoped(console);
        CSCMCLICheckout command;
        CSCMCLIApp::Instance().Disconnect();
        const char* name = c.listed ? "-xFix" : "-xNew";
        EXPECT_EQ(RunCommand(command, "checkout", {"a.c", "-pMain/src", "-bMain", "-c-", name}), 1);
        EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
        EXPECT_EQ(CountOf(CSCMRequestAddEditEventInChangelist::kTypeId), 0u);
        EXPECT_EQ(CountOf(CSCMRequestBundledRequests::kTypeId), 0u);
    }
}

// lschangelist: the page each form asks for, the table, the detail of one changelist and an
// id the server does not hold.
TEST_F(ChangelistE2E, LschangelistListsAndShowsOneChangelist) {
    const std::string longName(50, 'n');
    const uint32_t id = changelists.Add("Main", longName, "ann");
    VLMXContext& context = Connect("ann");
    const std::string work = dir.path + "/work";
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", work.c_str(), "", nullptr, id), VLMX_OK)
        << LastError(-1);
    struct PageCase {
        std::vector<std::string> arguments;
        uint8_t pending;
        uint32_t page;
    };
    for (const PageCase& c :
         {PageCase{{"-pMain"}, 1, 0}, PageCase{{"-pMain", "-x"}, 0, 0xFFFFFFFFu},
          PageCase{{"-pMain", "-x1"}, 0, 0}, PageCase{{"-pMain", "-x3"}, 0, 2}}) {
        SCOPED_TRACE(c.arguments.back());
        CSCMCLILsChangelist command;
        ASSERT_EQ(Lcl(command, c.arguments), 0) << errors;
        const CSCMRequestGetChangelists* asked = LastListRequest();
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->pendingOnly, c.pending);
        EXPECT_EQ(asked->pageNumber, c.page);
        EXPECT_EQ(asked->pageSize, 100u);
        EXPECT_EQ(asked->changelistId, 0xFFFFFFFFu);
    }

    CSCMCLILsChangelist table;
    ASSERT_EQ(Lcl(table, {"-pMain"}), 0) << errors;
    EXPECT_NE(output.find("CL ID Description"), std::string::npos) << output;
    // The long name widens its row instead of being cut.
    EXPECT_NE(output.find(longName + " "), std::string::npos) << output;
    EXPECT_EQ(output.find("Action"), std::string::npos) << output;

    CSCMCLILsChangelist detail;
    ASSERT_EQ(Lcl(detail, {"-pMain", std::to_string(id)}), 0) << errors;
    EXPECT_EQ(LastListRequest()->changelistId, id);
    EXPECT_NE(output.find("File                      Action"), std::string::npos) << output;
    EXPECT_NE(output.find("Main/src/a.c              Check In"), std::string::npos) << output;

    // 0 is no id: the whole list, no detail.
    CSCMCLILsChangelist zero;
    ASSERT_EQ(Lcl(zero, {"-pMain", "0"}), 0) << errors;
    EXPECT_EQ(LastListRequest()->changelistId, 0xFFFFFFFFu);

    CSCMCLILsChangelist missing;
    ASSERT_EQ(Lcl(missing, {"-pMain", "999"}), 0);
    EXPECT_NE(errors.find("Changelist ID not found."), std::string::npos) << errors;

    CSCMCLILsChangelist refused;
    EXPECT_EQ(Lcl(refused, {"-pMain", "-q"}), -1);
    EXPECT_NE(errors.find("The entered -q option is not supported."), std::string::npos) << errors;
}

// lschangelist: -u asks for one user's changelists, -v adds the version column to the detail
// (the recorded version, else "unavailable"), a row is cut at 1,024 bytes, no repository known
// and a refused request fail.
TEST_F(ChangelistE2E, LschangelistUsersVersionsLongRowsAndFailures) {
    const uint32_t mine = changelists.Add("Main", "mine", "ann");
    changelists.Add("Main", "theirs", "bob");
    CSCMCLILsChangelist users;
    ASSERT_EQ(Lcl(users, {"-pMain", "-uBOB"}), 0) << errors;
    EXPECT_STREQ(LastListRequest()->user.GetText(), "BOB");
    EXPECT_NE(output.find("theirs"), std::string::npos) << output;
    EXPECT_EQ(output.find("mine"), std::string::npos) << output;

    const struct {
        const char* name;
        const char* version;
        uint32_t operation;
    } recorded[] = {{"a.c", "7", kOperationCheckIn},
                    {"b.c", "", kOperationCheckIn},
                    {"c.c", "4", kOperationRemove}};
    for (const auto& r : recorded) {
        auto event = CreateChangelistEvent(r.operation);
        ASSERT_NE(event, nullptr);
        event->repository = "Main/src";
        event->name = r.name;
        event->version = r.version;
        ASSERT_TRUE(changelists.Record(mine, std::move(event)));
    }
    ASSERT_TRUE(changelists.MarkCommitted(mine));
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> lines;
    } details[] = {
        {{"-v"},
         {"File            Action          Version         Comment",
          "Main/src/a.c    Check In        7", "Main/src/b.c    Check In        unavailable",
          "Main/src/c.c    Remove          unavailable"}},
        {{},
         {"File                      Action                    Comment",
          "Main/src/a.c              Check In"}},
    };
    for (const auto& d : details) {
        std::vector<std::string> arguments = {"-pMain", "-x", std::to_string(mine)};
        arguments.insert(arguments.end(), d.options.begin(), d.options.end());
        CSCMCLILsChangelist detail;
        ASSERT_EQ(Lcl(detail, arguments), 0) << errors;
        for (const std::string& line : d.lines) {
            EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
        }
        EXPECT_EQ(output.find("Version") != std::string::npos, !d.options.empty()) << output;
    }

    // A name of 2,000 bytes: its row stops at 1,024 bytes.
    changelists.Add("Long", std::string(2000, 'n'), "ann");
    CSCMCLILsChangelist longRow;
    ASSERT_EQ(Lcl(longRow, {"-pLong"}), 0) << errors;
    const size_t row = output.find("------\r\n");
    ASSERT_NE(row, std::string::npos) << output;
    const std::string rest = output.substr(row + 8);
    EXPECT_LE(rest.size(), 1024u) << rest.size();
    EXPECT_GE(rest.size(), 1020u) << rest.size();
    EXPECT_EQ(rest.find_first_not_of('n', rest.find('n')), std::string::npos);  // cut in the name

    // No -p and a current directory without the hidden file: nothing is asked.
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    CSCMCLILsChangelist nowhere;
    const int rc = Lcl(nowhere, {});
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_NE(rc, 0);
    EXPECT_NE(errors.find("get changelists error: Cannot find repository information."),
              std::string::npos)
        << errors;
    EXPECT_EQ(CountOf(CSCMRequestGetChangelists::kTypeId), 0u);

    // A refused request: its status, and the server's text or else the status text.
    for (const char* text : {"No changelists here.", ""}) {
        standIn.Refuse(CSCMRequestGetChangelists::kTypeId, 16, text);
        CSCMCLILsChangelist refused;
        EXPECT_NE(Lcl(refused, {"-pMain"}), 0);
        EXPECT_EQ(refused.errorCode, 16);
        EXPECT_EQ(output, "");
        EXPECT_FALSE(errors.empty());
        if (*text) {
            EXPECT_NE(errors.find(text), std::string::npos) << errors;
        }
    }
}

}  // namespace
