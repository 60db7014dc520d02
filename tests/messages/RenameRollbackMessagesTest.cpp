#include <gtest/gtest.h>

#include <memory>

#include "messages/RenameRollbackMessages.h"
#include "tests/messages/EventWire.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

// The rename command's constructor puts the item into the event part and the comment and new
// name into the options; the options' flag byte keeps its first flag set.
TEST(CSCMRequestRenameFileOrRepo, CommandConstructorGoldenBytes) {
    CSCMRequestRenameFileOrRepo m("WS", "Main/src", "old.c", "new.c", "tidy");
    const Bytes bytes = Cat({Head(0x657, 0x400), EventPart("WS", "Main/src", "old.c", ""),
                             OptionsBase(3, "tidy"), Str("new.c"), U8(0x01)});
    std::unique_ptr<CSCMRequestRenameFileOrRepo> back = ExpectRoundTrip(m, bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->event.newName.GetText(), "new.c");
    EXPECT_EQ(back->event.GetOperation(), 3u);
}

TEST(RenameRollbackMessages, NewRequests) {
    CheckNewRequests({
        {"rename as the factory builds it",
         [] { return std::make_unique<CSCMRequestRenameFileOrRepo>(); },
         Cat({EventPart("", "", "", ""), OptionsBase(3, ""), Str(""), U8(0x01)})},
        {"rollback", [] { return std::make_unique<CSCMRequestRollbackFile>(); },
         Cat({Str(""), Str(""), Str(""), Str(""), Str("")})},
    });
}

// An empty comment is a zero length; the version text still comes last.
TEST(CSCMRequestRollbackFile, GoldenBytesWithoutComment) {
    CSCMRequestRollbackFile m;
    m.fileName = "a.c";
    m.repositoryPath = "Main/src";
    m.branch = "Main";
    m.version = "3";
    std::unique_ptr<CSCMRequestRollbackFile> back = ExpectRoundTrip(
        m, Cat({Head(0x64F, 0x400), Str("a.c"), Str("Main/src"), Str("Main"), U32(0), Str("3")}));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->version.GetText(), "3");
}

}  // namespace
