#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/protocol/CQMRequest.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CQMRequestStatusResponse.h"
#include "core/protocol/CQMServerRequestResponse.h"

namespace {

// A request with a number and a text, and a Prepare that can be made to fail.
class TestRequest : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x0616;
    TestRequest() : CQMRequest(kTypeId) {}
    bool Prepare() override {
        ++prepareCalls;
        return prepareResult;
    }
    bool Write(CQMReqBuffer& b) override {
        b.WriteReqU32(number);
        b.WriteReqString(name);
        return true;
    }
    bool Read(CQMReqBuffer& b) override {
        ReadReqU32(b, number);
        ReadReqString(b, name);
        return true;
    }
    uint32_t number = 0;
    CQMString name;
    int prepareCalls = 0;
    bool prepareResult = true;
};

std::vector<uint8_t> Bytes(const CQMReqBuffer& b) {
    return std::vector<uint8_t>(b.Data(), b.Data() + b.GetEnd());
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<uint8_t> Text(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::unique_ptr<CQMReqBuffer> ToBuffer(CQMRequest& m) {
    std::unique_ptr<CQMReqBuffer> out;
    RequestToBuffer(m, &out);
    return out;
}

// What the receiving side sees: the sent bytes loaded as a received message.
void Receive(CQMRequest& from, CQMRequest& into) {
    std::unique_ptr<CQMReqBuffer> sent = ToBuffer(from);
    CQMReqBuffer received;
    ASSERT_EQ(received.LoadReqBufferFromRaw(*sent), sent->GetEnd());
    RequestFromBuffer(into, received);
}

std::string Str(const CQMString& s) {
    return CQMString::GetText(&s);
}

TEST(CQMRequest, UnstampedRequestBytes) {
    TestRequest r;
    r.number = 0x0A0B0C0D;
    r.name.SetFromText("ab");
    std::unique_ptr<CQMReqBuffer> b = ToBuffer(r);
    EXPECT_EQ(Bytes(*b), Concat({{0x67, 0, 0, 0, 0, 0x16, 0x06, 0x00, 0x04, 0, 0},
                                 {0xFF, 0xFF, 0xFF, 0xFF},
                                 {0x0D, 0x0C, 0x0B, 0x0A, 2, 0, 0, 0, 'a', 'b'}}));

    EXPECT_TRUE(RequestToBuffer(r, nullptr));  // no out pointer: nothing to build
}

TEST(CQMRequest, BodyIsSizedBeforeTheWriteInTheEncodingItWillHave) {
    // 3,000 euro signs: 9,000 bytes of UTF-8 but 3,000 in the local code page. The counting
    // pass must count the form that is written, so the block ends one spare byte after it.
    std::string euros;
    for (int i = 0; i < 3000; ++i) euros += "\xE2\x82\xAC";
    for (uint32_t flags : {0x400u, 0x0u}) {
        TestRequest r;
        r.flags = flags;
        r.name.SetFromText(euros.c_str());
        std::unique_ptr<CQMReqBuffer> b = ToBuffer(r);
        EXPECT_EQ(b->GetEnd(), 11u + 4 + 4 + 4 + (flags ? 9000u : 3000u)) << flags;
        EXPECT_EQ(b->BlockSize(), b->GetEnd() + 1) << flags;
    }
}

TEST(CQMRequest, MarkPrepared) {
    TestRequest r;
    r.SetFlag(MessageFlags::Prepared, true);
    r.prepareResult = false;
    EXPECT_FALSE(r.MarkPrepared());
    EXPECT_FALSE(r.HasFlag(MessageFlags::Prepared));
    EXPECT_EQ(r.prepareCalls, 1);

    r.prepareResult = true;
    EXPECT_TRUE(r.MarkPrepared());
    EXPECT_TRUE(r.HasFlag(MessageFlags::Prepared));
    EXPECT_EQ(r.flags, 0x402u);

    TestRequest noId;
    noId.typeId = 0;
    noId.SetFlag(MessageFlags::Prepared, true);
    EXPECT_FALSE(noId.MarkPrepared());
    EXPECT_FALSE(noId.HasFlag(MessageFlags::Prepared));
    EXPECT_EQ(noId.prepareCalls, 0);
}

TEST(CQMRequest, RoundTripTakesTheReceivedHeader) {
    TestRequest sent;
    sent.echoField = 77;
    sent.sessionId = 0x01020304;
    sent.flags = 0x442;
    sent.number = 5;
    sent.name.SetFromText("caf\xC3\xA9");

    TestRequest got;
    got.typeId = 0x999;  // the buffer's id replaces the constructor's
    Receive(sent, got);
    EXPECT_EQ(got.typeId, TestRequest::kTypeId);
    EXPECT_EQ(got.flags, 0x442u);
    EXPECT_EQ(got.echoField, 77u);
    EXPECT_EQ(got.sessionId, 0x01020304u);
    EXPECT_EQ(got.number, 5u);
    EXPECT_EQ(Str(got.name), "caf\xC3\xA9");
}

TEST(CQMRequest, HeaderOnlyBufferLeavesTheBodyAtItsDefaults) {
    CQMReqBuffer b;
    b.SetHeader(3, TestRequest::kTypeId, 0x400);
    TestRequest got;
    got.number = 9;
    got.name.SetFromText("old");
    RequestFromBuffer(got, b);
    EXPECT_EQ(got.sessionId, 0u);
    EXPECT_EQ(got.echoField, 3u);
    EXPECT_EQ(got.number, 0u);
    EXPECT_EQ(Str(got.name), "");
}

TEST(CQMRequestResponse, ResponseBaseBytes) {
    CQMRequestResponse r(0x600);
    r.cmdStat = 5;
    r.sessionId = 0x01020304;
    r.messageText.SetFromText("ok");
    std::unique_ptr<CQMReqBuffer> b = ToBuffer(r);
    EXPECT_EQ(Bytes(*b), Concat({{0x67, 0, 0, 0, 0, 0x00, 0x06, 0x01, 0x04, 0, 0},
                                 {0x04, 0x03, 0x02, 0x01},
                                 {5, 0x04, 0x03, 0x02, 0x01, 2, 0, 0, 0, 'o', 'k'}}));
}

TEST(CQMRequestResponse, RoundTrips) {
    struct Case {
        const char* name;
        uint32_t flags;
        uint8_t cmdStat;
        const char* text;
        bool answers;  // IsResponseTo the request it copied its header from
    };
    const Case cases[] = {
        {"success", 0x401, 0, "", true},
        {"error", 0x80000401, 16, "Access denied.", false},
        {"status message", 0x405, 0, "12 of 40 KB", true},
    };
    for (const Case& c : cases) {
        TestRequest request;
        request.echoField = 4;
        request.sessionId = 42;
        CQMRequestResponse sent;
        sent.CopyHeaderFromRequest(request);
        sent.flags = c.flags;
        sent.cmdStat = c.cmdStat;
        sent.messageText.SetFromText(c.text);

        CQMRequestResponse got;
        Receive(sent, got);
        EXPECT_EQ(got.typeId, TestRequest::kTypeId) << c.name;
        EXPECT_EQ(got.flags, c.flags) << c.name;
        EXPECT_EQ(got.sessionId, 42u) << c.name;
        EXPECT_EQ(got.cmdStat, c.cmdStat) << c.name;
        EXPECT_EQ(Str(*got.GetMessageText()), c.text) << c.name;
        EXPECT_EQ(got.IsResponseTo(request), c.answers) << c.name;

        CQMString copied;
        copied.SetFromText("something else");
        got.CopyMessageText(copied);
        EXPECT_EQ(Str(copied), c.text) << c.name;
    }

    CQMRequestStatusResponse status;
    EXPECT_EQ(status.flags, 0x405u);
    EXPECT_EQ(status.cmdStat, 0);
}

TEST(CQMRequestResponse, TextFromTheLocalCodePageIsSentBackAsUtf8) {
    CQMReqBuffer b;
    b.SetHeader(0, 0x600, MessageFlags::Response);  // strings in the local code page
    b.WriteReqU32(9);                               // session id
    b.WriteReqU8(3);
    b.WriteReqU32(9);
    b.WriteReqBlob("caf\xE9 \x80", 6);
    CQMRequestResponse got;
    RequestFromBuffer(got, b);
    EXPECT_EQ(Str(got.messageText), "caf\xC3\xA9 \xE2\x82\xAC");

    std::unique_ptr<CQMReqBuffer> again = ToBuffer(got);  // flags still lack 0x400
    EXPECT_FALSE(again->HasUtf8Strings());
    const std::vector<uint8_t> body(again->Data() + 15, again->Data() + again->GetEnd());
    EXPECT_EQ(body, Concat({{3, 9, 0, 0, 0, 9, 0, 0, 0}, Text("caf\xC3\xA9 \xE2\x82\xAC")}));
}

TEST(CQMRequestResponse, IsResponseTo) {
    TestRequest request;
    request.echoField = 8;
    const struct {
        const char* name;
        uint32_t flags;
        MessageTypeId typeId;
        uint32_t echo;
        uint32_t session;
        bool expected;
    } cases[] = {
        {"match", 0x401, TestRequest::kTypeId, 8, 0, true},
        {"other session", 0x401, TestRequest::kTypeId, 8, 1234, true},
        {"no response flag", 0x400, TestRequest::kTypeId, 8, 0, false},
        {"error flag", 0x80000401, TestRequest::kTypeId, 8, 0, false},
        {"other id", 0x401, 0x617, 8, 0, false},
        {"other echo", 0x401, TestRequest::kTypeId, 9, 0, false},
    };
    for (const auto& c : cases) {
        CQMRequestResponse r(c.typeId, c.flags);
        r.echoField = c.echo;
        r.sessionId = c.session;
        EXPECT_EQ(r.IsResponseTo(request), c.expected) << c.name;
    }
}

TEST(CQMRequestResponse, CopyHeaderFromRequestFlagRules) {
    const struct {
        uint32_t responseFlags, requestFlags, expected;
    } cases[] = {
        {0x401, 0x440, 0x441},            // compress and UTF-8 taken over
        {0x441, 0x000, 0x041},            // compress kept, UTF-8 cleared
        {0x001, 0x400, 0x401},            // UTF-8 set
        {0x80000401, 0x002, 0x80000001},  // other request bits are not copied
    };
    for (const auto& c : cases) {
        TestRequest request;
        request.flags = c.requestFlags;
        request.echoField = 6;
        request.sessionId = 99;
        CQMRequestResponse r(0, c.responseFlags);
        r.CopyHeaderFromRequest(request);
        EXPECT_EQ(r.flags, c.expected) << std::hex << c.responseFlags << " " << c.requestFlags;
        EXPECT_EQ(r.typeId, TestRequest::kTypeId);
        EXPECT_EQ(r.echoField, 6u);
        EXPECT_EQ(r.sessionId, 99u);
    }
}

TEST(CQMServerRequestResponse, ResultValueFollowsTheResponseBody) {
    CQMServerRequestResponse r(0x672);
    EXPECT_EQ(r.GetResultValue(), 0xFFFFFFFFu);
    r.SetResultValue(12);
    r.messageText.SetFromText("x");

    CQMServerRequestResponse got;
    Receive(r, got);
    EXPECT_EQ(got.GetResultValue(), 12u);
    EXPECT_EQ(Str(got.messageText), "x");
    EXPECT_TRUE(got.Reset());
    EXPECT_EQ(got.GetResultValue(), 0xFFFFFFFFu);

    // A body that ends after the response base reads the result as 0.
    CQMRequestResponse shorter(0x672);
    CQMServerRequestResponse fromShort;
    Receive(shorter, fromShort);
    EXPECT_EQ(fromShort.GetResultValue(), 0u);
}

}  // namespace
