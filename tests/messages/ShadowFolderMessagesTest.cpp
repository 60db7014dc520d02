/*
 * Checks the messages for shadow folders and working directories: their default bodies, how flags
 * are written, and the two answers that carry lists. The stub list test starts from bytes written
 * by hand and sends the message it reads, while the working directory test starts from objects and
 * compares the bytes before and after a round trip. Both answers hold their lists behind presence
 * bytes, so a missing list is null and a present but empty one is not.
 */
#include <gtest/gtest.h>

#include "messages/ShadowFolderMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

// Two defaults are not zero or empty: the flag of the working directories request starts at 1, and
// the number in the request that removes one starts at 0xFFFFFFFF.
TEST(ShadowFolderMessages, NewRequestsWriteTheirDefaults) {
    CheckNewRequests({
        {"stub list", [] { return std::make_unique<CSCMRequestGetShadowFolderStubList>(); },
         Cat({Str(""), Str("")})},
        {"add", [] { return std::make_unique<CSCMRequestAddShadowFolder>(); },
         Cat({Str(""), Str(""), Str(""), U32(0), U32(0), U8(0), U8(0)})},
        // The unsent number stays off the wire.
        {"remove", [] { return std::make_unique<CSCMRequestRemoveShadowFolder>(); },
         Cat({U8(0), Str(""), Str(""), Str("")})},
        {"update", [] { return std::make_unique<CSCMRequestUpdateShadowFolder>(); },
         Cat({Str(""), Str(""), Str(""), U8(0), U8(0), U32(0), U8(0), U32(0), U8(0), U8(0)})},
        {"working directories", [] { return std::make_unique<CSCMRequestGetWorkingDirectories>(); },
         Cat({Str(""), U8(1)})},
        {"remove working directory",
         [] { return std::make_unique<CSCMRequestRemoveWorkingDirectory>(); },
         Cat({Str(""), Str(""), Str(""), U32(0xFFFFFFFF)})},
    });
}

TEST(ShadowFolderMessages, FlagBytesTravelAsOneOrZero) {
    // The flags hold 2 and 7 and are both expected as U8(1), so their exact values do not survive
    // sending. The number 3 is written unchanged.
    CSCMRequestUpdateShadowFolder update;
    update.firstText = "Main/web";
    update.secondFlag = 2;
    update.fifthFlag = 7;
    update.secondValue = 3;
    EXPECT_EQ(Sent(update), Cat({Head(0x652, 0x400), Str("Main/web"), Str(""), Str(""), U8(0),
                                 U8(1), U32(0), U8(0), U32(3), U8(0), U8(1)}));
}

TEST(ShadowFolderMessages, StubListAnswer) {
    const Bytes none = Cat({Head(0x64C, 0x401), AnswerBase(), U8(0)});
    auto empty = ReceivedAs<CSCMRequestGetShadowFolderStubListResp>(none);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->stubs.Get(), nullptr);

    // After the presence byte, 4 is the list's own value and 1 the count. The one stub follows
    // with three texts, three numbers and a flag byte. Keeping 4 and 1 different exposes a reader
    // that swaps them.
    const Bytes bytes = Cat({Head(0x64C, 0x401), AnswerBase(), U8(1), U32(4), U32(1), Str("a"),
                             Str("b"), Str("c"), U32(1), U32(2), U32(3), U8(1)});
    auto answer = ReceivedAs<CSCMRequestGetShadowFolderStubListResp>(bytes);
    ASSERT_TRUE(answer);
    ASSERT_NE(answer->stubs.Get(), nullptr);
    EXPECT_EQ(answer->stubs.Get()->listValue, 4u);
    ASSERT_EQ(answer->stubs.Get()->GetCount(), 1u);
    EXPECT_STREQ(answer->stubs.Get()->Entry(1)->thirdText.GetText(), "c");
    EXPECT_EQ(Sent(*answer), bytes);
    CheckCutAndDamagedBody(*answer);
}

TEST(ShadowFolderMessages, WorkingDirectoriesAnswer) {
    CSCMRequestGetWorkingDirectoriesResp answer;
    answer.workingDirectories.Own(std::make_unique<CSCMWorkingDirList>());
    auto entry = std::make_unique<CSCMWorkingDirListObj>();
    entry->firstText = "/home/ann/web";
    entry->number = 2;
    answer.workingDirectories.Get()->Append(std::move(entry));
    // Present but empty on purpose: it has to come back as a list and not as null, which the check
    // on branches below relies on.
    answer.branches.Own(std::make_unique<CSCMBranchList>());
    // The expected bytes come from the message itself, so this part shows that reading and writing
    // agree; the layout is pinned only by the slice at the end.
    const Bytes sent = Sent(answer);
    auto back = ReceivedAs<CSCMRequestGetWorkingDirectoriesResp>(sent);
    ASSERT_TRUE(back);
    ASSERT_NE(back->workingDirectories.Get(), nullptr);
    ASSERT_EQ(back->workingDirectories.Get()->GetCount(), 1u);
    EXPECT_EQ(back->workingDirectories.Get()->Entry(1)->number, 2u);
    EXPECT_NE(back->branches.Get(), nullptr);
    EXPECT_EQ(Sent(*back), sent);
    CheckCutAndDamagedBody(*back);

    // The working-directory list starts with an i32 count behind its presence byte.
    EXPECT_EQ(Bytes(sent.begin() + long(MessageHeader::kSize + 4 + 9),
                    sent.begin() + long(MessageHeader::kSize + 4 + 14)),
              Cat({U8(1), U32(1)}));
}

}  // namespace
