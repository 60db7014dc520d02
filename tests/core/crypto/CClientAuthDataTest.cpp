#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/crypto/CClientAuthData.h"
#include "platform/FakeSsoTokenProvider.h"
#include "platform/GssapiTokenProvider.h"
#include "tests/core/crypto/LoopbackRealm.h"
#include "tests/core/io/TestFiles.h"

namespace {

std::vector<uint8_t> TokenBytes(const CClientAuthData& auth) {
    const CQMBuffer& t = auth.GetToken();
    return std::vector<uint8_t>(t.Data(), t.Data() + t.GetSize());
}

std::vector<uint8_t> Body(const CQMReqBuffer& b) {
    return std::vector<uint8_t>(b.Data() + MessageHeader::kSize, b.Data() + b.GetEnd());
}

void AppendString(std::vector<uint8_t>& out, const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
    out.insert(out.end(), s.begin(), s.end());
}

TEST(CClientAuthData, FreshObject) {
    CClientAuthData auth;
    EXPECT_TRUE(auth.GetPackage() == "KERBEROS");
    EXPECT_TRUE(auth.GetTarget().IsEmpty());
    EXPECT_TRUE(auth.GetUserName().IsEmpty());
    EXPECT_TRUE(auth.GetErrorText().IsEmpty());
    EXPECT_EQ(auth.GetToken().GetSize(), 0u);
}

TEST(CClientAuthData, NoTargetNoToken) {
    FakeSsoTokenProvider fake;
    CClientAuthData auth(&fake);
    CQMString empty = "";
    const CQMString* targets[] = {nullptr, &empty};
    for (const CQMString* target : targets) {
        EXPECT_FALSE(auth.CreateToken(target));
        EXPECT_TRUE(auth.GetErrorText() ==
                    "A service target must be given in order to use Single Sign-On.");
        EXPECT_EQ(auth.GetToken().GetSize(), 0u);
    }
    EXPECT_EQ(fake.loads, 0);
}

TEST(CClientAuthData, TokenFromTheProvider) {
    FakeSsoTokenProvider fake;
    CClientAuthData auth(&fake);
    CQMString target = "vlmx/scm.example.com@EXAMPLE.COM";
    ASSERT_TRUE(auth.CreateToken(&target));
    EXPECT_EQ(fake.package, "KERBEROS");
    EXPECT_EQ(fake.target, "vlmx/scm.example.com@EXAMPLE.COM");
    EXPECT_EQ(TokenBytes(auth), fake.token);
    EXPECT_TRUE(auth.GetUserName() == "jdoe@VLMX.TEST");
    EXPECT_EQ(fake.completes, 0);
    EXPECT_EQ(fake.unloads, 1);

    // A later call without a target reuses the stored one.
    fake.token = {1, 2, 3};
    fake.target.clear();
    ASSERT_TRUE(auth.CreateToken(nullptr));
    EXPECT_EQ(fake.target, "vlmx/scm.example.com@EXAMPLE.COM");
    EXPECT_EQ(TokenBytes(auth), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(CClientAuthData, SuccessStatusesOfTheContext) {
    struct Case {
        uint32_t initialize;
        bool completes;
    } cases[] = {
        {kSsoOk, false},
        {kSsoContinueNeeded, false},  // the first token is sent on its own
        {kSsoCompleteNeeded, true},
        {kSsoCompleteAndContinue, true},
    };
    for (const Case& c : cases) {
        FakeSsoTokenProvider fake;
        fake.initializeStatus = c.initialize;
        CClientAuthData auth(&fake);
        CQMString target = "vlmx/host";
        ASSERT_TRUE(auth.CreateToken(&target)) << std::hex << c.initialize;
        std::vector<uint8_t> expected = fake.token;
        if (c.completes)
            expected.insert(expected.end(), fake.completion.begin(), fake.completion.end());
        EXPECT_EQ(TokenBytes(auth), expected) << std::hex << c.initialize;
        EXPECT_EQ(fake.completes, c.completes ? 1 : 0);
    }
}

TEST(CClientAuthData, EveryFailureReportsItsText) {
    struct Case {
        const char* step;
        bool load;
        uint32_t acquire, initialize, complete;
        const char* text;
    } cases[] = {
        {"load", false, 0, 0, 0, "Single Sign-On is not available for this version of Windows."},
        {"acquire", true, 0x8009030E, 0, 0,
         "No credentials are available in the security package."},
        {"acquire", true, 0x80090305, 0, 0, "The requested security package does not exist."},
        {"initialize", true, 0, 0x80090311, 0,
         "No authority could be contacted for authentication."},
        {"initialize", true, 0, 0x80090322, 0, "The target principal name is incorrect."},
        {"initialize", true, 0, 0x80090324, 0,
         "The clocks on the client and server computers do not match."},
        {"initialize", true, 0, 0x80090300, 0,
         "Not enough memory is available to complete the request."},
        {"initialize", true, 0, 0x80090319, 0, "An error was returned."},
        {"initialize", true, 0, kSsoFailure, 0, "An error was returned."},
        {"complete", true, 0, kSsoCompleteNeeded, 0x80090308,
         "The token supplied to the function is invalid."},
    };
    for (const Case& c : cases) {
        FakeSsoTokenProvider fake;
        fake.loadResult = c.load;
        fake.acquireStatus = c.acquire;
        fake.initializeStatus = c.initialize;
        fake.completeStatus = c.complete;
        CClientAuthData auth(&fake);
        CQMString target = "vlmx/host";
        EXPECT_FALSE(auth.CreateToken(&target)) << c.step;
        EXPECT_STREQ(auth.GetErrorText().GetText(), c.text) << c.step;
        EXPECT_EQ(auth.GetToken().GetSize(), 0u) << c.step;
        EXPECT_TRUE(auth.GetUserName().IsEmpty()) << c.step;
        // Whatever failed, the provider is released again.
        EXPECT_EQ(fake.unloads, 1) << c.step;
    }
}

TEST(CClientAuthData, StatusesWithATextOfTheirOwn) {
    struct Range {
        uint32_t first, last;
    };
    const Range own[] = {
        {0x80090300, 0x80090311}, {0x80090316, 0x80090318}, {0x80090320, 0x80090322},
        {0x80090324, 0x80090329}, {0x80090330, 0x80090343}, {0x80090345, 0x80090349},
        {0x80090350, 0x80090357}, {0x00090312, 0x00090315}, {0x00090317, 0x00090317},
        {0x00090320, 0x00090321}, {0x00090323, 0x00090323},
    };
    auto hasOwn = [&](uint32_t status) {
        for (const Range& r : own) {
            if (status >= r.first && status <= r.last) return true;
        }
        return false;
    };
    const std::string generic = "An error was returned.";
    // Failures reach the text through the credential; success statuses have texts too.
    for (uint32_t status = 0x80090300u; status <= 0x80090360u; ++status) {
        FakeSsoTokenProvider fake;
        fake.initializeStatus = status;
        CClientAuthData auth(&fake);
        CQMString target = "vlmx/host";
        EXPECT_FALSE(auth.CreateToken(&target));
        EXPECT_EQ(auth.GetErrorText().GetText() != generic, hasOwn(status)) << std::hex << status;
    }
    for (uint32_t status = 0x00090300u; status <= 0x00090360u; ++status) {
        EXPECT_EQ(CClientAuthData::StatusText(status) != generic, hasOwn(status))
            << std::hex << status;
    }
    EXPECT_STREQ(CClientAuthData::StatusText(0), "The operation completed successfully.");
    EXPECT_STREQ(CClientAuthData::StatusText(0x00090312),
                 "The function completed successfully, but you must call this function again "
                 "to complete the context.");
}

TEST(CClientAuthData, UserNameWithoutRealm) {
    struct Case {
        const char* user;
        const char* expected;  // the out string starts as "unchanged"
    } cases[] = {
        {"jdoe@VLMX.TEST", "jdoe"}, {"jdoe", "unchanged"}, {"", "unchanged"},
        {"@VLMX.TEST", ""},         {"a@b@c", "a"},
    };
    for (const Case& c : cases) {
        FakeSsoTokenProvider fake;
        fake.user = c.user;
        CClientAuthData auth(&fake);
        CQMString target = "vlmx/host";
        ASSERT_TRUE(auth.CreateToken(&target));
        CQMString out = "unchanged";
        auth.GetUserNameWithoutRealm(out);
        EXPECT_STREQ(out.GetText(), c.expected) << c.user;
    }
}

TEST(CClientAuthData, WireForm) {
    FakeSsoTokenProvider fake;
    CClientAuthData auth(&fake);
    CQMString target = "vlmx/localhost";
    ASSERT_TRUE(auth.CreateToken(&target));
    CQMReqBuffer buffer;
    auth.Write(buffer);

    std::vector<uint8_t> expected;
    AppendString(expected, "KERBEROS");
    AppendString(expected, "vlmx/localhost");
    AppendString(expected, "jdoe@VLMX.TEST");
    AppendString(expected, "");
    AppendString(expected, std::string(fake.token.begin(), fake.token.end()));
    EXPECT_EQ(Body(buffer), expected);

    CClientAuthData copy;
    buffer.SetCursor(MessageHeader::kSize);
    copy.Read(buffer);
    EXPECT_TRUE(copy.GetPackage() == "KERBEROS");
    EXPECT_TRUE(copy.GetTarget() == "vlmx/localhost");
    EXPECT_TRUE(copy.GetUserName() == "jdoe@VLMX.TEST");
    EXPECT_TRUE(copy.GetErrorText().IsEmpty());
    EXPECT_EQ(TokenBytes(copy), fake.token);
    EXPECT_EQ(buffer.GetRemaining(), 0u);
}

TEST(CClientAuthData, ReadingAnEmptyOrCutToken) {
    struct Case {
        const char* label;
        std::vector<uint8_t> tail;  // after the four strings
        size_t tokenSize;
    } cases[] = {
        {"length 0", {0, 0, 0, 0}, 0},
        {"length beyond the body", {9, 0, 0, 0, 1, 2, 3}, 0},
        {"no length", {}, 0},
        {"two bytes", {2, 0, 0, 0, 0xAA, 0xBB}, 2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> body;
        AppendString(body, "KERBEROS");
        AppendString(body, "t");
        AppendString(body, "u");
        AppendString(body, "the error");
        body.insert(body.end(), c.tail.begin(), c.tail.end());
        CQMReqBuffer buffer;
        buffer.WriteReqBytes(body.data(), static_cast<uint32_t>(body.size()));
        buffer.SetCursor(MessageHeader::kSize);

        FakeSsoTokenProvider fake;
        CClientAuthData auth(&fake);
        CQMString target = "vlmx/host";
        ASSERT_TRUE(auth.CreateToken(&target));  // a token that the read must replace
        auth.Read(buffer);
        EXPECT_TRUE(auth.GetTarget() == "t") << c.label;
        EXPECT_TRUE(auth.GetUserName() == "u") << c.label;
        EXPECT_TRUE(auth.GetErrorText() == "the error") << c.label;
        EXPECT_EQ(auth.GetToken().GetSize(), c.tokenSize) << c.label;
    }
}

// The real provider against a Kerberos realm of its own on loopback: the token the client
// makes is accepted by the server's side of the realm.
TEST(CClientAuthData, LoopbackRealmAcceptsTheToken) {
    // A temporary folder of the test's own, which the realm must leave as it found it.
    const test_files::TempDirectory temporary;
    const test_files::ScopedEnv tmpdir("TMPDIR", temporary.path);
    GssapiTokenProvider gssapi;
    LoopbackRealm realm;
    std::string why;
    if (!realm.Start(why)) GTEST_SKIP() << "no loopback Kerberos realm: " << why;
    const std::string service = std::string(LoopbackRealm::kService) + "@" + LoopbackRealm::kRealm;
    CQMString target = service.c_str();

    {
        // Before the user has a ticket.
        CClientAuthData auth(&gssapi);
        EXPECT_FALSE(auth.CreateToken(&target));
        EXPECT_TRUE(auth.GetErrorText() == "No credentials are available in the security package.")
            << auth.GetErrorText().GetText();
    }
    ASSERT_TRUE(realm.GetTicket(why)) << why;

    CClientAuthData auth(&gssapi);
    ASSERT_TRUE(auth.CreateToken(&target)) << auth.GetErrorText().GetText();
    EXPECT_TRUE(auth.GetUserName() == "jdoe@VLMX.TEST") << auth.GetUserName().GetText();
    CQMString user = "";
    auth.GetUserNameWithoutRealm(user);
    EXPECT_TRUE(user == "jdoe");

    // The server reads the credential from the logon body and accepts its token.
    CQMReqBuffer buffer;
    auth.Write(buffer);
    buffer.SetCursor(MessageHeader::kSize);
    CClientAuthData received;
    received.Read(buffer);
    std::string client;
    EXPECT_TRUE(realm.AcceptToken(TokenBytes(received), client, why)) << why;
    EXPECT_EQ(client, "jdoe@VLMX.TEST");

    // A token that was tampered with is refused.
    std::vector<uint8_t> tampered = TokenBytes(received);
    tampered[tampered.size() / 2] ^= 0x01;
    EXPECT_FALSE(realm.AcceptToken(tampered, client, why));

    // A service the realm does not know.
    CClientAuthData unknown(&gssapi);
    CQMString nowhere = "vlmx/nowhere";
    EXPECT_FALSE(unknown.CreateToken(&nowhere));
    EXPECT_TRUE(unknown.GetErrorText() == "The specified target is unknown or unreachable.")
        << unknown.GetErrorText().GetText();

    // Accepting a token kept nothing there (a replay cache would outlive the realm).
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path));
}

}  // namespace
