#pragma once
// A connection whose socket is a script: receives take bytes from a queue that the test fills,
// sends are recorded one call at a time. When the queue runs dry the peer either has closed
// (the default) or goes silent, which reads as a timeout. The connection runs a clock of its
// own: each byte may carry the time it arrives, a receive moves the clock to the arrival of the
// last byte it took, and one that runs out of time moves it to its deadline, so a test can
// play a slow peer without waiting. Shared by the unit tests and the receive-road fuzz target.

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "core/net/CQMSocketInd.h"

class ScriptedSocket : public CQMSocketInd {
public:
    using Bytes = std::vector<uint8_t>;

    void Feed(const Bytes& bytes) { Feed(bytes.data(), bytes.size()); }
    void Feed(const uint8_t* bytes, size_t n) {
        for (size_t k = 0; k < n; ++k) input.push_back({bytes[k], lastArrival});
    }
    // The bytes arrive one by one, the first gapMs after the last byte fed and each next one
    // gapMs later.
    void FeedSlowly(const Bytes& bytes, int64_t gapMs) {
        for (uint8_t b : bytes) input.push_back({b, lastArrival += gapMs});
    }
    // Nothing arrives for this long after the last byte fed.
    void Pause(int64_t ms) { lastArrival += ms; }

    int64_t NowMs() override { return now; }
    int64_t now = 0;

    std::vector<Bytes> sends;  // one entry per Send call
    bool silentAtEnd = false;  // a dry queue times out instead of reading as a close
    int failSendAt = -1;       // the Send call (0-based) that fails with a socket error
    int discards = 0;          // DiscardInput calls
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
    int32_t ReceiveUntil(void* buffer, uint32_t length, int receiveFlags,
                         int64_t deadlineMs) override {
        size_t n = 0;
        while (n < length && n < input.size() && input[n].arrival <= deadlineMs) ++n;
        auto* out = static_cast<uint8_t*>(buffer);
        for (size_t k = 0; k < n; ++k) out[k] = input[k].value;
        if (n) now = std::max(now, input[n - 1].arrival);
        const bool peek = (receiveFlags & 2) != 0;
        if (!peek) input.erase(input.begin(), input.begin() + long(n));
        // Fewer bytes than asked: the peer closed, unless more are still on their way or it
        // only went silent.
        const bool late = peek ? input.size() > n : !input.empty();
        if (n < length && (silentAtEnd || late)) {
            now = std::max(now, deadlineMs);
            SetError(kSocketTimeout);
            return n ? int32_t(n) : -1;
        }
        return int32_t(n);
    }
    int32_t ReceiveSome(void* buffer, uint32_t length, int receiveFlags) override {
        size_t n = 0;
        while (n < length && n < input.size() && input[n].arrival <= now) ++n;
        return ReceiveUntil(buffer, uint32_t(n), receiveFlags, now);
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
    uint32_t GetBytesAvailable() override {
        uint32_t n = 0;
        while (n < input.size() && input[n].arrival <= now) ++n;
        return n;
    }
    uint32_t DiscardInput() override {
        ++discards;
        const uint32_t n = GetBytesAvailable();
        input.erase(input.begin(), input.begin() + n);
        return n;
    }
    bool SetSendBufferSize(int32_t size) override { return size >= 0; }
    bool SetReceiveBufferSize(int32_t size) override { return size >= 0; }

private:
    struct Byte {
        uint8_t value;
        int64_t arrival;
    };
    std::deque<Byte> input;
    int64_t lastArrival = 0;
};
