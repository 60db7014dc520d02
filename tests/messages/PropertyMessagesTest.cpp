/*
 * Exercises the property and history messages, both their requests and their answers. Where the
 * layout is fixed, the sent bytes are compared with hand-written ones; for the larger nested
 * records a message is sent, rebuilt through the factory and sent again, and the two byte strings
 * must match. One test also reads the same answer under several reading modes to see which parts
 * of a repository record are kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "messages/PropertyMessages.h"
#include "tests/messages/MessageWire.h"

namespace {

using namespace wire;

// The integration settings as constructed: can override 1, no connection, enabled x3.
Bytes DefaultIntegration() {
    return Cat({U8(1), Str(""), U32(1), U32(1), U32(1)});
}

TEST(PropertyMessages, LookupRequestSplitsThePath) {
    // The path is cut after its last slash, and the parent keeps that slash: "Main/Src/Lib" gives
    // "Main/Src/" and "Lib". Without a slash, "Main" becomes parent "Main/" with item "/". A
    // trailing slash is different again: "Main/" leaves the item empty, so the two spellings do
    // not send the same request.
    const struct {
        const char* path;
        const char* parent;
        const char* item;
    } cases[] = {
        {"Main/Src/Lib", "Main/Src/", "Lib"},
        {"Main", "Main/", "/"},  // a mainline's root repository
        {"Main/", "Main/", ""},
    };
    for (const auto& c : cases) {
        CSCMRequestProperty request;
        request.SetRepositoryPath(c.path);
        request.branch = "Dev";
        EXPECT_EQ(Sent(request),
                  Cat({Head(0x62C, 0x400), Str(c.parent), Str("Dev"), Str(c.item), U8(0), U32(0),
                       U8(0), U32(0), U8(0), U8(0), DefaultIntegration(), U8(0), U8(0), U8(0),
                       U8(0), U8(0), U8(0)}))
            << c.path;
    }
}

// The extra value travels only as far as its presence and kind say.
TEST(PropertyMessages, ExtraFieldsFollowTheirMarkers) {
    // Presence 0 sends one byte even though the kind is 2. Presence 1 with kind 1 adds the kind
    // but no value, and with kind 2 the four-byte value follows.
    const struct {
        uint8_t present;
        uint8_t kind;
        Bytes extra;
    } cases[] = {
        {0, 2, U8(0)},
        {1, 1, Cat({U8(1), U8(1)})},
        {1, 2, Cat({U8(1), U8(2), U32(0xABCD)})},
    };
    for (const auto& c : cases) {
        CSCMRequestProperty request;
        request.parentPath = "Main/";
        request.itemName = "a.c";
        request.setFileType = 1;
        request.fileType = 3;
        request.setOverride = 1;
        request.setConnection = 1;
        request.extraPresent = c.present;
        request.extraKind = c.kind;
        // The value is set in each case, so the first two show that it is held back by the markers
        // and not merely zero.
        request.extraValue = 0xABCD;
        const Bytes bytes = Cat({Head(0x62C, 0x400), Str("Main/"), Str(""), Str("a.c"), U8(1),
                                 U32(3), U8(0), U32(0), U8(0), U8(0), DefaultIntegration(), c.extra,
                                 U8(1), U8(0), U8(0), U8(0), U8(1)});
        EXPECT_EQ(Sent(request), bytes) << int(c.present) << int(c.kind);
        auto read = ReceivedAs<CSCMRequestProperty>(bytes);
        ASSERT_TRUE(read);
        // The read object is compared by sending it again, not field by field, because a value
        // left off the wire cannot be expected back in the object.
        EXPECT_EQ(Sent(*read), bytes);
    }
}

TEST(PropertyMessages, AnswerCarriesTheWorkingDirectory) {
    const Bytes empty = Cat({U32(0), U32(0xFFFFFFFF)});  // no pairs, nothing selected
    const Bytes bytes = Cat({Head(0x62C, 0x401), AnswerBase(), U8(0), U8(0), Str("Main/Src"),
                             Str("Dev"), Str("/home/jdoe/src"), empty, empty});
    auto answer = ReceivedAs<CSCMRequestPropertyResp>(bytes);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->file.Get(), nullptr);
    EXPECT_EQ(answer->repository.Get(), nullptr);
    EXPECT_STREQ(answer->fullPath.GetText(), "Main/Src");
    EXPECT_STREQ(answer->branch.GetText(), "Dev");
    EXPECT_STREQ(answer->workingDirectory.GetText(), "/home/jdoe/src");
    EXPECT_EQ(Sent(*answer), bytes);

    // A repository record comes back owned and travels again as it came.
    CSCMRequestPropertyResp withRecord;
    withRecord.repository.Own(std::make_unique<CRepositoryObjStub>());
    withRecord.removedFileComments.Add(7, "gone");
    // No bytes are spelled out for the nested record. The first sending serves as the reference
    // that the second must equal, so this shows that reading loses nothing that was written, not
    // that the layout is a given one.
    const Bytes sent = Sent(withRecord);
    auto again = ReceivedAs<CSCMRequestPropertyResp>(sent);
    ASSERT_TRUE(again);
    ASSERT_NE(again->repository.Get(), nullptr);
    EXPECT_TRUE(again->repository.IsOwned());
    EXPECT_EQ(again->removedFileComments.GetCount(), 1u);
    EXPECT_EQ(Sent(*again), sent);
}

// An answer read where the buffer's reading drops the file records reads the repository's
// settings and the texts after its record as any answer does, without keeping the record's
// files; any other reading keeps them.
TEST(PropertyMessages, AnswersReadSoDropTheFileRecords) {
    CSCMRequestPropertyResp sent;
    auto record = std::make_unique<CRepositoryObjStub>();
    // Many records, each with a version, stand in front of the settings and texts that are checked
    // later. A reading that drops the files still has to step over them exactly, or what follows
    // would be read from the wrong place.
    for (uint32_t i = 0; i < 500; ++i) {
        auto file = std::make_unique<CRepositoryFile>();
        file->name.SetFromUtf8Text(("f" + std::to_string(i) + ".c").c_str());
        file->versions.Append(std::make_unique<CSCMVersionInfo>());
        record->files.Append(std::move(file));
    }
    // With inheritance off, the effective settings the lambda asks for are expected to be the ones
    // set on this record.
    record->inheritIntegration = 0;
    record->integration.defaultConnectionName = "tracker";
    record->integration.requirementAttachment = kAttachmentRequired;
    sent.repository.Own(std::move(record));
    sent.fullPath = "Main/src";
    sent.workingDirectory = "/home/jdoe/src";
    sent.removedFileComments.Add(7, "gone");
    const Bytes bytes = Sent(sent);

    // Returns the file count as text so that "none" stays distinct from a genuine "0". The null
    // checks are EXPECT plus an explicit return, because the ASSERT macros return without a value
    // and do not compile in a function that returns one.
    auto filesKept = [&bytes](const char* what, const AnswerReading& reading) {
        SCOPED_TRACE(what);
        auto answer = ReceivedAs<CSCMRequestPropertyResp>(bytes, reading);
        EXPECT_TRUE(answer);
        if (!answer) return std::string("none");
        const CRepositoryObjStub* read = answer->repository.Get();
        EXPECT_NE(read, nullptr);
        if (!read) return std::string("none");
        const CSCMQMProRepositoryIntegration& settings = read->GetEffectiveQMProIntegration();
        EXPECT_STREQ(settings.defaultConnectionName.GetText(), "tracker");
        EXPECT_EQ(settings.requirementAttachment, uint32_t(kAttachmentRequired));
        EXPECT_STREQ(answer->fullPath.GetText(), "Main/src");
        EXPECT_STREQ(answer->workingDirectory.GetText(), "/home/jdoe/src");
        EXPECT_EQ(answer->removedFileComments.GetCount(), 1u);
        return std::to_string(read->files.GetCount());
    };
    // One set of bytes is read three times. The second member of the reading is the one that
    // empties the file list; setting just the first still keeps all 500.
    const struct {
        const char* what;
        AnswerReading reading;
        const char* kept;
    } cases[] = {
        {"plain", {}, "500"},
        {"file records dropped", {false, true}, "0"},
        {"file lists held", {true, false}, "500"},
    };
    for (const auto& c : cases) EXPECT_EQ(filesKept(c.what, c.reading), c.kept);
}

TEST(PropertyMessages, HistoryRequestAndAnswer) {
    CSCMRequestHistory request;
    request.fileName = "a.c";
    request.branch = "Dev";
    request.repositoryPath = "Main/Src";
    request.flag = 0;  // as the history command sends it
    EXPECT_EQ(Sent(request),
              Cat({Head(0x62D, 0x400), Str("a.c"), Str("Dev"), Str("Main/Src"), Str(""), U8(0)}));
    EXPECT_TRUE(request.Reset());
    // Reset puts the flag at 1, so a request that is reused has to set 0 again to send what the
    // history command sends.
    EXPECT_EQ(request.flag, 1);

    // Without events the list stays null and the texts still read.
    const Bytes bare = Cat({Head(0x62D, 0x401), AnswerBase(), U8(0), Str("Main/Src/a.c"),
                            Str("Dev"), Str("/home/jdoe/src"), U8(0), U8(0), Str("")});
    auto answer = ReceivedAs<CSCMRequestHistoryResp>(bare);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->events.Get(), nullptr);
    EXPECT_STREQ(answer->fullPath.GetText(), "Main/Src/a.c");
    EXPECT_STREQ(answer->workingDirectory.GetText(), "/home/jdoe/src");
    EXPECT_EQ(Sent(*answer), bare);

    // Events and thumbnails come back owned and travel again as they came.
    CSCMRequestHistoryResp full;
    // The event list is empty but not null, which the presence byte keeps apart from having no
    // list: it must come back non-null.
    full.events.Own(std::make_unique<CSCMEventList>());
    auto thumbnails = std::make_unique<COVThumbnailList>();
    auto thumbnail = std::make_unique<COVThumbnail>();
    thumbnail->number1 = 3;
    thumbnails->Append(std::move(thumbnail));
    full.thumbnails.Own(std::move(thumbnails));
    full.fourthText = "origin";
    const Bytes sent = Sent(full);
    auto again = ReceivedAs<CSCMRequestHistoryResp>(sent);
    ASSERT_TRUE(again);
    ASSERT_NE(again->events.Get(), nullptr);
    ASSERT_NE(again->thumbnails.Get(), nullptr);
    // ThumbnailAt counts from 1, like the other list accessors used in these tests.
    EXPECT_EQ(again->thumbnails.Get()->ThumbnailAt(1)->number1, 3u);
    EXPECT_STREQ(again->fourthText.GetText(), "origin");
    EXPECT_EQ(Sent(*again), sent);
}

}  // namespace
