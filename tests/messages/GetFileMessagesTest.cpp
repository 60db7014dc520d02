/*
 * Checks the get-file and check-out messages in both directions, and what an answer does with a
 * file received alongside it. The layout tests fill a message, compare it with hand-built bytes
 * through ExpectRoundTrip and look at single fields of the copy that comes back. Both answers
 * start with the same run of file-transfer fields, built by FileFields, and then differ in their
 * tail. The last test works on a real temporary file, because the rule it checks is visible only
 * on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "messages/GetFileMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

// The two times differ by 3600, so an answer that swapped its modification and check-in times
// would not match the expected bytes.
constexpr double kModified = 63900000000.0;
constexpr double kCheckedIn = 63900003600.0;

// The file-transfer fields of an answer: name, local path, size, start offset, two bytes.
Bytes FileFields(const char* name, uint32_t size) {
    // Only the name and size vary between the tests; the other fields are fixed at empty or zero,
    // which is what an answer writes when they aren't set.
    return Cat({Str(name), Str(""), U32(size), U32(0), U8(0), U8(0)});
}

TEST(CSCMRequestGetFile, LatestVersionWithTheServersChoiceOfProxy) {
    CSCMRequestGetFile get;
    get.filePath.SetFromUtf8Text("/Main/src/a.c");
    get.branch.SetFromUtf8Text("Main");
    // The flag lands in the second of two neighbouring bytes, U8(0) then U8(1). Fields left unset
    // still take their place as an empty text or a zero.
    get.useProxy = 1;
    ExpectRoundTrip(get, Cat({Head(0x616, 0x400), Str("/Main/src/a.c"), Str("Main"), Str(""), U8(0),
                              U8(1), Str("")}));
}

TEST(CSCMRequestGetFileResp, FileFieldsThenTimesVersionAndProxy) {
    CSCMRequestGetFileResp answer;
    // Both answers here carry 0x411 from construction, one bit (0x10) more than the 0x401 of a
    // plain answer, and the expected header must include it.
    EXPECT_EQ(answer.flags, 0x411u);
    answer.name.SetFromUtf8Text("/Main/src/a.c");
    answer.size = 5;
    answer.modificationTime.SetRaw(kModified, true);
    answer.checkinTime.SetRaw(kCheckedIn, true);
    answer.versionText.SetFromUtf8Text("3");
    answer.proxyAddress.SetFromUtf8Text("127.0.0.1");
    answer.proxyPort = 4321;
    answer.proxyFileReference.SetFromUtf8Text("ref-9");
    std::unique_ptr<CSCMRequestGetFileResp> back = ExpectRoundTrip(
        answer, Cat({Head(0x616, 0x411), AnswerBase(), FileFields("/Main/src/a.c", 5), Str(""),
                     Date(true, kModified), Date(true, kCheckedIn), Str("3"), U32(0),
                     Str("127.0.0.1"), U16(4321), Str("ref-9")}));
    // ExpectRoundTrip can hand back null, so this check guards the access below.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetProxyPort(), 4321);
}

TEST(CSCMRequestCheckoutFile, CommentTravelsBeforeTheLocalVersion) {
    CSCMRequestCheckoutFile checkout;
    checkout.filePath.SetFromUtf8Text("/Main/a.c");
    checkout.branch.SetFromUtf8Text("Main");
    checkout.exclusive = 1;
    checkout.comment.SetFromUtf8Text("fixing");
    // The comment and the version are neighbouring texts of the same form; giving them different
    // values makes an exchange of the two visible.
    checkout.localVersion.SetFromUtf8Text("7");
    std::unique_ptr<CSCMRequestCheckoutFile> back = ExpectRoundTrip(
        checkout, Cat({Head(0x628, 0x400), Str("/Main/a.c"), Str("Main"), Str(""), U8(0), U8(1),
                       Str("fixing"), Str("7"), Str(""), Str(""), U8(0)}));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->comment.GetText(), "fixing");
    EXPECT_STREQ(back->localVersion.GetText(), "7");
}

TEST(CSCMRequestCheckoutFileResp, BodyIncludedFlagAfterTheVersionText) {
    CSCMRequestCheckoutFileResp answer;
    EXPECT_EQ(answer.flags, 0x411u);
    answer.name.SetFromUtf8Text("/Main/a.c");
    // The check-in time is deliberately left unset: it's written as NoDate and must come back as
    // invalid, not as a zero time.
    answer.modificationTime.SetRaw(kModified, true);
    answer.versionText.SetFromUtf8Text("8");
    answer.bodyIncluded = 1;
    answer.value = 77;
    std::unique_ptr<CSCMRequestCheckoutFileResp> back = ExpectRoundTrip(
        answer, Cat({Head(0x628, 0x411), AnswerBase(), FileFields("/Main/a.c", 0), Str(""),
                     Date(true, kModified), NoDate(), Str("8"), U8(1), U32(77)}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->bodyIncluded, 1);
    EXPECT_FALSE(back->checkinTime.IsValid());

    // A short body leaves the rest at its defaults.
    std::unique_ptr<CSCMRequestCheckoutFileResp> cut =
        ReceivedAs<CSCMRequestCheckoutFileResp>(Cat({Head(0x628, 0x411), AnswerBase()}));
    // The body ends right after the common answer part, yet a message must still be created. The
    // test therefore expects an object with default values, not null.
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->bodyIncluded, 0);
    EXPECT_EQ(cut->value, 0u);
}

// An answer whose received file the command did not take removes it when it goes; one whose
// file was released into place leaves it.
TEST(FileAnswers, RemoveAnUntakenReceivedFile) {
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "not taken");
        char path[] = "/tmp/QMfXXXXXX";
        // mkstemp overwrites the X characters in place, so the path must be a writable array, and
        // declaring it inside the loop gives each pass a new template. The call also creates the
        // file; only its name is needed, hence the close that follows.
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
        std::unique_ptr<CQMRequestFileTransferResponse> answers[] = {
            std::make_unique<CSCMRequestGetFileResp>(),
            std::make_unique<CSCMRequestCheckoutFileResp>()};
        for (auto& answer : answers) {
            CQMString text;
            text.SetFromUtf8Text(path);
            answer->SetReceivedFile(std::make_unique<CQMFile>(&text));
            if (taken) answer->ReleaseReceivedFile();
            // Destroying the answer here, not at the end of the scope, lets the next line observe
            // what its destructor did to the file.
            answer.reset();
            // access returns 0 when the file exists, so the file must still be there when taken is
            // true and be gone when it is false.
            EXPECT_EQ(access(path, F_OK) == 0, taken);
            std::ofstream(path).put('x');  // again for the next answer
        }
        // The inner loop recreates the file after the last answer too, so one is left to delete in
        // both passes.
        unlink(path);
    }
}

}  // namespace
