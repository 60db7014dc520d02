#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/io/CQMFile.h"
#include "messages/AddCheckinFileMessages.h"
#include "tests/core/io/TestFiles.h"
#include "tests/messages/EventWire.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;
using test_files::TempDirectory;
using test_files::WriteFile;

constexpr double k1970 = 62167219200.0;

// name, local path, size, start offset, no-compress, compressed.
Bytes FileFields(const char* name, const char* localPath, uint32_t size, uint8_t noCompress) {
    return Cat({Str(name), Str(localPath), U32(size), U32(0), U8(noCompress), U8(0)});
}

// An add as the add command fills it for a Mac binary file, without attachments: the file
// fields, the add event with its options and local path, then A1, the attachments flag and the
// attachment value of a file without attachments.
TEST(CSCMRequestAddFile, GoldenBytes) {
    CSCMRequestAddFile m;
    m.name = "a.bin";
    m.localPath = "/w/a.bin";
    m.size = 5;
    m.noCompress = 1;
    m.event.branch = "Main";
    m.event.repository = "Main/src/";
    m.event.name = "a.bin";
    m.event.commandName = "add";
    m.event.localPath = "/w/a.bin";
    m.event.comment = "new";
    m.event.checkOut = 1;
    m.event.fileType = 4;
    m.event.modified.SetRaw(k1970, true);
    m.event.writable = 1;
    m.event.stateId = 2;
    m.SetAttachmentFields();
    const Bytes bytes = Cat({Head(0x614, 0x410),
                             FileFields("a.bin", "/w/a.bin", 5, 1),
                             EventPart("Main", "Main/src/", "a.bin", "add"),
                             OptionsBase(1, "new"),
                             U8(1),
                             U8(0),
                             U8(0),
                             U8(0),
                             U16(4),
                             Date(true, k1970),
                             U8(0),
                             U8(1),
                             U32(0),
                             Str(""),
                             U8(0),
                             U32(2),
                             U32(0xFFFFFFFFu),
                             Str("/w/a.bin"),
                             U8(0),
                             U8(0),
                             U32(0xFFFFFFFFu)});
    std::unique_ptr<CSCMRequestAddFile> back = ExpectRoundTrip(m, bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->event.localPath.GetText(), "/w/a.bin");
    EXPECT_EQ(back->attachmentValue, 0xFFFFFFFFu);
}

// A check-in with its trailing byte after the attachment value.
TEST(CSCMRequestCheckinFile, GoldenBytes) {
    CSCMRequestCheckinFile m;
    m.name = "a.c";
    m.localPath = "/w/a.c";
    m.size = 9;
    m.event.branch = "WS";
    m.event.repository = "Main/src";
    m.event.name = "a.c";
    m.event.commandName = "checkin";
    m.event.localPath = "/w/a.c";
    m.event.comment = "fix";
    m.event.keepCheckedOut = 1;
    m.event.label = "L1";
    m.event.modified.SetRaw(k1970, true);
    m.event.replaceLabel = 1;
    m.event.removeLocal = 1;
    m.event.stateId = 3;
    m.SetAttachmentFields();
    const Bytes bytes = Cat({Head(0x629, 0x410),
                             FileFields("a.c", "/w/a.c", 9, 0),
                             EventPart("WS", "Main/src", "a.c", "checkin"),
                             OptionsBase(5, "fix"),
                             U8(1),
                             U8(0),
                             U8(0),
                             Str("L1"),
                             Date(true, k1970),
                             U8(0),
                             U8(0),
                             U8(1),
                             U8(0),
                             U8(1),
                             U32(3),
                             Str(""),
                             Str(""),
                             U32(0xFFFFFFFFu),
                             Str("/w/a.c"),
                             U8(0),
                             U8(0),
                             U32(0xFFFFFFFFu),
                             U8(0)});
    std::unique_ptr<CSCMRequestCheckinFile> back = ExpectRoundTrip(m, bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->event.label.GetText(), "L1");
}

