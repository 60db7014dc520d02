/*
 * Pins the byte layout and the ownership rules of the file query messages. Expected bodies are
 * built by hand with Head, Str, U8 and U32 and compared with what Sent produces, so a moved or
 * resized field shows up as a byte difference. Received bytes go the other way, through the
 * message factory or into an existing object, and the optional members are then checked for
 * presence, content and removal. In these tests the header flags are 0x400 on requests and 0x401
 * on answers.
 */
#include <gtest/gtest.h>

#include "messages/FileQueryMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

// Prepare returns false when a required text is empty or the annotation's parameters object is
// absent. Each incomplete row lacks exactly one thing, so a failure points to the check for that
// field.
TEST(FileQueryMessages, IncompleteRequestsAreNotPrepared) {
    const auto annotation = [](const char* first, const char* second, bool parameters) {
        auto m = std::make_unique<CSCMRequestGetAnnotation>();
        m->firstText = first;
        m->secondText = second;
        // With parameters false the holder stays empty, which is a different state from owning a
        // default-constructed object; only the second makes the annotation request complete.
        if (parameters) m->parameters.Own(std::make_unique<CSCMAnnotationParameters>());
        return m;
    };
    const auto related = [](const char* a, const char* b, const char* c, const char* d) {
        auto m = std::make_unique<CSCMRequestGetFileInRelatedBranch>();
        m->firstText = a;
        m->secondText = b;
        m->thirdText = c;
        m->fourthText = d;
        return m;
    };
    // The rows hold unique_ptr, so they can't be copied and the loop takes them by reference. The
    // base class pointer lets both request types share the table and reach their own Prepare
    // through it.
    const struct {
        const char* what;
        std::unique_ptr<CQMRequest> message;
        bool prepared;
    } cases[] = {
        {"annotation, complete", annotation("Main", "a.c", true), true},
        {"annotation, second text empty", annotation("Main", "", true), false},
        {"annotation, no parameters", annotation("Main", "a.c", false), false},
        {"related, complete", related("a", "b", "c", "d"), true},
        {"related, first empty", related("", "b", "c", "d"), false},
        {"related, fourth empty", related("a", "b", "c", ""), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.message->Prepare(), c.prepared);
        // Reset has to come after the first Prepare check. It clears required fields, so even the
        // two complete rows must then be refused: a request can't be sent again after Reset
        // without being filled anew.
        EXPECT_TRUE(c.message->Reset());
        EXPECT_FALSE(c.message->Prepare());
    }
}

TEST(FileQueryMessages, GoldenRequests) {
    CSCMRequestGetBranchDiff diff;
    diff.firstText = "Main";
    // Only the second flag and the second value are set. They sit next to a field of the same
    // width left at zero, giving U8(0), U8(1) and U32(0), U32(9), so writing either pair in the
    // wrong order would change the bytes.
    diff.secondFlag = 1;
    diff.secondValue = 9;
    EXPECT_EQ(Sent(diff), Cat({Head(0x693, 0x400), Str("Main"), Str(""), Str(""), U8(0), U8(1),
                               Str(""), U32(0), U32(9)}));

    CSCMRequestGetAnnotation annotation;
    annotation.firstText = "Main";
    annotation.secondText = "a.c";
    annotation.parameters.Own(std::make_unique<CSCMAnnotationParameters>());
    // The parameters: flag 1 and two absent range ends.
    ExpectRoundTrip(annotation,
                    Cat({Head(0x6CD, 0x400), Str("Main"), Str("a.c"), U8(1), U8(1), U8(0), U8(0)}));

    CSCMRequestGetThumbnails thumbnails;
    // The entry appears as the count 1 followed by its text, directly behind a zero u32, so
    // putting it in front of that zero would fail the comparison.
    thumbnails.secondList.AddText("a.png");
    EXPECT_EQ(Sent(thumbnails), Cat({Head(0x68D, 0x400), Str(""), U32(0), U32(1), Str("a.png")}));
}

// An absent optional member still takes one zero byte in the body. The annotation answer has two
// such bytes, one for its lines and one for its events, and leaving either out would shift
// everything behind it.
TEST(FileQueryMessages, AnswersWithoutMembers) {
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"thumbnails", Cat({Head(0x68D, 0x401), AnswerBase(), Str(""), U32(0), U32(0), U8(0)})},
        {"branch diff", Cat({Head(0x693, 0x401), AnswerBase(), Str(""), U32(0), U32(0), U8(0)})},
        {"copy", Cat({Head(0x694, 0x401), AnswerBase(), U8(0)})},
        {"annotation", Cat({Head(0x6CD, 0x401), AnswerBase(), U8(0), U8(0)})},
        {"related", Cat({Head(0x6CE, 0x401), AnswerBase(), Str(""), U8(0), Str("")})},
    };
    // Registration comes before the loop because the factory is asked to build each answer from
    // its bytes alone, without the test naming a class.
    ASSERT_TRUE(RegisterAllMessages());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CQMBuffer raw;
        // The buffer gets its full size first, since std::copy writes into existing storage and
        // doesn't grow it.
        raw.SetSize(uint32_t(c.bytes.size()));
        std::copy(c.bytes.begin(), c.bytes.end(), raw.Data());
        CQMReqBuffer b;
        b.LoadReqBufferFromRaw(raw);
        std::unique_ptr<CQMRequest> m = CreateMessageFromBuffer(b);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->HasFlag(MessageFlags::Response));
        // Writing the created message again must give the input bytes, which shows that the absent
        // members were read as absent and not replaced by empty objects.
        EXPECT_EQ(Sent(*m), c.bytes);
    }
}

