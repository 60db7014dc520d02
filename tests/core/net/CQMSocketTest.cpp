/*
 * Runs CQMSocket against real loopback connections to pin down its opening, limits, peeking, held
 * sends and error texts. The fixture listens on a free port, and OpenClient connects the client
 * and accepts the other end as a raw handle, which a test writes to directly or attaches to a
 * second CQMSocket. A handle given away or closed by a test must be set to kNoSocket, because
 * TearDown closes whatever the fixture still holds. Time limits are counted in shortened seconds
 * on the client, so the timeout tests stay quick.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "core/net/CQMSocket.h"
#include "platform/WinsockError.h"

namespace {

// A loopback listener whose accepted end the test drives by hand.
class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        listener = platform::OpenSocket(platform::kSocketStream);
        // The port stays 0, so the system picks a free one and GetLocalAddress reads it back. A
        // fixed port could collide with another process or a parallel run.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_TRUE(platform::BindSocket(listener, address));
        ASSERT_TRUE(platform::ListenSocket(listener, 2));
        ASSERT_TRUE(platform::GetLocalAddress(listener, &address));
        port = ntohs(address.sin_port);
        // One second of a limit lasts 100 ms on this client, so a limit of 2 is 200 ms and 50 is 5
        // seconds. Sockets made inside a test keep their own setting.
        client.timeLimits.secondMs = 100;
    }
    void TearDown() override {
        platform::CloseSocket(peer);
        platform::CloseSocket(listener);
    }
    void OpenClient() {
        // Connecting before accepting works on one thread because the system completes the
        // connection in the listener's queue. A failed ASSERT here leaves only this helper, not
        // the test that called it.
        ASSERT_EQ(client.Open("127.0.0.1", port), 1);
        peer = platform::AcceptSocket(listener);
        ASSERT_NE(peer, platform::kNoSocket);
    }

    platform::SocketHandle listener = platform::kNoSocket;
    platform::SocketHandle peer = platform::kNoSocket;
    uint16_t port = 0;
    CQMSocket client;
};

TEST_F(Loopback, OpenFailuresLatchTheSocketText) {
    // The .invalid domain is reserved and never resolves, so the failure does not depend on the
    // network.
    EXPECT_EQ(client.Open("no-such-host.invalid", port), 0);
    EXPECT_EQ(client.GetErrorCode(), kSocketWinsockError);
    EXPECT_STREQ(client.GetErrorText().GetText(), "Invalid host address.");
    EXPECT_FALSE(client.IsValid());

    CQMSocket refused;
    // With the listener gone, nothing accepts on the port just used, and the connect is refused at
    // once.
    platform::CloseSocket(listener);
    listener = platform::kNoSocket;
    EXPECT_EQ(refused.Open("127.0.0.1", port), 0);
    EXPECT_STREQ(refused.GetErrorText().GetText(), "The attempt to connect was rejected.");
    EXPECT_FALSE(refused.IsValid());
    EXPECT_FALSE(refused.HasConnectionFlag(ConnectionFlags::Connected));
}

TEST_F(Loopback, OpenOnAnExistingHandleConnectsNothing) {
    ASSERT_EQ(client.Create(0, platform::kSocketStream, 0, nullptr), 1);
    EXPECT_EQ(client.Open("127.0.0.1", port), 1);
    EXPECT_TRUE(client.HasConnectionFlag(ConnectionFlags::Connected));
    sockaddr_in address{};
    // Open returned 1 and set Connected merely because a handle existed. The missing peer shows
    // that no connection was made.
    EXPECT_FALSE(client.GetPeerName(&address));
    client.Close();
    EXPECT_FALSE(client.HasConnectionFlag(ConnectionFlags::Connected));
    EXPECT_FALSE(client.IsValid());

    // Create takes a dotted address and looks up no names, so even localhost is refused, while
    // Open reports the same text for a name that does not resolve.
    const CQMString notDotted("localhost");
    EXPECT_EQ(client.Create(0, platform::kSocketStream, 0, &notDotted), 0);
    EXPECT_STREQ(client.GetErrorText().GetText(), "Invalid host address.");
}

TEST_F(Loopback, ReceiveStopsAtACloseOrAtTheLimit) {
    OpenClient();
    uint8_t buffer[16];
    // The results differ by cause: -1 when the limit passes with nothing read, a short count when
    // some bytes came, and 0 when the peer has closed.
    EXPECT_EQ(client.Receive(buffer, 16, 0, 0), -1);  // nothing there, no time to wait
    EXPECT_EQ(client.GetErrorCode(), kSocketTimeout);
    EXPECT_STREQ(client.GetErrorText().GetText(), "Timeout.");

    client.ClearError();
    platform::SendNow(peer, "0123456789", 10);
    // A short count can come with a latched timeout, so the count alone does not tell whether the
    // receive ended by limit or by close; the error code does.
    EXPECT_EQ(client.Receive(buffer, 16, 0, 2), 10);  // the limit passes after the 10 bytes
    EXPECT_EQ(client.GetErrorCode(), kSocketTimeout);

    client.ClearError();
    platform::SendNow(peer, "0123456789", 10);
    platform::CloseSocket(peer);
    peer = platform::kNoSocket;
    // Bytes sent before the close are still delivered, and a close is not an error. It is the next
    // call that returns 0.
    EXPECT_EQ(client.Receive(buffer, 16, 0, 2), 10);  // then the peer closes
    EXPECT_FALSE(client.HasError());
    EXPECT_EQ(client.Receive(buffer, 16, 0, 2), 0);
}

// A peer that sends a byte every half second (50 ms here) would once have held a receive for as
// long as it kept sending; the limit now counts from the call.
TEST_F(Loopback, ArrivalsNeverStretchTheLimit) {
    OpenClient();
    // The handle is copied into the lambda, so the thread does not touch the fixture's member. It
    // sends for about 2 seconds, ten times the receive limit.
    std::thread dribble([peer = peer] {
        for (int k = 0; k < 40; ++k) {
            platform::SendNow(peer, "x", 1);
            platform::SleepMilliseconds(50);
        }
    });
    uint8_t buffer[40];
    const auto start = std::chrono::steady_clock::now();
    const int32_t got = client.Receive(buffer, 40, 0, 2);  // 200 ms
    // Measured before join, which waits for the rest of the 40 bytes and would add nearly 2
    // seconds.
    const auto took = std::chrono::steady_clock::now() - start;
    dribble.join();
    EXPECT_GT(got, 0);
    EXPECT_LT(got, 40);
    EXPECT_EQ(client.GetErrorCode(), kSocketTimeout);
    EXPECT_LT(took, std::chrono::milliseconds(1500));  // the bytes go on for 2 s
}

TEST_F(Loopback, PeekLeavesTheBytesAndLargeSendsArriveWhole) {
    OpenClient();
    std::vector<uint8_t> big(300000);
    for (size_t k = 0; k < big.size(); ++k) big[k] = uint8_t(k * 31);
    CQMSocket server;
    server.Attach(peer);
    // The server socket has the handle now; clearing it keeps TearDown from closing it a second
    // time.
    peer = platform::kNoSocket;
    ASSERT_EQ(server.Send(big.data(), uint32_t(big.size()), 0), int32_t(big.size()));

    uint8_t two[2];
    ASSERT_EQ(client.Receive(two, 2, platform::kReceivePeek, 2), 2);
    std::vector<uint8_t> got(big.size());
    // Asking for the full size again proves the peek took nothing: had it consumed the two bytes,
    // this receive would come up short.
    ASSERT_EQ(client.Receive(got.data(), uint32_t(got.size()), 0, 50), int32_t(got.size()));
    EXPECT_EQ(got, big);
    EXPECT_EQ(two[0], big[0]);
    EXPECT_EQ(two[1], big[1]);
}

// A peek gathers what has come and waits for the rest no longer than its limit.
TEST_F(Loopback, APeekOfBytesThatNeverAllComeEndsAtTheLimit) {
    OpenClient();
    platform::SendNow(peer, "Q", 1);
    uint8_t two[2] = {};
    const auto start = std::chrono::steady_clock::now();
    // A peek that finds one of two bytes returns 1 and latches the timeout. It must not spin on
    // the byte that is already there, since that byte stays readable.
    EXPECT_EQ(client.Receive(two, 2, platform::kReceivePeek, 2), 1);  // 200 ms
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(client.GetErrorCode(), kSocketTimeout);
    EXPECT_EQ(two[0], 'Q');
}

TEST_F(Loopback, HeldSendsLeaveWholeInOrderAndBeforeAnyReceive) {
    OpenClient();
    std::vector<uint8_t> expected;
    client.HoldSends();
    // The counter runs on across the parts and wraps after 255, so a lost, repeated or swapped
    // piece breaks the comparison. The sizes mix tiny parts with large ones and include kSendPiece
    // itself.
    uint8_t value = 0;
    for (uint32_t size : {16u, 5000u, 70000u, 12u, CQMSocket::kSendPiece, 3u, 200000u, 1u}) {
        std::vector<uint8_t> part(size);
        for (uint8_t& b : part) b = value++;
        // A held send reports its full size at once, so a failure to deliver can show up later,
        // for example in the result of ReleaseSends.
        ASSERT_EQ(client.Send(part.data(), size, 0), int32_t(size));
        expected.insert(expected.end(), part.begin(), part.end());
    }
    EXPECT_TRUE(client.ReleaseSends());
    CQMSocket server;
    server.Attach(peer);
    peer = platform::kNoSocket;
    std::vector<uint8_t> got(expected.size());
    ASSERT_EQ(server.Receive(got.data(), uint32_t(got.size()), 0, 50), int32_t(got.size()));
    EXPECT_EQ(got, expected);

    // The peer answers only what it has read: a receive sends what is held first.
    std::thread echo([&server] {
        uint8_t ping[4];
        if (server.Receive(ping, 4, 0, 50) == 4) server.Send(ping, 4, 0);
    });
    client.HoldSends();
    client.Send("ping", 4, 0);
    uint8_t pong[4] = {};
    // There is no ReleaseSends before this. If the receive did not send the held bytes first, both
    // ends would wait for each other until a limit passed.
    EXPECT_EQ(client.Receive(pong, 4, 0, 50), 4);
    // The thread must be finished before the main thread uses the server socket again below.
    echo.join();
    EXPECT_EQ(std::string(pong, pong + 4), "ping");
    EXPECT_FALSE(client.HasError());

    // So does a close: what was sent before it reaches the peer.
    client.HoldSends();
    client.Send("bye", 3, 0);
    client.Close();
    uint8_t bye[4] = {};
    // Asking for 4 bytes and getting 3 shows that the held bytes arrived and that the close, not
    // the limit, ended the receive.
    EXPECT_EQ(server.Receive(bye, 4, 0, 50), 3);
    EXPECT_EQ(std::string(bye, bye + 3), "bye");
}

TEST_F(Loopback, BufferSizesAndDiscard) {
    OpenClient();
    EXPECT_FALSE(client.SetReceiveBufferSize(-1));
    EXPECT_TRUE(client.SetReceiveBufferSize(65536));
    EXPECT_TRUE(client.SetSendBufferSize(65536));
    platform::SendNow(peer, "late answer", 11);
    // Sent bytes take a moment to arrive even on loopback, so this polls for up to 100 × 5 ms;
    // discarding too early would count fewer than 11.
    for (int k = 0; k < 100 && client.GetBytesAvailable() < 11; ++k) platform::SleepMilliseconds(5);
    EXPECT_EQ(client.DiscardInput(), 11u);
    EXPECT_EQ(client.GetBytesAvailable(), 0u);
}

TEST(GetWSAErrorText, UnknownCodesShowTheNumber) {
    CQMString text;
    // The text is made from the last socket error, so it has to be set first. A code without a
    // text of its own is shown as its number, and a null target gives null back.
    platform::SetLastSocketError(12345);
    EXPECT_STREQ(GetWSAErrorText(&text), "WSAError=12345");
    EXPECT_EQ(GetWSAErrorText(nullptr), nullptr);
}

}  // namespace
