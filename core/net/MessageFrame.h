#pragma once
// The wire frame around each message: a 16-byte header ("QUIL", the length of the message bytes
// as sent, the checksum of the plain message, "LMRK"), the message bytes, and a 12-byte tail
// ("quil", the checksum again, "lmrk"). All integers little-endian.

#include <cstdint>

constexpr uint32_t kFrameHeaderSize = 16;
constexpr uint32_t kFrameTailSize = 12;
// Messages shorter than this leave in one send together with header and tail.
constexpr uint32_t kFrameOneSendLimit = 2000;
// The largest frame length or inflated body accepted from a peer.
constexpr uint32_t kMaxReceivedMessageBytes = 64u << 20;

// The frame checksum: the number of bytes of the plain message whose lowest bit is 1.
uint32_t CountFrameChecksum(const uint8_t* bytes, uint32_t n);

void BuildFrameHeader(uint8_t header[kFrameHeaderSize], uint32_t length, uint32_t checksum);
void BuildFrameTail(uint8_t tail[kFrameTailSize], uint32_t checksum);

bool CheckHeaderMagic(const uint8_t header[kFrameHeaderSize]);
bool CheckTailMagic(const uint8_t tail[kFrameTailSize]);
uint32_t FrameHeaderLength(const uint8_t header[kFrameHeaderSize]);
uint32_t FrameHeaderChecksum(const uint8_t header[kFrameHeaderSize]);
uint32_t FrameTailChecksum(const uint8_t tail[kFrameTailSize]);

// Little-endian u32 access used by the frame and the message header.
inline uint32_t LoadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void StoreLE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
