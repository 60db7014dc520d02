#pragma once
// The connection over a real TCP socket (IPv4). Sends and receives move whole buffers with time
// limits: a receive ends at its caller's deadline however many bytes trickle in before it; a
// send gives up after a stall of the send limit. Socket failures latch code 1 with the Windows
// socket error text; a receive past its deadline latches code 5.
//
// Receives read what has arrived, up to a block, and hand it out from there, so a frame's
// header, message and tail and a body's pieces and trailer cost one system call together while
// the peer keeps ahead. Held sends wait in a block of their own and leave together.

#include <memory>

#include "core/net/CQMSocketInd.h"
#include "platform/StreamSocket.h"

// Why the last Open could not connect.
enum class ConnectFailure { None, HostNotFound, Refused, TimedOut, Other };

class CQMSocket : public CQMSocketInd {
public:
    // Sends go out in system calls of at most this many bytes.
    static constexpr uint32_t kSendPiece = 64512;
    // Received bytes are read in system calls of up to this many.
    static constexpr uint32_t kReceiveBlock = 256u << 10;

    CQMSocket() = default;
    ~CQMSocket() override;

    // Makes a socket of the type (AF_INET) and binds it to the port and local address (any
    // when null or empty). 1 on success; 0 when no socket could be made (nothing latched) or
    // binding failed (code 1 latched, the socket closed again). The event mask is not used.
    int Create(uint16_t port, int socketType, uint32_t eventMask,
               const CQMString* localAddress) override;
    // Resolves the host (its ASCII form when it has non-ASCII letters; a dotted address as it
    // is; else the first address of the name) and connects within the connect limit. An
    // unresolvable name fails with "Invalid host address.".
    int Connect(const CQMString& host, uint16_t port) override;
    // Creates a socket when there is none and connects it; on a socket that already has a
    // handle it connects nothing and answers 1. Success sets the connected flag; a failed
    // connect closes the handle again and says why in GetConnectFailure.
    int Open(const CQMString& host, uint16_t port) override;
    ConnectFailure GetConnectFailure() const { return connectFailure; }
    // Closes the handle; clears the encryption and connected flags and the error code (the
    // latched bit and text stay). Held sends leave first; bytes read ahead are dropped.
    void Close() override;
    // Held sends leave first: a request is out before its answer is awaited.
    int32_t ReceiveUntil(void* buffer, uint32_t length, int flags, int64_t deadlineMs) override;
    // What was read ahead, else one receive of what is there: the count, 0 when nothing is
    // waiting, -1 on failure.
    int32_t ReceiveSome(void* buffer, uint32_t length, int flags) override;
    int32_t Send(const void* buffer, uint32_t length, int flags) override;
    // While held, sends gather in a block of kSendPiece bytes that leaves when full and when the
    // hold ends; holds nest, and the outermost one's end sends.
    void HoldSends() override { ++holds; }
    bool ReleaseSends() override;
    bool Accept(CQMSocket& other) override;
    bool GetPeerName(sockaddr_in* address) override;
    bool GetSockName(sockaddr_in* address) override;
    int Detach() override;
    bool IsValid() const override { return handle != platform::kNoSocket; }
    bool SetBlocking(bool blocking) override;
    // What was read ahead and what the system holds.
    uint32_t GetBytesAvailable() override;
    uint32_t DiscardInput() override;
    // A size read back at least as large as the one asked for counts as success (Linux
    // reports the doubled size it reserves).
    bool SetSendBufferSize(int32_t size) override;
    bool SetReceiveBufferSize(int32_t size) override;

    virtual bool ConnectAddress(const sockaddr_in& address);
    virtual bool BindAddress(const sockaddr_in& address);
    virtual bool Bind(uint16_t port, const CQMString* localAddress);

    // Takes over a handle (an accepted connection) as a connected socket.
    void Attach(platform::SocketHandle accepted);

protected:
    // One receive of what is there without waiting, and the wait for more: the system's, or a
    // test's script.
    virtual ssize_t ReceiveNow(void* bytes, size_t n, int flags);
    virtual platform::WaitResult WaitToReceive(int timeoutMs);

private:
    bool SetBufferSize(bool sendBuffer, int32_t size);
    // Reads what is there into the free end of the read-ahead block: the count, 0 when the peer
    // closed, -1 on would-block or failure.
    ssize_t ReadAhead();
    // Hands out up to n read-ahead bytes; a peek leaves them.
    uint32_t TakeAhead(uint8_t* bytes, uint32_t n, bool peek);
    uint32_t Ahead() const { return aheadEnd - aheadStart; }
    int32_t SendAll(const uint8_t* bytes, uint32_t length);
    // Sends what is held; false when that failed (latched).
    bool Flush();

    platform::SocketHandle handle = platform::kNoSocket;
    ConnectFailure connectFailure = ConnectFailure::None;
    std::unique_ptr<uint8_t[]> ahead;  // kReceiveBlock bytes, made on the first receive
    uint32_t aheadStart = 0;
    uint32_t aheadEnd = 0;
    std::unique_ptr<uint8_t[]> held;  // kSendPiece bytes, made on the first held send
    uint32_t heldBytes = 0;
    uint32_t holds = 0;
};

// The text of this thread's last socket error.
const char* GetWSAErrorText(CQMString* out);
