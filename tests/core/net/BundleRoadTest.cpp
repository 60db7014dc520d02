// The sub-messages of bundles on the send and receive roads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestBundledRequest.h"
#include "core/protocol/CQMRequestBundledRequestResponse.h"
#include "core/protocol/CQMRequestRetrieveArchivedFile.h"
#include "core/protocol/RegisterCoreMessages.h"
#include "tests/core/net/ScriptedSocket.h"
#include "tests/core/net/WireBytes.h"

namespace {

using namespace wire_bytes;

// A bundle answer class for the core alone (the catalogue's has an id of its own).
constexpr MessageTypeId kTestBundleId = 0x7F41;
// A response that notes how the receive road asked it to read its body.
constexpr MessageTypeId kNotingId = 0x7F42;
class ReadingNoted : public CQMRequestResponse {
public:
    ReadingNoted() : CQMRequestResponse(kNotingId) {}
    bool Read(CQMReqBuffer& buffer) override {
        seen = buffer.Reading();
        return CQMRequestResponse::Read(buffer);
    }
    AnswerReading seen;
};

const MessageFactoryEntry kTestBundle[] = {
    {kTestBundleId, true, "CQMRequestBundledRequestResponse",
     &ConstructMessage<CQMRequestBundledRequestResponse>},
    {kNotingId, true, "ReadingNoted", &ConstructMessage<ReadingNoted>},
};

int ticks = 0;
void CountTicks(CQMRequestResponse* m) {
    if (!m) ++ticks;
}

class Bundles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterCoreMessages();
        CQMMessageFactory::Register(kTestBundle);
    }
    void SetUp() override {
        ticks = 0;
        socket.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        for (MessageTypeId id : {0x20, 0x21, 0x22}) {
            asked.AddSubRequest(std::make_unique<CQMRequest>(id));
        }
    }
    void FeedBundleAnswer(uint32_t announced) {
        CQMRequestBundledRequestResponse answer(kTestBundleId);
        answer.resultValue = announced;
        socket.Feed(FrameOf(answer));
    }
    void FeedSubResponse(MessageTypeId id) {
        CQMRequestResponse r(id);
        socket.Feed(FrameOf(r));
    }
    CQMRequestBundledRequestResponse* Receive(bool expectOk) {
        EXPECT_EQ(socket.ReceiveRequest(&received, 120, true, CountTicks, &asked), expectOk)
            << socket.GetErrorText().GetText();
        return dynamic_cast<CQMRequestBundledRequestResponse*>(received.get());
    }
    ScriptedSocket socket;
    // The bundle whose answer is received: three sub-requests.
    CQMRequestBundledRequest asked{kTestBundleId};
    std::unique_ptr<CQMRequest> received;
};

TEST_F(Bundles, SubRequestsFollowTheBundleFrame) {
    CQMRequestBundledRequest bundle(kTestBundleId);
    for (MessageTypeId id : {0x10, 0x11, 0x12}) {
        bundle.AddSubRequest(std::make_unique<CQMRequest>(id));
    }
    bundle.subRequests.insert(bundle.subRequests.begin() + 1, nullptr);  // skipped
    bundle.Prepare();
    ASSERT_TRUE(socket.SendRequest(&bundle, nullptr));
    ASSERT_EQ(socket.sends.size(), 4u);
    EXPECT_EQ(socket.discards, 1) << "sub-requests keep what the server has sent";
    const std::vector<MessageTypeId> ids = {kTestBundleId, 0x10, 0x11};
    for (size_t k = 0; k < 3; ++k) {
        const Bytes& f = socket.sends[k];
        EXPECT_EQ(f[kFrameHeaderSize + MessageHeader::kTypeIdOffset] |
                      f[kFrameHeaderSize + MessageHeader::kTypeIdOffset + 1] << 8,
                  ids[k]);
    }
    // Count 4 with the empty entry: the fourth position is the last sub-request.
    EXPECT_EQ(socket.sends.back()[kFrameHeaderSize + MessageHeader::kTypeIdOffset], 0x12);
}

TEST_F(Bundles, SendingStopsAtTheFirstFailure) {
    CQMRequestBundledRequest bundle(kTestBundleId);
    for (int k = 0; k < 3; ++k) bundle.AddSubRequest(std::make_unique<CQMRequest>(0x10));
    socket.failSendAt = 2;
    EXPECT_FALSE(socket.SendRequest(&bundle, nullptr));
    EXPECT_EQ(socket.sends.size(), 3u);
}

TEST_F(Bundles, SubResponsesLandInOrder) {
    FeedBundleAnswer(2);
    FeedSubResponse(0x20);
    FeedSubResponse(0x21);
    auto* answer = Receive(true);
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->subResponses.size(), 2u);
    EXPECT_EQ(answer->subResponses[0]->typeId, 0x20);
    EXPECT_EQ(answer->subResponses[1]->typeId, 0x21);
    EXPECT_EQ(answer->resultValue, 2u);
    EXPECT_EQ(ticks, 2);
}

