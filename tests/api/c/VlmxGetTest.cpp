// The get functions against the stand-in server: the file and version asked for reach the
// local directory, the version got comes back to the caller, and bad arguments, failing gets,
// bodies the disk refuses and version texts that are not numbers give their codes and details.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "api/c/vlmx.h"
#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIFileBundle.h"
#include "core/io/LocalFileSystem.h"
#include "core/net/BodyBlocks.h"
#include "core/time/COVDateTime.h"
#include "messages/FileListMessages.h"
#include "messages/GetFileMessages.h"
#include "model/CSCMFileList.h"
#include "tests/api/c/ApiTestSession.h"
#include "tests/core/io/TestFiles.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerServices.h"
#include "testserver/TestServerSession.h"
#include "testserver/TestServerStandIn.h"

namespace {

// Exercises the functions that fetch one file or a whole repository, by newest version, number,
// label or moment. The fixture stores files whose versions differ in content and time, so the
// local copy shows which version was chosen. Tests also look at the file-list request, which
// carries the selection to the server, and at the version pointer, which is both a question and an
// answer in vlmx_get_file. Later tests make things go wrong at three stages: in the arguments, in
// the server's answer, and while bodies are written to disk.
constexpr int64_t kFirstCheckin = 1700000000;
// One day after the first, so a moment 60 seconds past the first check-in falls between the two
// versions of a.c, and one 60 seconds past this falls after both.
constexpr int64_t kSecondCheckin = kFirstCheckin + 86400;

using api_test::LastError;
using e2e::CollectOutput;
using e2e::IsReadOnly;

// Turns Unix seconds into the raw scale of COVDateTime, which the repository records take.
double Moment(int64_t seconds) {
    return COVDateTime::kUnixEpoch + double(seconds);
}

class ApiGet : public e2e::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        // Numbers follow the order of the calls, so this is version 1 of a.c and the next line
        // adds version 2.
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 1;\n", Moment(kFirstCheckin));
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 2;\n", Moment(kSecondCheckin));
        repository.AddVersion("Main", "Main/src", "b.h", "#pragma once\n", Moment(kFirstCheckin));
        // Lies one level down, so that its arrival tells a recursive get from a flat one.
        repository.AddVersion("Main", "Main/src/sub", "c.c", "int c;\n", Moment(kFirstCheckin));
        // Placed on the older version on purpose: a get that ignored the label would bring version
        // 2 and be noticed.
        repository.Label("Main", "Main/src", "a.c", 1, "REL1");
        ASSERT_EQ(api_test::Connect(context, server.GetPort(), "ann", "pw-ann"), VLMX_OK)
            << LastError(1);
        context.mainline = "Main";
        context.branch = "Main";
        // Set after connecting, as vlmx_connect clears both callback fields.
        context.statusCallback = &CollectOutput;
        context.callbackData = &output;
        // From here on, whatever the server has received comes from the calls of the test.
        server.ClearReceived();
    }
    void TearDown() override {
        vlmx_disconnect(&context);
        StandInTest::TearDown();
    }

    // The file-list requests received since the last clear.
    std::vector<const CSCMRequestGetFileList*> ListRequests() {
        // Held in the member, since the pointers returned point into it; they are good until the
        // next call of this function.
        received = server.GetReceived();
        std::vector<const CSCMRequestGetFileList*> out;
        for (const ReceivedMessage& m : received) {
            // List requests arrive as messages of their own and not inside a bundle, so the outer
            // message is the one to look at.
            if (auto* r = dynamic_cast<const CSCMRequestGetFileList*>(m.message.get())) {
                out.push_back(r);
            }
        }
        return out;
    }

    VLMXContext context{};
    std::vector<ReceivedMessage> received;
};

