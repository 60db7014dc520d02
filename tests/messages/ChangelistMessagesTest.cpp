#include <gtest/gtest.h>

#include <memory>

#include "messages/ChangelistMessages.h"
#include "tests/messages/EventWire.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

constexpr double k1970 = 62167219200.0;

TEST(ChangelistMessages, NewRequests) {
    CheckNewRequests({
        {"new changelist", [] { return std::make_unique<CSCMRequestNewNameChangelist>(); },
         Cat({Str(""), U32(0xFFFFFFFFu), Str(""), Str("")})},
        // No list: one 0 byte before the id and the path.
        {"record events", [] { return std::make_unique<CSCMRequestAddEditEventInChangelist>(); },
         Cat({U8(0), U32(0xFFFFFFFFu), Str("")})},
        {"list changelists", [] { return std::make_unique<CSCMRequestGetChangelists>(); },
         Cat({U8(0), U8(1), Str(""), Str(""), U32(0xFFFFFFFFu), U32(0), U32(0), Str(""), Str("")})},
        {"move or remove events",
         [] { return std::make_unique<CSCMRequestMoveRemoveEventsInChangelist>(); },
         Cat({Str(""), U32(0xFFFFFFFFu), U32(0xFFFFFFFFu), U32(0), U32(0)})},
        // The id comes before the mainline here, after it in the commit start.
        {"remove changelist", [] { return std::make_unique<CSCMRequestRemoveChangelist>(); },
         Cat({U32(0xFFFFFFFFu), Str("")})},
        {"start commit", [] { return std::make_unique<CSCMRequestStartChangelistCommitQueue>(); },
         Cat({Str(""), U32(0xFFFFFFFFu)})},
        {"end commit", [] { return std::make_unique<CSCMRequestEndChangelistCommitQueue>(); }, {}},
    });
}

// A rename recorded in changelist 42: the list behind its presence byte, each event behind
// its operation code. The sender's list is borrowed; the received one belongs to the message.
TEST(CSCMRequestAddEditEventInChangelist, GoldenBytesWithOneEvent) {
    CSCMChangelistEventList events;
    auto rename = std::make_unique<CSCMChangelistRenameEvent>();
    rename->branch = "Main";
    rename->repository = "Main/src";
    rename->name = "a.c";
    rename->commandName = "rename";
    rename->comment = "c";
    rename->newName = "b.c";
    events.Append(std::move(rename));

    CSCMRequestAddEditEventInChangelist m;
    m.events.Borrow(&events);
    m.changelistId = 42;
    m.path = "Main";
    std::unique_ptr<CSCMRequestAddEditEventInChangelist> back =
        ExpectRoundTrip(m, Cat({Head(0x673, 0x400), U8(1), U32(1), U16(3),
                                EventPart("Main", "Main/src", "a.c", "rename"), OptionsBase(3, "c"),
                                Str("b.c"), U8(0x01), U32(42), Str("Main")}));
    EXPECT_FALSE(m.events.IsOwned());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->events.IsOwned());
    ASSERT_NE(back->events.Get(), nullptr);
    ASSERT_EQ(back->events.Get()->GetCount(), 1u);
    EXPECT_EQ(back->events.Get()->EventAt(1)->GetClassOperation(), 3u);
    CheckCutAndDamagedBody(m);
}

// A list that brought nothing is dropped; an operation the reader has no class for takes its
// code alone, and the events before it stay.
TEST(CSCMRequestAddEditEventInChangelist, ListsCutShortByTheirReader) {
    const Bytes rename =
        Cat({U16(3), EventPart("", "", "", ""), OptionsBase(3, ""), Str(""), U8(0x01)});
    const struct {
        const char* what;
        Bytes list;
        bool kept;
        uint32_t events;
    } cases[] = {
        {"absent count", U32(0xFFFFFFFFu), false, 0},
        {"an unknown operation after one event", Cat({U32(2), rename, U16(99)}), true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CSCMRequestAddEditEventInChangelist> m =
            ReceivedAs<CSCMRequestAddEditEventInChangelist>(
                Cat({Head(0x673, 0x400), U8(1), c.list}));
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->events.Get() != nullptr, c.kept);
        if (c.kept) {
            EXPECT_EQ(m->events.Get()->GetCount(), c.events);
        }
    }
}

