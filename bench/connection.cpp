// The connection over loopback against the stand-in server: small-request round trips with
// encryption, and 1 MiB message bodies up and down with and without compression, beside raw
// loopback TCP measured in the same run.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

#include "core/net/CQMSocket.h"
#include "core/protocol/CQMRequestConnect.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerSession.h"

namespace {

// Only the down type gets a handler from this file, in Fixture.
constexpr MessageTypeId kUpType = 0x50;
constexpr MessageTypeId kDownType = 0x51;
constexpr uint32_t kBody = 1u << 20;
constexpr uint32_t kSmall = 64;

// Text-like bytes that deflate to about half their size.
std::string Payload(uint32_t n) {
    std::string s(n, ' ');
    uint32_t x = 12345;
    for (uint32_t k = 0; k < n; ++k) {
        // The unsigned product wraps modulo 2^32 by design, and the fixed start value gives the
        // same bytes in each run. The letter comes from the upper bits because the low bits of
        // such a generator repeat quickly. Sixteen letters carry 4 bits in each 8-bit byte, hence
        // the factor of two.
        x = x * 1103515245u + 12345u;
        s[k] = char('a' + (x >> 16) % 16);
    }
    return s;
}

class BodyRequest : public CQMRequest {
public:
    BodyRequest(MessageTypeId id, const std::string& body) : CQMRequest(id), body(body) {}
    bool Write(CQMReqBuffer& b) override {
        b.WriteReqBlob(body.data(), uint32_t(body.size()));
        return true;
    }
    // A reference, not a copy: the string must outlive the request, so callers pass a named string
    // or the static Body(), never a temporary.
    const std::string& body;
};

const std::string& Body() {
    static const std::string body = Payload(kBody);
    return body;
}

void AnswerWithBody(TestServerSession& session, CQMRequest& request) {
    // The body goes out as a C string, which works because Payload makes only the letters a to p
    // and no zero byte.
    session.SendGenericAnswer(request, 0, Body().c_str());
}

// One stand-in server and one connected, encrypted client for the whole run.
struct Fixture {
    TestServer server;
    CQMSocket client;
    Fixture() {
        server.options.recordBytes = false;
        server.SetHandler(kDownType, &AnswerWithBody);
        // The order counts: options and handler are set first, the port is asked for once the
        // server runs, and the connect exchange is over before a benchmark uses the socket.
        server.Start();
        client.Open("127.0.0.1", server.GetPort());
        CQMRequestConnect connect;
        connect.productId = CQMRequestConnect::kProductLibrary;
        connect.clientAddress = "ip unknown";
        client.SendRequest(&connect, nullptr);
        std::unique_ptr<CQMRequest> answer;
        client.ReceiveRequest(&answer, 120, true, nullptr);
    }
    // One request is in flight at a time: the next is not sent until this answer has arrived, so
    // the benchmarks time full round trips.
    bool RoundTrip(CQMRequest& request) {
        std::unique_ptr<CQMRequest> answer;
        return client.SendRequest(&request, nullptr) &&
               client.ReceiveRequest(&answer, 120, true, nullptr);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SmallRequestEncrypted(benchmark::State& state) {
    Fixture& f = Shared();
    // The connection is shared and keeps its flags from one benchmark to the next, so each
    // benchmark sets compression itself before its loop.
    f.client.SetConnectionFlag(ConnectionFlags::Compress, false);
    const std::string small = Payload(kSmall);
    BodyRequest request(kUpType, small);
    for (auto _ : state) {
        if (!f.RoundTrip(request)) state.SkipWithError("round trip failed");
    }
    // Fails the run if the connection was not encrypted, so that a plain round trip is never
    // reported under this name.
    if (!f.client.HasConnectionFlag(ConnectionFlags::Encrypted)) state.SkipWithError("plain");
    f.server.ClearReceived();
    state.SetItemsProcessed(state.iterations());
}

void BM_BodyUp(benchmark::State& state) {
    Fixture& f = Shared();
    f.client.SetConnectionFlag(ConnectionFlags::Compress, state.range(0) != 0);
    BodyRequest request(kUpType, Body());
    for (auto _ : state) {
        if (!f.RoundTrip(request)) state.SkipWithError("round trip failed");
    }
    f.server.ClearReceived();
    // Counts the body before compression, 1048576 bytes per iteration, so the rates with and
    // without compression can be compared.
    state.SetBytesProcessed(int64_t(state.iterations()) * kBody);
}

void BM_BodyDown(benchmark::State& state) {
    Fixture& f = Shared();
    f.client.SetConnectionFlag(ConnectionFlags::Compress, state.range(0) != 0);
    // Named, since BodyRequest keeps only a reference to it.
    const std::string empty;
    BodyRequest request(kDownType, empty);
    for (auto _ : state) {
        if (!f.RoundTrip(request)) state.SkipWithError("round trip failed");
    }
    f.server.ClearReceived();
    state.SetBytesProcessed(int64_t(state.iterations()) * kBody);
}

// Raw loopback TCP: a peer thread that answers every message of n bytes with one byte.
struct RawPeer {
    platform::SocketHandle listener = platform::OpenSocket(platform::kSocketStream);
    platform::SocketHandle client = platform::OpenSocket(platform::kSocketStream);
    platform::SocketHandle peer = platform::kNoSocket;
    std::thread thread;
    explicit RawPeer(uint32_t n) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        platform::BindSocket(listener, address);
        platform::ListenSocket(listener, 1);
        // No port was set, so binding picked a free one; it is read back here for the connect
        // below.
        platform::GetLocalAddress(listener, &address);
        // Connecting before accepting works on one thread because the system completes the
        // handshake into the listen queue.
        platform::ConnectSocket(client, address, 5000);
        peer = platform::AcceptSocket(listener);
        thread = std::thread([this, n] {
            std::vector<uint8_t> buffer(n);
            for (;;) {
                if (!Exactly(peer, buffer.data(), n, false)) return;
                if (!Exactly(peer, buffer.data(), 1, true)) return;
            }
        });
    }
    // Closing the client ends the peer thread's read, so join returns promptly. The peer socket is
    // closed only after the join, as the thread uses it until then.
    ~RawPeer() {
        platform::CloseSocket(client);
        thread.join();
        platform::CloseSocket(peer);
        platform::CloseSocket(listener);
    }
    // A stream may move fewer bytes than asked, so this loops until n are done. Zero means the
    // other side closed; a negative count leads to a wait of up to 5000 ms and another try.
    static bool Exactly(platform::SocketHandle s, uint8_t* p, uint32_t n, bool sending) {
        uint32_t done = 0;
        while (done < n) {
            const ssize_t k = sending ? platform::SendNow(s, p + done, n - done)
                                      : platform::ReceiveNow(s, p + done, n - done, 0);
            if (k > 0) {
                done += uint32_t(k);
            } else if (k == 0 ||
                       platform::WaitForSocket(s, sending, 5000) != platform::WaitResult::Ready) {
                return false;
            }
        }
        return true;
    }
};

void RawExchange(benchmark::State& state, uint32_t n) {
    RawPeer raw(n);
    std::vector<uint8_t> buffer(n, 'r');
    for (auto _ : state) {
        // The one-byte answer comes only after the peer has read all n bytes, so the time covers
        // delivery and not just filling the send buffer.
        if (!RawPeer::Exactly(raw.client, buffer.data(), n, true) ||
            !RawPeer::Exactly(raw.client, buffer.data(), 1, false)) {
            state.SkipWithError("raw exchange failed");
        }
    }
}

void BM_RawSmallRoundTrip(benchmark::State& state) {
    RawExchange(state, kSmall);
    state.SetItemsProcessed(state.iterations());
}

void BM_RawBodyUp(benchmark::State& state) {
    RawExchange(state, kBody);
    state.SetBytesProcessed(int64_t(state.iterations()) * kBody);
}

}  // namespace

// Real time, because much of each exchange is spent waiting or in another thread, which this
// thread's CPU time would leave out.
BENCHMARK(BM_RawSmallRoundTrip)->UseRealTime();
BENCHMARK(BM_SmallRequestEncrypted)->UseRealTime();
BENCHMARK(BM_RawBodyUp)->UseRealTime();
// Arg 0 runs without compression, Arg 1 with it.
BENCHMARK(BM_BodyUp)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_BodyDown)->Arg(0)->Arg(1)->UseRealTime();

BENCHMARK_MAIN();
