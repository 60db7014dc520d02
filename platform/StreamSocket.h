#pragma once
// POSIX stream sockets over IPv4, as the connection's socket class needs them. Every call that
// fails leaves the Windows socket error number of the failure as this thread's last socket
// error (WinsockError.h). Transfers never block: a caller waits with WaitForSocket first, with
// its own time limit, so the blocking mode of the handle does not change how long a call takes.

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <cstddef>

namespace platform {

using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;

constexpr int kSocketStream = SOCK_STREAM;
constexpr int kReceivePeek = MSG_PEEK;

SocketHandle OpenSocket(int type);
void CloseSocket(SocketHandle handle);

bool BindSocket(SocketHandle handle, const sockaddr_in& address);
bool ListenSocket(SocketHandle handle, int backlog);
// A pending connection's handle, or kNoSocket (the would-block state included).
SocketHandle AcceptSocket(SocketHandle handle);

// A strict dotted IPv4 address ("127.0.0.1"); false for anything else.
bool ParseDottedAddress(const char* text, in_addr* address);
// A dotted address, or the first IPv4 address the resolver gives for the name.
bool LookUpHost(const char* name, in_addr* address);

// Connects within timeoutMs (a refused or unreachable peer fails at once).
bool ConnectSocket(SocketHandle handle, const sockaddr_in& address, int timeoutMs);

enum class WaitResult { Ready, TimedOut, Failed };
// Waits until the handle can be read (or written) or the time runs out; a closed peer or a
// pending error counts as ready, so that the next transfer reports it.
WaitResult WaitForSocket(SocketHandle handle, bool forWriting, int timeoutMs);

// One non-blocking transfer: the byte count, or -1 (would-block leaves kWsaEwouldblock).
// Sends never raise SIGPIPE.
ssize_t ReceiveNow(SocketHandle handle, void* bytes, size_t n, int flags);
ssize_t SendNow(SocketHandle handle, const void* bytes, size_t n);

bool SetSocketBlocking(SocketHandle handle, bool blocking);
// Sends small segments at once instead of holding them back for an acknowledgement: a frame's
// tail after a large body must not wait for the peer's delayed acknowledgement.
bool SetSocketNoDelay(SocketHandle handle);
// Bytes that can be read at once; 0 on failure.
size_t BytesReadable(SocketHandle handle);
// Sets the send (or receive) buffer size and reads it back.
bool SetSocketBufferSize(SocketHandle handle, bool sendBuffer, int size, int* readBack);

bool GetPeerAddress(SocketHandle handle, sockaddr_in* address);
bool GetLocalAddress(SocketHandle handle, sockaddr_in* address);

// Sleeps for the given milliseconds (the short step of a wait that polling cannot serve).
void SleepMilliseconds(int ms);

}  // namespace platform