// With an attach action the flag is 1 and the value 0, and both survive the round trip with
// the action itself.
TEST(FileEventRequests, AttachmentFieldsFollowTheAttachActions) {
    CSCMRequestAddFile add;
    CSCMRequestCheckinFile checkin;
    for (auto* list : {&add.event.attachActions, &checkin.event.attachActions}) {
        auto action = std::make_unique<CSCMAttachAction>();
        action->itemNumber = 17;
        action->filePath = "Main::Main/src/a.c";
        list->Append(std::move(action));
    }
    add.SetAttachmentFields();
    checkin.SetAttachmentFields();
    EXPECT_EQ(add.attachments, 1);
    EXPECT_EQ(add.attachmentValue, 0u);

    const Bytes addBytes = Sent(add);
    std::unique_ptr<CSCMRequestAddFile> addBack = ReceivedAs<CSCMRequestAddFile>(addBytes);
    ASSERT_NE(addBack, nullptr);
    EXPECT_EQ(Sent(*addBack), addBytes);
    EXPECT_EQ(addBack->attachments, 1);
    EXPECT_EQ(addBack->attachmentValue, 0u);
    ASSERT_EQ(addBack->event.attachActions.GetCount(), 1u);
    EXPECT_EQ(addBack->event.attachActions.Entry(1)->itemNumber, 17u);
    // The add's last bytes: A1 0, flag 1, value 0.
    EXPECT_EQ(Bytes(addBytes.end() - 6, addBytes.end()), Cat({U8(0), U8(1), U32(0)}));

    const Bytes checkinBytes = Sent(checkin);
    std::unique_ptr<CSCMRequestCheckinFile> checkinBack =
        ReceivedAs<CSCMRequestCheckinFile>(checkinBytes);
    ASSERT_NE(checkinBack, nullptr);
    EXPECT_EQ(Sent(*checkinBack), checkinBytes);
    EXPECT_EQ(Bytes(checkinBytes.end() - 7, checkinBytes.end()),
              Cat({U8(0), U8(1), U32(0), U8(0)}));
    CheckCutAndDamagedBody(add);
    CheckCutAndDamagedBody(checkin);

    // Reset drops the check-in's actions and gives the no-attachment values back.
    checkin.event.keepCheckedOut = 1;
    checkin.event.force = 1;
    checkin.event.label = "kept";
    checkin.Reset();
    EXPECT_EQ(checkin.event.attachActions.GetCount(), 0u);
    EXPECT_EQ(checkin.attachments, 0);
    EXPECT_EQ(checkin.attachmentValue, 0xFFFFFFFFu);
    EXPECT_EQ(checkin.event.keepCheckedOut, 0);
    EXPECT_EQ(checkin.event.force, 0);
    EXPECT_STREQ(checkin.event.label.GetText(), "kept");
}

// The answers: the file-transfer answer's fields, whether the stored body came back, the
// server's text and dates, the new version, then the repository id (add) or a byte (check-in).
TEST(FileEventAnswers, ReadFromTheWire) {
    const Bytes fileFields = FileFields("Main/src/a.c", "", 4, 0);
    const Bytes tail = Cat({U8(1), Str("t"), Date(true, k1970), NoDate()});

    std::unique_ptr<CSCMRequestAddFileResp> add = ReceivedAs<CSCMRequestAddFileResp>(
        Cat({Head(0x614, 0x411), AnswerBase(0, 9), fileFields, tail, Str("1.1"), U32(77)}));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->bodyReturned, 1);
    EXPECT_STREQ(add->versionText.GetText(), "1.1");
    EXPECT_EQ(add->repositoryId, 77u);
    EXPECT_EQ(add->size, 4u);

    // An empty version: no new version was made.
    std::unique_ptr<CSCMRequestCheckinFileResp> checkin = ReceivedAs<CSCMRequestCheckinFileResp>(
        Cat({Head(0x629, 0x411), AnswerBase(0, 9), fileFields, tail, Str(""), U8(5)}));
    ASSERT_NE(checkin, nullptr);
    EXPECT_TRUE(checkin->versionText.IsEmpty());
    EXPECT_EQ(checkin->lastByte, 5);

    CSCMRequestAddFileResp fresh;
    EXPECT_EQ(fresh.flags, 0x411u);
    EXPECT_EQ(fresh.repositoryId, 0xFFFFFFFFu);
}

// A returned body is only read for its checksum: the file it was received into goes with the
// answer, unless the receiver keeps it.
TEST(FileEventAnswers, ReceivedBodyIsRemovedWithTheAnswer) {
    TempDirectory dir;
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "removed");
        const std::string file = dir / (keep ? "kept" : "removed");
        WriteFile(file, "body");
        CQMString path;
        path.SetFromUtf8Text(file.c_str());
        {
            CSCMRequestCheckinFileResp answer;
            answer.SetReceivedFile(std::make_unique<CQMFile>(&path));
            if (keep) answer.ReleaseReceivedFile();
        }
        EXPECT_EQ(std::filesystem::exists(file), keep);
    }
}

TEST(AddCheckinFileMessages, CheckOutRequests) {
    CSCMRequestUncheckoutFile undo;
    undo.firstText = "Main/src/a.c";
    undo.secondText = "WS";
    ExpectRoundTrip(undo, Cat({Head(0x62A, 0x400), Str("Main/src/a.c"), Str("WS")}));
    CheckNewRequests({
        {"void check-out", [] { return std::make_unique<CSCMRequestVoidcheckoutFile>(); },
         Cat({Str(""), Str(""), Str("")})},
    });
}

}  // namespace
