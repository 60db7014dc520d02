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
const MessageFactoryEntry kTestBundle[] = {
    {kTestBundleId, true, "CQMRequestBundledRequestResponse",
     &ConstructMessage<CQMRequestBundledRequestResponse>},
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
        EXPECT_EQ(socket.ReceiveRequest(&received, 120, true, CountTicks), expectOk)
            << socket.GetErrorText().GetText();
        return dynamic_cast<CQMRequestBundledRequestResponse*>(received.get());
    }
    ScriptedSocket socket;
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

}  // namespace
