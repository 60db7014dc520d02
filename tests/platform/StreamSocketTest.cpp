/*
 * Exercises the platform socket calls against real loopback connections, so it needs no outside
 * host. Listener supplies a bound and listening endpoint, and the tests open clients against its
 * address, checking both the return values and the Windows error number left by a failed call.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/StreamSocket.h"
#include "platform/WinsockError.h"

namespace {

// A listening socket on an ephemeral loopback port.
struct Listener {
    // The address starts zeroed, so binding asks for port 0; GetLocalAddress then writes the port
    // actually chosen back into address, which clients connect to.
    platform::SocketHandle handle = platform::OpenSocket(platform::kSocketStream);
    sockaddr_in address{};
    Listener() {
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_TRUE(platform::BindSocket(handle, address));
        EXPECT_TRUE(platform::ListenSocket(handle, 4));
        EXPECT_TRUE(platform::GetLocalAddress(handle, &address));
    }
    ~Listener() { platform::CloseSocket(handle); }
};

TEST(StreamSocket, AddressesAreStrictDottedOrResolved) {
    in_addr a{};
    EXPECT_TRUE(platform::ParseDottedAddress("127.0.0.1", &a));
    EXPECT_EQ(ntohl(a.s_addr), 0x7F000001u);
    // The short form 127.1, which inet_aton would accept, must be refused here, and so must a
    // name.
    EXPECT_FALSE(platform::ParseDottedAddress("127.1", &a));
    EXPECT_FALSE(platform::ParseDottedAddress("localhost", &a));
    EXPECT_TRUE(platform::LookUpHost("localhost", &a));
    EXPECT_EQ(ntohl(a.s_addr) >> 24, 127u);
    EXPECT_FALSE(platform::LookUpHost("no-such-host.invalid", &a));
    EXPECT_EQ(platform::LastSocketError(), platform::kWsaEinval);
}

TEST(StreamSocket, ConnectTransferAndWaits) {
    Listener listener;
    const platform::SocketHandle client = platform::OpenSocket(platform::kSocketStream);
    ASSERT_TRUE(platform::ConnectSocket(client, listener.address, 5000));
    const platform::SocketHandle server = platform::AcceptSocket(listener.handle);
    ASSERT_NE(server, platform::kNoSocket);

    char byte = 0;
    // Nothing has been sent yet, so the read must fail at once rather than block, and a wait of 0
    // ms only polls.
    EXPECT_EQ(platform::ReceiveNow(client, &byte, 1, 0), -1);
    EXPECT_EQ(platform::LastSocketError(), platform::kWsaEwouldblock);
    EXPECT_EQ(platform::WaitForSocket(client, false, 0), platform::WaitResult::TimedOut);

    EXPECT_EQ(platform::SendNow(server, "abc", 3), 3);
    EXPECT_EQ(platform::WaitForSocket(client, false, 5000), platform::WaitResult::Ready);
    EXPECT_EQ(platform::BytesReadable(client), 3u);
    char got[3] = {};
    // Peeking leaves the bytes queued, which is why the next read still gets all three.
    EXPECT_EQ(platform::ReceiveNow(client, got, 2, platform::kReceivePeek), 2);
    EXPECT_EQ(platform::ReceiveNow(client, got, 3, 0), 3);
    EXPECT_EQ(0, std::memcmp(got, "abc", 3));

    // A closed peer reads as ready with 0 bytes; sending to it never raises SIGPIPE.
    platform::CloseSocket(server);
    EXPECT_EQ(platform::WaitForSocket(client, false, 5000), platform::WaitResult::Ready);
    EXPECT_EQ(platform::ReceiveNow(client, got, 1, 0), 0);
    ssize_t sent = 0;
    // The first send after the peer closes can still succeed, since the reset arrives only in
    // reply to it; hence a loop until one fails.
    for (int k = 0; k < 50 && sent >= 0; ++k) sent = platform::SendNow(client, "x", 1);
    EXPECT_EQ(sent, -1);
    EXPECT_EQ(platform::LastSocketError(), 10054);
    platform::CloseSocket(client);
}

TEST(StreamSocket, RefusedConnectReportsTheWindowsNumber) {
    sockaddr_in address{};
    {
        // The scope closes the listener before the connect, leaving a loopback port that nobody
        // listens on.
        Listener gone;
        address = gone.address;
    }
    const platform::SocketHandle client = platform::OpenSocket(platform::kSocketStream);
    EXPECT_FALSE(platform::ConnectSocket(client, address, 5000));
    EXPECT_EQ(platform::LastSocketError(), platform::kWsaEconnrefused);
    platform::CloseSocket(client);
}

TEST(StreamSocket, BufferSizeIsReadBack) {
    const platform::SocketHandle s = platform::OpenSocket(platform::kSocketStream);
    int readBack = 0;
    EXPECT_TRUE(platform::SetSocketBufferSize(s, false, 65536, &readBack));
    EXPECT_GE(readBack, 65536);  // Linux reports the doubled value it reserves
    EXPECT_TRUE(platform::SetSocketBlocking(s, false));
    EXPECT_TRUE(platform::SetSocketBlocking(s, true));
    platform::CloseSocket(s);
    // The handle is already closed, so the call must fail as not a socket.
    EXPECT_FALSE(platform::SetSocketBlocking(s, true));
    EXPECT_EQ(platform::LastSocketError(), platform::kWsaEnotsock);
}

}  // namespace