TEST_F(ApiGet, OneFileNewestOrByVersionWithTheVersionGotWrittenBack) {
    const std::string out = dir / "out";
    // Going in, 0 asks for the newest version; coming out, the variable holds the number of the
    // one that was got.
    uint32_t version = 0;
    ASSERT_EQ(vlmx_get_file(&context, "Main/src", "a.c", out.c_str(), VLMX_TIMESTAMP_CHECKIN,
                            &version, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(version, 2u);
    EXPECT_EQ(test_files::ReadFile(out + "/a.c"), "int a = 2;\n");
    // The neighbour in the same repository must not come along.
    EXPECT_FALSE(std::filesystem::exists(out + "/b.h"));
    // The last argument was 0, so the copy is protected against changes.
    EXPECT_TRUE(IsReadOnly(out + "/a.c"));
    COVDateTime time;
    ASSERT_TRUE(GetFileModificationTime((out + "/a.c").c_str(), time));
    // The copy carries the check-in time of version 2, as VLMX_TIMESTAMP_CHECKIN asks.
    EXPECT_EQ(time.ToTimeT(), kSecondCheckin);
    // The command's result lines reach the caller's callback.
    EXPECT_NE(output.find("get from Main/src:\r\n"), std::string::npos) << output;

    // An older version asked for by number replaces the copy, made writable as asked.
    version = 1;
    // The copy from the first get is read-only, and the call has to replace it all the same.
    ASSERT_EQ(vlmx_get_file(&context, "Main/src", "a.c", out.c_str(), VLMX_TIMESTAMP_CURRENT,
                            &version, 1),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(test_files::ReadFile(out + "/a.c"), "int a = 1;\n");
    EXPECT_FALSE(IsReadOnly(out + "/a.c"));

    // Without a version pointer: the newest, nothing written back.
    ASSERT_EQ(
        vlmx_get_file(&context, "Main/src", "a.c", out.c_str(), VLMX_TIMESTAMP_CURRENT, nullptr, 0),
        VLMX_OK)
        << LastError(1);
    EXPECT_EQ(test_files::ReadFile(out + "/a.c"), "int a = 2;\n");
}

TEST_F(ApiGet, OneFileByLabelAndByTimestamp) {
    const std::string out = dir / "out";
    // A number that a.c does not have: here the label selects and the variable is output alone, so
    // 99 must not be taken as a request.
    uint32_t version = 99;
    ASSERT_EQ(vlmx_get_file_by_label(&context, "Main/src", "a.c", out.c_str(),
                                     VLMX_TIMESTAMP_CURRENT, "REL1", &version, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(test_files::ReadFile(out + "/a.c"), "int a = 1;\n");

    version = 0;
    // A minute after the first check-in version 2 did not exist yet, so version 1 is the state at
    // that moment.
    ASSERT_EQ(vlmx_get_file_by_timestamp(&context, "Main/src", "a.c", out.c_str(),
                                         kFirstCheckin + 60, VLMX_TIMESTAMP_CURRENT, &version, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(version, 1u);
    // The variable still holds 1 from the call before, yet the moment decides and version 2 comes.
    ASSERT_EQ(vlmx_get_file_by_timestamp(&context, "Main/src", "a.c", out.c_str(),
                                         kSecondCheckin + 60, VLMX_TIMESTAMP_CURRENT, &version, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(version, 2u);
    EXPECT_EQ(test_files::ReadFile(out + "/a.c"), "int a = 2;\n");
}

// A name the server answers with several files gets them all; no one version stands for them,
// so the caller's version becomes 0 and the call succeeds.
TEST_F(ApiGet, ANameThatListsSeveralFilesGetsThemAllWithVersionZero) {
    // m1a.c has one version and m1b.c two, so the newest ones are 1 and 2 and no single number
    // would be right for both.
    repository.AddVersion("Main", "Main/src", "m1a.c", "a1\n", Moment(kFirstCheckin));
    repository.AddVersion("Main", "Main/src", "m1b.c", "b1\n", Moment(kFirstCheckin));
    repository.AddVersion("Main", "Main/src", "m1b.c", "b2\n", Moment(kSecondCheckin));
    const std::string out = dir / "out";
    uint32_t version = 0;
    ASSERT_EQ(vlmx_get_file(&context, "Main/src", "m1*", out.c_str(), VLMX_TIMESTAMP_CURRENT,
                            &version, 0),
              VLMX_OK)
        << LastError(1);
    EXPECT_EQ(version, 0u);
    EXPECT_EQ(test_files::ReadFile(out + "/m1a.c"), "a1\n");
    EXPECT_EQ(test_files::ReadFile(out + "/m1b.c"), "b2\n");
    // a.c does not match m1* and has to stay away.
    EXPECT_FALSE(std::filesystem::exists(out + "/a.c"));
}

// A file new to its directory gets what a create gives it, 0666 less the umask, and a read-only
// one then loses its write bits; an empty file, which travels without a body, too.
TEST_F(ApiGet, NewFilesTakeTheCreateModeAndReadOnlyClearsTheWriteBits) {
    repository.AddVersion("Main", "Main/src", "e.c", "", Moment(kFirstCheckin));
    // Worked out for the rows: 022 leaves 0644 of 0666, or 0444 once the write bits go; 077 leaves
    // 0600, or 0400.
    const struct {
        mode_t umask;
        int makeWriteable;
        mode_t mode;
    } cases[] = {{022, 0, 0444}, {022, 1, 0644}, {077, 0, 0400}, {077, 1, 0600}};
    for (const auto& c : cases) {
        // The mask is printed in decimal, as in modes18-0. A directory for each row means that no
        // file from an earlier row is there to pass on its mode.
        const std::string out =
            dir / ("modes" + std::to_string(c.umask) + "-" + std::to_string(c.makeWriteable));
        SCOPED_TRACE(out);
        // Declared inside the loop, so the old mask returns at the end of each pass.
        test_files::ScopedUmask mask(c.umask);
        for (const char* name : {"a.c", "e.c"}) {
            ASSERT_EQ(vlmx_get_file(&context, "Main/src", name, out.c_str(), VLMX_TIMESTAMP_CURRENT,
                                    nullptr, c.makeWriteable),
                      VLMX_OK)
                << LastError(1);
            EXPECT_EQ(test_files::ModeOf(out + "/" + name), c.mode) << name;
        }
    }
}

TEST_F(ApiGet, RepositoriesWithTheirListRequests) {
    struct Case {
        const char* name;
        std::function<int(VLMXContext*, const char*)> get;
        // This and the next field are what the list request should carry, not what the caller
        // passes.
        uint8_t recursive;
        uint8_t includeRemoved;
        const char* label;
        // Tells whether the request should carry a moment at all; without one its timestamp must
        // be invalid.
        bool timestamped;
        const char* aContent;
    };
    const Case cases[] = {
        {"newest",
         [](VLMXContext* c, const char* d) {
             return vlmx_get_repo(c, "Main/src", d, 0, VLMX_TIMESTAMP_CURRENT, 0);
         },
         0, 0, "", false, "int a = 2;\n"},
        {"newest recursive",
         [](VLMXContext* c, const char* d) {
             return vlmx_get_repo(c, "Main/src", d, 1, VLMX_TIMESTAMP_CURRENT, 0);
         },
         1, 0, "", false, "int a = 2;\n"},
        {"label",
         [](VLMXContext* c, const char* d) {
             // The caller has no say about removed files here, yet the request includes them: a
             // label may sit on a file that has since been removed.
             return vlmx_get_repo_by_label(c, "Main/src", d, VLMX_TIMESTAMP_CURRENT, "REL1", 0, 0);
         },
         0, 1, "REL1", false, "int a = 1;\n"},
        {"timestamp",
         [](VLMXContext* c, const char* d) {
             // The 1 after the moment asks for recursion, and the final 0 leaves removed files
             // out.
             return vlmx_get_repo_by_timestamp(c, "Main/src", d, kSecondCheckin + 60, 1,
                                               VLMX_TIMESTAMP_CURRENT, 0, 0);
         },
         1, 0, "", true, "int a = 2;\n"},
        {"timestamp with removed",
         [](VLMXContext* c, const char* d) {
             // The reverse of the row before: flat, and with removed files asked for by the final
             // 1.
             return vlmx_get_repo_by_timestamp(c, "Main/src", d, kSecondCheckin + 60, 0,
                                               VLMX_TIMESTAMP_CURRENT, 0, 1);
         },
         0, 1, "", true, "int a = 2;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory for each row, so a sub/c.c left by a recursive get cannot mislead a flat
        // one.
        const std::string out = dir / c.name;
        server.ClearReceived();
        ASSERT_EQ(c.get(&context, out.c_str()), VLMX_OK) << LastError(1);
        // The first list request is the one that carries the caller's choice, so the checks below
        // look at that.
        const auto lists = ListRequests();
        ASSERT_FALSE(lists.empty());
        EXPECT_STREQ(lists[0]->repositoryPath.GetText(), "Main/src");
        // No item name means the whole repository and not one file in it.
        EXPECT_STREQ(lists[0]->itemName.GetText(), "");
        EXPECT_EQ(lists[0]->recursive, c.recursive);
        EXPECT_EQ(lists[0]->includeRemoved, c.includeRemoved);
        EXPECT_STREQ(lists[0]->label.GetText(), c.label);
        EXPECT_EQ(lists[0]->timestamp.IsValid(), c.timestamped);
        if (c.timestamped) {
            // The moment has to survive the trip through the message to the second.
            EXPECT_EQ(lists[0]->timestamp.ToTimeT(), kSecondCheckin + 60);
        }
        EXPECT_EQ(test_files::ReadFile(out + "/a.c"), c.aContent);
        // Only the recursive gets go down into the subrepository.
        EXPECT_EQ(std::filesystem::exists(out + "/sub/c.c"), c.recursive != 0);
    }
}

TEST_F(ApiGet, BadArgumentsSendNothing) {
    const std::string out = dir / "out";
    const char* path = out.c_str();
    // Must still be 5 after each refused call, as the variable is written on success alone.
    uint32_t version = 5;
    struct Case {
        const char* name;
        // The calls capture by reference and run later, in the loop, so they work on the live
        // context and version.
        std::function<int()> call;
        int code;
        const char* detail;
    };
    const Case cases[] = {
        {"no repository",
         [&] {
             return vlmx_get_file(&context, "", "a.c", path, VLMX_TIMESTAMP_CURRENT, &version, 0);
         },
         VLMX_ERR_INVALID_PARAMETER, "Repository name not defined."},
        {"no file name",
         [&] {
             return vlmx_get_file(&context, "Main/src", nullptr, path, VLMX_TIMESTAMP_CURRENT,
                                  &version, 0);
         },
         VLMX_ERR_INVALID_PARAMETER, "File name not defined."},
        {"no local path",
         [&] {
             return vlmx_get_file(&context, "Main/src", "a.c", "", VLMX_TIMESTAMP_CURRENT, &version,
                                  0);
         },
         VLMX_ERR_INVALID_PARAMETER, "Local file path not defined."},
        {"repository without local directory",
         [&] { return vlmx_get_repo(&context, "Main/src", nullptr, 0, VLMX_TIMESTAMP_CURRENT, 0); },
         VLMX_ERR_INVALID_PARAMETER, "Local file path not defined."},
        {"repository without name",
         [&] { return vlmx_get_repo(&context, "", path, 0, VLMX_TIMESTAMP_CURRENT, 0); },
         VLMX_ERR_INVALID_PARAMETER, "Repository name not defined."},
        {"file without label",
         [&] {
             return vlmx_get_file_by_label(&context, "Main/src", "a.c", path,
                                           VLMX_TIMESTAMP_CURRENT, "", &version, 0);
         },
         VLMX_ERR_INVALID_PARAMETER, "Label parameter not defined."},
        {"label after the local path",
         [&] {
             // Both the local path and the label are missing; the path is checked first and is the
             // one reported.
             return vlmx_get_repo_by_label(&context, "Main/src", "", VLMX_TIMESTAMP_CURRENT,
                                           nullptr, 0, 0);
         },
         VLMX_ERR_INVALID_PARAMETER, "Local file path not defined."},
        {"moment before 1970",
         [&] {
             // -1 is one second before the start of 1970, the first value that is refused.
             return vlmx_get_file_by_timestamp(&context, "Main/src", "a.c", path, -1,
                                               VLMX_TIMESTAMP_CURRENT, &version, 0);
         },
         VLMX_ERR_INVALID_PARAMETER, "Timestamp parameter not valid."},
        {"no context",
         [&] { return vlmx_get_repo(nullptr, "Main/src", path, 0, VLMX_TIMESTAMP_CURRENT, 0); },
         VLMX_ERR_CONTEXT_NOT_INITIALIZED, "Context not intialized."},
        {"another cookie",
         [&] {
             // Works on a copy, so the real context keeps its cookie and can still close the
             // session in TearDown.
             VLMXContext other = context;
             other.cookie += 1;
             return vlmx_get_file(&other, "Main/src", "a.c", path, VLMX_TIMESTAMP_CURRENT, &version,
                                  0);
         },
         VLMX_ERR_COOKIE_MISMATCH,
         "Cookie value in context does not match session cookie for login."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearReceived();
        EXPECT_EQ(c.call(), c.code);
        // Searched for and not compared whole, because some rows expect a bracketed detail and
        // others the code's own text.
        EXPECT_NE(LastError(c.code).find(c.detail), std::string::npos) << LastError(c.code);
        EXPECT_TRUE(server.GetReceived().empty());
        EXPECT_EQ(version, 5u);
    }
    // An empty branch in the context is refused as well.
    context.branch = "";
    EXPECT_EQ(vlmx_get_file(&context, "Main/src", "a.c", path, VLMX_TIMESTAMP_CURRENT, &version, 0),
              VLMX_ERR_INVALID_PARAMETER);
    EXPECT_NE(LastError(-100).find("[Branch in context not defined.]"), std::string::npos);
    // None of the refused calls got as far as creating the local directory.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(ApiGet, AFailedGetKeepsTheVersionAndSetsTheDetail) {
    const std::string out = dir / "out";
    uint32_t version = 0;
    const int code = vlmx_get_file(&context, "Main/nowhere", "a.c", out.c_str(),
                                   VLMX_TIMESTAMP_CURRENT, &version, 0);
    EXPECT_GT(code, 0);
    // The path asked for appears in the error, so the caller can tell which repository was meant.
    EXPECT_NE(LastError(code).find("Main/nowhere"), std::string::npos) << LastError(code);
    EXPECT_EQ(version, 0u);

    // A version the file does not have.
    version = 9;
    EXPECT_GT(vlmx_get_file(&context, "Main/src", "a.c", out.c_str(), VLMX_TIMESTAMP_CURRENT,
                            &version, 0),
              0);
    // The number asked for stays in the variable; 9 here is the caller's own value and not a
    // version that was got.
    EXPECT_EQ(version, 9u);
    EXPECT_FALSE(std::filesystem::exists(out + "/a.c"));

    // A file the repository does not hold, and a pattern that matches none.
    for (const char* name : {"nosuch.c", "nosuch*"}) {
        SCOPED_TRACE(name);
        version = 9;
        const int missing = vlmx_get_file(&context, "Main/src", name, out.c_str(),
                                          VLMX_TIMESTAMP_CURRENT, &version, 0);
        EXPECT_GT(missing, 0);
        // The name or the pattern turns up in the text as the caller wrote it.
        EXPECT_NE(LastError(missing).find("nosuch"), std::string::npos) << LastError(missing);
        EXPECT_EQ(version, 9u);
    }
}

// The server's list names versions by text: the caller gets the number the text begins with,
// and 0, never a made-up version, for a text that does not begin with one that fits.
TEST_F(ApiGet, TheVersionGotIsTheNumberTheVersionTextBeginsWith) {
    // Both handlers are copied, since SetHandler replaces them below and each pass has to put the
    // originals back.
    const TestServerHandler lister = *server.FindHandler(CSCMRequestGetFileList::kTypeId);
    const TestServerHandler fetch = *server.FindHandler(CSCMRequestGetFile::kTypeId);
    // "2b" gives 2. 4294967295 is the largest value that 32 bits hold and comes through;
    // 4294967296 is one more and gives 0. "-2" and " 2" do not begin with a digit, so they give 0
    // as well.
    const struct {
        const char* text;
        uint32_t version;
    } cases[] = {{"2b", 2}, {"4294967295", 4294967295u}, {"-2", 0},         {" 2", 0},
                 {"", 0},   {"4294967296", 0},           {"99999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The handler captures this string by value, so it holds its own copy of the text.
        std::string listed = c.text;
        server.SetHandler(
            CSCMRequestGetFileList::kTypeId,
            [this, listed](TestServerSession& session, CQMRequest& request) {
                auto list = std::make_unique<CSCMFileList>();
                std::string uuid, serverText;
                uint8_t status = 0;
                // The list is built by the repository as usual, and just the version texts are
                // changed afterwards. Should the assertion fail, it leaves the handler alone, not
                // the test, and no answer is sent.
                ASSERT_TRUE(repository.List(static_cast<CSCMRequestGetFileList&>(request), "ann",
                                            *list, uuid, status, serverText));
                // Entries are counted from 1, so the last index is the count itself.
                for (uint32_t k = 1; k <= list->GetCount(); ++k) {
                    if (list->Entry(k)->IsFile())
                        list->Entry(k)->version.SetFromText(listed.c_str());
                }
                CSCMRequestGetFileListResp answer;
                // The answer takes over the list, and the local pointer is empty from here on.
                answer.fileList.Own(std::move(list));
                answer.text.SetFromText(uuid.c_str());
                session.SendAnswer(request, answer);
            });
        // The body of the newest version comes, whatever the listed text.
        server.SetHandler(CSCMRequestGetFile::kTypeId,
                          [fetch](TestServerSession& session, CQMRequest& request) {
                              static_cast<CSCMRequestGetFile&>(request).version.SetFromText("");
                              fetch(session, request);
                          });
        // Asks for the newest version, so the listed text has no part in the question, only in the
        // answer.
        uint32_t version = 0;
        const std::string out = dir / "out";
        EXPECT_EQ(vlmx_get_file(&context, "Main/src", "a.c", out.c_str(), VLMX_TIMESTAMP_CURRENT,
                                &version, 0),
                  VLMX_OK)
            << LastError(1);
        // An unusable text costs the caller the number but not the file: the call succeeds and the
        // content below is complete.
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(test_files::ReadFile(out + "/a.c"), "int a = 2;\n");
        // Put back for the next pass, which installs handlers with its own text.
        server.SetHandler(CSCMRequestGetFileList::kTypeId, lister);
        server.SetHandler(CSCMRequestGetFile::kTypeId, fetch);
    }
}

// Bodies the disk refuses (writes past 4 KiB fail with EFBIG), held in memory or received into
// their files, fail their own files by local path and the system's reason; the other files of
// the pattern come, and the session serves the next call. So a check-out's detail names each
// file that the server checked out and that did not arrive.
TEST_F(ApiGet, BodiesTheDiskRefusesFailTheirOwnFilesAndTheSessionGoesOn) {
    // The table gives the file names and tells for each whether it should arrive in spite of the
    // limit.
    const auto& files = e2e::kRefusedBodyFiles;
    std::vector<std::string> contents;
    for (size_t k = 0; k < std::size(files); ++k) {
        // The content depends on the index and is kept for the comparisons, so a body written to
        // the wrong file would show.
        contents.push_back(e2e::RefusedBodyContent(k));
        repository.AddVersion("Main", "Main/refused", files[k].name, contents.back(),
                              Moment(kFirstCheckin));
    }
    const struct {
        const char* what;
        std::function<int(const char*)> call;
        // Set for the call after which the server should record ann as the holder.
        bool checksOut;
    } calls[] = {
        {"get",
         [&](const char* out) {
             return vlmx_get_file(&context, "Main/refused", "r*", out, VLMX_TIMESTAMP_CURRENT,
                                  nullptr, 0);
         },
         false},
        {"checkout",
         [&](const char* out) {
             // The same pattern as in the get, so both calls meet the same bodies and have to
             // report the same files.
             return vlmx_checkout(&context, "Main/refused", "r*", out, "", nullptr, 0);
         },
         true},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        const std::string out = dir / c.what;
        int code = VLMX_OK;
        {
            // The limit stands in a block of its own and ends with it, so the files of the later
            // get are written without it.
            test_files::FileSizeLimit limit(e2e::kRefusedBodyFileLimit);
            ASSERT_TRUE(limit.IsSet());
            code = c.call(out.c_str());
        }
        EXPECT_NE(code, VLMX_OK);
        const std::string detail = LastError(code);
        // A refused write must be reported as such, and must not leave the other files waiting for
        // answers that seem lost.
        EXPECT_EQ(detail.find("No answer came"), std::string::npos) << detail;
        for (size_t k = 0; k < std::size(files); ++k) {
            SCOPED_TRACE(files[k].name);
            const std::string path = out + "/" + files[k].name;
            // Two truth values are compared: the path with the system's reason must be in the
            // detail exactly when the file did not arrive. For a file that did, finding it there
            // is an error too.
            EXPECT_EQ(detail.find(path + ": File too large") != std::string::npos,
                      !files[k].arrives)
                << detail;
            if (files[k].arrives) {
                EXPECT_EQ(test_files::ReadFile(path), contents[k]);
            } else {
                // The part written before the limit struck must not stay behind, where it could
                // pass for the whole file.
                EXPECT_FALSE(std::filesystem::exists(path));
            }
            // A plain get does not make ann the holder, so there is nothing to check for it.
            if (!c.checksOut) continue;
            std::string user;
            repository.VisitFile("Main", std::string("Main/refused/") + files[k].name,
                                 [&](RepositoryFileRecord& file) { user = file.checkedOutBy; });
            // Holds for the files that failed locally too: the server had already checked them
            // out, and the failed write does not undo that.
            EXPECT_EQ(user, "ann");
        }
        // The same session serves the next call, and with room on the disk every body comes.
        const std::string again = out + "-again";
        // Goes to a new directory, so each file found there must have come from this call.
        ASSERT_EQ(vlmx_get_file(&context, "Main/refused", "r*", again.c_str(),
                                VLMX_TIMESTAMP_CURRENT, nullptr, 0),
                  VLMX_OK)
            << LastError(1);
        for (size_t k = 0; k < std::size(files); ++k) {
            // Each body is compared, the ones refused before included, which shows that the
            // session is still in step with the server.
            EXPECT_EQ(test_files::ReadFile(again + "/" + files[k].name), contents[k]);
        }
    }
}

}  // namespace
