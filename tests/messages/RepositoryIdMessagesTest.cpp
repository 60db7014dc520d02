/*
 * Checks the two lookups between a repository's id and its path, sending requests against fixed
 * bytes and reading answers from them. It also fixes the values that Reset leaves behind.
 */
#include <gtest/gtest.h>

#include "messages/RepositoryIdMessages.h"
#include "tests/messages/MessageWire.h"

namespace {

using namespace wire;

TEST(RepositoryIdMessages, GoldenRequestsAndResets) {
    CSCMRequestGetPathFromID byId("3f2a-uuid", 42);
    EXPECT_EQ(Sent(byId), Cat({Head(0x6E8, 0x400), Str("3f2a-uuid"), U32(42)}));
    EXPECT_TRUE(byId.Reset());
    // Reset empties the text and sets the number to 0xFFFFFFFF, not 0.
    EXPECT_EQ(Sent(byId), Cat({Head(0x6E8, 0x400), Str(""), U32(0xFFFFFFFF)}));

    CSCMRequestGetIDFromPath byPath;
    byPath.branch = "Dev";
    byPath.mainline = "Main";
    EXPECT_EQ(Sent(byPath), Cat({Head(0x6E7, 0x400), Str("Dev"), Str("Main")}));
}

TEST(RepositoryIdMessages, Answers) {
    const Bytes path = Cat({Head(0x6E8, 0x401), AnswerBase(), Str("Dev"), Str("Main/Moved")});
    auto moved = ReceivedAs<CSCMRequestGetPathFromIDResp>(path);
    ASSERT_TRUE(moved);
    EXPECT_STREQ(moved->branch.GetText(), "Dev");
    EXPECT_STREQ(moved->repositoryPath.GetText(), "Main/Moved");
    EXPECT_EQ(Sent(*moved), path);

    // A short body reads as empty texts and the id -1.
    auto shortId = ReceivedAs<CSCMRequestGetIDFromPathResp>(
        Cat({Head(0x6E7, 0x401), AnswerBase(), Str("uuid")}));
    ASSERT_TRUE(shortId);
    EXPECT_STREQ(shortId->mainlineUuid.GetText(), "uuid");
    // The body ends before the id, which then reads as 0. Reset gives 0xFFFFFFFF instead, so the
    // two states can be told apart.
    EXPECT_EQ(shortId->id, 0u);
    EXPECT_TRUE(shortId->Reset());
    EXPECT_EQ(shortId->id, 0xFFFFFFFFu);
}

}  // namespace