TEST(CSCMRequestGetChangelists, FilledGoldenBytes) {
    CSCMRequestGetChangelists m;
    m.pendingOnly = 0;
    m.mainline = "Main";
    m.user = "jdoe";
    m.changelistId = 7;
    m.pageNumber = 2;
    m.pageSize = 100;
    m.branch = "WS";
    m.clientName = "host";
    ExpectRoundTrip(m, Cat({Head(0x674, 0x400), U8(0), U8(0), Str("Main"), Str("jdoe"), U32(7),
                            U32(2), U32(100), Str("WS"), Str("host")}));
    m.Reset();
    EXPECT_EQ(m.pendingOnly, 1);
    EXPECT_EQ(m.changelistId, 0xFFFFFFFFu);
    EXPECT_TRUE(m.mainline.IsEmpty());
}

// The new changelist's id is the answer's result value.
TEST(CSCMRequestNewNameChangelistResp, ResultValueIsTheNewId) {
    std::unique_ptr<CSCMRequestNewNameChangelistResp> answer =
        ReceivedAs<CSCMRequestNewNameChangelistResp>(
            Cat({Head(0x672, 0x401), AnswerBase(0, 5), U32(12)}));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetResultValue(), 12u);
    EXPECT_EQ(CSCMRequestNewNameChangelistResp().GetResultValue(), 0xFFFFFFFFu);
}

// Presence 0 leaves no list; a list read is the answer's until a command takes it.
TEST(CSCMRequestGetChangelistsResp, ListOwnership) {
    std::unique_ptr<CSCMRequestGetChangelistsResp> none = ReceivedAs<CSCMRequestGetChangelistsResp>(
        Cat({Head(0x674, 0x401), AnswerBase(), U8(0), U32(3)}));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->changelists.Get(), nullptr);
    EXPECT_FALSE(none->changelists.IsOwned());
    EXPECT_EQ(none->furtherValue, 3u);

    CSCMRequestGetChangelistsResp sent;
    auto list = std::make_unique<CSCMChangelistList>();
    auto changelist = std::make_unique<CSCMChangelist>();
    changelist->name = "Fixes";
    changelist->computer = "host";
    list->Append(std::move(changelist));
    sent.changelists.Own(std::move(list));
    const Bytes bytes = Sent(sent);
    std::unique_ptr<CSCMRequestGetChangelistsResp> back =
        ReceivedAs<CSCMRequestGetChangelistsResp>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Sent(*back), bytes);
    CheckCutAndDamagedBody(sent);
    ASSERT_TRUE(back->changelists.IsOwned());
    std::unique_ptr<CSCMChangelistList> kept = back->changelists.Release();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(back->changelists.Get(), nullptr);
    back.reset();  // the list outlives the answer
    ASSERT_EQ(kept->GetCount(), 1u);
    EXPECT_STREQ(kept->ChangelistAt(1)->name.GetText(), "Fixes");
}

// The commit's answer: one result per committed event, then the attach report.
TEST(CSCMRequestEndChangelistCommitQueueResp, GoldenBytes) {
    const Bytes result = Cat({Str("a.c"), Str("Main/src"), U16(1), U8(0), Str("1.2"), U8(1),
                              Date(true, k1970), NoDate(), Str("3"), Str("/work/src"), U32(9)});
    const Bytes bytes = Cat({Head(0x678, 0x401), AnswerBase(), U8(1), U32(1), result, Str(""),
                             U32(0xFFFFFFFFu), U8(1), Str("no tracker")});
    std::unique_ptr<CSCMRequestEndChangelistCommitQueueResp> answer =
        ReceivedAs<CSCMRequestEndChangelistCommitQueueResp>(bytes);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Sent(*answer), bytes);
    ASSERT_NE(answer->results.Get(), nullptr);
    ASSERT_EQ(answer->results.Get()->GetCount(), 1u);
    EXPECT_EQ(answer->results.Get()->ResultAt(1)->getBack, 1);
    EXPECT_STREQ(answer->results.Get()->ResultAt(1)->versionText.GetText(), "3");
    EXPECT_STREQ(answer->results.Get()->ResultAt(1)->localDirectory.GetText(), "/work/src");
    EXPECT_EQ(answer->attachFailed, 1);
    EXPECT_STREQ(answer->attachError.GetText(), "no tracker");
    CheckCutAndDamagedBody(*answer);
}

}  // namespace
