#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/crypto/CClientAuthData.h"
#include "core/crypto/PasswordScrambler.h"
#include "core/protocol/CQMMessageFactory.h"
#include "messages/LogonMessages.h"
#include "messages/RegisterAllMessages.h"
#include "platform/FakeSsoTokenProvider.h"
#include "tests/messages/MessageWire.h"

namespace {

using namespace wire;

// The password field is a string whose text unscrambles to the password; the rest of the
// logon is compared byte for byte around it.
struct SplitLogon {
    Bytes before;
    std::string password;
    Bytes after;
};

SplitLogon SplitAtPassword(const Bytes& bytes, size_t passwordOffset) {
    SplitLogon s;
    s.before.assign(bytes.begin(), bytes.begin() + long(passwordOffset));
    const uint8_t* p = bytes.data() + passwordOffset;
    const uint32_t n =
        uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    const std::string scrambled(reinterpret_cast<const char*>(p + 4), n);
    CQMString plain;
    UnscramblePassword(scrambled.c_str(), plain);
    s.password = plain.GetText();
    s.after.assign(bytes.begin() + long(passwordOffset + 4 + n), bytes.end());
    return s;
}

TEST(CSCMRequestLogon, GoldenBytesWithoutSingleSignOn) {
    CSCMRequestLogon logon;
    logon.userName = "jdoe";
    logon.password = "s3cret pw";
    logon.commandName = "API";
    logon.loginMarker = 1;
    const Bytes bytes = Sent(logon);

    const Bytes head = Cat({Head(0x600, 0x400), Str("jdoe")});
    ASSERT_GT(bytes.size(), head.size() + 4);
    const SplitLogon split = SplitAtPassword(bytes, head.size());
    EXPECT_EQ(split.before, head);
    EXPECT_EQ(split.password, "s3cret pw");
    // command name, u8 0, empty text, no single sign-on, empty text, no credential, u16 1
    EXPECT_EQ(split.after, Cat({Str("API"), U8(0), Str(""), U8(0), Str(""), U8(0), U16(1)}));
    // Both passes and every later send write the same bytes.
    EXPECT_EQ(Sent(logon), bytes);
}

TEST(CSCMRequestLogon, GoldenBytesWithTheCredential) {
    FakeSsoTokenProvider provider;
    provider.token = {0x60, 0x01, 0x02};
    provider.completion.clear();
    CClientAuthData credential(&provider);
    const CQMString target = "vlmx/127.0.0.1";
    ASSERT_TRUE(credential.CreateToken(&target));

    CSCMRequestLogon logon;
    credential.GetUserNameWithoutRealm(logon.userName);
    logon.commandName = "API";
    logon.singleSignOn = 1;
    logon.authData.Borrow(&credential);
    logon.loginMarker = 1;
    const Bytes bytes = Sent(logon);

    const Bytes head = Cat({Head(0x600, 0x400), Str("jdoe")});
    const SplitLogon split = SplitAtPassword(bytes, head.size());
    EXPECT_EQ(split.before, head);
    EXPECT_EQ(split.password, "");
    const Bytes credentialBytes = Cat({Str("KERBEROS"),
                                       Str("vlmx/127.0.0.1"),
                                       Str("jdoe@VLMX.TEST"),
                                       Str(""),
                                       U32(3),
                                       {0x60, 0x01, 0x02}});
    EXPECT_EQ(split.after,
              Cat({Str("API"), U8(0), Str(""), U8(1), Str(""), U8(1), credentialBytes, U16(1)}));

    // Read back, the credential is the message's own.
    std::unique_ptr<CSCMRequestLogon> back = ReceivedAs<CSCMRequestLogon>(bytes);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->authData.Get(), nullptr);
    EXPECT_TRUE(back->authData.IsOwned());
    EXPECT_STREQ(back->authData.Get()->GetTarget().GetText(), "vlmx/127.0.0.1");
    EXPECT_EQ(back->authData.Get()->GetToken().GetSize(), 3u);
    EXPECT_EQ(back->singleSignOn, 1);
    EXPECT_EQ(back->loginMarker, 1);
    EXPECT_FALSE(logon.authData.IsOwned());
}

