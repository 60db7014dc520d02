#include "platform/StreamSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/WinsockError.h"

namespace platform {
namespace {

bool Fail() {
    SetLastSocketErrorFromErrno();
    return false;
}

bool ChangeFlag(SocketHandle handle, int flag, bool on) {
    const int flags = fcntl(handle, F_GETFL);
    if (flags < 0) return Fail();
    const int wanted = on ? (flags | flag) : (flags & ~flag);
    if (wanted != flags && fcntl(handle, F_SETFL, wanted) < 0) return Fail();
    return true;
}

}  // namespace

SocketHandle OpenSocket(int type) {
    const int handle = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (handle < 0) SetLastSocketErrorFromErrno();
    return handle < 0 ? kNoSocket : handle;
}

void CloseSocket(SocketHandle handle) {
    if (handle >= 0) close(handle);
}

bool BindSocket(SocketHandle handle, const sockaddr_in& address) {
    if (bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0)
        return Fail();
    return true;
}

bool ListenSocket(SocketHandle handle, int backlog) {
    if (listen(handle, backlog) < 0) return Fail();
    return true;
}

SocketHandle AcceptSocket(SocketHandle handle) {
    const int accepted = accept4(handle, nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0) SetLastSocketErrorFromErrno();
    return accepted < 0 ? kNoSocket : accepted;
}

bool ParseDottedAddress(const char* text, in_addr* address) {
    return text && inet_pton(AF_INET, text, address) == 1;
}

bool LookUpHost(const char* name, in_addr* address) {
    if (ParseDottedAddress(name, address)) return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (!name || !*name || getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) {
        SetLastSocketError(kWsaEinval);
        return false;
    }
    *address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

bool ConnectSocket(SocketHandle handle, const sockaddr_in& address, int timeoutMs) {
    const int flags = fcntl(handle, F_GETFL);
    if (flags < 0 || !ChangeFlag(handle, O_NONBLOCK, true)) return Fail();
    bool ok = connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!ok && errno != EINPROGRESS) {
        SetLastSocketErrorFromErrno();
    } else if (!ok) {
        const WaitResult wait = WaitForSocket(handle, true, timeoutMs);
        int err = 0;
        socklen_t len = sizeof err;
        if (wait == WaitResult::TimedOut) {
            SetLastSocketError(kWsaEtimedout);
        } else if (wait == WaitResult::Ready &&
                   getsockopt(handle, SOL_SOCKET, SO_ERROR, &err, &len) == 0) {
            ok = err == 0;
            if (!ok) SetLastSocketError(WinsockCodeFromErrno(err));
        }
    }
    const int saved = LastSocketError();
    if (fcntl(handle, F_SETFL, flags) < 0 && ok) return Fail();
    SetLastSocketError(ok ? kWsaNoError : saved);
    return ok;
}

WaitResult WaitForSocket(SocketHandle handle, bool forWriting, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        pollfd p{handle, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const int n = poll(&p, 1, left.count() < 0 ? 0 : static_cast<int>(left.count()));
        if (n > 0) return WaitResult::Ready;
        if (n == 0) return WaitResult::TimedOut;
        if (errno != EINTR) {
            SetLastSocketErrorFromErrno();
            return WaitResult::Failed;
        }
    }
}

ssize_t ReceiveNow(SocketHandle handle, void* bytes, size_t n, int flags) {
    ssize_t got;
    do {
        got = recv(handle, bytes, n, flags | MSG_DONTWAIT);
    } while (got < 0 && errno == EINTR);
    if (got < 0) SetLastSocketErrorFromErrno();
    return got;
}

ssize_t SendNow(SocketHandle handle, const void* bytes, size_t n) {
    ssize_t sent;
    do {
        sent = send(handle, bytes, n, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) SetLastSocketErrorFromErrno();
    return sent;
}

bool SetSocketBlocking(SocketHandle handle, bool blocking) {
    return ChangeFlag(handle, O_NONBLOCK, !blocking);
}

bool SetSocketNoDelay(SocketHandle handle) {
    const int on = 1;
    if (setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) < 0) return Fail();
    return true;
}

size_t BytesReadable(SocketHandle handle) {
    int n = 0;
    if (ioctl(handle, FIONREAD, &n) < 0 || n < 0) return 0;
    return static_cast<size_t>(n);
}

bool SetSocketBufferSize(SocketHandle handle, bool sendBuffer, int size, int* readBack) {
    const int option = sendBuffer ? SO_SNDBUF : SO_RCVBUF;
    if (setsockopt(handle, SOL_SOCKET, option, &size, sizeof size) < 0) return Fail();
    int value = 0;
    socklen_t len = sizeof value;
    if (getsockopt(handle, SOL_SOCKET, option, &value, &len) < 0) return Fail();
    if (readBack) *readBack = value;
    return true;
}

bool GetPeerAddress(SocketHandle handle, sockaddr_in* address) {
    socklen_t len = sizeof *address;
    if (getpeername(handle, reinterpret_cast<sockaddr*>(address), &len) < 0) return Fail();
    return true;
}

bool GetLocalAddress(SocketHandle handle, sockaddr_in* address) {
    socklen_t len = sizeof *address;
    if (getsockname(handle, reinterpret_cast<sockaddr*>(address), &len) < 0) return Fail();
    return true;
}

void SleepMilliseconds(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
