/*
 * Pins the wire form of the security group messages, from untouched requests through one with all
 * its fields filled to the answers that carry lists and rights. Expected bytes are composed by
 * hand, except that a nested group list is serialised with Written and set behind its presence
 * byte. The messages read back are then inspected, since equal bytes alone don't show how a list
 * or a date ended up in memory.
 */
#include <gtest/gtest.h>

#include <memory>

#include "messages/SecurityGroupMessages.h"
#include "tests/messages/MessageChecks.h"
#include "tests/model/ArrayWire.h"

namespace {

using namespace wire;

// Empty lists are not left out of a body: an empty text list still writes its count as U32(0), and
// an empty number array writes whatever U32Array gives for no items.
TEST(SecurityGroupMessages, NewRequestsWriteTheirDefaults) {
    CheckNewRequests({
        {"set group info", [] { return std::make_unique<CSCMRequestSetSecGroupInfo>(); },
         Cat({Str(""), U8(0), U8(0), Str(""), U8(0), Str(""), U32(0), U32(0), U32Array({}),
              U32Array({})})},
        {"remove group", [] { return std::make_unique<CSCMRequestRemoveSecGroup>(); }, Str("")},
        {"group list", [] { return std::make_unique<CSCMRequestGetSecGroupList>(); },
         Cat({Str(""), U32Array({})})},
        {"group summary list", [] { return std::make_unique<CSCMRequestGetSecGroupSummaryList>(); },
         Cat({Str(""), U32Array({})})},
        {"fetch security object",
         [] { return std::make_unique<CSCMRequestFetchSecurityObject>(); },
         {}},
    });
}

TEST(CSCMRequestSetSecGroupInfo, EveryFieldInTableOrder) {
    // Neighbouring fields of the same width get different values, so an exchange of two of them
    // changes the bytes. A text list goes as its count followed by the texts: two names give
    // U32(2), "ann", "bob".
    CSCMRequestSetSecGroupInfo info;
    info.s1 = "dev";
    info.s2 = 1;
    info.s3 = 2;
    info.s4 = "d";
    info.s5 = 3;
    info.s6 = "e";
    info.s7.AddText("ann");
    info.s7.AddText("bob");
    info.s8.AddText("x");
    const uint32_t nine[] = {7, 8};
    // The second argument is the number of items, not of bytes, and has to match the array above.
    info.s9.AssignItems(nine, 2);
    const uint32_t ten[] = {5};
    info.s10.AssignItems(ten, 1);
    auto back = ExpectRoundTrip(
        info, Cat({Head(0x606, 0x400), Str("dev"), U8(1), U8(2), Str("d"), U8(3), Str("e"), U32(2),
                   Str("ann"), Str("bob"), U32(1), Str("x"), U32Array({7, 8}), U32Array({5})}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->s7.GetCount(), 2u);
    EXPECT_EQ(back->s9.GetCount(), 2u);
    CheckCutAndDamagedBody(info);
}

TEST(SecurityGroupMessages, TheGroupListAnswersAndTheCallersRights) {
    auto groups = std::make_unique<CSCMSecurityGroupList>();
    auto group = std::make_unique<CSCMSecurityGroup>();
    group->SetId(3);
    group->name = "admins";
    groups->Append(std::move(group));
    // Has to come before the list is moved into the answer, which leaves the local pointer null.
    const Bytes listBytes = Written(*groups);

    CSCMRequestGetSecGroupSummaryListResp summary;
    summary.member.Own(std::move(groups));
    auto back = ExpectRoundTrip(
        summary, Cat({Head(0x6C1, 0x401), AnswerBase(), U8(1), listBytes, NoDate()}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->member.Get(), nullptr);
    EXPECT_STREQ(back->member.Get()->GroupAt(1)->name.GetText(), "admins");

    // A present list whose count says absent is dropped; the date is still read.
    auto absent = ReceivedAs<CSCMRequestGetSecGroupListResp>(
        Cat({Head(0x608, 0x401), AnswerBase(), U8(1), U32(0xFFFFFFFF),
             Date(true, COVDateTime::kUnixEpoch)}));
    // The valid date matters as much as the null list: it shows that the reader took the four
    // count bytes and was still in step when it reached the date.
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(absent->member.Get(), nullptr);
    EXPECT_TRUE(absent->date.IsValid());

    auto rights = std::make_unique<CSCMSecurity>();
    // The rights object adds nothing of its own to the wire: behind the presence byte comes just
    // the array of codes, here 1 and 14.
    rights->SetRights({1, 14});
    CSCMRequestFetchSecurityObjectResp fetched;
    fetched.list.Own(std::move(rights));
    auto got =
        ExpectRoundTrip(fetched, Cat({Head(0x609, 0x401), AnswerBase(), U8(1), U32Array({1, 14})}));
    ASSERT_NE(got, nullptr);
    ASSERT_NE(got->list.Get(), nullptr);
    EXPECT_EQ(got->list.Get()->GetRights(), (std::vector<SecurityRightCode>{1, 14}));
    // Reset lets go of the record, so a pointer taken from list.Get() earlier must not be used
    // after it.
    fetched.Reset();
    EXPECT_EQ(fetched.list.Get(), nullptr);
}

}  // namespace
