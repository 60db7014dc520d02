/*
 * Connects, accepts, sends and receives over one platform handle, with a buffer of its own in each
 * direction. Incoming bytes can pass through a read-ahead block, which the receive calls use up
 * before they take more from the system. Outgoing bytes collect in a held block while a hold is
 * set, and leave through SendAll. ReceiveUntil and Close both flush that block, so a request is
 * not left behind while its answer is awaited. ReceiveUntil has one deadline for the whole call,
 * whereas SendAll restarts its own with each progress.
 */
#include "core/net/CQMSocket.h"

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "core/text/Punycode.h"
#include "platform/WinsockError.h"

namespace {

using Clock = std::chrono::steady_clock;

// Gives 0 once the deadline has passed, and at most 1 << 30 so that the count fits an int.
int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<int64_t>(left, 1 << 30));
}

bool WouldBlock() {
    return platform::LastSocketError() == platform::kWsaEwouldblock;
}

// Applies the same bounds to a count already in milliseconds: -5 gives 0 and 250 stays 250.
int ClampMs(int64_t left) {
    return left <= 0 ? 0 : int(std::min<int64_t>(left, 1 << 30));
}

}  // namespace

const char* GetWSAErrorText(CQMString* out) {
    if (!out) return nullptr;
    out->SetFromUtf8Text(platform::WinsockErrorText(platform::LastSocketError()).c_str());
    return out->GetText();
}

CQMSocket::~CQMSocket() {
    Close();
}

int CQMSocket::Create(uint16_t port, int socketType, uint32_t eventMask,
                      const CQMString* localAddress) {
    (void)eventMask;
    handle = platform::OpenSocket(socketType);
    if (handle == platform::kNoSocket) return 0;
    if (socketType == platform::kSocketStream) platform::SetSocketNoDelay(handle);
    if (!Bind(port, localAddress)) {
        // Close may overwrite the last error and resets errorCode, so the bind error is saved
        // across it and reported afterwards.
        const int saved = platform::LastSocketError();
        Close();
        platform::SetLastSocketError(saved);
        SetSocketError("");
        return 0;
    }
    return 1;
}

bool CQMSocket::Bind(uint16_t port, const CQMString* localAddress) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // A null or empty local address leaves INADDR_ANY in place, which binds to all interfaces.
    if (localAddress && !localAddress->IsEmpty() &&
        !platform::ParseDottedAddress(localAddress->ToLatin1(), &address.sin_addr)) {
        platform::SetLastSocketError(platform::kWsaEinval);
        SetSocketError("");
        return false;
    }
    return BindAddress(address);
}

bool CQMSocket::BindAddress(const sockaddr_in& address) {
    return handle != platform::kNoSocket && platform::BindSocket(handle, address);
}

int CQMSocket::Connect(const CQMString& host, uint16_t port) {
    // Declared outside the branch below because name may point into it until the lookup is done.
    CQMString ascii;
    const char* name = host.GetText();
    if (!host.IsSingleByteText()) name = EncodeHostName(host, &ascii);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (!platform::LookUpHost(name, &address.sin_addr)) {
        connectFailure = ConnectFailure::HostNotFound;
        SetSocketError("");
        return 0;
    }
    if (ConnectAddress(address)) return 1;
    // Sorts the system error into the reason kept in connectFailure; codes without a case of their
    // own become Other.
    switch (platform::LastSocketError()) {
        case platform::kWsaEconnrefused:
            connectFailure = ConnectFailure::Refused;
            break;
        case platform::kWsaEtimedout:
            connectFailure = ConnectFailure::TimedOut;
            break;
        default:
            connectFailure = ConnectFailure::Other;
            break;
    }
    return 0;
}

bool CQMSocket::ConnectAddress(const sockaddr_in& address) {
    if (handle == platform::kNoSocket) {
        platform::SetLastSocketError(platform::kWsaEnotsock);
        return false;
    }
    const int64_t limit = timeLimits.ToMs(timeLimits.connectSeconds);
    return platform::ConnectSocket(handle, address, int(std::min<int64_t>(limit, 1 << 30)));
}

