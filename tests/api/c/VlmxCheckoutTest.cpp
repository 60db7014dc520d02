// The check-out function against the stand-in server: the file reaches a local directory that
// did not exist, checked out by the caller, with the options the request carries; a local copy
// is replaced without a question; bad arguments and refused check-outs give their codes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "api/c/vlmx.h"
#include "commands/CSCMCLIApp.h"
#include "core/io/LocalFileSystem.h"
#include "core/protocol/StatusCodes.h"
#include "core/time/COVDateTime.h"
#include "messages/BundleMessages.h"
#include "messages/GetFileMessages.h"
#include "tests/api/c/ApiTestSession.h"
#include "tests/core/io/TestFiles.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerCheckout.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerServices.h"
#include "testserver/TestServerSession.h"
#include "testserver/TestServerStandIn.h"

namespace {

constexpr int64_t kCheckin = 1700000000;

using api_test::LastError;
using e2e::CollectOutput;
using e2e::IsReadOnly;

class ApiCheckout : public e2e::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        // Versions are numbered in the order they are added: this one is 1, checked in at
        // 1699999900, and the next is 2, checked in at 1700000000.
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 1;\n",
                              COVDateTime::kUnixEpoch + double(kCheckin - 100));
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 2;\n",
                              COVDateTime::kUnixEpoch + double(kCheckin));
        ASSERT_EQ(api_test::Connect(context, server.GetPort(), "ann", "pw-ann"), VLMX_OK)
            << LastError(1);
        context.mainline = "Main";
        context.branch = "Main";
        // The callback is set after connecting, because vlmx_connect resets both callback fields
        // to null.
        context.statusCallback = &CollectOutput;
        context.callbackData = &output;
        // Without this the login's messages would break the checks that nothing was sent.
        server.ClearReceived();
    }
    void TearDown() override {
        vlmx_disconnect(&context);
        StandInTest::TearDown();
    }

    // The check-out requests of the bundles received since the last clear.
    std::vector<const CSCMRequestCheckoutFile*> Requests() {
        // The copy is kept in a member because the returned pointers point into it; a later call
        // replaces it and leaves the earlier pointers dangling.
        received = server.GetReceived();
        std::vector<const CSCMRequestCheckoutFile*> out;
        for (const ReceivedMessage& m : received) {
            for (const ReceivedMessage& sub : m.subRequests) {
                if (auto* r = dynamic_cast<const CSCMRequestCheckoutFile*>(sub.message.get())) {
                    out.push_back(r);
                }
            }
        }
        return out;
    }
    // Gives the user recorded as holding the file, or an empty string when nobody does.
    std::string CheckedOutBy() {
        std::string user;
        repository.VisitFile("Main", "Main/src/a.c",
                             [&](RepositoryFileRecord& file) { user = file.checkedOutBy; });
        return user;
    }

    VLMXContext context{};
    std::vector<ReceivedMessage> received;
};

TEST_F(ApiCheckout, CurrentVersionIntoANewDirectoryThenAnOlderOneReplacesTheLocalCopy) {
    // Neither deep nor out exists yet, so the call has to create both levels.
    const std::string out = dir / "deep/out";
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", out.c_str(), "fix", nullptr, 0), VLMX_OK)
        << LastError(1);
    EXPECT_EQ(test_files::ReadFile(out + "/a.c"), "int a = 2;\n");
    EXPECT_NE(test_files::ModeOf(out + "/a.c") & 0200, 0u);
    EXPECT_EQ(CheckedOutBy(), "ann");
    EXPECT_FALSE(output.empty());
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Without options the request carries an empty version, which brings the newest one, and is
    // not exclusive.
    EXPECT_STREQ(requests[0]->version.GetText(), "");
    EXPECT_EQ(requests[0]->exclusive, 0);
    EXPECT_STREQ(requests[0]->comment.GetText(), "fix");

    // The user's change is replaced without a question; the options reach the request.
    test_files::WriteFile(out + "/a.c", "local edit\n");
    server.ClearReceived();
    CheckoutOptions opts{};
    opts.size = 12345;  // never read
    // A value other than 0 or 1, to show that the request carries a plain flag: 7 goes out as 1.
    opts.exclusive = 7;
    opts.timestampType = VLMX_TIMESTAMP_CHECKIN;
    // The number travels as the text "1".
    opts.version = 1;
    // The first call's check-out is still open, and the same user may repeat it. The comment may
    // be null.
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", out.c_str(), nullptr, &opts, 0), VLMX_OK)
        << LastError(1);
    EXPECT_EQ(test_files::ReadFile(out + "/a.c"), "int a = 1;\n");
    requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_STREQ(requests[0]->version.GetText(), "1");
    EXPECT_EQ(requests[0]->exclusive, 1);
    COVDateTime time;
    ASSERT_TRUE(GetFileModificationTime((out + "/a.c").c_str(), time));
    // With the check-in timestamp asked for, the local file gets version 1's time, 1699999900, and
    // not the time of the download.
    EXPECT_EQ(time.ToTimeT(), kCheckin - 100);
}