// The reading of the call reaches the reader of each sub-response; a call without one reads
// plainly.
TEST_F(Bundles, EverySubResponseIsReadAsTheCallAsks) {
    ReceiveOptions options;
    options.reading.heldFileLists = true;
    options.reading.propertyFileRecordsDropped = true;
    FeedBundleAnswer(2);
    FeedSubResponse(kNotingId);
    FeedSubResponse(kNotingId);
    ASSERT_TRUE(socket.ReceiveRequest(&received, 120, true, nullptr, &asked, options));
    auto* answer = dynamic_cast<CQMRequestBundledRequestResponse*>(received.get());
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->subResponses.size(), 2u);
    for (const std::unique_ptr<CQMRequest>& sub : answer->subResponses) {
        const auto* noted = dynamic_cast<const ReadingNoted*>(sub.get());
        ASSERT_NE(noted, nullptr);
        EXPECT_TRUE(noted->seen.heldFileLists);
        EXPECT_TRUE(noted->seen.propertyFileRecordsDropped);
    }

    FeedSubResponse(kNotingId);
    ASSERT_TRUE(socket.ReceiveRequest(&received, 120, true, nullptr));
    const auto* plain = dynamic_cast<const ReadingNoted*>(received.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->seen.heldFileLists);
    EXPECT_FALSE(plain->seen.propertyFileRecordsDropped);
}

TEST_F(Bundles, AnEmptyAnswerEndsAtOnce) {
    FeedBundleAnswer(0);
    FeedSubResponse(0x20);
    auto* answer = Receive(true);
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->subResponses.empty());
    EXPECT_EQ(ticks, 0);
    EXPECT_NE(socket.Pending(), 0u);
}

TEST_F(Bundles, AMissingSubResponse) {
    FeedBundleAnswer(2);
    FeedSubResponse(0x20);
    auto* answer = Receive(false);
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->subResponses.size(), 1u);
    EXPECT_EQ(socket.GetErrorCode(), uint32_t(kSocketClosed));
}

// A sub-response whose body fails is kept, marked with the connection's error, and ends the
// loop; what follows stays on the connection.
TEST_F(Bundles, ASubResponseWhoseBodyFails) {
    FeedBundleAnswer(3);
    FeedSubResponse(0x20);
    CQMRequestRetrieveArchivedFileResp file;
    file.size = 3;
    socket.Feed(FrameOf(file));
    socket.Feed(BodyOf("abc", 0xBAD));
    FeedSubResponse(0x22);
    auto* answer = Receive(false);
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->subResponses.size(), 2u);
    auto& failed = static_cast<CQMRequestResponse&>(*answer->subResponses[1]);
    EXPECT_TRUE(failed.HasFlag(MessageFlags::Error));
    EXPECT_EQ(failed.cmdStat, 16);
    EXPECT_STREQ(failed.messageText.GetText(), "File Transfer Error.");
    EXPECT_NE(socket.Pending(), 0u);
}

// One sub-response for each sub-request that went out, never more: an answer that announces
// more is refused before a single sub-response is read (the server may send thousands), marked
// failed with what the server announced, and the connection closes with the rest unread. An
// answer of fewer is read whole; pairing it with the requests fails the missing ones.
TEST_F(Bundles, AnswersBeyondTheRequestsAreRefusedUnread) {
    const struct {
        const char* what;
        uint32_t announced;
        const char* refusal;  // null: read
    } cases[] = {
        {"fewer", 2, nullptr},
        {"as many", 3, nullptr},
        {"one more", 4, "The server announced 4 answers to a bundle of 3 requests."},
        {"a thousand more", 1003, "The server announced 1003 answers to a bundle of 3 requests."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSocket peer;
        peer.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        CQMRequestBundledRequestResponse answer(kTestBundleId);
        answer.resultValue = c.announced;
        peer.Feed(FrameOf(answer));
        const size_t followers = peer.Pending();
        for (uint32_t k = 0; k < c.announced; ++k) {
            CQMRequestResponse sub(MessageTypeId(0x20 + k % 3));
            peer.Feed(FrameOf(sub));
        }
        const size_t subBytes = peer.Pending() - followers;
        ticks = 0;
        std::unique_ptr<CQMRequest> got;
        EXPECT_EQ(peer.ReceiveRequest(&got, 120, true, CountTicks, &asked), !c.refusal);
        auto* bundle = dynamic_cast<CQMRequestBundledRequestResponse*>(got.get());
        ASSERT_NE(bundle, nullptr);
        if (!c.refusal) {
            EXPECT_EQ(bundle->subResponses.size(), c.announced);
            EXPECT_FALSE(bundle->HasFlag(MessageFlags::Error));
            EXPECT_EQ(peer.Pending(), 0u);
            EXPECT_FALSE(peer.closed);
            continue;
        }
        EXPECT_TRUE(bundle->subResponses.empty());
        EXPECT_EQ(ticks, 0);
        EXPECT_EQ(peer.Pending(), subBytes) << "not one sub-response read";
        EXPECT_TRUE(peer.closed);
        EXPECT_STREQ(peer.GetErrorText().GetText(), c.refusal);
        EXPECT_TRUE(bundle->HasFlag(MessageFlags::Error));
        EXPECT_EQ(bundle->cmdStat, 16);
        EXPECT_STREQ(bundle->messageText.GetText(), c.refusal);
    }
}

// A sub-response brings sub-responses of its own only for a sub-request that is a bundle: a
// plain one's answer announcing some is refused the same way, and ends the outer loop.
TEST_F(Bundles, ASubResponseOfAPlainRequestBringsNone) {
    FeedBundleAnswer(2);
    CQMRequestBundledRequestResponse nested(kTestBundleId);
    nested.resultValue = 2;
    socket.Feed(FrameOf(nested));
    FeedSubResponse(0x20);
    FeedSubResponse(0x21);
    auto* answer = Receive(false);
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->subResponses.size(), 1u);
    auto& refused = static_cast<CQMRequestResponse&>(*answer->subResponses[0]);
    EXPECT_TRUE(refused.HasFlag(MessageFlags::Error));
    EXPECT_STREQ(refused.messageText.GetText(),
                 "The server announced 2 answers to a bundle of 0 requests.");
    EXPECT_TRUE(socket.closed);
}

}  // namespace