int CQMSocket::Open(const CQMString& host, uint16_t port) {
    int result = 1;
    // A socket that already has a handle is kept as it is: host and port are ignored and the
    // result is 1.
    if (handle == platform::kNoSocket) {
        connectFailure = ConnectFailure::None;
        result = Create(0, platform::kSocketStream, 0, nullptr);
        if (!result) {
            connectFailure = ConnectFailure::Other;
            SetSocketError("");
            return result;
        }
        result = Connect(host, port);
        if (!result) {
            SetSocketError("");
            CloseKeepingError();
        }
        // A new connection must begin with its own connect answer: the one seen on the
        // previous connection says nothing about this peer.
        if (result) SetConnectionFlag(ConnectionFlags::ConnectSeen, false);
    }
    if (result) SetConnectionFlag(ConnectionFlags::Connected, true);
    return result;
}

void CQMSocket::Close() {
    // Unread input belongs to the connection that ends here and must not reach the reader of a
    // later one.
    aheadStart = aheadEnd = 0;
    Flush();  // what was sent before the close still goes out
    holds = 0;
    // Without a handle the flags and errorCode stay as they were.
    if (handle == platform::kNoSocket) return;
    platform::CloseSocket(handle);
    handle = platform::kNoSocket;
    SetConnectionFlag(ConnectionFlags::Encrypted | ConnectionFlags::Connected, false);
    errorCode = kSocketNoError;
}

void CQMSocket::Attach(platform::SocketHandle accepted) {
    // Flushes and closes an earlier connection first; otherwise its handle would be lost when the
    // new one is stored.
    Close();
    handle = accepted;
    if (handle == platform::kNoSocket) return;
    platform::SetSocketNoDelay(handle);
    SetConnectionFlag(ConnectionFlags::Connected, true);
}

ssize_t CQMSocket::ReceiveNow(void* bytes, size_t n, int receiveFlags) {
    return platform::ReceiveNow(handle, bytes, n, receiveFlags);
}

platform::WaitResult CQMSocket::WaitToReceive(int timeoutMs) {
    return platform::WaitForSocket(handle, false, timeoutMs);
}

// Adds the result of one receive behind the unread bytes. An empty block starts again at 0, and
// one filled to its end is shifted down first: 100 unread bytes at the end move to the front and
// aheadEnd becomes 100. The caller must not come here with a whole block unread, since a receive
// of length 0 would look like a closed peer; ReceiveUntil returns before that can happen.
ssize_t CQMSocket::ReadAhead() {
    if (!ahead) ahead = std::make_unique<uint8_t[]>(kReceiveBlock);
    if (aheadStart == aheadEnd) {
        aheadStart = aheadEnd = 0;
    } else if (aheadEnd == kReceiveBlock) {
        std::memmove(ahead.get(), ahead.get() + aheadStart, Ahead());
        aheadEnd -= aheadStart;
        aheadStart = 0;
    }
    const ssize_t n = ReceiveNow(ahead.get() + aheadEnd, kReceiveBlock - aheadEnd, 0);
    if (n > 0) aheadEnd += uint32_t(n);
    return n;
}

// Peeking leaves aheadStart where it is, so the next call gives the same bytes again.
uint32_t CQMSocket::TakeAhead(uint8_t* bytes, uint32_t n, bool peek) {
    n = std::min(n, Ahead());
    if (n == 0) return 0;
    std::memcpy(bytes, ahead.get() + aheadStart, n);
    if (!peek) aheadStart += n;
    return n;
}

