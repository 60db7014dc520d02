/*
 * Checks the messages that attach files to tracker defects, fetch defect views and list field
 * names. Empty messages are compared with fixed bytes in one table; filled ones are sent, read
 * back by the factory and sent again through RoundTrip, then Reset to see which fields it clears
 * and which it keeps. The password is a special case, since its scrambled form isn't spelled out
 * but bounded by the known bytes on either side. Short and damaged bodies are covered last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "messages/IssueTrackerAttachMessages.h"
#include "messages/PasswordField.h"
#include "tests/messages/MessageWire.h"
#include "tests/model/TrackerWire.h"

namespace {

using namespace wire;

// The sent bytes and what the factory reads back from them, written again, are the same.
template <class T>
std::unique_ptr<T> RoundTrip(T& message) {
    const Bytes bytes = Sent(message);
    auto read = ReceivedAs<T>(bytes);
    // A failed read gives null and skips the second comparison; callers assert on the returned
    // pointer, which turns that into a test failure.
    if (read) {
        EXPECT_EQ(Sent(*read), bytes);
    }
    return read;
}

TEST(IssueTrackerAttachMessages, NewMessagesGolden) {
    CSCMRequestAttachSCMFileToDefect attach;
    CSCMRequestQueueSCMFileListToDefectResp queued;
    CSCMRequestFetchQMDefectViewByDefectIdResp view;
    CSCMRequestGetQMFieldDisplayNameList names;
    CSCMRequestGetQMFieldDisplayNameListResp namesAnswer;
    CSCMRequestAttachToQuillmarkWithEvents events;
    CSCMRequestAttachToQuillmarkWithEventsResp eventsAnswer;
    // The rows hold references, so the messages are declared above the table and must live as long
    // as it does.
    const struct {
        const char* what;
        CQMRequest& message;
        Bytes bytes;
    } cases[] = {
        {"0x686 has no body", attach, Head(0x686, 0x400)},
        {"0x695 answer is the plain answer", queued, Cat({Head(0x695, 0x401), AnswerBase()})},
        {"0x6AA answer", view,
         Cat({Head(0x6AA, 0x401), AnswerBase(), Str(""), NoDate(), Str(""), Str("")})},
        {"0x6E5 request", names, Cat({Head(0x6E5, 0x400), ConnectionBytes()})},
        {"0x6E5 answer", namesAnswer, Cat({Head(0x6E5, 0x401), AnswerBase(), U32(0)})},
        {"0x6E6 request", events, Cat({Head(0x6E6, 0x400), U32(0), U32(0), U8(0)})},
        {"0x6E6 answer", eventsAnswer, Cat({Head(0x6E6, 0x401), AnswerBase(), U8(0), Str("")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Sent(c.message), c.bytes);
    }
}

TEST(IssueTrackerAttachMessages, FilledAnswersRoundTrip) {
    CSCMRequestFetchQMDefectViewByDefectIdResp view;
    view.firstText = "Crash on save";
    // The date is set as valid, so it goes out as Date(true, ...); after Reset the same position
    // must hold NoDate.
    view.date.SetRaw(62167219200.0, true);
    view.secondText = "open";
    view.thirdText = "jd";
    EXPECT_EQ(Sent(view), Cat({Head(0x6AA, 0x401), AnswerBase(), Str("Crash on save"),
                               Date(true, 62167219200.0), Str("open"), Str("jd")}));
    auto readView = RoundTrip(view);
    ASSERT_TRUE(readView);
    EXPECT_STREQ(readView->thirdText.GetText(), "jd");
    EXPECT_TRUE(view.Reset());
    EXPECT_EQ(Sent(view),
              Cat({Head(0x6AA, 0x401), AnswerBase(), Str(""), NoDate(), Str(""), Str("")}));

    CSCMRequestGetQMFieldDisplayNameListResp names;
    // Added with the higher id first, 26003 before 26001, so that the sorted output can't come
    // from insertion order.
    names.names.Add(std::make_unique<CSCMFieldDisplayName>(26003, "Bug"));
    names.names.Add(std::make_unique<CSCMFieldDisplayName>(26001, "Issue"));
    // Written in field-id order.
    EXPECT_EQ(Sent(names), Cat({Head(0x6E5, 0x401), AnswerBase(), U32(2), U32(26001), Str("Issue"),
                                U32(26003), Str("Bug")}));
    auto readNames = RoundTrip(names);
    ASSERT_TRUE(readNames);
    ASSERT_EQ(readNames->names.GetCount(), 2u);

    CSCMRequestAttachToQuillmarkWithEventsResp answer;
    answer.value = 1;
    answer.text = "attached";
    EXPECT_EQ(Sent(answer), Cat({Head(0x6E6, 0x401), AnswerBase(), U8(1), Str("attached")}));
    ASSERT_TRUE(RoundTrip(answer));
    EXPECT_TRUE(answer.Reset());
    EXPECT_EQ(Sent(answer), Cat({Head(0x6E6, 0x401), AnswerBase(), U8(0), Str("")}));
}

TEST(IssueTrackerAttachMessages, DefectViewRequestScramblesThePassword) {
    CSCMRequestFetchQMDefectViewByDefectId request;
    request.defectId = 42;
    request.strings.AddText("Summary");
    request.trackerUserName = "jd";
    request.trackerPassword = "Tr4ckPw";
    request.connection.SetName("qa");
    request.connection.SetServerPort(8);
    // Everything in front of the password: defect id 42, a list of one text, an empty list and the
    // user name. The connection follows the password, so these two known parts enclose the
    // scrambled field.
    const Bytes before =
        Cat({Head(0x6AA, 0x400), U32(42), U32(1), Str("Summary"), U32(0), Str("jd")});
    const Bytes after = ConnectionBytes("qa", 8);
    const Bytes bytes = Sent(request);
    // The two known parts must leave more than 4 bytes for the password between them. This also
    // ensures that the comparisons below stay inside the message.
    ASSERT_GT(bytes.size(), before.size() + after.size() + 4);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), bytes.begin()));
    // Reverse iterators compare from the last byte backwards, so the tail is checked without
    // knowing how long the scrambled password is.
    EXPECT_TRUE(std::equal(after.rbegin(), after.rend(), bytes.rbegin()));
    // The password goes out scrambled only.
    const char* plain = "Tr4ckPw";
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), plain, plain + std::strlen(plain)),
              bytes.end());
    // The copy is sent again and must match, scrambled password included, while its password field
    // reads as the original text.
    auto read = RoundTrip(request);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->defectId, 42u);
    EXPECT_STREQ(read->trackerPassword.GetText(), "Tr4ckPw");
    EXPECT_STREQ(read->connection.GetConnectionName().GetText(), "qa");

    // The defect id stays; lists, login and connection go.
    EXPECT_TRUE(request.Reset());
    EXPECT_TRUE(request.trackerPassword.IsEmpty());
    // An empty password still occupies a field of its own. It's written alone into a fresh buffer
    // to learn its size, since the expected length of the reset message depends on it.
    CQMReqBuffer emptyPassword;
    WritePasswordField(emptyPassword, CQMString());
    const Bytes reset = Sent(request);
    const Bytes resetStart = Cat({Head(0x6AA, 0x400), U32(42), U32(0), U32(0), Str("")});
    EXPECT_TRUE(std::equal(resetStart.begin(), resetStart.end(), reset.begin()));
    // GetEnd counts the room kept for the header, so the header size is subtracted to get the
    // field alone. The total is then the start, the empty password field and a default connection.
    EXPECT_EQ(reset.size(), resetStart.size() + (emptyPassword.GetEnd() - MessageHeader::kSize) +
                                ConnectionBytes().size());
}

TEST(IssueTrackerAttachMessages, AttachWithEventsCarriesBothActionLists) {
    CSCMRequestAttachToQuillmarkWithEvents request;
    request.attachActions.Append(FilledAttachAction());
    request.fixActions.Append(std::make_unique<CSCMFixDefectAction>());
    request.value = 3;
    // The fix action was moved into the list, so it is written from there. Its own bytes, placed
    // behind the count 1, form the expected second list.
    const Bytes fix = Written(*request.fixActions.ActionAt(1));
    EXPECT_EQ(Sent(request),
              Cat({Head(0x6E6, 0x400), U32(1), FilledAttachActionBytes(), U32(1), fix, U8(3)}));
    auto read = RoundTrip(request);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->attachActions.GetCount(), 1u);
    // The password of the attach action must also be readable again after the trip, not just equal
    // in its bytes.
    EXPECT_STREQ(read->attachActions.ActionAt(1)->GetTrackerPassword().GetText(), "p");
    ASSERT_EQ(read->fixActions.GetCount(), 1u);

    // Reading replaces what the lists held.
    CQMReqBuffer again;
    again.WriteReqU32(0);
    // A count of 0xFFFFFFFF stands for an absent list and must leave the list empty, just as the
    // count 0 does for the attach actions.
    again.WriteReqU32(0xFFFFFFFF);
    again.WriteReqU8(0);
    // Read takes its data from the cursor position, so the cursor is set back to the start after
    // the three writes.
    again.SetCursor(0);
    EXPECT_TRUE(read->Read(again));
    EXPECT_EQ(read->attachActions.GetCount(), 0u);
    EXPECT_EQ(read->fixActions.GetCount(), 0u);

    EXPECT_TRUE(request.Reset());
    EXPECT_EQ(Sent(request), Cat({Head(0x6E6, 0x400), U32(0), U32(0), U8(0)}));
}

// The request's body is exactly the event and nothing else: the expected bytes are the event
// written alone behind a header.
TEST(IssueTrackerAttachMessages, QueueRequestCarriesTheCheckInEvent) {
    CSCMRequestQueueSCMFileListToDefect request;
    request.event.branch = "main";
    request.event.name = "f.c";
    request.event.attachActions.Append(FilledAttachAction());
    request.event.keepCheckedOut = 1;
    request.event.force = 1;
    request.event.comment = "fix";
    request.event.localPath = "/w/f.c";
    CQMReqBuffer body;
    request.event.WriteEvent(body);
    // A fresh buffer writes behind the room kept for the header.
    const Bytes eventBytes(body.Data() + MessageHeader::kSize, body.Data() + body.GetEnd());
    EXPECT_EQ(Sent(request), Cat({Head(0x695, 0x400), eventBytes}));
    auto read = RoundTrip(request);
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->event.localPath.GetText(), "/w/f.c");
    EXPECT_EQ(read->event.attachActions.GetCount(), 1u);

    // The switches and the attach actions go; the texts stay.
    EXPECT_TRUE(request.Reset());
    // Reset is partial here, so code that reuses the request must overwrite the texts itself or
    // they go out again with the next send.
    EXPECT_EQ(request.event.attachActions.GetCount(), 0u);
    EXPECT_EQ(request.event.keepCheckedOut, 0);
    EXPECT_EQ(request.event.force, 0);
    EXPECT_STREQ(request.event.comment.GetText(), "fix");
    EXPECT_STREQ(request.event.branch.GetText(), "main");
}

TEST(IssueTrackerAttachMessages, ShortBodiesReadAsEmpty) {
    CSCMRequestFetchQMDefectViewByDefectId view;
    view.defectId = 7;
    // Each message gets some content before the check, so that cut bodies can end inside real
    // fields and not only among empty ones.
    view.trackerPassword = "pw";
    CheckCutAndDamagedBody(view);
    CSCMRequestAttachToQuillmarkWithEvents events;
    events.attachActions.Append(FilledAttachAction());
    CheckCutAndDamagedBody(events);
    CSCMRequestQueueSCMFileListToDefect queue;
    queue.event.name = "f.c";
    CheckCutAndDamagedBody(queue);
}

}  // namespace
