/*
 * Pins the byte layout of the messages that read and change security details. The tests fill a
 * message, spell out the expected bytes by hand and pass both to ExpectRoundTrip, which hands back
 * the message read from those bytes for a closer look. A nested record is serialised on its own
 * with Written, then moved into its message with Own, and its bytes are expected right behind a
 * presence byte. Requests carry 0x400 in the head, while answers carry 0x401 and put AnswerBase
 * before their own fields.
 */
#include <gtest/gtest.h>

#include <memory>

#include "messages/SecurityDetailMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

// An optional record that was never set still costs one zero byte, as in the save and set rows.
// The new security object row has an empty body, so that request is nothing but its head.
TEST(SecurityDetailMessages, NewRequestsWriteTheirDefaults) {
    CheckNewRequests({
        {"group detail", [] { return std::make_unique<CSCMRequestGetSecurityGroupDetail>(); },
         Cat({U32(0), Str("")})},
        {"save group detail", [] { return std::make_unique<CSCMRequestSaveSecurityGroupDetail>(); },
         U8(0)},
        {"repository security",
         [] { return std::make_unique<CSCMRequestGetRepositorySecurityProperties>(); },
         Cat({Str(""), Str(""), Str("")})},
        {"set repository security",
         [] { return std::make_unique<CSCMRequestSetRepositorySecurityProperties>(); }, U8(0)},
        {"new security object",
         [] { return std::make_unique<CSCMRequestGetNewSecurityObject>(); },
         {}},
        {"reset to the mainline's",
         [] { return std::make_unique<CSCMRequestResetSecurityForBaseRepo>(); }, Str("")},
    });
}

TEST(CSCMRequestGetSecurityGroupDetailResp, TwoOptionalRecords) {
    CSCMRequestGetSecurityGroupDetailResp none;
    ExpectRoundTrip(none, Cat({Head(0x644, 0x401), AnswerBase(), U8(0), U8(0)}));

    auto detail = std::make_unique<CSCMSecurityGroupDetail>();
    detail->name = "dev";
    detail->overrides.Append(std::make_unique<CSCMSecurityGroupDetail::CSecurityOverride>());
    // Taken before the move further down: afterwards the local pointer is null and there would be
    // nothing left to serialise.
    const Bytes detailBytes = Written(*detail);
    auto branches = std::make_unique<CSCMBranchesWithSpecificSecurity>();
    auto branch = std::make_unique<CSCMBranchWithSpecificSecurity>();
    branch->branchName = "rel";
    branch->number = 2;
    branches->Append(std::move(branch));

    CSCMRequestGetSecurityGroupDetailResp answer;
    answer.detail.Own(std::move(detail));
    answer.branches.Own(std::move(branches));
    // The two records have separate presence bytes, so either could be absent alone. The branch
    // list is spelled out instead of taken from Written, which pins its layout as well: count 1,
    // then "rel" and 2.
    auto back = ExpectRoundTrip(answer, Cat({Head(0x644, 0x401), AnswerBase(), U8(1), detailBytes,
                                             U8(1), U32(1), Str("rel"), U32(2)}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->detail.Get(), nullptr);
    EXPECT_EQ(back->detail.Get()->overrides.GetCount(), 1u);
    ASSERT_NE(back->branches.Get(), nullptr);
    // Entry counts from one, so the only branch is Entry(1).
    EXPECT_STREQ(back->branches.Get()->Entry(1)->branchName.GetText(), "rel");
    CheckCutAndDamagedBody(answer);
}

TEST(SecurityDetailMessages, RequestsAndAnswersWithTheirRecords) {
    CSCMRequestGetSecurityGroupDetail get;
    get.recordId = 7;
    get.text = "dev";
    ExpectRoundTrip(get, Cat({Head(0x644, 0x400), U32(7), Str("dev")}));
    // The same object is sent again after Reset, so a field that kept its old value would show in
    // the bytes: 7 has to become 0 and "dev" the empty text.
    get.Reset();
    EXPECT_EQ(Sent(get), Cat({Head(0x644, 0x400), U32(0), Str("")}));

    auto properties = std::make_unique<CRepositorySecurityProperties>();
    properties->name = "src";
    const Bytes propertyBytes = Written(*properties);
    CSCMRequestSetRepositorySecurityProperties set;
    set.record.Own(std::move(properties));
    auto setBack = ExpectRoundTrip(set, Cat({Head(0x649, 0x400), U8(1), propertyBytes}));
    ASSERT_NE(setBack, nullptr);
    ASSERT_NE(setBack->record.Get(), nullptr);
    // The record was built while reading and no caller holds a pointer to it, so the message has
    // to own it.
    EXPECT_TRUE(setBack->record.IsOwned());

    CSCMRequestGetRepositorySecurityProperties ask;
    // Three different texts, so that two swapped fields would change the bytes.
    ask.firstText = "m";
    ask.secondText = "b";
    ask.thirdText = "r";
    ExpectRoundTrip(ask, Cat({Head(0x648, 0x400), Str("m"), Str("b"), Str("r")}));

    // The new security object's answer carries its moment with or without the record.
    CSCMRequestGetNewSecurityObjectResp empty;
    // Set as a calendar date but expected as the raw constant kUnixEpoch, so the conversion
    // between the two is checked along with the layout.
    empty.date = COVDateTime(1970, 1, 1, 0, 0, 0);
    ExpectRoundTrip(
        empty, Cat({Head(0x64A, 0x401), AnswerBase(), U8(0), Date(true, COVDateTime::kUnixEpoch)}));
    auto security = std::make_unique<CSCMNewSecurity>();
    security->SetRights({3});
    const Bytes securityBytes = Written(*security);
    CSCMRequestGetNewSecurityObjectResp full;
    full.member.Own(std::move(security));
    // The reverse of the case above: the record is present and the date, never set, is written as
    // NoDate.
    auto got = ExpectRoundTrip(
        full, Cat({Head(0x64A, 0x401), AnswerBase(), U8(1), securityBytes, NoDate()}));
    ASSERT_NE(got, nullptr);
    ASSERT_NE(got->member.Get(), nullptr);
    EXPECT_EQ(got->member.Get()->GetRights(), (std::vector<SecurityRightCode>{3}));
}

}  // namespace
