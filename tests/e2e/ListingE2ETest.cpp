// The listing commands lsmainline and lsbranch against the stand-in server: the option
// parsers, the lines written per mainline and per branch (kinds, owners, paths, properties),
// and the failures of each request.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLILsbaserepository.h"
#include "commands/CSCMCLILsbranch.h"
#include "core/text/CQMStringList.h"
#include "messages/BranchMessages.h"
#include "messages/MainlineMessages.h"
#include "messages/UserMessages.h"
#include "model/CSCMBranch.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerListings.h"
#include "testserver/TestServerLogin.h"

namespace {

// A text as written, before the session made its line ends CR LF.
std::string Plain(const CQMString& text) {
    std::string out;
    // Stops at the terminating zero, so an empty text gives an empty string.
    for (const char* p = text.GetText(); *p; ++p) {
        if (*p != '\r') out += *p;
    }
    return out;
}

// Builds one record for the listings. parent is the id of another record, and the paths that -o
// prints follow from it: ann_ws has parent 5 (Rel), Rel has parent 0 (Main), which gives
// Main/Rel/ann_ws.
CSCMBranch MakeBranch(int32_t id, uint32_t parent, const char* name, uint16_t type,
                      uint32_t flags = 0, uint32_t owner = 0, bool deleted = false) {
    CSCMBranch b;
    b.SetId(id);
    b.parent = parent;
    b.name.SetFromUtf8Text(name);
    b.type = type;
    b.attributes = flags;
    b.owner = owner;
    b.SetDeleted(deleted);
    // Only the root, id 0, was created from nowhere; that is why -o prints "Main <>" and
    // "<Main/src>" for the others.
    b.createdFromPath.SetFromUtf8Text(id == 0 ? "" : "Main/src");
    return b;
}

// Builds the list as ParseArgs takes it: the program name, the command word, then the arguments.
// It serves the tests that parse without a server.
std::unique_ptr<CQMStringList> Arguments(const char* command,
                                         const std::vector<std::string>& arguments) {
    auto list = std::make_unique<CQMStringList>();
    list->AddText("vlmx");
    list->AddText(command);
    for (const std::string& a : arguments) list->AddText(a.c_str());
    return list;
}

// SetUp gives the server one branch for each way a line can differ: frozen, owned, deleted,
// hidden, never listed and inactive. The expected texts of the tree test depend on these records
// and on their order, so a branch added here changes them.
class ListingE2E : public e2e::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        listings.AddMainline("Main");
        // Inactive, so it is listed only with -i.
        listings.AddMainline("Old", true);
        listings.AddBranch("Main", MakeBranch(0, 0, "Main", kBranchBaseline));
        listings.AddBranch("Main", MakeBranch(5, 0, "Rel", kBranchBaseline, kBranchFrozen));
        // Owner 10 is the user ann added below, so the owner column can show a name. Owner 99 of
        // the next branch matches no user and is printed as "User ID[99]".
        listings.AddBranch("Main", MakeBranch(6, 5, "ann_ws", kBranchWorkspace, 0, 10));
        listings.AddBranch("Main", MakeBranch(7, 5, "bob_ws", kBranchWorkspace, 0, 99, true));
        listings.AddBranch("Main", MakeBranch(8, 0, "Secret", kBranchSnapshot, kBranchHidden));
        // Unlike the hidden Secret, which -a brings out, this one must stay out of every expected
        // listing.
        listings.AddBranch("Main", MakeBranch(9, 0, "Ghost", kBranchBaseline, kBranchNeverListed));
        // The inactive flag takes the place of the kind: the line reads "(inactive)" whatever the
        // type is.
        listings.AddBranch("Main", MakeBranch(11, 0, "Odd", 7, kBranchInactive));
        services.AddUser("ann", "", "", 10);
    }

    // Parses and runs the command as ann: -1 when the arguments were refused.
    int Run(CSCMCLICommand& command, const char* word, const std::vector<std::string>& arguments) {
        return RunCommand(command, word, arguments);
    }
    // Returns the first request of the given type, or null when there is none. The pointer leads
    // into received, which the next call replaces, so finish with one result before calling Sent
    // again.
    template <class Request>
    const Request* Sent() {
        received = server.GetReceived();
        for (const ReceivedMessage& m : received) {
            // The cast gives null if the message isn't of the expected class, so the callers' null
            // checks cover that as well.
            if (m.typeId == Request::kTypeId) return dynamic_cast<const Request*>(m.message.get());
        }
        return nullptr;
    }

    std::vector<ReceivedMessage> received;
};

