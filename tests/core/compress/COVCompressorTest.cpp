/*
 * Pins the two packed forms with fixed byte sequences and checks by round trips through the
 * decompressor that nothing is lost. Buffers take the zlib form, tag OZLIB, while files take that
 * or the LZW12 form according to method, which is set before CompressFile: 0 for LZW12, 1 for
 * zlib. Results come back as a return code, with the error text and byte counts read afterwards
 * from the same object. The inputs are generated identically in each run, so a failing case can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/compress/COVCompressor.h"
#include "core/compress/COVDecompressor.h"
#include "core/io/CQMBuffer.h"
#include "core/io/Crc32.h"
#include "tests/core/compress/CompressTestData.h"
#include "tests/core/io/TestFiles.h"

using namespace compress_test;

namespace {

std::vector<uint8_t> Contents(const CQMBuffer& b) {
    return std::vector<uint8_t>(b.Data(), b.Data() + b.GetSize());
}

TEST(COVCompressorBuffer, GoldenBlock) {
    // Tag, plain length 23 at offset 6, then the level-9 zlib stream (header 78 DA).
    const std::vector<uint8_t> golden = {'O',  'Z',  'L',  'I',  'B',  0,    23,   0,    0,
                                         0,    0x78, 0xDA, 0xCB, 0x48, 0xCD, 0xC9, 0xC9, 0x57,
                                         0xC8, 0x40, 0x27, 0x01, 0x68, 0x03, 0x08, 0xB1};
    const auto plain = Bytes("hello hello hello hello");
    COVCompressor c;
    CQMBuffer block;
    ASSERT_EQ(c.CompressBuffer(plain.data(), static_cast<uint32_t>(plain.size()), block),
              CompressorNoError);
    EXPECT_EQ(Contents(block), golden);
    // The count leaves out the 6-byte tag but takes in the length field: 26 bytes of block, less
    // 10 of tag and length, plus 4, gives 20.
    EXPECT_EQ(c.GetOutputBytes(), golden.size() - 10 + 4);
    EXPECT_EQ(c.GetErrorText(), nullptr);

    COVDecompressor d;
    CQMBuffer back;
    ASSERT_EQ(d.DecompressBuffer(golden.data(), static_cast<uint32_t>(golden.size()), back),
              CompressorNoError);
    EXPECT_EQ(Contents(back), plain);
    EXPECT_EQ(d.GetOutputBytes(), plain.size());
    EXPECT_EQ(d.GetOutputCrc(), UpdateCrc32(plain.data(), static_cast<uint32_t>(plain.size()), 0));
}

TEST(COVCompressorBuffer, EmptyInputIsACompleteStream) {
    COVCompressor c;
    CQMBuffer block;
    // A null pointer is accepted with length 0. The block is still a full one: tag, length 0, then
    // a zlib stream with one empty final block and the Adler-32 value 1, which is that of no data.
    ASSERT_EQ(c.CompressBuffer(nullptr, 0, block), CompressorNoError);
    const std::vector<uint8_t> golden = {'O', 'Z',  'L',  'I',  'B',  0,    0,    0,    0,
                                         0,   0x78, 0xDA, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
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
        ASSERT_EQ(c.CompressBuffer(plain.data(), static_cast<uint32_t>(plain.size()), block),
                  CompressorNoError);
        COVDecompressor d;
        CQMBuffer back;
        ASSERT_EQ(d.DecompressBuffer(block.Data(), block.GetSize(), back), CompressorNoError);
        EXPECT_EQ(Contents(back), plain);
    }
}

TEST(COVCompressorBuffer, MaximumOutputStopsWithError5) {
    const auto plain = NoiseBytes(100000);
    COVCompressor c;
    // Noise cannot be packed into half its size, so the limit is sure to be reached. What had been
    // packed by then must not stay in the block.
    c.maximumOutput = 50000;
    CQMBuffer block;
    EXPECT_EQ(c.CompressBuffer(plain.data(), static_cast<uint32_t>(plain.size()), block),
              CompressorMaxSizeExceeded);
    EXPECT_STREQ(c.GetErrorText(), "Max compressed size exceeded.");
    EXPECT_EQ(block.GetSize(), 0u);
    // The next success removes the text.
    c.maximumOutput = 0;
    // With maximumOutput at 0 these ten bytes still pack, so 0 means no limit and not a limit of
    // nothing.
    EXPECT_EQ(c.CompressBuffer(plain.data(), 10, block), CompressorNoError);
    EXPECT_EQ(c.GetErrorText(), nullptr);
}

TEST(CompressorError, Texts) {
    struct Case {
        uint32_t code;
        const char* compressor;
        const char* decompressor;
    };
    // The two wordings differ only for code 5, since the size limit is reported by the compressor
    // alone; 6 stands for a code past the known ones.
    const Case cases[] = {
        {1, "General error.", "General error."},
        {2, "File write error.", "File write error."},
        {3, "File read error.", "File read error."},
        {4, "Memory error.", "Memory error."},
        {5, "Max compressed size exceeded.", "Undefined error."},
        {6, "Undefined error.", "Undefined error."},
    };
    // Success has no text at all: null, not an empty string.
    EXPECT_EQ(CompressorErrorText(0, false), nullptr);
    for (const auto& k : cases) {
        EXPECT_STREQ(CompressorErrorText(k.code, false), k.compressor) << k.code;
        EXPECT_STREQ(CompressorErrorText(k.code, true), k.decompressor) << k.code;
    }
}

}  // namespace

namespace {

struct FileCase {
    const char* what;
    std::vector<uint8_t> plain;
};

// Several sizes aim at turning points of the LZW12 form. A run of 5000 'a' makes the decoder meet
// codes it is only about to define, and 400000 bytes of text need more strings than 12-bit codes
// can name. Ending text in 300000 noise bytes makes the strings learned from the text useless.
std::vector<FileCase> FileCases() {
    auto textThenNoise = TextBytes(60000);
    const auto noise = NoiseBytes(300000);
    textThenNoise.insert(textThenNoise.end(), noise.begin(), noise.end());
    return {
        {"empty", {}},
        {"one byte", Bytes("x")},
        {"a run (a string followed by its own first byte)", std::vector<uint8_t>(5000, 'a')},
        {"one area exactly", TextBytes(32768)},
        {"text past a full dictionary", TextBytes(400000)},
        {"noise", NoiseBytes(70000)},
        {"text, then noise (the coder starts fresh dictionaries)", textThenNoise},
    };
}

TEST(COVCompressorFile, BothMethodsRoundTrip) {
    for (const uint32_t method : {0u, 1u}) {
        for (const auto& k : FileCases()) {
            std::unique_ptr<CQMMemFile> source(NewMemFile(k.plain));
            CQMMemFile packed;
            COVCompressor c;
            c.method = method;
            ASSERT_EQ(c.CompressFile(*source, packed), CompressorNoError)
                << method << " " << k.what;
            EXPECT_EQ(c.GetInputSize(), k.plain.size());
            COVDecompressor d;
            CQMMemFile back;
            ASSERT_EQ(d.DecompressFile(packed, back), CompressorNoError) << method << " " << k.what;
            EXPECT_EQ(ContentOf(back), k.plain) << method << " " << k.what;
            EXPECT_EQ(d.GetOutputBytes(), k.plain.size());
            EXPECT_EQ(d.GetOutputCrc(),
                      UpdateCrc32(k.plain.data(), static_cast<uint32_t>(k.plain.size()), 0));
        }
    }
}

TEST(COVCompressorFile, DiskFilesRoundTrip) {
    test_files::TempDirectory dir;
    const auto plain = TextBytes(100000);
    test_files::WriteFile(dir / "plain", std::string(plain.begin(), plain.end()));
    const CQMString plainPath = CQMString::CreateUtf8String((dir / "plain").c_str());
    const CQMString packedPath = CQMString::CreateUtf8String((dir / "packed").c_str());
    const CQMString backPath = CQMString::CreateUtf8String((dir / "back").c_str());
    for (const uint32_t method : {0u, 1u}) {
        // The second pass writes over the packed and back files of the first, so leftovers of an
        // earlier, longer result must not survive.
        CQMFile source(&plainPath), packed(&packedPath), back(&backPath);
        COVCompressor c;
        c.method = method;
        ASSERT_EQ(c.CompressFile(source, packed), CompressorNoError) << method;
        // CompressFile leaves both files closed, and the same packed object then serves as the
        // source of DecompressFile.
        EXPECT_FALSE(source.IsOpen());
        EXPECT_FALSE(packed.IsOpen());
        EXPECT_LT(packed.GetSize(), plain.size() / 2);
        COVDecompressor d;
        ASSERT_EQ(d.DecompressFile(packed, back), CompressorNoError) << method;
        EXPECT_FALSE(back.IsOpen());
        EXPECT_EQ(test_files::ReadFile(dir / "back"), test_files::ReadFile(dir / "plain"));
    }
}

TEST(COVCompressorFile, ZlibFileForm) {
    const auto plain = Bytes("hello hello hello hello");
    std::unique_ptr<CQMMemFile> source(NewMemFile(plain));
    CQMMemFile packed;
    COVCompressor c;
    ASSERT_EQ(c.CompressFile(*source, packed), CompressorNoError);
    // The same block as the buffer form gives.
    CQMBuffer block;
    c.CompressBuffer(plain.data(), static_cast<uint32_t>(plain.size()), block);
    EXPECT_EQ(ContentOf(packed), Contents(block));
    EXPECT_EQ(c.GetOutputBytes(), block.GetSize() - 6);
}

TEST(COVCompressorFile, Lzw12Packing) {
    struct Case {
        std::string plain;
        std::vector<uint8_t> codes;
    };
    // Two codes fill three bytes: the upper 8 bits of the first, its low 4 bits with the upper 4
    // of the second, then the low 8 of the second. For "aaaa", 0x061 and 0x102 give 06 11 02, then
    // 0x061 and 0x100 give 06 11 00.
    const Case cases[] = {
        // 256 and 256: the current string of an empty source, then the end.
        {"", {0x10, 0x01, 0x00}},
        // 'a' and 'b' share three bytes; the end code's low nibble stands alone in the last byte.
        {"ab", {0x06, 0x10, 0x62, 0x10, 0x00}},
        // a, then 258 ("aa", made from the first pair), then a and the end.
        {"aaaa", {0x06, 0x11, 0x02, 0x06, 0x11, 0x00}},
    };
    for (const auto& k : cases) {
        std::unique_ptr<CQMMemFile> source(NewMemFile(Bytes(k.plain)));
        CQMMemFile packed;
        COVCompressor c;
        c.method = 0;
        ASSERT_EQ(c.CompressFile(*source, packed), CompressorNoError) << k.plain;
        // The zero byte belongs to the 6-byte tag. No length field follows, so only the end code
        // 256 tells a reader where the data stops.
        std::vector<uint8_t> expected = {'L', 'Z', 'W', '1', '2', 0};
        expected.insert(expected.end(), k.codes.begin(), k.codes.end());
        EXPECT_EQ(ContentOf(packed), expected) << k.plain;
    }
}

TEST(COVCompressorFile, MaximumOutputGivesError5) {
    const auto plain = NoiseBytes(50000);
    // Noise overruns the limit in both forms: LZW12 spends 12 bits even on a single byte, and
    // deflate cannot shrink such data by a quarter.
    for (const uint32_t method : {0u, 1u}) {
        std::unique_ptr<CQMMemFile> source(NewMemFile(plain));
        CQMMemFile packed;
        COVCompressor c;
        c.method = method;
        c.maximumOutput = 37500;  // three quarters, as the file transfer asks
        EXPECT_EQ(c.CompressFile(*source, packed), CompressorMaxSizeExceeded) << method;
        EXPECT_STREQ(c.GetErrorText(), "Max compressed size exceeded.");
    }
}

TEST(COVCompressorFile, RefusalsBeforeWork) {
    CQMMemFile source, target;
    COVCompressor c;
    c.method = 2;
    EXPECT_EQ(c.CompressFile(source, target), CompressorGeneralError);
    EXPECT_STREQ(c.GetErrorText(), "General error.");

    const CQMString missing("/no/such/file");
    CQMFile absent(&missing);
    c.method = 1;
    EXPECT_EQ(c.CompressFile(absent, target), CompressorReadError);

    // The zlib form states the length in 32 bits: a file of 4 GiB or more cannot take it.
    test_files::TempDirectory dir;
    test_files::WriteFile(dir / "big", "");
    // Extending an empty file avoids writing out 4 GiB. The length 0x100000000 is one past the
    // largest 32-bit value and would turn into 0 if cut to 32 bits. Where the file system refuses
    // such a size, the check is skipped.
    if (truncate((dir / "big").c_str(), 0x100000000ll) == 0) {
        const CQMString big = CQMString::CreateUtf8String((dir / "big").c_str());
        CQMFile huge(&big);
        EXPECT_EQ(c.CompressFile(huge, target), CompressorGeneralError);
    }
}

TEST(COVCompressor, IsCompressible) {
    // Lays a signature over the start of some text. The copy does not grow the vector, so size
    // must be at least that of head.
    auto with = [](std::vector<uint8_t> head, size_t size = 600) {
        std::vector<uint8_t> v = TextBytes(size);
        std::copy(head.begin(), head.end(), v.begin());
        return v;
    };
    std::vector<uint8_t> moov = with({0, 0, 0, 0x20, 'm', 'o', 'o', 'v'});
    struct Case {
        const char* what;
        std::vector<uint8_t> content;
        bool compressible;
    };
    // At least 512 bytes are needed: 511 give false, 512 can give true. GIF and JPEG with the JFIF
    // marker (E0) count as compressible although they are packed already, while Exif (E1) does
    // not. The letters ID3 are not enough for a tag: its size bytes carry 7 bits each, so 0x80
    // there rules it out. In the MPEG rows the upper half of the third byte is the bit rate index,
    // where 9 is valid and F is not.
    const Case cases[] = {
        {"text", TextBytes(600), true},
        {"511 bytes of text", TextBytes(511), false},
        {"random bytes (no signature to go by)", NoiseBytes(600), true},
        {"GIF89a, 512 bytes", with(Bytes("GIF89a"), 512), true},
        {"zip", with({0x50, 0x4B, 0x03, 0x04}), false},
        {"gzip", with({0x1F, 0x8B, 0x08}), false},
        {"PNG", with({0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A}), false},
        {"JPEG JFIF", with({0xFF, 0xD8, 0xFF, 0xE0, 0x00}), true},
        {"JPEG Exif", with({0xFF, 0xD8, 0xFF, 0xE1, 0x17}), false},
        {"compound document", with({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}), true},
        {"moov at offset 4", moov, false},
        {"ID3 tag", with({'I', 'D', '3', 3, 0, 0, 0, 0, 0x10, 0x7F}), false},
        {"ID3 letters without a tag", with({'I', 'D', '3', 3, 0, 0, 0, 0, 0x80, 0}), true},
        {"MPEG audio frame", with({0xFF, 0xFB, 0x90}), false},
        {"MPEG sync with a bad bit rate", with({0xFF, 0xFB, 0xF0}), true},
    };
    for (const auto& k : cases) {
        std::unique_ptr<CQMMemFile> f(NewMemFile(k.content));
        EXPECT_EQ(COVCompressor::IsCompressible(*f), k.compressible) << k.what;
    }
    // An already compressed block of our own carries no signature either, but does not pack
    // again: the caller keeps the result only when it is smaller.
    const auto plain = TextBytes(5000);
    CQMBuffer once, twice;
    COVCompressor c;
    c.CompressBuffer(plain.data(), static_cast<uint32_t>(plain.size()), once);
    // The whole first block, tag and length included, is the input, and the second puts 10 bytes
    // of its own in front.
    c.CompressBuffer(once.Data(), once.GetSize(), twice);
    EXPECT_GE(twice.GetSize(), once.GetSize());
}

}  // namespace
