// vlmx_list_root_repo and ResolveRootRepository against the stand-in server, whose answer to
// the branch-properties request each case scripts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/c/RootRepository.h"
#include "api/c/vlmx.h"
#include "messages/BranchAdminMessages.h"
#include "tests/api/c/ApiTestSession.h"
#include "tests/api/c/FailingResultAllocations.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerSession.h"
#include "testserver/TestServerStandIn.h"

namespace {

using api_test::LastError;

// What the stand-in answers: a branch record naming root (with that id), an answer without a
// record, or a refusal with a status.
struct Answer {
    bool record = true;
    std::string root;
    int32_t id = 0;
    uint8_t status = 0;
};

class ApiRootRepository : public ::testing::Test {
protected:
    void SetUp() override {
        login.AddUser({"ann", "pw-ann", false});
        server.SetHandler(CSCMRequestGetBranchProperties::kTypeId,
                          [this](TestServerSession& session, CQMRequest& request) {
                              auto& asked = static_cast<CSCMRequestGetBranchProperties&>(request);
                              askedMainline = asked.mainline.GetText();
                              askedBranch = asked.branch.GetText();
                              if (answer.status) {
                                  return session.SendGenericAnswer(request, answer.status,
                                                                   "no such branch");
                              }
                              CSCMRequestGetBranchPropertiesResp reply;
                              if (answer.record) {
                                  auto branch = std::make_unique<CSCMBranch>();
                                  branch->name.SetFromText(askedBranch.c_str());
                                  branch->createdFromPath.SetFromText(answer.root.c_str());
                                  branch->SetId(answer.id);
                                  reply.branch.Own(std::move(branch));
                              }
                              session.SendAnswer(request, reply);
                          });
        ASSERT_TRUE(server.Start());
        ASSERT_EQ(api_test::Connect(context, server.GetPort(), "ann", "pw-ann"), VLMX_OK)
            << LastError(1);
        context.mainline = "Main";
    }
    void TearDown() override {
        vlmx_disconnect(&context);
        server.Stop();
    }

    TestServerStandIn standIn;
    TestServer& server = standIn.server;
    TestServerLogin& login = standIn.login;
    VLMXContext context{};
    Answer answer;
    std::string askedMainline;
    std::string askedBranch;
};

TEST_F(ApiRootRepository, TheBranchRecordsRootOrTheMainlinesOwnName) {
    struct Case {
        const char* name;
        const char* branch;  // the context's
        Answer answer;
        const char* asked;     // the branch the request names
        const char* expected;  // null: the answer names none
        int32_t id;
    };
    const Case cases[] = {
        {"a branch's root", "Dev", {true, "Main/dev", 4, 0}, "Dev", "Main/dev", 4},
        {"no branch is the mainline", nullptr, {true, "Main", 0, 0}, "Main", "Main", 0},
        {"empty branch, no root named", "", {true, "", 0, 0}, "Main", "Main", 0},
        {"mainline without a record", "Main", {false, "", 0, 0}, "Main", "Main", 0},
        {"a branch without a root", "Dev", {true, "", 4, 0}, "Dev", nullptr, 4},
        {"a branch without a record", "Dev", {false, "", 0, 0}, "Dev", nullptr, -1},
        // The mainline's own name stands in only for the mainline itself, compared exactly.
        {"mainline named in other case", "main", {false, "", 0, 0}, "main", nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.branch = c.branch;
        answer = c.answer;
        char* root = reinterpret_cast<char*>(&answer);  // must be replaced
        int32_t id = 99;
        ASSERT_EQ(ResolveRootRepository(&context, &root, &id), VLMX_OK) << LastError(1);
        EXPECT_EQ(askedMainline, "Main");
        EXPECT_EQ(askedBranch, c.asked);
        if (c.expected) {
            ASSERT_NE(root, nullptr);
            EXPECT_STREQ(root, c.expected);
        } else {
            EXPECT_EQ(root, nullptr);
        }
        EXPECT_EQ(id, c.id);
        vlmx_free_string(root);
    }
    // The exported form gives the same text.
    context.branch = "Dev";
    answer = {true, "Main/dev", 4, 0};
    char* root = nullptr;
    ASSERT_EQ(vlmx_list_root_repo(&context, &root), VLMX_OK);
    EXPECT_STREQ(root, "Main/dev");
    vlmx_free_string(root);
}

TEST_F(ApiRootRepository, FaultsLeaveThePointerAlone) {
    context.branch = "Dev";
    char sentinel = 0;
    char* root = &sentinel;
    answer.status = 45;
    const int code = vlmx_list_root_repo(&context, &root);
    EXPECT_EQ(code, 45);
    EXPECT_NE(LastError(code).find("Dev"), std::string::npos) << LastError(code);
    EXPECT_EQ(root, &sentinel);

    struct Case {
        const char* name;
        const char* mainline;
        bool nullOut;
        const char* detail;
    };
    const Case cases[] = {
        {"no out-pointer", "Main", true, "[Root repository pointer cannot be NULL.]"},
        {"no mainline", "", false, "[Mainline in context not defined.]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.mainline = c.mainline;
        EXPECT_EQ(vlmx_list_root_repo(&context, c.nullOut ? nullptr : &root),
                  VLMX_ERR_INVALID_PARAMETER);
        EXPECT_NE(LastError(-100).find(c.detail), std::string::npos) << LastError(-100);
        EXPECT_EQ(root, &sentinel);
    }
    EXPECT_EQ(vlmx_list_root_repo(nullptr, &root), VLMX_ERR_CONTEXT_NOT_INITIALIZED);
}

TEST_F(ApiRootRepository, ATextThatCannotBeAllocated) {
    context.branch = "Dev";
    answer = {true, "Main/dev", 4, 0};
    EXPECT_EQ(FailingResultAllocations::AtEveryPoint([&] {
                  char* root = nullptr;
                  const int result = vlmx_list_root_repo(&context, &root);
                  if (result != VLMX_OK) {
                      EXPECT_EQ(root, nullptr);
                  }
                  vlmx_free_string(root);
                  return result;
              }),
              1);
}

}  // namespace