TEST(ListingParse, OptionFailuresCarryPrefixMessageAndSyntax) {
    struct Case {
        bool branch;
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {false, {"Main"}, "lsmainline error: Unknown argument: Main.\n\nSyntax:\nvlmx lsmainline"},
        {false, {"-q"}, "lsmainline error: The entered -q option is not supported.\n\nSyntax:"},
        {false, {"-ix"}, "lsmainline error: "},
        {true, {"Main"}, "lsbranch error: Too many arguments.\n\nSyntax:\nvlmx lsbranch"},
        {true, {"-x"}, "lsbranch error: The entered -x option is not supported.\n\nSyntax:"},
    };
    for (const Case& c : cases) {
        CSCMCLILsbaserepository mainline;
        CSCMCLILsbranch branch;
        // The two commands are different classes, and the conditional needs one common type.
        // Casting one side to the base makes the other convert too, and the reference still binds
        // to the real object.
        CSCMCLICommand& command = c.branch ? static_cast<CSCMCLICommand&>(branch) : mainline;
        auto list = Arguments(c.branch ? "lsbranch" : "lsmainline", c.arguments);
        EXPECT_FALSE(command.ParseArgs(*list)) << c.arguments[0];
        const std::string error = command.errorText.GetText();
        // Only the beginning is compared. For -ix that is just the prefix, so the wording of that
        // message is left open.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_NE(error.find("Shortcut command: "), std::string::npos) << error;
    }
}

TEST(ListingParse, HelpAndFlags) {
    CSCMCLILsbaserepository mainline;
    auto help = Arguments("lsmainline", {"-h"});
    // Help makes ParseArgs return false, as a failure does, but its text goes to outputText and
    // not to errorText.
    EXPECT_FALSE(mainline.ParseArgs(*help));
    EXPECT_EQ(Plain(mainline.outputText).rfind("\nSyntax:\nvlmx lsmainline", 0), 0u);
    EXPECT_NE(Plain(mainline.outputText).find("Include inactive mainline"), std::string::npos);

    CSCMCLILsbranch branch;
    auto list = Arguments("lsbranch", {"-a", "-d", "-o", "-w", "-ffile.txt", "-p\\Main\\src"});
    ASSERT_TRUE(branch.ParseArgs(*list));
    // The four flags add up to 4 only if each of them is set.
    EXPECT_EQ(
        branch.m_All + branch.m_IncludeRemoved + branch.m_ShowPaths + branch.m_WorkspaceOwners, 4);
    EXPECT_STREQ(branch.m_File.GetText(), "file.txt");
    // Backslashes become slashes and the leading one is dropped: \Main\src is stored as Main/src.
    EXPECT_STREQ(branch.m_Repository.GetText(), "Main/src");
}

TEST_F(ListingE2E, MainlinesListedWithAndWithoutInactive) {
    struct Case {
        std::vector<std::string> arguments;
        uint8_t sent;
        std::string output;
    };
    const Case cases[] = {
        {{}, 0, "Main\n"},
        {{"-i"}, 1, "Main\nOld\n"},
        {{"-i-"}, 0, "Main\n"},
    };
    for (const Case& c : cases) {
        CSCMCLILsbaserepository command;
        ASSERT_EQ(Run(command, "lsmainline", c.arguments), 0) << command.errorText.GetText();
        const auto* request = Sent<CSCMRequestGetBaseRepositoryList>();
        ASSERT_NE(request, nullptr);
        // Sent gives the first request of its type, so the values 0, 1, 0 can match only because
        // each run starts with nothing received.
        EXPECT_EQ(request->includeInactive, c.sent);
        EXPECT_EQ(Plain(command.outputText), c.output);
    }
}

TEST_F(ListingE2E, MainlineListEmptyOrRefused) {
    // Removes the mainlines that SetUp added.
    listings.Clear();
    CSCMCLILsbaserepository empty;
    // An empty list is a success, with a sentence as its output.
    ASSERT_EQ(Run(empty, "lsmainline", {}), 0);
    EXPECT_EQ(Plain(empty.outputText), "No mainline branches.\n");

    standIn.Refuse(CSCMRequestGetBaseRepositoryList::kTypeId, 3, "no rights");
    CSCMCLILsbaserepository refused;
    EXPECT_EQ(Run(refused, "lsmainline", {}), 1);
    EXPECT_EQ(refused.errorCode, 3);
    const std::string error = Plain(refused.errorText);
    // The refusal starts with the same sentence as the empty list. What tells them apart is the
    // return value, the error code and that the text is in errorText, with the server's own words
    // after it.
    EXPECT_EQ(error.rfind("No mainline branches.\n", 0), 0u) << error;
    EXPECT_NE(error.find("no rights"), std::string::npos) << error;
    EXPECT_EQ(Plain(refused.outputText), "");
}

