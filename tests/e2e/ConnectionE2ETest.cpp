// The connection against the stand-in server on loopback: the connect exchange, encrypted and
// compressed round trips, and every receive failure the fault script can provoke.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/crypto/KeyAgreementConstants.h"
#include "core/net/CQMSocket.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/protocol/CQMRequestDisconnect.h"
#include "core/protocol/CQMRequestGetTargetForSSO.h"
#include "core/protocol/StatusCodes.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerSession.h"
#include "testserver/TestServerStandIn.h"

namespace {

constexpr MessageTypeId kEchoType = 0x50;
// With seconds of 20 ms: answers may take 30 s (a loaded machine deflating 1 MiB under the
// sanitizers), while the 2-second limits of the failure cases pass in 40 ms.
constexpr uint32_t kAnswerSeconds = 1500;

// A request whose body is a run of bytes the server can check.
class PayloadRequest : public CQMRequest {
public:
    explicit PayloadRequest(uint32_t n, MessageTypeId id = kEchoType) : CQMRequest(id) {
        for (uint32_t k = 0; k < n; ++k) payload.push_back(char('a' + k % 23));
    }
    bool Write(CQMReqBuffer& b) override {
        b.WriteReqBlob(payload.data(), uint32_t(payload.size()));
        return true;
    }
    std::string payload;
};

// The echo handler answers with the request's body as the message text.
void Echo(TestServerSession& session, CQMRequest& request) {
    const std::vector<uint8_t>& bytes = session.GetCurrent().bytes;
    std::string text(bytes.begin() + 19, bytes.end());  // header, session id, blob length
    session.SendGenericAnswer(request, 0, text.c_str());
}

std::vector<std::string> statusTexts;
void RecordStatus(CQMRequestResponse* m) {
    statusTexts.push_back(m ? m->messageText.GetText() : "(null)");
}

class StandIn : public ::testing::Test {
protected:
    void SetUp() override {
        server.options.frameSeconds = 5;
        server.SetHandler(kEchoType, &Echo);
        ASSERT_TRUE(server.Start());
        client.timeLimits.secondMs = 20;
    }

    // Opens a connection and runs the connect exchange; returns the answer (null on failure).
    std::unique_ptr<CQMRequest> Exchange(CQMSocket& connection, CQMRequestConnect& connect) {
        connection.timeLimits = client.timeLimits;
        EXPECT_EQ(connection.Open("127.0.0.1", server.GetPort()), 1);
        connect.clientAddress = "ip unknown";
        connect.MarkPrepared();
        EXPECT_TRUE(connection.SendRequest(&connect, nullptr));
        std::unique_ptr<CQMRequest> answer;
        connection.ReceiveRequest(&answer, kAnswerSeconds, true, nullptr);
        return answer;
    }
    std::unique_ptr<CQMRequest> Connect(CQMSocket& connection) {
        CQMRequestConnect connect;
        connect.productId = CQMRequestConnect::kProductLibrary;
        std::unique_ptr<CQMRequest> answer = Exchange(connection, connect);
        auto* response = dynamic_cast<CQMRequestResponse*>(answer.get());
        EXPECT_TRUE(!answer || (response && response->IsResponseTo(connect)));
        return answer;
    }
    std::unique_ptr<CQMRequest> Connect() { return Connect(client); }

    // One request and its answer; the answer's text, or the latched code.
    bool RoundTrip(CQMRequest& request, std::string* text, uint32_t seconds = kAnswerSeconds) {
        if (!client.SendRequest(&request, nullptr)) return false;
        std::unique_ptr<CQMRequest> answer;
        const bool ok = client.ReceiveRequest(&answer, seconds, true, &RecordStatus);
        auto* response = dynamic_cast<CQMRequestResponse*>(answer.get());
        if (!ok || !response || !response->IsResponseTo(request)) return false;
        if (text) *text = response->messageText.GetText();
        return true;
    }

