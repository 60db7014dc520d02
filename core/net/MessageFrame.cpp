#include "core/net/MessageFrame.h"

#include <cstring>

uint32_t CountFrameChecksum(const uint8_t* bytes, uint32_t n) {
    uint32_t count = 0;
    for (uint32_t k = 0; k < n; ++k) count += bytes[k] & 1u;
    return count;
}

void BuildFrameHeader(uint8_t header[kFrameHeaderSize], uint32_t length, uint32_t checksum) {
    std::memcpy(header, "QUIL", 4);
    StoreLE32(header + 4, length);
    StoreLE32(header + 8, checksum);
    std::memcpy(header + 12, "LMRK", 4);
}

void BuildFrameTail(uint8_t tail[kFrameTailSize], uint32_t checksum) {
    std::memcpy(tail, "quil", 4);
    StoreLE32(tail + 4, checksum);
    std::memcpy(tail + 8, "lmrk", 4);
}

bool CheckHeaderMagic(const uint8_t header[kFrameHeaderSize]) {
    return std::memcmp(header, "QUIL", 4) == 0 && std::memcmp(header + 12, "LMRK", 4) == 0;
}

bool CheckTailMagic(const uint8_t tail[kFrameTailSize]) {
    return std::memcmp(tail, "quil", 4) == 0 && std::memcmp(tail + 8, "lmrk", 4) == 0;
}

uint32_t FrameHeaderLength(const uint8_t header[kFrameHeaderSize]) {
    return LoadLE32(header + 4);
}
uint32_t FrameHeaderChecksum(const uint8_t header[kFrameHeaderSize]) {
    return LoadLE32(header + 8);
}
uint32_t FrameTailChecksum(const uint8_t tail[kFrameTailSize]) {
    return LoadLE32(tail + 4);
}
