/*
 * Checks the global user requests and the user list answer, with emphasis on who owns a list: a
 * sender may lend one, while a receiver ends up with its own. Optional lists are preceded by a
 * presence byte, 0 for absent and 1 for present.
 */
#include <gtest/gtest.h>

#include <memory>

#include "messages/GlobalUserMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

TEST(CSCMRequestRetrieveGlobalUsers, TheNameListBehindItsPresenceByte) {
    CSCMRequestRetrieveGlobalUsers retrieve;
    EXPECT_EQ(Sent(retrieve), Cat({Head(0x65E, 0x400), U8(0)}));

    // The list is declared in the test and must outlive its use by the request, which only borrows
    // it.
    CQMStringList names;  // the command's own list, lent to the request
    names.AddText("ann");
    names.AddText("bob");
    retrieve.userNames.Borrow(&names);
    const Bytes bytes = Cat({Head(0x65E, 0x400), U8(1), U32(2), Str("ann"), Str("bob")});
    std::unique_ptr<CSCMRequestRetrieveGlobalUsers> back = ExpectRoundTrip(retrieve, bytes);
    // Sending must not turn the loan into ownership, or the list would be destroyed twice.
    EXPECT_FALSE(retrieve.userNames.IsOwned());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->userNames.Get(), nullptr);
    EXPECT_TRUE(back->userNames.IsOwned());
    EXPECT_EQ(back->userNames.Get()->GetCount(), 2u);
}

TEST(CSCMRequestGetGlobalUserList, EmptyRequestAndTheUserListAnswer) {
    CSCMRequestGetGlobalUserList request;
    EXPECT_EQ(Sent(request), Head(0x65D, 0x400));

    auto users = std::make_unique<COVUserList>();
    users->Add(new COVUser);
    users->UserAt(1)->loginName = "ann";
    // The list is written on its own before it is moved into the answer, because users is null
    // afterwards.
    const Bytes listBytes = Written(*users);
    CSCMRequestGetGlobalUserListResp answer;
    answer.list.Own(std::move(users));
    std::unique_ptr<CSCMRequestGetGlobalUserListResp> back =
        ExpectRoundTrip(answer, Cat({Head(0x65D, 0x401), AnswerBase(), U8(1), listBytes}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->list.Get(), nullptr);
    ASSERT_EQ(back->list.Get()->GetCount(), 1u);
    EXPECT_STREQ(back->list.Get()->UserAt(1)->loginName.GetText(), "ann");
    EXPECT_EQ(back->list.Get()->GetListTypeTag(), COVUser::kTypeCode);
}

}  // namespace
