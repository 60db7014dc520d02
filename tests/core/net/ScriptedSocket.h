#pragma once
// A connection whose socket is a script: receives take bytes from a queue that the test fills,
// sends are recorded one call at a time. When the queue runs dry the peer either has closed
// (the default) or goes silent, which reads as a timeout. Shared by the unit tests and the
// receive-road fuzz target.

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "core/net/CQMSocketInd.h"

class ScriptedSocket : public CQMSocketInd {
public:
    using Bytes = std::vector<uint8_t>;

    void Feed(const Bytes& bytes) { input.insert(input.end(), bytes.begin(), bytes.end()); }
    void Feed(const uint8_t* bytes, size_t n) { input.insert(input.end(), bytes, bytes + n); }

    std::vector<Bytes> sends;     // one entry per Send call
    bool silentAtEnd = false;     // a dry queue times out instead of reading as a close
    int failSendAt = -1;          // the Send call (0-based) that fails with a socket error
    int discards = 0;             // DiscardInput calls
    bool closed = false;

    Bytes AllSent() const {
        Bytes all;
        for (const Bytes& s : sends) all.insert(all.end(), s.begin(), s.end());
        return all;
    }
    size_t Pending() const { return input.size(); }

    int Create(uint16_t, int, uint32_t, const CQMString*) override { return 1; }
    int Connect(const CQMString&, uint16_t) override { return 1; }
    int Open(const CQMString&, uint16_t) override {
        SetConnectionFlag(ConnectionFlags::Connected, true);
        return 1;
    }
    void Close() override {
        closed = true;
        SetConnectionFlag(ConnectionFlags::Encrypted | ConnectionFlags::Connected, false);
        errorCode = kSocketNoError;
    }
    int32_t Receive(void* buffer, uint32_t length, int receiveFlags, uint32_t) override {
        const size_t n = std::min<size_t>(length, input.size());
        std::copy_n(input.begin(), n, static_cast<uint8_t*>(buffer));
        const bool peek = (receiveFlags & 2) != 0;
        if (!peek) input.erase(input.begin(), input.begin() + long(n));
        if (n < length && silentAtEnd) {
            SetError(kSocketTimeout);
            return n ? int32_t(n) : -1;
        }
        return int32_t(n);
    }
    int32_t ReceiveSome(void* buffer, uint32_t length, int receiveFlags) override {
        const size_t n = std::min<size_t>(length, input.size());
        return Receive(buffer, uint32_t(n), receiveFlags, 0);
    }
    int32_t Send(const void* buffer, uint32_t length, int) override {
        if (int(sends.size()) == failSendAt) {
            sends.emplace_back();
            SetErrorWithText(kSocketWinsockError, "Send(): ");
            return -1;
        }
        const auto* p = static_cast<const uint8_t*>(buffer);
        sends.emplace_back(p, p + length);
        return int32_t(length);
    }
    bool Accept(CQMSocket&) override { return false; }
    bool GetPeerName(sockaddr_in*) override { return false; }
    bool GetSockName(sockaddr_in*) override { return false; }
    int Detach() override { return -1; }
    bool IsValid() const override { return !closed; }
    bool SetBlocking(bool) override { return true; }
    uint32_t GetBytesAvailable() override { return uint32_t(input.size()); }
    uint32_t DiscardInput() override {
        ++discards;
        const uint32_t n = uint32_t(input.size());
        input.clear();
        return n;
    }
    bool SetSendBufferSize(int32_t size) override { return size >= 0; }
    bool SetReceiveBufferSize(int32_t size) override { return size >= 0; }

private:
    std::deque<uint8_t> input;
};
