#pragma once
// The connection over a real TCP socket (IPv4). Sends and receives move whole buffers with time
// limits: a receive ends at its caller's deadline however many bytes trickle in before it; a
// send gives up after a stall of the send limit. Socket failures latch code 1 with the Windows
// socket error text; a receive past its deadline latches code 5.

#include "core/net/CQMSocketInd.h"
#include "platform/StreamSocket.h"

// Why the last Open could not connect.
enum class ConnectFailure { None, HostNotFound, Refused, TimedOut, Other };

class CQMSocket : public CQMSocketInd {
public:
    // Sends go out in system calls of at most this many bytes.
    static constexpr uint32_t kSendPiece = 64512;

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
    // latched bit and text stay).
    void Close() override;
    int32_t ReceiveUntil(void* buffer, uint32_t length, int flags, int64_t deadlineMs) override;
    // One receive of what is there: the count, 0 when nothing is waiting, -1 on failure.
    int32_t ReceiveSome(void* buffer, uint32_t length, int flags) override;
    int32_t Send(const void* buffer, uint32_t length, int flags) override;
    bool Accept(CQMSocket& other) override;
    bool GetPeerName(sockaddr_in* address) override;
    bool GetSockName(sockaddr_in* address) override;
    int Detach() override;
    bool IsValid() const override { return handle != platform::kNoSocket; }
    bool SetBlocking(bool blocking) override;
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

private:
    bool SetBufferSize(bool sendBuffer, int32_t size);
    int32_t PeekWhole(uint8_t* bytes, uint32_t length, int64_t deadlineMs);

    platform::SocketHandle handle = platform::kNoSocket;
    ConnectFailure connectFailure = ConnectFailure::None;
};

// The text of this thread's last socket error.
const char* GetWSAErrorText(CQMString* out);
