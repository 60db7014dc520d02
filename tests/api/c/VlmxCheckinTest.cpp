// The check-in function against the stand-in server: a file checked out through the interface
// is changed and checked in by its full local path, with its label; the file is not sent
// back, so its hidden-file entry goes and it turns read-only unless it stays checked out. Bad
// paths and arguments give their codes before anything is sent.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "api/c/vlmx.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/time/COVDateTime.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/BundleMessages.h"
#include "tests/api/c/ApiTestSession.h"
#include "tests/core/io/TestFiles.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerCheckin.h"
#include "testserver/TestServerCheckout.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerServices.h"
#include "testserver/TestServerSession.h"
#include "testserver/TestServerStandIn.h"

namespace {

using api_test::LastError;

// Runs vlmx_checkin against a server that lives in the test process. The base fixture starts
// first, because connecting needs its port, and the session is closed before that fixture is torn
// down. The success tests check a.c out through the interface, change it, check it in, and then
// compare three places: the server's file record, the messages it received, and the local
// directory. The argument test skips the check-out and expects the server to receive nothing.
class ApiCheckin : public e2e::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 1;\n");
        ASSERT_EQ(api_test::Connect(context, server.GetPort(), "ann", "pw-ann"), VLMX_OK)
            << LastError(1);
        context.mainline = "Main";
        context.branch = "Main";
    }
    void TearDown() override {
        vlmx_disconnect(&context);
        StandInTest::TearDown();
    }

    // Checks a.c out into work and changes it there.
    void CheckOutAndChange(const std::string& content) {
        // The check-out has to come before the write, since a check-out replaces a local copy and
        // would wipe out the new content.
        ASSERT_EQ(vlmx_checkout(&context, "Main/src", "a.c", work.c_str(), "", nullptr, 0), VLMX_OK)
            << LastError(1);
        test_files::WriteFile(work + "/a.c", content);
        // A time other than the recorded one, so the change is not taken for the same file.
        COVDateTime past;
        // The raw value is Unix seconds shifted by kUnixEpoch; 3600 puts the file's time one hour
        // back.
        past.SetRaw(COVDateTime::kUnixEpoch + double(time(nullptr) - 3600), true);
        SetFilePathTime((work + "/a.c").c_str(), past);
    }
    RepositoryFileRecord Record() {
        // The record is copied out inside the callback, so the assertions work on a snapshot taken
        // after the call under test.
        RepositoryFileRecord record;
        repository.VisitFile("Main", "Main/src/a.c",
                             [&](RepositoryFileRecord& file) { record = file; });
        return record;
    }
    bool HasEntry() {
        // The call wants somewhere to put a checksum, but only its result, whether the entry
        // exists, matters here.
        uint32_t crc = 0;
        return CSCMClientHiddenFile(work.c_str())
            .GetFileEntry("a.c", crc, nullptr, nullptr, nullptr);
    }

    std::string work = dir / "work";
    VLMXContext context{};
};

TEST_F(ApiCheckin, ChangedFileBecomesANewLabelledVersionAndIsNotSentBack) {
    CheckOutAndChange("int a = 2;\n");
    // Drops the check-out's messages, so the search below sees those of the check-in alone.
    server.ClearReceived();
    char label[] = "REL2";
    CheckinOptions opts{};
    opts.label = label;
    ASSERT_EQ(vlmx_checkin(&context, "Main/src", (work + "/a.c").c_str(), "two", &opts, 0), VLMX_OK)
        << LastError(1);
    const RepositoryFileRecord record = Record();
    // The seeded version and the one just checked in.
    ASSERT_EQ(record.versions.size(), 2u);
    EXPECT_EQ(record.versions.back().content, "int a = 2;\n");
    // The label and the adapter's fixed choices travel with the check-in request.
    const CSCMRequestCheckinFile* request = nullptr;
    // This copy has to outlive the assertions below, because request points into its messages.
    const std::vector<ReceivedMessage> received = server.GetReceived();
    for (const ReceivedMessage& m : received) {
        for (const ReceivedMessage& sub : m.subRequests) {
            // The check-in travels as a sub-request of a bundle; the cast gives null for the other
            // kinds of message.
            if (auto* r = dynamic_cast<const CSCMRequestCheckinFile*>(sub.message.get())) {
                request = r;
            }
        }
    }
    ASSERT_NE(request, nullptr);
    EXPECT_STREQ(request->event.label.GetText(), "REL2");
    EXPECT_STREQ(request->event.comment.GetText(), "two");
    EXPECT_EQ(request->event.replaceLabel, 1);
    EXPECT_EQ(request->event.skipGet, 1);
    EXPECT_EQ(record.checkedOutBy, "");
    EXPECT_FALSE(HasEntry());
    // The mask 0222 covers the write bits of owner, group and others, so all three must be off.
    EXPECT_EQ(test_files::ModeOf(work + "/a.c") & 0222, 0u);
}

TEST_F(ApiCheckin, KeptCheckedOutStaysWritableAndBackslashPathsSplitToo) {
    CheckOutAndChange("int a = 3;\n");
    CheckinOptions opts{};
    opts.keepCheckedOut = 1;
    // The separator here is a backslash, which POSIX treats as an ordinary character in a name, so
    // the call itself has to split the path into work and a.c.
    ASSERT_EQ(vlmx_checkin(&context, "Main/src", (work + "\\a.c").c_str(), "three", &opts, 0),
              VLMX_OK)
        << LastError(1);
    const RepositoryFileRecord record = Record();
    ASSERT_EQ(record.versions.size(), 2u);
    EXPECT_EQ(record.versions.back().content, "int a = 3;\n");
    EXPECT_EQ(record.checkedOutBy, "ann");
    // Just the owner's write bit is tested, since the umask may take away the others.
    EXPECT_NE(test_files::ModeOf(work + "/a.c") & 0200, 0u);
}

TEST_F(ApiCheckin, BadPathsAndArgumentsSendNothing) {
    const std::string file = work + "/a.c";
    struct Case {
        const char* repository;
        const char* localFile;
        const char* branch;
        const char* detail;
    };
    // Each row spoils one argument. A bare a.c has no separator and counts as a missing file name,
    // while \a.c does have a name but an empty directory before it.
    const Case cases[] = {
        {nullptr, file.c_str(), "Main", "Repository name not defined."},
        {"Main/src", "a.c", "Main", "File name not defined."},
        {"Main/src", nullptr, "Main", "File name not defined."},
        {"Main/src", "\\a.c", "Main", "Local file path not defined."},
        {"Main/src", file.c_str(), "", "Branch in context not defined."},
    };
    server.ClearReceived();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        // The branch comes from the context and not from an argument, so each row sets it anew.
        context.branch = c.branch;
        EXPECT_EQ(vlmx_checkin(&context, c.repository, c.localFile, "", nullptr, 0),
                  VLMX_ERR_INVALID_PARAMETER);
        EXPECT_EQ(LastError(VLMX_ERR_INVALID_PARAMETER),
                  std::string("Invalid parameter. : [") + c.detail + "]");
    }
    EXPECT_TRUE(server.GetReceived().empty());
    EXPECT_EQ(vlmx_checkin(nullptr, "Main/src", file.c_str(), "", nullptr, 0),
              VLMX_ERR_CONTEXT_NOT_INITIALIZED);
}

}  // namespace
