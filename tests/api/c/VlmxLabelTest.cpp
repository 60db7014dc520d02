// The label functions against the stand-in server: what each sends and what the server's
// labels become, the refusals that come back, and the argument checks that send nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/c/vlmx.h"
#include "commands/CSCMCLIConsole.h"
#include "core/protocol/StatusCodes.h"
#include "messages/LabelMessages.h"
#include "tests/api/c/ApiTestSession.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerLabels.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerStandIn.h"

namespace {

using api_test::LastError;

// A call and the code and detail text it must give.
struct Case {
    const char* name;
    std::function<int()> call;
    int code;
    const char* detail;
};

class ApiLabel : public e2e::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        ASSERT_EQ(api_test::Connect(context, server.GetPort(), "ann", "pw-ann"), VLMX_OK)
            << LastError(1);
        context.mainline = "Main";
        context.branch = "Dev";
        server.ClearReceived();
    }
    void TearDown() override {
        vlmx_disconnect(&context);
        StandInTest::TearDown();
    }

    VLMXContext context{};
};

TEST_F(ApiLabel, CreateInTheBranchOrGlobalRenameAndDelete) {
    ASSERT_EQ(vlmx_create_label(&context, "REL1", "First cut", 0, 1), VLMX_OK) << LastError(1);
    StoredLabel stored;
    ASSERT_TRUE(labels.Find("Main", "Dev", "REL1", stored));
    EXPECT_EQ(stored.description, "First cut");
    EXPECT_TRUE(stored.hidden);

    // Global: no branch is sent, whatever the context holds.
    ASSERT_EQ(vlmx_create_label(&context, "REL1", nullptr, 1, 0), VLMX_OK) << LastError(1);
    auto created = LastReceivedAs<CSCMRequestUpdateLabel>(server);
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->branch.GetText(), "");
    ASSERT_TRUE(labels.Find("Main", "", "REL1", stored));
    EXPECT_FALSE(stored.hidden);

    // The branch's label is renamed; the global one stays.
    ASSERT_EQ(vlmx_rename_label(&context, "REL1", "REL2"), VLMX_OK) << LastError(1);
    EXPECT_FALSE(labels.Find("Main", "Dev", "REL1", stored));
    EXPECT_TRUE(labels.Find("Main", "Dev", "REL2", stored));
    EXPECT_TRUE(labels.Find("Main", "", "REL1", stored));

    // A console that would decline proves nothing is asked before the deletion.
    CSCMCLIScriptedConsole answers("n\n");
    ScopedCommandConsole scoped(answers);
    ASSERT_EQ(vlmx_delete_label(&context, "REL2"), VLMX_OK) << LastError(1);
    auto deleted = LastReceivedAs<CSCMRequestDeleteLabel>(server);
    ASSERT_NE(deleted, nullptr);
    EXPECT_STREQ(deleted->mainline.GetText(), "Main");
    EXPECT_STREQ(deleted->branch.GetText(), "Dev");
    EXPECT_EQ(labels.Count(), 1u);
}