    TestServerStandIn standIn;
    TestServer& server = standIn.server;
    CQMSocket client;
};

TEST_F(StandIn, ConnectExchangeAgreesOnASessionKey) {
    ASSERT_NE(Connect(), nullptr);
    EXPECT_TRUE(client.HasConnectionFlag(ConnectionFlags::Encrypted));
    EXPECT_TRUE(client.HasConnectionFlag(ConnectionFlags::ConnectSeen));

    PayloadRequest request(100);
    std::string text;
    ASSERT_TRUE(RoundTrip(request, &text));
    EXPECT_EQ(text, request.payload);

    const std::vector<ReceivedMessage> got = server.GetReceived();
    ASSERT_EQ(got.size(), 2u);
    auto* connect = dynamic_cast<CQMRequestConnect*>(got[0].message.get());
    ASSERT_NE(connect, nullptr);
    EXPECT_FALSE(got[0].encrypted);
    EXPECT_EQ(connect->productId, 36);
    EXPECT_EQ(connect->stamp, ConnectStampForProduct(36));
    EXPECT_EQ(connect->keyValue, client.GetCrypt().MakeKeyExchangeValue());
    EXPECT_STREQ(connect->clientAddress.GetText(), "ip unknown");
    EXPECT_TRUE(got[1].encrypted);
    EXPECT_EQ(got[1].flags & 0x402u, 0x400u);  // UTF-8, not marked prepared by this test
    EXPECT_EQ(got[1].sessionId, kNoSessionId);
}

TEST_F(StandIn, RoundTripsWithAndWithoutCompression) {
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        CQMSocket connection;
        std::unique_ptr<CQMRequest> answer = Connect(connection);
        ASSERT_NE(answer, nullptr);
        connection.SetConnectionFlag(ConnectionFlags::Compress, compress);
        server.ClearReceived();

        for (uint32_t size : {10u, 5000u, 1u << 20}) {
            PayloadRequest request(size);
            ASSERT_TRUE(connection.SendRequest(&request, nullptr));
            ASSERT_TRUE(connection.ReceiveRequest(&answer, kAnswerSeconds, true, nullptr));
            EXPECT_TRUE(answer->GetMessageText()->GetText() == request.payload) << size;
            // Compressed answers come back with flag 0x40 as the request had it.
            EXPECT_EQ(answer->HasFlag(MessageFlags::Compress), compress);
        }
        const std::vector<ReceivedMessage> got = server.GetReceived();
        ASSERT_EQ(got.size(), 3u);
        EXPECT_FALSE(got[0].compressed);  // below 1,024 bytes
        for (size_t k = 1; k < 3; ++k) {
            EXPECT_EQ(got[k].compressed, compress);
            EXPECT_TRUE(got[k].encrypted);
            if (compress) {
                EXPECT_LT(got[k].frameLength, got[k].bytes.size());
            }
        }
    }
}