// Loops until length bytes are there, the peer closes, an error occurs or deadlineMs, a moment on
// the NowMs clock, has passed. Bytes already received are returned even then, so callers must
// compare the count with what they asked for. The result is -1 only when nothing was copied to the
// buffer; 0 can mean no handle, a closed peer or a failed wait.
int32_t CQMSocket::ReceiveUntil(void* buffer, uint32_t length, int receiveFlags,
                                int64_t deadlineMs) {
    if (handle == platform::kNoSocket) return 0;
    // The peer may need the held bytes before it can answer, so waiting without sending them could
    // run into the deadline.
    if (heldBytes && !Flush()) return -1;
    auto* bytes = static_cast<uint8_t*>(buffer);
    // The count is returned as int32_t, so a longer request is cut to the largest value that type
    // holds.
    length = std::min<uint32_t>(length, 0x7FFFFFFF);
    const bool peek = (receiveFlags & platform::kReceivePeek) != 0;
    // A peek can only look at what was read ahead, so it gathers there; a receive takes that
    // first and reads a rest of a block or more straight into the caller's buffer.
    if (peek && length > kReceiveBlock) length = kReceiveBlock;
    uint32_t got = peek ? 0 : TakeAhead(bytes, length, false);
    for (;;) {
        if (peek && Ahead() >= length) return int32_t(TakeAhead(bytes, length, true));
        if (!peek && got == length) return int32_t(got);
        // Bytes can only be missing in a receive once the block is empty, so reading past it keeps
        // the order. With 10 bytes ahead and kReceiveBlock + 10 asked for, got starts at 10 and
        // the rest goes straight to the buffer. A smaller rest is read through the block, where
        // surplus bytes stay for the next call.
        const uint32_t missing = length - got;
        const ssize_t n =
            !peek && missing >= kReceiveBlock ? ReceiveNow(bytes + got, missing, 0) : ReadAhead();
        if (n > 0) {
            if (!peek && missing >= kReceiveBlock) {
                got += uint32_t(n);
            } else if (!peek) {
                got += TakeAhead(bytes + got, missing, false);
            }
            continue;
        }
        const uint32_t have = peek ? TakeAhead(bytes, length, true) : got;
        if (n == 0) return int32_t(have);  // the peer closed
        if (!WouldBlock()) {
            if (have == 0) {
                SetSocketError("Receive(): ");
                return -1;
            }
            return int32_t(have);
        }
        // The deadline is checked only after a read found nothing, so data already waiting is
        // returned even when the deadline has passed.
        const int left = ClampMs(deadlineMs - NowMs());
        if (left == 0) {
            SetError(kSocketTimeout);
            return have ? int32_t(have) : -1;
        }
        if (WaitToReceive(left) == platform::WaitResult::Failed) return int32_t(have);
    }
}

// Makes a single attempt. Bytes read ahead are returned alone, even if more were asked for, and 0
// means either that nothing is there yet or that the peer closed.
int32_t CQMSocket::ReceiveSome(void* buffer, uint32_t length, int receiveFlags) {
    if (handle == platform::kNoSocket) return -1;
    if (Ahead()) {
        return int32_t(TakeAhead(static_cast<uint8_t*>(buffer), length,
                                 (receiveFlags & platform::kReceivePeek) != 0));
    }
    const ssize_t n = ReceiveNow(buffer, length, receiveFlags);
    if (n >= 0) return int32_t(n);
    if (WouldBlock()) return 0;
    SetSocketError("Receive(): ");
    return -1;
}

// Without a hold the bytes go straight to SendAll. With one they gather in held, and each full
// block leaves at once: with kSendPiece - 10 bytes held and 30 to send, 10 complete the block and
// 20 stay behind. The returned length then means accepted rather than sent, as a later Flush can
// still fail.
int32_t CQMSocket::Send(const void* buffer, uint32_t length, int sendFlags) {
    (void)sendFlags;
    if (handle == platform::kNoSocket) return 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    if (holds == 0) return SendAll(bytes, length);
    if (!held) held = std::make_unique<uint8_t[]>(kSendPiece);
    uint32_t done = 0;
    while (done < length) {
        // A block's worth with nothing held goes out as it is, without a copy.
        if (heldBytes == 0 && length - done >= kSendPiece) {
            if (SendAll(bytes + done, length - done) < 0) return -1;
            return int32_t(length);
        }
        const uint32_t n = std::min(length - done, kSendPiece - heldBytes);
        std::memcpy(held.get() + heldBytes, bytes + done, n);
        heldBytes += n;
        done += n;
        if (heldBytes == kSendPiece) {
            // Cleared before the send, so a block that failed is not sent again by a later Flush
            // or Close.
            heldBytes = 0;
            if (SendAll(held.get(), kSendPiece) < 0) return -1;
        }
    }
    return int32_t(length);
}

// Holds nest: only the release of the last one flushes. A release without a hold flushes too and
// leaves the count at 0.
bool CQMSocket::ReleaseSends() {
    if (holds > 1) {
        --holds;
        return true;
    }
    holds = 0;
    return Flush();
}

