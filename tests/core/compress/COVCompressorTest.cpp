#include "core/compress/COVCompressor.h"
#include "core/compress/COVDecompressor.h"
#include "core/io/CQMBuffer.h"
#include "core/io/Crc32.h"
#include "tests/core/compress/CompressTestData.h"

#include <gtest/gtest.h>

#include <vector>

using namespace compress_test;

namespace {

std::vector<uint8_t> Contents(const CQMBuffer& b) { return std::vector<uint8_t>(b.Data(), b.Data() + b.GetSize()); }

TEST(COVCompressorBuffer, GoldenBlock) {
    // Tag, plain length 23 at offset 6, then the level-9 zlib stream (header 78 DA).
    const std::vector<uint8_t> golden = {
        'O', 'Z', 'L', 'I', 'B', 0, 23, 0, 0, 0,
        0x78, 0xDA, 0xCB, 0x48, 0xCD, 0xC9, 0xC9, 0x57, 0xC8, 0x40, 0x27, 0x01, 0x68, 0x03, 0x08, 0xB1};
    const auto plain = Bytes("hello hello hello hello");
    COVCompressor c;
    CQMBuffer block;
    ASSERT_EQ(c.CompressBuffer(plain.data(), static_cast<uint32_t>(plain.size()), block), CompressorNoError);
    EXPECT_EQ(Contents(block), golden);
    EXPECT_EQ(c.GetOutputBytes(), golden.size() - 10 + 4);
    EXPECT_EQ(c.GetErrorText(), nullptr);

    COVDecompressor d;
    CQMBuffer back;
    ASSERT_EQ(d.DecompressBuffer(golden.data(), static_cast<uint32_t>(golden.size()), back), CompressorNoError);
    EXPECT_EQ(Contents(back), plain);
    EXPECT_EQ(d.GetOutputBytes(), plain.size());
    EXPECT_EQ(d.GetOutputCrc(), UpdateCrc32(plain.data(), static_cast<uint32_t>(plain.size()), 0));
}

TEST(COVCompressorBuffer, EmptyInputIsACompleteStream) {
    COVCompressor c;
    CQMBuffer block;
    ASSERT_EQ(c.CompressBuffer(nullptr, 0, block), CompressorNoError);
    const std::vector<uint8_t> golden = {'O', 'Z', 'L', 'I', 'B', 0, 0, 0, 0, 0, 0x78, 0xDA, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(Contents(block), golden);
    COVDecompressor d;
    CQMBuffer back;
    EXPECT_EQ(d.DecompressBuffer(block.Data(), block.GetSize(), back), CompressorNoError);
    EXPECT_EQ(back.GetSize(), 0u);
}

TEST(COVCompressorBuffer, RoundTripsLargeInputs) {
    for (const auto& plain : {TextBytes(200000), NoiseBytes(100000)}) {
        COVCompressor c;
        CQMBuffer block;
        ASSERT_EQ(c.CompressBuffer(plain.data(), static_cast<uint32_t>(plain.size()), block), CompressorNoError);
        COVDecompressor d;
        CQMBuffer back;
        ASSERT_EQ(d.DecompressBuffer(block.Data(), block.GetSize(), back), CompressorNoError);
        EXPECT_EQ(Contents(back), plain);
    }
}

TEST(COVCompressorBuffer, MaximumOutputStopsWithError5) {
    const auto plain = NoiseBytes(100000);
    COVCompressor c;
    c.maximumOutput = 50000;
    CQMBuffer block;
    EXPECT_EQ(c.CompressBuffer(plain.data(), static_cast<uint32_t>(plain.size()), block), CompressorMaxSizeExceeded);
    EXPECT_STREQ(c.GetErrorText(), "Max compressed size exceeded.");
    EXPECT_EQ(block.GetSize(), 0u);
    // The next success removes the text.
    c.maximumOutput = 0;
    EXPECT_EQ(c.CompressBuffer(plain.data(), 10, block), CompressorNoError);
    EXPECT_EQ(c.GetErrorText(), nullptr);
}

TEST(CompressorError, Texts) {
    struct Case {
        uint32_t code;
        const char* compressor;
        const char* decompressor;
    };
    const Case cases[] = {
        {1, "General error.", "General error."},
        {2, "File write error.", "File write error."},
        {3, "File read error.", "File read error."},
        {4, "Memory error.", "Memory error."},
        {5, "Max compressed size exceeded.", "Undefined error."},
        {6, "Undefined error.", "Undefined error."},
    };
    EXPECT_EQ(CompressorErrorText(0, false), nullptr);
    for (const auto& k : cases) {
        EXPECT_STREQ(CompressorErrorText(k.code, false), k.compressor) << k.code;
        EXPECT_STREQ(CompressorErrorText(k.code, true), k.decompressor) << k.code;
    }
}

}  // namespace
