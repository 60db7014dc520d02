/*
 * Tests the query messages, such as labels, diff details and the mainline upgrade, by comparing
 * sent bytes with hand-built ones and reading them back. The main concern is optional and repeated
 * parts: lists behind presence bytes, arrays with a count, and what Reset clears.
 */
#include <gtest/gtest.h>

#include "messages/QueryMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

TEST(QueryMessages, NewRequestsWriteTheirDefaults) {
    CheckNewRequests({
        {"labels", [] { return std::make_unique<CSCMRequestGetLabelList>(); }, Str("")},
        {"query data", [] { return std::make_unique<CSCMRequestGetSCCIQueryInfoData>(); },
         Cat({U32(4), U32(0), U32(0), U32(0), U32(0)})},
        {"maps to child",
         [] { return std::make_unique<CSCMRequestDoesWorkingDirMapToChildOfRepository>(); },
         Cat({Str(""), Str(""), Str(""), Str("")})},
        {"diff details", [] { return std::make_unique<CSCMRequestDiffDetails>(); },
         Cat({Str(""), Str(""), Str(""), U8(1)})},
        {"common ancestor", [] { return std::make_unique<CSCMRequestGetCommonAncestor>(); },
         Cat({Str(""), Str(""), Str(""), Str(""), Str(""), Str("")})},
        // Three zero presence bytes between the flag and the number.
        {"upgrade", [] { return std::make_unique<CSCMRequestUpgradeMainline>(); },
         Cat({Str(""), Str(""), U8(0), U8(0), U8(0), U8(0), U32(0)})},
    });
}

TEST(QueryMessages, UpgradeCarriesItsLists) {
    CSCMRequestUpgradeMainline upgrade;
    upgrade.firstText = "Main";
    upgrade.flag = 1;
    upgrade.value = 7;
    // An owned but empty list is not the same as none: it sends presence 1 and count 0, and reads
    // back non-null. The expected bytes after the flag are thus 0 for the custom fields, 1 and a
    // zero count for the states, 0 for the last list, then the number 7.
    upgrade.states.Own(std::make_unique<CSCMStateList>());
    const Bytes bytes =
        Cat({Head(0x642, 0x400), Str("Main"), Str(""), U8(1), U8(0), U8(1), U32(0), U8(0), U32(7)});
    auto back = ExpectRoundTrip(upgrade, bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->customFields.Get(), nullptr);
    EXPECT_NE(back->states.Get(), nullptr);
    EXPECT_EQ(back->value, 7u);
    EXPECT_TRUE(back->Reset());
    EXPECT_EQ(back->states.Get(), nullptr);

    CSCMRequestUpgradeMainlineResp answer;
    EXPECT_EQ(Sent(answer), Cat({Head(0x642, 0x401), AnswerBase(), U32(0)}));
}

// Each of the label answer's lists stands behind its own presence byte.
TEST(QueryMessages, LabelAnswerCarriesAnySubsetOfItsLists) {
    // In "labels and lists" the bytes 1, count 0, then 0, then 1, count 0 give two empty lists
    // around a missing one. A reader that skipped the middle byte would shift the third list.
    const struct {
        const char* what;
        Bytes body;
        bool labels, names, lists;
    } cases[] = {
        {"none", Cat({U8(0), U8(0), U8(0)}), false, false, false},
        {"names only", Cat({U8(0), U8(1), U32(1), Str("v1"), U8(0)}), false, true, false},
        {"labels and lists", Cat({U8(1), U32(0), U8(0), U8(1), U32(0)}), true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = Cat({Head(0x633, 0x401), AnswerBase(), c.body});
        auto answer = ReceivedAs<CSCMRequestGetLabelListResp>(bytes);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->labels.Get() != nullptr, c.labels);
        EXPECT_EQ(answer->names.Get() != nullptr, c.names);
        EXPECT_EQ(answer->labelLists.Get() != nullptr, c.lists);
        EXPECT_EQ(Sent(*answer), bytes);
    }
}

TEST(QueryMessages, AnswersRoundTrip) {
    CSCMRequestGetSCCIQueryInfoDataResp data;
    const uint32_t ids[] = {5, 6};
    // Only the second of three arrays is filled. Its neighbours still send 4 and a zero count
    // each, so ids placed in the wrong array would show.
    data.secondArray.AssignItems(ids, 2);
    const Bytes dataBytes = Cat({Head(0x636, 0x401), AnswerBase(), U32(4), U32(0), U32(4), U32(2),
                                 U32(5), U32(6), U32(4), U32(0)});
    ExpectRoundTrip(data, dataBytes);

    CSCMRequestDiffDetailsResp diff;
    // Index 3 is the last of the four lists: three zero counts come first, then the count 1 and
    // its text.
    diff.lists[3].AddText("x");
    ExpectRoundTrip(diff, Cat({Head(0x63D, 0x401), AnswerBase(), Str(""), Str(""), U32(0), U32(0),
                               U32(0), U32(1), Str("x")}));

    CSCMRequestDoesWorkingDirMapToChildOfRepositoryResp maps;
    maps.mapsToChild = 1;
    maps.text = "sub";
    auto back = ExpectRoundTrip(maps, Cat({Head(0x637, 0x401), AnswerBase(), U8(1), Str("sub")}));
    ASSERT_TRUE(back);
    // Reset has to clear the values that were just read, so the checks after it run on an object
    // that held 1 and "sub".
    EXPECT_TRUE(back->Reset());
    EXPECT_EQ(back->mapsToChild, 0);
    EXPECT_TRUE(back->text.IsEmpty());
}

}  // namespace