// Gives true when nothing is held. Without a handle the held bytes are dropped, which also counts
// as success.
bool CQMSocket::Flush() {
    const uint32_t n = heldBytes;
    heldBytes = 0;
    return n == 0 || handle == platform::kNoSocket || SendAll(held.get(), n) >= 0;
}

// The limit is on a stall, not on the whole transfer: each accepted piece renews the deadline, so
// a slow peer that keeps taking bytes is not cut off. After -1 part of the data may already have
// gone out, so repeating the call could send it twice.
int32_t CQMSocket::SendAll(const uint8_t* bytes, uint32_t length) {
    const auto limit = std::chrono::milliseconds(timeLimits.ToMs(timeLimits.sendStallSeconds));
    auto deadline = Clock::now() + limit;
    uint32_t sent = 0;
    while (sent < length) {
        const ssize_t n =
            platform::SendNow(handle, bytes + sent, std::min(length - sent, kSendPiece));
        if (n > 0) {
            sent += uint32_t(n);
            deadline = Clock::now() + limit;
            continue;
        }
        // A result of 0 is handled like a full system buffer: it waits for room and tries again.
        if (n < 0 && !WouldBlock()) break;
        const int left = RemainingMs(deadline);
        if (left == 0) {
            // Running out of time here leaves no matching system error, so one is set before
            // SetSocketError reports it.
            platform::SetLastSocketError(platform::kWsaEtimedout);
            break;
        }
        if (platform::WaitForSocket(handle, true, left) == platform::WaitResult::Failed) break;
    }
    if (sent == length) return int32_t(length);
    SetSocketError("Send(): ");
    return -1;
}

bool CQMSocket::Accept(CQMSocket& other) {
    if (handle == platform::kNoSocket) return false;
    const platform::SocketHandle accepted = platform::AcceptSocket(handle);
    if (accepted == platform::kNoSocket) return false;
    // Attach closes whatever connection other had; when accepting fails, other is left unchanged.
    other.Attach(accepted);
    return true;
}

bool CQMSocket::GetPeerName(sockaddr_in* address) {
    return handle != platform::kNoSocket && address && platform::GetPeerAddress(handle, address);
}

bool CQMSocket::GetSockName(sockaddr_in* address) {
    return handle != platform::kNoSocket && address && platform::GetLocalAddress(handle, address);
}

int CQMSocket::Detach() {
    // What was read ahead or held cannot go with the handle.
    aheadStart = aheadEnd = 0;
    heldBytes = 0;
    holds = 0;
    // From here on the caller owns the handle and has to close it, since Close will no longer find
    // it.
    const int detached = handle;
    handle = platform::kNoSocket;
    return detached;
}

bool CQMSocket::SetBlocking(bool blocking) {
    return handle != platform::kNoSocket && platform::SetSocketBlocking(handle, blocking);
}

uint32_t CQMSocket::GetBytesAvailable() {
    if (handle == platform::kNoSocket) return 0;
    return uint32_t(std::min<size_t>(Ahead() + platform::BytesReadable(handle), 0xFFFFFFFF));
}

uint32_t CQMSocket::DiscardInput() {
    const uint32_t dropped = Ahead();
    // Emptied first so that GetBytesAvailable counts only the system's bytes and ReceiveSome reads
    // from the system, not from the block.
    aheadStart = aheadEnd = 0;
    const uint32_t waiting = GetBytesAvailable();
    if (waiting == 0) return dropped;
    std::vector<uint8_t> sink(waiting);
    // Reads once, for the amount counted above; bytes arriving later stay for the next receive.
    const int32_t n = ReceiveSome(sink.data(), waiting, 0);
    return dropped + (n > 0 ? uint32_t(n) : 0);
}

bool CQMSocket::SetBufferSize(bool sendBuffer, int32_t size) {
    if (size < 0 || handle == platform::kNoSocket) return false;
    int readBack = 0;
    // The size is read back because the system may grant less than was asked: 65536 requested and
    // 32768 granted gives false, while a larger size is accepted.
    return platform::SetSocketBufferSize(handle, sendBuffer, size, &readBack) && readBack >= size;
}

bool CQMSocket::SetSendBufferSize(int32_t size) {
    return SetBufferSize(true, size);
}
bool CQMSocket::SetReceiveBufferSize(int32_t size) {
    return SetBufferSize(false, size);
}