// The checked-out file and the hidden file beside it, both new to their directory, get what a
// create gives them: 0666 less the umask.
TEST_F(ApiCheckout, TheFileAndTheHiddenFileTakeTheCreateMode) {
    // Worked out in octal: 0666 without 022 gives 0644, and without 077 gives 0600.
    for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}}) {
        // The mask is printed in decimal, so the directories are umask18 and umask63; a directory
        // for each pass keeps both files new.
        const std::string out = dir / ("umask" + std::to_string(mask));
        SCOPED_TRACE(out);
        test_files::ScopedUmask scoped(mask);
        ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", out.c_str(), "", nullptr, 0), VLMX_OK)
            << LastError(1);
        EXPECT_EQ(test_files::ModeOf(out + "/a.c"), mode);
        EXPECT_EQ(test_files::ModeOf(out + "/.ZeDERUzedirAdiv"), mode);
        // Releases the file, so the second pass starts with nobody holding it, as the first did.
        ASSERT_EQ(vlmx_undo_checkout(&context, "Main/src", "a.c"), VLMX_OK) << LastError(1);
    }
}

TEST_F(ApiCheckout, BadArgumentsSendNothing) {
    const std::string out = dir / "out";
    struct Case {
        const char* repository;
        const char* file;
        const char* branch;
        const char* localPath;
        const char* detail;
    };
    // Each row spoils one argument, by null or by an empty string, so the detail must name that
    // one.
    const Case cases[] = {
        {nullptr, "a.c", "Main", out.c_str(), "Repository name not defined."},
        {"Main/src", "", "Main", out.c_str(), "File name not defined."},
        {"Main/src", "a.c", nullptr, out.c_str(), "Branch in context not defined."},
        {"Main/src", "a.c", "Main", nullptr, "Local file path not defined."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        context.branch = c.branch;
        EXPECT_EQ(vlmx_checkout(&context, c.repository, c.file, c.localPath, "", nullptr, 0),
                  VLMX_ERR_INVALID_PARAMETER);
        EXPECT_EQ(LastError(VLMX_ERR_INVALID_PARAMETER),
                  std::string("Invalid parameter. : [") + c.detail + "]");
    }
    // This holds because SetUp cleared the messages of the login.
    EXPECT_TRUE(server.GetReceived().empty());
    EXPECT_EQ(vlmx_checkout(nullptr, "Main/src", "a.c", out.c_str(), "", nullptr, 0),
              VLMX_ERR_CONTEXT_NOT_INITIALIZED);
}

TEST_F(ApiCheckout, FileCheckedOutByAnotherUserFailsWithTheServerStatus) {
    // The holder is written straight into the record, so bob needs no login or session of his own.
    repository.VisitFile("Main", "Main/src/a.c",
                         [](RepositoryFileRecord& file) { file.checkedOutBy = "bob"; });
    const int rc =
        vlmx_checkout(&context, "Main/src", "a.c", (dir / "out").c_str(), "", nullptr, 0);
    // The server's status comes back to the caller unchanged as the return code.
    EXPECT_EQ(rc, cmdstat::kCheckedOutByOther);
    EXPECT_FALSE(LastError(rc).empty());
    // A refused check-out must not take the file away from its holder.
    EXPECT_EQ(CheckedOutBy(), "bob");
}

}  // namespace
