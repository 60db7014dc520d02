/*
 * Checks the requests that create, remove and restore repositories, set a working directory and
 * change a password. New and filled messages are compared with fixed bytes, and most are read back
 * to confirm their fields. Create and remove share the event part and the options base, while
 * restore writes its own plain fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "messages/RepositoryMessages.h"
#include "tests/messages/EventWire.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

TEST(RepositoryMessages, NewRequests) {
    CheckNewRequests({
        {"create repository", [] { return std::make_unique<CSCMRequestAddRepository>(); },
         Cat({EventPart("", "", "", ""), OptionsBase(8, "")})},
        // Neither destroy nor force: the flag byte and the byte after it are 0.
        {"remove", [] { return std::make_unique<CSCMRequestDeleteFileOrDirectory>(); },
         Cat({EventPart("", "", "", ""), OptionsBase(2, ""), U8(0), U8(0)})},
        // Not recursive: the last byte is 0.
        {"restore", [] { return std::make_unique<CSCMRequestUndeleteFileOrDirectory>(); },
         Cat({Str(""), Str(""), Str(""), Str(""), U8(0)})},
        {"set working directory", [] { return std::make_unique<CSCMRequestSetWorkDirectory>(); },
         Cat({Str(""), Str(""), Str(""), U8(0), Str(""), U32(0)})},
    });
}

// The create, remove and restore requests as mkrepository, rm -d -f and restore -v fill them.
TEST(RepositoryMessages, FilledGoldenBytes) {
    // The number at the start of the options is the operation: 8 for create here, 2 for remove
    // below.
    CSCMRequestAddRepository create;
    create.event.branch = "Main";
    create.event.repository = "Main/src";
    create.event.name = "lib";
    create.event.commandName = "mkrepository";
    create.event.comment = "c";
    ExpectRoundTrip(create,
                    Cat({Head(0x622, 0x400), EventPart("Main", "Main/src", "lib", "mkrepository"),
                         OptionsBase(8, "c")}));

    CSCMRequestDeleteFileOrDirectory remove;
    remove.event.branch = "WS";
    remove.event.repository = "Main/src";
    remove.event.name = "lib";
    remove.event.commandName = "rm";
    // Destroy and force are separate fields but share one byte on the wire, one bit each. With
    // both set it is 0x03, and reading must split it into two values of 1 again.
    remove.event.destroy = 1;
    remove.event.force = 1;
    std::unique_ptr<CSCMRequestDeleteFileOrDirectory> removed =
        ExpectRoundTrip(remove, Cat({Head(0x623, 0x400), EventPart("WS", "Main/src", "lib", "rm"),
                                     OptionsBase(2, ""), U8(0x03), U8(0)}));
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->event.destroy, 1);
    EXPECT_EQ(removed->event.force, 1);

    // Restore has no event part. Its name comes first, before branch and repository, and the
    // recursive flag is the last byte.
    CSCMRequestUndeleteFileOrDirectory restore;
    restore.name = "lib";
    restore.branch = "WS";
    restore.repository = "Main/src";
    restore.comment = "back";
    restore.recursive = 1;
    ExpectRoundTrip(restore, Cat({Head(0x624, 0x400), Str("lib"), Str("WS"), Str("Main/src"),
                                  Str("back"), U8(1)}));
}

TEST(CSCMRequestSetWorkDirectoryResp, DefaultsAndRead) {
    CSCMRequestSetWorkDirectoryResp fresh;
    // A new answer starts at 0xFFFFFFFF, so a value of 5 after reading can only come from the
    // bytes.
    EXPECT_EQ(fresh.value, 0xFFFFFFFFu);
    std::unique_ptr<CSCMRequestSetWorkDirectoryResp> answer =
        ReceivedAs<CSCMRequestSetWorkDirectoryResp>(
            Cat({Head(0x626, 0x401), AnswerBase(), Str("dir"), U32(5)}));
    ASSERT_NE(answer, nullptr);
    EXPECT_STREQ(answer->text.GetText(), "dir");
    EXPECT_EQ(answer->value, 5u);
}

// The password travels scrambled, never as its own bytes, and reads back as it was.
TEST(CSCMRequestChangePassword, PasswordNeverInTheClear) {
    const std::string secret = "Tr0ub4dor&3";
    CSCMRequestChangePassword m;
    m.password = secret.c_str();
    const Bytes bytes = Sent(m);
    // std::search returns the end iterator when it finds no match, so equality means the
    // password's bytes appear nowhere in the whole message, head included.
    EXPECT_TRUE(std::search(bytes.begin(), bytes.end(), secret.begin(), secret.end()) ==
                bytes.end());
    std::unique_ptr<CSCMRequestChangePassword> back = ReceivedAs<CSCMRequestChangePassword>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->password == secret.c_str());
}

}  // namespace