TEST(FileQueryMessages, AnswersCarryTheirMembersAndReadAgainDropsThem) {
    CSCMRequestGetAnnotationResp annotation;
    annotation.lines.Own(std::make_unique<CSCMAnnotationLineList>());
    // Append takes over the line, and the list itself already belongs to the answer through Own,
    // so destroying the answer releases both levels.
    annotation.lines.Get()->Append(std::make_unique<CSCMAnnotationLine>());
    annotation.events.Own(std::make_unique<CSCMAnnotationEventDataList>());
    annotation.events.Get()->Append(std::make_unique<CSCMAnnotationEventData>());
    const Bytes sent = Sent(annotation);
    auto back = ReceivedAs<CSCMRequestGetAnnotationResp>(sent);
    ASSERT_TRUE(back);
    // The fatal form is needed here: the next check dereferences the pointer, so the test must
    // stop if the list didn't arrive.
    ASSERT_NE(back->lines.Get(), nullptr);
    EXPECT_EQ(back->lines.Get()->GetCount(), 1u);
    ASSERT_NE(back->events.Get(), nullptr);
    EXPECT_EQ(Sent(*back), sent);
    CheckCutAndDamagedBody(*back);

    // Same message code, but both presence bytes are zero. Read into an object used before, these
    // bytes must leave both holders empty, not keep lists from an earlier read.
    const Bytes none = Cat({Head(0x6CD, 0x401), AnswerBase(), U8(0), U8(0)});
    CQMBuffer raw;
    raw.SetSize(uint32_t(none.size()));
    std::copy(none.begin(), none.end(), raw.Data());
    CQMReqBuffer b;
    b.LoadReqBufferFromRaw(raw);
    // Unlike ReceivedAs, which yields a new object, this call fills the existing one, the only way
    // to see whether old members are dropped.
    RequestFromBuffer(*back, b);
    EXPECT_EQ(back->lines.Get(), nullptr);
    EXPECT_EQ(back->events.Get(), nullptr);

    CSCMRequestGetFileInRelatedBranchResp related;
    related.firstText = "Dev";
    related.file.Own(std::make_unique<CSCMFileListObj>());
    related.file.Get()->name = "a.c";
    auto relatedBack = ReceivedAs<CSCMRequestGetFileInRelatedBranchResp>(Sent(related));
    ASSERT_TRUE(relatedBack);
    ASSERT_NE(relatedBack->file.Get(), nullptr);
    EXPECT_STREQ(relatedBack->file.Get()->name.GetText(), "a.c");
    // Reset on a received answer must also let go of the file object that reading created.
    EXPECT_TRUE(relatedBack->Reset());
    EXPECT_EQ(relatedBack->file.Get(), nullptr);

    CSCMRequestGetThumbnailsResp thumbnails;
    thumbnails.thumbnails.Own(std::make_unique<COVThumbnailList>());
    auto image = std::make_unique<COVThumbnail>();
    image->number1 = 16;
    // The size is set before the fill because Data must point to three writable bytes.
    image->image.SetSize(3);
    std::fill(image->image.Data(), image->image.Data() + 3, uint8_t(0x7E));
    thumbnails.thumbnails.Get()->Append(std::move(image));
    const Bytes thumbBytes = Sent(thumbnails);
    auto thumbBack = ReceivedAs<CSCMRequestGetThumbnailsResp>(thumbBytes);
    ASSERT_TRUE(thumbBack);
    ASSERT_NE(thumbBack->thumbnails.Get(), nullptr);
    // Positions in the list start at 1, so the single thumbnail is at 1, not 0.
    EXPECT_EQ(thumbBack->thumbnails.Get()->ThumbnailAt(1)->image.GetSize(), 3u);
    EXPECT_EQ(Sent(*thumbBack), thumbBytes);

    CSCMRequestCopyFile copy;
    copy.event.comment = "copied";
    const Bytes copyBytes = Sent(copy);
    auto copyBack = ReceivedAs<CSCMRequestCopyFile>(copyBytes);
    ASSERT_TRUE(copyBack);
    EXPECT_STREQ(copyBack->event.comment.GetText(), "copied");
    EXPECT_EQ(Sent(*copyBack), copyBytes);
}

}  // namespace
