/*
 * Pins the frame header and tail byte for byte and reads their fields back, so a change in letter
 * case, field order or byte order shows up here.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/net/MessageFrame.h"

namespace {

TEST(MessageFrame, HeaderAndTailBytes) {
    uint8_t header[kFrameHeaderSize];
    // Length and checksum go out lowest byte first: 0x01020304 becomes 4, 3, 2, 1.
    BuildFrameHeader(header, 0x01020304, 0x0A0B0C0D);
    const uint8_t expectHeader[] = {'Q',  'U',  'I',  'L',  4,   3,   2,   1,
                                    0x0D, 0x0C, 0x0B, 0x0A, 'L', 'M', 'R', 'K'};
    EXPECT_EQ(0, std::memcmp(header, expectHeader, sizeof header));
    EXPECT_TRUE(CheckHeaderMagic(header));
    EXPECT_EQ(FrameHeaderLength(header), 0x01020304u);
    EXPECT_EQ(FrameHeaderChecksum(header), 0x0A0B0C0Du);

    uint8_t tail[kFrameTailSize];
    BuildFrameTail(tail, 7);
    const uint8_t expectTail[] = {'q', 'u', 'i', 'l', 7, 0, 0, 0, 'l', 'm', 'r', 'k'};
    EXPECT_EQ(0, std::memcmp(tail, expectTail, sizeof tail));
    EXPECT_TRUE(CheckTailMagic(tail));
    EXPECT_EQ(FrameTailChecksum(tail), 7u);

    // Offsets 0 and 3 lie in the opening letters, 12 and 15 in the closing ones, so both groups
    // must count.
    for (int at : {0, 3, 12, 15}) {
        uint8_t bad[kFrameHeaderSize];
        std::memcpy(bad, header, sizeof bad);
        bad[at] ^= 0x20;  // the other case of the letter
        EXPECT_FALSE(CheckHeaderMagic(bad)) << at;
    }
    tail[8] = 'L';
    EXPECT_FALSE(CheckTailMagic(tail));
}

TEST(MessageFrame, ChecksumCountsBytesWithTheLowBitSet) {
    // The odd bytes are 0x67, 0x01, 0xFF and 0x81, hence 4.
    const uint8_t bytes[] = {0x67, 0x00, 0x01, 0xFF, 0xFE, 0x80, 0x81};
    EXPECT_EQ(CountFrameChecksum(bytes, sizeof bytes), 4u);
    EXPECT_EQ(CountFrameChecksum(bytes, 0), 0u);
}

}  // namespace