TEST_F(ApiLabel, ServerRefusalsGiveTheirCodeAndText) {
    ASSERT_TRUE(labels.Add("Main", "Dev", "REL1"));
    const Case cases[] = {
        {"create twice", [&] { return vlmx_create_label(&context, "REL1", "", 0, 0); },
         cmdstat::kDuplicateName, "The label already exists."},
        {"rename unknown", [&] { return vlmx_rename_label(&context, "NOPE", "X"); },
         cmdstat::kLabelNotFound, "The label was not found."},
        {"delete unknown", [&] { return vlmx_delete_label(&context, "NOPE"); },
         cmdstat::kLabelNotFound, "The label was not found."},
        {"label unknown",
         [&] { return vlmx_add_file_to_label(&context, "Main/src", "a.c", "NOPE", "", 0); },
         cmdstat::kLabelNotFound, "The label was not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.code);
        EXPECT_NE(LastError(c.code).find(c.detail), std::string::npos) << LastError(c.code);
    }
    // A name too long for the server is refused before sending.
    server.ClearReceived();
    EXPECT_EQ(vlmx_create_label(&context, std::string(256, 'n').c_str(), "", 0, 0),
              VLMX_ERR_FAILED);
    EXPECT_NE(LastError(1).find("255 characters"), std::string::npos) << LastError(1);
    EXPECT_TRUE(server.GetReceived().empty());
}

TEST_F(ApiLabel, FilesAndRepositoriesOnAndOffALabel) {
    ASSERT_TRUE(labels.Add("Main", "", "REL1"));
    for (int k = 1; k <= 7; ++k) repository.AddVersion("Dev", "Main/src", "a.c", std::to_string(k));
    repository.AddVersion("Dev", "Main/src/sub", "c.c", "int c;\n");
    struct Sent {
        const char* name;
        std::function<int()> call;
        const char* repository;
        const char* item;
        const char* version;
        uint8_t recursive;
        uint8_t overwrite;
        uint8_t apply;
    };
    const Sent cases[] = {
        {"file newest",
         [&] { return vlmx_add_file_to_label(&context, "Main/src", "a.c", "REL1", "mark", 0); },
         "Main/src", "a.c", "0", 0, 1, 1},
        {"file version",
         [&] { return vlmx_add_file_to_label(&context, "Main/src", "a.c", "REL1", "mark", 7); },
         "Main/src", "a.c", "7", 0, 1, 1},
        {"repository path",
         [&] { return vlmx_add_repo_to_label(&context, "Main\\src\\sub", "REL1", "mark", 1); },
         "Main/src/", "sub", "0", 1, 1, 1},
        {"repository root",
         [&] { return vlmx_add_repo_to_label(&context, "Main", "REL1", "mark", 0); }, "Main", "/",
         "0", 0, 1, 1},
        {"file off",
         [&] { return vlmx_remove_file_from_label(&context, "Main/src", "a.c", "REL1", "mark"); },
         "Main/src", "a.c", "", 0, 0, 0},
        {"repository off",
         [&] { return vlmx_remove_repo_from_label(&context, "Main/src\\sub", "REL1", "mark", 1); },
         "Main/src/", "sub", "", 1, 0, 0},
    };
    for (const Sent& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearReceived();
        ASSERT_EQ(c.call(), VLMX_OK) << LastError(1);
        const auto sent = LastReceivedAs<CSCMRequestLabelFileOrDirectory>(server);
        ASSERT_NE(sent, nullptr);
        ASSERT_EQ(sent->items.GetCount(), 1u);
        EXPECT_STREQ(sent->items.StringAt(1)->GetText(), c.item);
        EXPECT_STREQ(sent->repository.GetText(), c.repository);
        EXPECT_STREQ(sent->branch.GetText(), "Dev");
        EXPECT_STREQ(sent->labelName.GetText(), "REL1");
        EXPECT_STREQ(sent->comment.GetText(), "mark");
        EXPECT_STREQ(sent->version.GetText(), c.version);
        EXPECT_EQ(sent->recursive, c.recursive);
        EXPECT_EQ(sent->overwrite, c.overwrite);
        EXPECT_EQ(sent->apply, c.apply);
    }
}

TEST_F(ApiLabel, BadArgumentsSendNothing) {
    const Case cases[] = {
        {"create without name", [&] { return vlmx_create_label(&context, "", "d", 0, 0); },
         VLMX_ERR_INVALID_PARAMETER, "Label parameter not defined."},
        {"rename without new name", [&] { return vlmx_rename_label(&context, "A", nullptr); },
         VLMX_ERR_INVALID_PARAMETER, "New name"},
        {"delete without name", [&] { return vlmx_delete_label(&context, nullptr); },
         VLMX_ERR_INVALID_PARAMETER, "Label parameter not defined."},
        {"file without label",
         [&] { return vlmx_add_file_to_label(&context, "Main/src", "a.c", "", "c", 0); },
         VLMX_ERR_INVALID_PARAMETER, "Label parameter not defined."},
        {"file without name",
         [&] { return vlmx_remove_file_from_label(&context, "Main/src", nullptr, "REL1", "c"); },
         VLMX_ERR_INVALID_PARAMETER, "File name not defined."},
        {"repository without name",
         [&] { return vlmx_add_repo_to_label(&context, "", "REL1", "c", 0); },
         VLMX_ERR_INVALID_PARAMETER, "Repository name not defined."},
        {"repository without label",
         [&] { return vlmx_remove_repo_from_label(&context, "Main", nullptr, "c", 0); },
         VLMX_ERR_INVALID_PARAMETER, "Label parameter not defined."},
        {"no context", [&] { return vlmx_delete_label(nullptr, "REL1"); },
         VLMX_ERR_CONTEXT_NOT_INITIALIZED, "Context not intialized."},
        {"another cookie",
         [&] {
             VLMXContext other = context;
             other.cookie += 1;
             return vlmx_create_label(&other, "REL1", "", 0, 0);
         },
         VLMX_ERR_COOKIE_MISMATCH,
         "Cookie value in context does not match session cookie for login."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearReceived();
        EXPECT_EQ(c.call(), c.code);
        EXPECT_NE(LastError(c.code).find(c.detail), std::string::npos) << LastError(c.code);
        EXPECT_TRUE(server.GetReceived().empty());
    }
    // The label functions of the mainline need it in the context.
    context.mainline = "";
    EXPECT_EQ(vlmx_create_label(&context, "REL1", "", 1, 0), VLMX_ERR_INVALID_PARAMETER);
    EXPECT_EQ(vlmx_delete_label(&context, "REL1"), VLMX_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(server.GetReceived().empty());
}

}  // namespace
