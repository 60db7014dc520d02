#pragma once
// Bytes of messages, frames and file bodies as a peer sends them, for the tests that feed a
// scripted connection.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/crypto/COVCrypt.h"
#include "core/io/Crc32.h"
#include "core/net/MessageFrame.h"
#include "core/protocol/CQMRequest.h"

namespace wire_bytes {

using Bytes = std::vector<uint8_t>;

inline Bytes MessageOf(CQMRequest& m) {
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(m, &b);
    return Bytes(b->Data(), b->Data() + b->GetEnd());
}

// Crypts bytes with a fresh keystream of the key.
inline void Crypt(Bytes& bytes, const CQMBuffer& key) {
    if (bytes.empty()) return;
    COVCrypt crypt;
    crypt.Rc4KeySchedule(key.Data(), key.GetSize());
    crypt.Rc4CryptBytes(bytes.data(), uint32_t(bytes.size()));
}

// The frame of a message, encrypted under the key when one is given.
inline Bytes FrameOf(CQMRequest& m, const CQMBuffer* key = nullptr) {
    Bytes bytes = MessageOf(m);
    const uint32_t sum = CountFrameChecksum(bytes.data(), uint32_t(bytes.size()));
    if (key && key->GetSize()) Crypt(bytes, *key);
    Bytes frame(kFrameHeaderSize);
    BuildFrameHeader(frame.data(), uint32_t(bytes.size()), sum);
    frame.insert(frame.end(), bytes.begin(), bytes.end());
    uint8_t tail[kFrameTailSize];
    BuildFrameTail(tail, sum);
    frame.insert(frame.end(), tail, tail + kFrameTailSize);
    return frame;
}

inline Bytes U32(uint32_t v) {
    Bytes b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}

inline void Append(Bytes& to, const Bytes& more) {
    to.insert(to.end(), more.begin(), more.end());
}

inline uint32_t CrcOf(const std::string& s) {
    return UpdateCrc32(s.data(), uint32_t(s.size()), 0);
}

// A body as it follows a frame: the bytes (RC4 under the key when one is given, one keystream)
// and the trailer.
inline Bytes BodyOf(const std::string& content, uint32_t trailer, const CQMBuffer* key = nullptr) {
    Bytes body(content.begin(), content.end());
    if (key) Crypt(body, *key);
    Append(body, U32(trailer));
    return body;
}

inline std::string Pattern(size_t n, uint32_t seed = 1) {
    std::string s(n, '\0');
    uint32_t x = seed;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 16);
    }
    return s;
}

}  // namespace wire_bytes
