#pragma once
// The 11-byte header that starts every message buffer, and the bits of its flags field.

#include <cstdint>

using MessageTypeId = uint16_t;

struct MessageHeader {
    static constexpr uint32_t kMarkerOffset = 0;
    static constexpr uint32_t kEchoOffset = 1;
    static constexpr uint32_t kTypeIdOffset = 5;
    static constexpr uint32_t kFlagsOffset = 7;
    static constexpr uint32_t kSize = 11;
    static constexpr uint8_t kMarker = 0x67;  // 'g'
};

struct MessageFlags {
    static constexpr uint32_t Response = 0x1;
    static constexpr uint32_t Prepared = 0x2;
    static constexpr uint32_t Status = 0x4;
    static constexpr uint32_t FileFollows = 0x10;
    static constexpr uint32_t Bundled = 0x20;
    static constexpr uint32_t Compress = 0x40;
    static constexpr uint32_t Utf8 = 0x400;
    static constexpr uint32_t Error = 0x80000000u;
};

// Session id of a message that no session has stamped yet.
inline constexpr uint32_t kNoSessionId = 0xFFFFFFFFu;