TEST_F(StandIn, ReceiveFailuresAreReportedWithTheirTexts) {
    const struct {
        const char* name;
        Fault fault;
        uint32_t code;
    } cases[] = {
        {"wrong checksum", {FaultKind::WrongChecksum}, kSocketChecksumError},
        {"tail differs", {FaultKind::TailDiffers}, kSocketTailError},
        {"wrong tail magic", {FaultKind::WrongTailMagic}, kSocketTailError},
        {"close in mid-frame", {FaultKind::CloseMidFrame}, kSocketTailError},
        {"close before the answer", {FaultKind::CloseInsteadOfAnswer}, kSocketClosed},
        {"silence", {FaultKind::Silence}, kSocketTimeout},
        {"wrong head magic, nothing after", {FaultKind::WrongHeadMagic}, kSocketTimeout},
        {"no message marker", {FaultKind::BadMarker}, kSocketUnrecognizedBuffer},
        {"body that does not inflate", {FaultKind::BadCompressedBody}, kSocketCompressionError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client.Close();
        ASSERT_NE(Connect(), nullptr);
        Fault fault = c.fault;
        fault.typeId = kEchoType;
        server.GetFaults().Add(fault);
        PayloadRequest request(64);
        EXPECT_FALSE(RoundTrip(request, nullptr, 2));
        EXPECT_EQ(client.GetErrorCode(), c.code);
        EXPECT_STREQ(client.GetErrorText().GetText(), SocketErrorText(c.code));
    }
}

TEST_F(StandIn, AFirstAnswerThatIsNotAConnectAnswerIsASequenceError) {
    server.GetFaults().Add({FaultKind::NotConnectAnswer, 0, CQMRequestConnect::kTypeId});
    EXPECT_EQ(Connect(), nullptr);
    EXPECT_EQ(client.GetErrorCode(), kSocketSequenceError);
    EXPECT_STREQ(client.GetErrorText().GetText(), "Sequence error. Missing connect request.");
}

TEST_F(StandIn, AReopenedConnectionAgainWaitsForItsConnectAnswer) {
    ASSERT_NE(Connect(), nullptr);
    client.Close();
    server.GetFaults().Add({FaultKind::NotConnectAnswer, 0, CQMRequestConnect::kTypeId});
    EXPECT_EQ(Connect(), nullptr);
    EXPECT_EQ(client.GetErrorCode(), kSocketSequenceError);
}

TEST_F(StandIn, ResyncFindsAFrameAfterEvenGarbageOnly) {
    ASSERT_NE(Connect(), nullptr);
    server.GetFaults().Add({FaultKind::GarbageBefore, 20, kEchoType});
    PayloadRequest request(30);
    std::string text;
    ASSERT_TRUE(RoundTrip(request, &text));
    EXPECT_EQ(text, request.payload);

    server.GetFaults().Add({FaultKind::GarbageBefore, 21, kEchoType});
    EXPECT_FALSE(RoundTrip(request, &text, 2));
    EXPECT_EQ(client.GetErrorCode(), kSocketTimeout);
}

TEST_F(StandIn, StatusMessagesReachTheCallbackBeforeTheAnswer) {
    ASSERT_NE(Connect(), nullptr);
    server.GetFaults().Add({FaultKind::StatusBefore, 3, kEchoType});
    statusTexts.clear();
    PayloadRequest request(5);
    std::string text;
    ASSERT_TRUE(RoundTrip(request, &text));
    EXPECT_EQ(statusTexts, (std::vector<std::string>{"Status 1", "Status 2", "Status 3"}));
    EXPECT_EQ(text, request.payload);
}

TEST_F(StandIn, ConnectAnswersThatLeaveTheSessionPlain) {
    const struct {
        const char* name;
        Fault fault;
        bool utf8After;
    } cases[] = {
        {"server key value 0", {FaultKind::ServerKeyValue, 0, 1}, true},
        {"server key value out of range", {FaultKind::ServerKeyValue, 70000, 1}, true},
        {"answer without the UTF-8 flag", {FaultKind::ConnectWithoutUtf8, 0, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQMSocket connection;
        server.GetFaults().Add(c.fault);
        std::unique_ptr<CQMRequest> answer = Connect(connection);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(connection.HasConnectionFlag(ConnectionFlags::Encrypted),
                  c.fault.kind == FaultKind::ConnectWithoutUtf8);

        server.ClearReceived();
        PayloadRequest request(20);
        ASSERT_TRUE(connection.SendRequest(&request, nullptr));
        ASSERT_TRUE(connection.ReceiveRequest(&answer, kAnswerSeconds, true, nullptr));
        EXPECT_TRUE(answer->GetMessageText()->GetText() == request.payload);
        const std::vector<ReceivedMessage> got = server.GetReceived();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ((got[0].flags & MessageFlags::Utf8) != 0, c.utf8After);
    }
}

TEST_F(StandIn, ConnectWithAnUnstampedProductIsRefused) {
    // Product id 4 has no stamp.
    CQMRequestConnect connect;
    connect.productId = 4;
    std::unique_ptr<CQMRequest> answer = Exchange(client, connect);
    auto* response = dynamic_cast<CQMRequestResponse*>(answer.get());
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->IsResponseTo(connect));
    EXPECT_NE(response->cmdStat, 0);
    EXPECT_FALSE(client.HasConnectionFlag(ConnectionFlags::Encrypted));
}

TEST_F(StandIn, SingleSignOnTargetAndDisconnect) {
    server.options.ssoTarget = "vlmx/scm.example";
    ASSERT_NE(Connect(), nullptr);
    CQMRequestGetTargetForSSO target;
    ASSERT_TRUE(client.SendRequest(&target, nullptr));
    std::unique_ptr<CQMRequest> answer;
    ASSERT_TRUE(client.ReceiveRequest(&answer, kAnswerSeconds, true, nullptr));
    auto* sso = dynamic_cast<CQMRequestGetTargetForSSOResp*>(answer.get());
    ASSERT_NE(sso, nullptr);
    EXPECT_STREQ(sso->targetName.GetText(), "vlmx/scm.example");

    // The server ends the session: no answer comes, the connection closes.
    CQMRequestDisconnect disconnect;
    ASSERT_TRUE(client.SendRequest(&disconnect, nullptr));
    std::unique_ptr<CQMRequest> none;
    EXPECT_FALSE(client.ReceiveRequest(&none, kAnswerSeconds, true, nullptr));
    EXPECT_EQ(none, nullptr);
}

// A request type the stand-in has no handler for is refused, never answered as done.
TEST_F(StandIn, ARequestWithoutHandlerIsRefusedNamingItsType) {
    ASSERT_NE(Connect(), nullptr);
    PayloadRequest unknown(4, 0x7E00);
    ASSERT_TRUE(client.SendRequest(&unknown, nullptr));
    std::unique_ptr<CQMRequest> answer;
    ASSERT_TRUE(client.ReceiveRequest(&answer, kAnswerSeconds, true, nullptr));
    auto* response = dynamic_cast<CQMRequestResponse*>(answer.get());
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->typeId, unknown.typeId);
    EXPECT_EQ(response->cmdStat, cmdstat::kUnsupportedCommand);
    EXPECT_TRUE(response->HasFlag(MessageFlags::Error));
    EXPECT_STREQ(response->messageText.GetText(),
                 "The stand-in server does not serve request type 0x7E00.");
}

}  // namespace