TEST(CSCMRequestLogon, ReadsWhatItWroteAndResetKeepsTheCommandName) {
    CSCMRequestLogon logon;
    logon.userName = "Zoë";
    logon.password = "pässwörd";
    logon.commandName = "checkin";
    logon.reservedText = "kept";
    logon.ssoText = "dropped";
    logon.reservedByte = 1;
    logon.loginMarker = 1;
    std::unique_ptr<CSCMRequestLogon> back = ReceivedAs<CSCMRequestLogon>(Sent(logon));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->userName.GetText(), "Zoë");
    EXPECT_STREQ(back->password.GetText(), "pässwörd");
    EXPECT_STREQ(back->commandName.GetText(), "checkin");
    EXPECT_EQ(back->authData.Get(), nullptr);

    logon.Reset();
    EXPECT_TRUE(logon.userName.IsEmpty());
    EXPECT_TRUE(logon.password.IsEmpty());
    EXPECT_TRUE(logon.ssoText.IsEmpty());
    EXPECT_EQ(logon.reservedByte, 0);
    EXPECT_EQ(logon.loginMarker, 0);
    EXPECT_STREQ(logon.commandName.GetText(), "checkin");
    EXPECT_STREQ(logon.reservedText.GetText(), "kept");
}

// The answer body after the response base, with every optional part absent.
Bytes PlainAnswerFields(uint8_t mustChange) {
    return Cat({U16(7), Date(true, 63900000000.0), U8(0), U8(0), U8(0), U8(0), U16(2), U8(3), U8(4),
                Str("ten"), U8(mustChange), U8(5), U32(1), Str("x"), U8(0)});
}

TEST(CSCMRequestLogonResp, GoldenBytesWithoutOptionalParts) {
    CSCMRequestLogonResp answer;
    answer.sessionId = 0x1234;
    answer.field1 = 7;
    answer.field2.SetRaw(63900000000.0, true);
    answer.field7 = 2;
    answer.field8 = 3;
    answer.field9 = 4;
    answer.field10 = "ten";
    answer.passwordMustChange = 1;
    answer.field12 = 5;
    answer.field13.AddText("x");
    const Bytes expected =
        Cat({Head(0x600, 0x401, 0x1234), U8(0), U32(0x1234), Str(""), PlainAnswerFields(1)});
    EXPECT_EQ(Sent(answer), expected);

    std::unique_ptr<CSCMRequestLogonResp> back = ReceivedAs<CSCMRequestLogonResp>(expected);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->sessionId, 0x1234u);
    EXPECT_EQ(back->passwordMustChange, 1);
    EXPECT_EQ(back->field12, 5);
    EXPECT_STREQ(back->field10.GetText(), "ten");
    ASSERT_EQ(back->field13.GetCount(), 1u);
    EXPECT_EQ(back->security.Get(), nullptr);
    EXPECT_EQ(back->field4.Get(), nullptr);
    EXPECT_EQ(back->field5.Get(), nullptr);
    EXPECT_EQ(back->branchLists.Get(), nullptr);
    EXPECT_EQ(back->customFields.Get(), nullptr);
}

