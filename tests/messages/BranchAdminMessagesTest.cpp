/*
 * Pins the wire bytes of the requests and answers that look after branches: properties, freezing,
 * renaming, history, restoring and the like. A test puts the expected bytes together from the
 * header and the fields in order, compares them with what a filled message sends, and may then
 * look at single fields of the message read back. Answers with an optional object are also read
 * from hand-made bytes, which shows when the holder stays empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "messages/BranchAdminMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

// Two meanings share these bytes: the unset value of a 32-bit request field, and the count of a
// list that was announced but is absent.
const Bytes kMinusOne = U32(0xFFFFFFFFu);

// What each request of the family writes as constructed: its defaults in table order.
TEST(BranchAdminMessages, NewRequestsCarryTheirDefaults) {
    const Bytes twoTexts = Cat({Str(""), Str("")});
    // Each row makes its own request and gives the body without the header. Fields of equal width
    // and default, such as the two leading texts, could change places without a row failing, so
    // field order needs tests with differing values.
    CheckNewRequests({
        {"get properties", [] { return std::make_unique<CSCMRequestGetBranchProperties>(); },
         twoTexts},
        {"set properties", [] { return std::make_unique<CSCMRequestSetBranchProperties>(); },
         Cat({twoTexts, U32(0), U32(0)})},
        {"freeze", [] { return std::make_unique<CSCMRequestFreezeBranch>(); }, twoTexts},
        {"unfreeze", [] { return std::make_unique<CSCMRequestUnfreezeBranch>(); }, twoTexts},
        {"set attributes", [] { return std::make_unique<CSCMRequestSetBranchAttributes>(); },
         Cat({twoTexts, kMinusOne, Str(""), kMinusOne, U32(0), U32(0), U8(0), Str("")})},
        {"rename", [] { return std::make_unique<CSCMRequestRenameBranch>(); },
         Cat({twoTexts, twoTexts, U8(0)})},
        {"history", [] { return std::make_unique<CSCMRequestBranchHistory>(); }, twoTexts},
        {"restore", [] { return std::make_unique<CSCMRequestRestoreBranch>(); },
         Cat({twoTexts, Str(""), U8(0), U8(0)})},
        {"restorable branches",
         [] { return std::make_unique<CSCMRequestGetBranchListForRestoreDestroy>(); }, Str("")},
        {"change type", [] { return std::make_unique<CSCMRequestChangeBranchType>(); },
         Cat({twoTexts, kMinusOne, Str(""), kMinusOne, Str(""), kMinusOne, twoTexts, U32(0),
              U32(0)})},
    });
}

// The enumerators travel as 32-bit numbers after the two names, kOwnBranchSecurity as 1 and
// kCopyServerSecurity as 2. Because they differ, swapped fields would change the bytes.
TEST(CSCMRequestSetBranchProperties, GoldenBytes) {
    CSCMRequestSetBranchProperties set;
    set.mainline = "Main";
    set.branch = "dev";
    set.securityMode = kOwnBranchSecurity;
    set.ownSecuritySource = kCopyServerSecurity;
    const Bytes bytes = Cat({Head(0x647, 0x400), Str("Main"), Str("dev"), U32(1), U32(2)});
    EXPECT_NE(ExpectRoundTrip(set, bytes), nullptr);
}

TEST(CSCMRequestRenameBranch, TheCommandsConstructorEndsWithTheFlag) {
    CSCMRequestRenameBranch rename("Main", "dev", "feature", "renamed", 0);
    EXPECT_EQ(Sent(rename), Cat({Head(0x656, 0x400), Str("Main"), Str("dev"), Str("feature"),
                                 Str("renamed"), U8(0)}));
}

// The id and the name of the owner have a presence byte each, the id's first. Without an owner the
// body ends 0 0; with the name alone it ends 0 1 and the text.
TEST(CSCMRequestRestoreBranch, OwnerOnlyWhenNamed) {
    CSCMRequestRestoreBranch restore("Main", "dev");
    restore.comment = "back";
    const Bytes head = Cat({Head(0x65B, 0x400), Str("Main"), Str("dev"), Str("back")});
    EXPECT_EQ(Sent(restore), Cat({head, U8(0), U8(0)}));

    restore.owner.hasOwnerName = 1;
    restore.owner.ownerName = "ann";
    const Bytes named = Cat({head, U8(0), U8(1), Str("ann")});
    std::unique_ptr<CSCMRequestRestoreBranch> back = ExpectRoundTrip(restore, named);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->owner.hasOwnerId, 0);
    EXPECT_EQ(back->owner.ownerId, 0xFFFFFFFFu);
    EXPECT_STREQ(back->owner.ownerName.GetText(), "ann");
}

// The mode follows the optional branch, so a reader that misjudged the presence byte would take
// the mode from the wrong place. Without a branch the body is 0 and then the 32-bit 2.
TEST(CSCMRequestGetBranchPropertiesResp, TheSecurityModeComesWithOrWithoutTheBranch) {
    const Bytes withoutBranch = Cat({Head(0x646, 0x401), AnswerBase(), U8(0), U32(2)});
    std::unique_ptr<CSCMRequestGetBranchPropertiesResp> back =
        ReceivedAs<CSCMRequestGetBranchPropertiesResp>(withoutBranch);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->branch.Get(), nullptr);
    EXPECT_EQ(back->securityMode, uint32_t(kParentBranchSecurity));

    CSCMRequestGetBranchPropertiesResp answer;
    auto branch = std::make_unique<CSCMBranch>();
    branch->name = "dev";
    // Taken before the move below, which leaves the local pointer null.
    const Bytes branchBytes = Written(*branch);
    answer.branch.Own(std::move(branch));
    answer.securityMode = kOwnBranchSecurity;
    const Bytes withBranch = Cat({Head(0x646, 0x401), AnswerBase(), U8(1), branchBytes, U32(1)});
    back = ExpectRoundTrip(answer, withBranch);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->branch.Get(), nullptr);
    EXPECT_TRUE(back->branch.IsOwned());
    EXPECT_STREQ(back->branch.Get()->name.GetText(), "dev");
    EXPECT_EQ(back->securityMode, uint32_t(kOwnBranchSecurity));
}

// A list announced but absent (count -1) is dropped: a present list is a usable one.
TEST(CSCMRequestGetBranchListForRestoreDestroyResp, AnAbsentListIsNotKept) {
    const Bytes head = Cat({Head(0x65C, 0x401), AnswerBase()});
    std::unique_ptr<CSCMRequestGetBranchListForRestoreDestroyResp> back =
        ReceivedAs<CSCMRequestGetBranchListForRestoreDestroyResp>(Cat({head, U8(1), kMinusOne}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->list.Get(), nullptr);
    EXPECT_FALSE(back->list.IsOwned());

    // A count of 0 is a list without entries, not an absent one: it is kept, and the text behind
    // the count is read into it.
    back = ReceivedAs<CSCMRequestGetBranchListForRestoreDestroyResp>(
        Cat({head, U8(1), U32(0), Str("tree")}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->list.Get(), nullptr);
    EXPECT_STREQ(back->list.Get()->listText.GetText(), "tree");
}

// The history comes back in wire order with each event's own class; an event of an unknown
// kind is a plain event; a list that brought none is dropped.
TEST(CSCMRequestBranchHistoryResp, EventsOfTheirOwnKind) {
    auto events = std::make_unique<CSCMEventList>();
    events->Append(CreateEventFromType(kEventBranchRenamed));
    events->Append(CreateEventFromType(kEventBranchRestored));
    // EventAt counts from 1, so this is the renamed event, the first one appended.
    events->EventAt(1)->user = "ann";
    // The list's own writer supplies the expected bytes, so the test fixes their place in the
    // answer and not the layout of an event. They must be taken before Own gets the list.
    CQMReqBuffer listBuffer;
    WriteEventList(events.get(), listBuffer);
    const Bytes listBytes = BodyOf(listBuffer);
    CSCMRequestBranchHistoryResp answer;
    answer.list.Own(std::move(events));
    const Bytes head = Cat({Head(0x658, 0x401), AnswerBase()});
    std::unique_ptr<CSCMRequestBranchHistoryResp> back =
        ExpectRoundTrip(answer, Cat({head, U8(1), listBytes}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->list.Get(), nullptr);
    ASSERT_EQ(back->list.Get()->GetCount(), 2u);
    EXPECT_EQ(back->list.Get()->EventAt(1)->GetClassType(), kEventBranchRenamed);
    EXPECT_STREQ(back->list.Get()->EventAt(1)->user.GetText(), "ann");
    EXPECT_EQ(back->list.Get()->EventAt(2)->GetClassType(), kEventBranchRestored);

    // Count 3, the two events, then a kind the client does not know.
    Bytes newer = Cat({head, U8(1), U32(3)});
    // Skips the 4-byte count of 2 at the front of the list, since 3 was written in its place; the
    // two events follow unchanged.
    newer.insert(newer.end(), listBytes.begin() + 4, listBytes.end());
    newer = Cat({newer, U16(99), Bytes(CSCMEvent::kMinWireBytes, 0)});
    back = ReceivedAs<CSCMRequestBranchHistoryResp>(newer);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->list.Get(), nullptr);
    ASSERT_EQ(back->list.Get()->GetCount(), 3u);
    // Kind 99 is not kept: the event reports class type 0, but it still holds its place in the
    // count.
    EXPECT_EQ(back->list.Get()->EventAt(3)->GetClassType(), 0u);

    back = ReceivedAs<CSCMRequestBranchHistoryResp>(Cat({head, U8(1), kMinusOne}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->list.Get(), nullptr);
}

}  // namespace
