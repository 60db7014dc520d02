#include "core/compress/COVDecompressor.h"
#include "core/io/CQMBuffer.h"
#include "tests/core/compress/CompressTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace compress_test;

namespace {

std::vector<uint8_t> Block(uint32_t stated, const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> v = {'O', 'Z', 'L', 'I', 'B', 0};
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(stated >> (8 * i)));
    v.insert(v.end(), stream.begin(), stream.end());
    return v;
}

// "hello" as one stored block, written by hand: another writer than our deflate.
const std::vector<uint8_t> kStoredHello = {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o',
                                           0x06, 0x2C, 0x02, 0x15};
// A fast-level, Huffman-only stream of another zlib writer (header 78 01).
const std::vector<uint8_t> kOtherWriterFox = {
    0x78, 0x01, 0x0b, 0xc9, 0x48, 0x55, 0x28, 0x2c, 0xcd, 0x4c, 0xce, 0x56, 0x48, 0x2a, 0xca, 0x2f, 0xcf, 0x53,
    0x48, 0xcb, 0xaf, 0x50, 0xc8, 0x2a, 0xcd, 0x2d, 0x28, 0x56, 0xc8, 0x2f, 0x4b, 0x2d, 0x52, 0x28, 0xc9, 0x48,
    0x55, 0xc8, 0x49, 0xac, 0xaa, 0x54, 0x48, 0xc9, 0x4f, 0x07, 0x00, 0x5b, 0xdc, 0x0f, 0xda};

TEST(COVDecompressorBuffer, ReadsOtherWriters) {
    struct Case {
        const std::vector<uint8_t>* stream;
        std::string plain;
    };
    const Case cases[] = {{&kStoredHello, "hello"}, {&kOtherWriterFox, "The quick brown fox jumps over the lazy dog"}};
    for (const auto& k : cases) {
        const auto block = Block(static_cast<uint32_t>(k.plain.size()), *k.stream);
        COVDecompressor d;
        CQMBuffer out;
        ASSERT_EQ(d.DecompressBuffer(block.data(), static_cast<uint32_t>(block.size()), out), CompressorNoError);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out.Data()), out.GetSize()), k.plain);
    }
}

TEST(COVDecompressorBuffer, RefusesWhatIsNotAnIntactBlock) {
    std::vector<uint8_t> badAdler = kStoredHello;
    badAdler.back() ^= 1;
    std::vector<uint8_t> truncated(kStoredHello.begin(), kStoredHello.end() - 5);
    std::vector<uint8_t> lzwTagged = Block(5, kStoredHello);
    std::copy_n("LZW12", 5, lzwTagged.begin());
    std::vector<uint8_t> untagged = Block(5, kStoredHello);
    untagged[0] = 'X';
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
    };
    const Case cases[] = {
        {"tag alone", {'O', 'Z', 'L', 'I', 'B', 0}},
        {"tag and part of a length", {'O', 'Z', 'L', 'I', 'B', 0, 5, 0}},
        {"LZW tag", lzwTagged},
        {"no tag", untagged},
        {"stated length too short", Block(4, kStoredHello)},
        {"stated length too long", Block(6, kStoredHello)},
        {"stated length beyond the bound", Block(kDefaultMaximumInflated + 1, kStoredHello)},
        {"empty stated, data present", Block(0, kStoredHello)},
        {"bad checksum", Block(5, badAdler)},
        {"truncated stream", Block(5, truncated)},
        {"garbage stream", Block(5, NoiseBytes(40))},
    };
    for (const auto& k : cases) {
        COVDecompressor d;
        CQMBuffer out;
        EXPECT_EQ(d.DecompressBuffer(k.block.data(), static_cast<uint32_t>(k.block.size()), out), CompressorGeneralError)
            << k.what;
        EXPECT_STREQ(d.GetErrorText(), "General error.") << k.what;
        EXPECT_EQ(out.GetSize(), 0u) << k.what;
    }
}

TEST(COVDecompressorBuffer, HonoursALowerBound) {
    const auto block = Block(5, kStoredHello);
    COVDecompressor d;
    d.maximumOutput = 4;
    CQMBuffer out;
    EXPECT_EQ(d.DecompressBuffer(block.data(), static_cast<uint32_t>(block.size()), out), CompressorGeneralError);
    d.maximumOutput = 5;
    EXPECT_EQ(d.DecompressBuffer(block.data(), static_cast<uint32_t>(block.size()), out), CompressorNoError);
}

}  // namespace