TEST(CSCMRequestLogonResp, FieldElevenIsFoundAfterTheOptionalParts) {
    // Every optional part present: the rights (codes 1 and 13, no groups), a string list whose
    // presence byte is the one given, a date list, one empty branch list, no custom fields.
    const auto bytes = [](uint8_t presence) {
        return Cat({Head(0x600, 0x401, 9),
                    U8(0),
                    U32(9),
                    Str(""),
                    U16(0),
                    NoDate(),
                    U8(1),
                    U32(4),
                    U32(2),
                    U32(1),
                    U32(13),
                    U32(0),  // field 3
                    U8(presence),
                    U32(2),
                    Str("a"),
                    Str("bc"),  // field 4
                    U8(1),
                    U32(1),
                    Date(true, 1.0e10),  // field 5
                    U8(1),
                    U32(1),
                    U32(0),
                    Str("lists"),  // field 6
                    U16(0),
                    U8(0),
                    U8(0),
                    Str(""),
                    U8(1),
                    U8(0),
                    U32(0),  // fields 7 to 13
                    U8(1),
                    U32(0)});  // field 14
    };
    std::unique_ptr<CSCMRequestLogonResp> back = ReceivedAs<CSCMRequestLogonResp>(bytes(2));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->security.Get(), nullptr);
    EXPECT_EQ(back->security.Get()->GetRights(), (std::vector<SecurityRightCode>{1, 13}));
    ASSERT_NE(back->field4.Get(), nullptr);
    EXPECT_EQ(back->field4.Get()->GetCount(), 2u);
    ASSERT_NE(back->field5.Get(), nullptr);
    EXPECT_EQ(back->field5.Get()->GetCount(), 1u);
    ASSERT_NE(back->branchLists.Get(), nullptr);
    EXPECT_EQ(back->branchLists.Get()->GetCount(), 1u);
    ASSERT_NE(back->customFields.Get(), nullptr);
    EXPECT_TRUE(back->customFields.IsOwned());
    EXPECT_EQ(back->passwordMustChange, 1);
    EXPECT_EQ(back->field13.GetCount(), 0u);
    // Written again, the answer gives the same bytes (a presence byte is written as 1).
    EXPECT_EQ(Sent(*back), bytes(1));

    // Reset drops what Read made.
    back->Reset();
    EXPECT_EQ(back->security.Get(), nullptr);
    EXPECT_EQ(back->branchLists.Get(), nullptr);
    EXPECT_EQ(back->customFields.Get(), nullptr);
    EXPECT_EQ(back->passwordMustChange, 0);
}

TEST(CSCMRequestLogonResp, ShortAndAbsentBodies) {
    const struct {
        const char* name;
        Bytes afterBase;
    } cases[] = {
        {"body ends after the response base", {}},
        {"present string list with count -1 is no list",
         Cat({U16(0), NoDate(), U8(0), U8(1), U32(0xFFFFFFFFu)})},
        {"presence byte 0 reads nothing more for it", Cat({U16(0), NoDate(), U8(0), U8(0)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CSCMRequestLogonResp> back = ReceivedAs<CSCMRequestLogonResp>(
            Cat({Head(0x600, 0x401, 5), U8(8), U32(5), Str("busy"), c.afterBase}));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->cmdStat, 8);
        EXPECT_EQ(back->sessionId, 5u);
        EXPECT_STREQ(back->messageText.GetText(), "busy");
        EXPECT_EQ(back->security.Get(), nullptr);
        EXPECT_EQ(back->field4.Get(), nullptr);
        EXPECT_EQ(back->field5.Get(), nullptr);
        EXPECT_EQ(back->customFields.Get(), nullptr);
        EXPECT_EQ(back->passwordMustChange, 0);
        EXPECT_TRUE(back->field10.IsEmpty());
    }
}

TEST(CSCMRequestLogonResp, AnErrorAnswerIsBuiltAsItsClassButAnswersNothing) {
    CSCMRequestLogon logon;
    std::unique_ptr<CSCMRequestLogonResp> back = ReceivedAs<CSCMRequestLogonResp>(
        Cat({Head(0x600, 0x80000401u), U8(4), U32(0xFFFFFFFFu), Str("no")}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->cmdStat, 4);
    EXPECT_FALSE(back->IsResponseTo(logon));
}

TEST(CSCMRequestLogoff, IsTheHeaderAndTheSessionIdAlone) {
    CSCMRequestLogoff logoff;
    logoff.sessionId = 0x0A0B0C0D;
    EXPECT_EQ(Sent(logoff), Head(0x602, 0x400, 0x0A0B0C0D));
}

}  // namespace