TEST_F(ListingE2E, BranchTreeLines) {
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
    };
    // Secret shows up only under -a. -a also includes the owners, as -w does, and spells out the
    // flags: Rel is frozen:yes, Odd is active:no.
    const Case cases[] = {
        {{},
         "Main (mainline)\nRel (baseline)\nann_ws (workspace)\nbob_ws (deleted workspace)\n"
         "Odd (inactive)\n"},
        {{"-w"},
         "Main (mainline)\nRel (baseline)\nann_ws (workspace : ann)\n"
         "bob_ws (deleted workspace : User ID[99])\nOdd (inactive)\n"},
        {{"-o"},
         "Main <> (mainline)\nMain/Rel <Main/src> (baseline)\nMain/Rel/ann_ws <Main/src> "
         "(workspace)\n"
         "Main/Rel/bob_ws <Main/src> (deleted workspace)\nMain/Odd <Main/src> (inactive)\n"},
        {{"-a"},
         "Main (mainline)(active:yes)(caching:always)(frozen:no)(hidden:no)\n"
         "Rel (baseline)(active:yes)(caching:always)(frozen:yes)(hidden:no)\n"
         "ann_ws (workspace : ann)(active:yes)(caching:always)(frozen:no)(hidden:no)\n"
         "bob_ws (deleted workspace : User "
         "ID[99])(active:yes)(caching:always)(frozen:no)(hidden:no)\n"
         "Secret (snapshot)(active:yes)(caching:always)(frozen:no)(hidden:yes)\n"
         "Odd (inactive)(active:no)(caching:always)(frozen:no)(hidden:no)\n"},
    };
    for (const Case& c : cases) {
        CSCMCLILsbranch command;
        // -p goes into a copy, so c.arguments keeps just the option under test, and stays empty in
        // the first case, for the check at the end of the loop.
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("-pMain/src");
        ASSERT_EQ(Run(command, "lsbranch", arguments), 0) << command.errorText.GetText();
        EXPECT_EQ(Plain(command.outputText), c.output);
        const auto* request = Sent<CSCMRequestGetBranchList>();
        ASSERT_NE(request, nullptr);
        EXPECT_STREQ(request->repository.GetText(), "Main/src");
        // Names are needed only for -w and -a, so only those ask for the user list. Testing for
        // empty first protects the index. This call replaces received, so request must not be read
        // after it.
        EXPECT_EQ(Sent<CSCMRequestGetUserSummaryList>() != nullptr,
                  !c.arguments.empty() && c.arguments[0] != "-o");
    }
}

TEST_F(ListingE2E, BranchListFailures) {
    // refused at 0 means that no request is refused; the failure then comes from the arguments
    // alone.
    struct Case {
        MessageTypeId refused;
        uint8_t status;
        std::vector<std::string> arguments;
        std::string start;
        bool syntax;
    };
    // Only the unknown mainline adds the syntax help. A refusal by the server, of either request,
    // gives the error without it.
    const Case cases[] = {
        {0, 0, {"-pNowhere/x"}, "lsbranch error: Nowhere/x - ", true},
        {CSCMRequestGetBranchList::kTypeId, 94, {"-pMain"}, "lsbranch error: ", false},
        {CSCMRequestGetBranchList::kTypeId, 3, {"-pMain", "-ffile.txt"}, "lsbranch error: ", false},
        {CSCMRequestGetUserSummaryList::kTypeId, 3, {"-pMain", "-w"}, "lsbranch error: ", false},
    };
    for (const Case& c : cases) {
        // Starts each case from the same single branch; otherwise the branches would pile up over
        // the rounds.
        listings.Clear();
        listings.AddBranch("Main", MakeBranch(0, 0, "Main", kBranchBaseline));
        if (c.refused) standIn.Refuse(c.refused, c.status, "server says no");
        CSCMCLILsbranch command;
        // 1 and not -1: the arguments were accepted, and the failure came while running.
        EXPECT_EQ(Run(command, "lsbranch", c.arguments), 1);
        const std::string error = Plain(command.errorText);
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << error;
        EXPECT_EQ(error.find("\nSyntax:") != std::string::npos, c.syntax) << error;
        // Holds for the refused user list too, where the branches themselves were not refused: no
        // partial listing is written.
        EXPECT_EQ(Plain(command.outputText), "") << error;
        // Status 0 lifts the refusal. Without this, the refused branch list would still be in
        // force when the last case wants the user list to fail.
        if (c.refused) standIn.Refuse(c.refused, 0, "");
    }
}

TEST(ListingNoServer, BranchListNeedsARepository) {
    // The test's current directory holds no working-directory file.
    CSCMCLILsbranch command;
    auto list = Arguments("lsbranch", {});
    // Parsing accepts the missing -p, because the repository may still come from the working
    // directory; only Execute finds that there is none.
    ASSERT_TRUE(command.ParseArgs(*list));
    EXPECT_FALSE(command.Execute());
    EXPECT_EQ(Plain(command.errorText)
                  .rfind("lsbranch error: No repository specified in the working directory or on "
                         "-p option.\n\nSyntax:",
                         0),
              0u)
        << command.errorText.GetText();
}

}  // namespace
