/*
 * Feeds the decompressor streams built by hand or by other writers: zlib data in an OZLIB block,
 * and LZW12 codes chosen one by one. Block and Lzw12Stream only frame what they are given, so a
 * test can state a wrong length or an impossible code and see it refused. Damage of that kind
 * gives the general error, whichever check finds it. The limit on unpacked size, maximumOutput, is
 * set before the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/compress/COVDecompressor.h"
#include "core/io/CQMBuffer.h"
#include "tests/core/compress/CompressTestData.h"

using namespace compress_test;

namespace {

// The stated length goes in low byte first, 5 as 05 00 00 00, and is not compared with the stream,
// so a caller can make the two disagree.
std::vector<uint8_t> Block(uint32_t stated, const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> v = {'O', 'Z', 'L', 'I', 'B', 0};
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(stated >> (8 * i)));
    v.insert(v.end(), stream.begin(), stream.end());
    return v;
}

// "hello" as one stored block, written by hand: another writer than our deflate.
const std::vector<uint8_t> kStoredHello = {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 'h',
                                           'e',  'l',  'l',  'o',  0x06, 0x2C, 0x02, 0x15};
// A fast-level, Huffman-only stream of another zlib writer (header 78 01).
const std::vector<uint8_t> kOtherWriterFox = {
    0x78, 0x01, 0x0b, 0xc9, 0x48, 0x55, 0x28, 0x2c, 0xcd, 0x4c, 0xce, 0x56, 0x48,
    0x2a, 0xca, 0x2f, 0xcf, 0x53, 0x48, 0xcb, 0xaf, 0x50, 0xc8, 0x2a, 0xcd, 0x2d,
    0x28, 0x56, 0xc8, 0x2f, 0x4b, 0x2d, 0x52, 0x28, 0xc9, 0x48, 0x55, 0xc8, 0x49,
    0xac, 0xaa, 0x54, 0x48, 0xc9, 0x4f, 0x07, 0x00, 0x5b, 0xdc, 0x0f, 0xda};

TEST(COVDecompressorBuffer, ReadsOtherWriters) {
    struct Case {
        const std::vector<uint8_t>* stream;
        std::string plain;
    };
    const Case cases[] = {{&kStoredHello, "hello"},
                          {&kOtherWriterFox, "The quick brown fox jumps over the lazy dog"}};
    for (const auto& k : cases) {
        const auto block = Block(static_cast<uint32_t>(k.plain.size()), *k.stream);
        COVDecompressor d;
        CQMBuffer out;
        ASSERT_EQ(d.DecompressBuffer(block.data(), static_cast<uint32_t>(block.size()), out),
                  CompressorNoError);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out.Data()), out.GetSize()), k.plain);
    }
}

TEST(COVDecompressorBuffer, RefusesWhatIsNotAnIntactBlock) {
    std::vector<uint8_t> badAdler = kStoredHello;
    badAdler.back() ^= 1;
    // Drops the four checksum bytes and the final 'o'.
    std::vector<uint8_t> truncated(kStoredHello.begin(), kStoredHello.end() - 5);
    std::vector<uint8_t> trailing = kStoredHello;
    trailing.push_back(0);
    std::vector<uint8_t> lzwTagged = Block(5, kStoredHello);
    // Five characters replace OZLIB and the zero after them stays, which makes a proper LZW12 tag:
    // the buffer form does not take that format even when the tag is right.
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
        {"bytes after the end of the stream", Block(5, trailing)},
        {"garbage stream", Block(5, NoiseBytes(40))},
    };
    for (const auto& k : cases) {
        COVDecompressor d;
        CQMBuffer out;
        EXPECT_EQ(d.DecompressBuffer(k.block.data(), static_cast<uint32_t>(k.block.size()), out),
                  CompressorGeneralError)
            << k.what;
        EXPECT_STREQ(d.GetErrorText(), "General error.") << k.what;
        // The output must be empty even where the damage shows late: the checksum covers the plain
        // bytes, so all five have been inflated before the comparison fails.
        EXPECT_EQ(out.GetSize(), 0u) << k.what;
    }
}

TEST(COVDecompressorBuffer, HonoursALowerBound) {
    const auto block = Block(5, kStoredHello);
    COVDecompressor d;
    // The bound is inclusive: 5 bytes are refused at 4 and accepted at 5. Going over gives the
    // general error here, not CompressorMaxSizeExceeded as in the compressor, and the same object
    // works again after the refusal.
    d.maximumOutput = 4;
    CQMBuffer out;
    EXPECT_EQ(d.DecompressBuffer(block.data(), static_cast<uint32_t>(block.size()), out),
              CompressorGeneralError);
    d.maximumOutput = 5;
    EXPECT_EQ(d.DecompressBuffer(block.data(), static_cast<uint32_t>(block.size()), out),
              CompressorNoError);
}

}  // namespace

namespace {

// The caller passes the decompressor, so it can set the bound beforehand and read the error text
// afterwards. plain is filled whatever the result, so after a failure it holds whatever the target
// then contains.
uint32_t DecompressMem(const std::vector<uint8_t>& packed, std::vector<uint8_t>& plain,
                       COVDecompressor& d) {
    std::unique_ptr<CQMMemFile> source(NewMemFile(packed));
    CQMMemFile target;
    const uint32_t result = d.DecompressFile(*source, target);
    plain = ContentOf(target);
    return result;
}

TEST(COVDecompressorLzw12, UnpacksCodesTwoInThreeBytes) {
    // 854 literal bytes make the strings 258 to 1110; then the codes 0x123 and 0x456 stand as a
    // pair, in the three bytes 12 34 56.
    std::vector<uint16_t> codes;
    std::vector<uint8_t> expected;
    // The literal count is even, so the pair below starts on a three-byte boundary. Each literal
    // after the first defines one string, 853 in all, so 0x456, which is 1110, is the last code
    // defined by then.
    for (uint16_t i = 0; i < 854; ++i) {
        codes.push_back(static_cast<uint16_t>('a' + i % 26));
        expected.push_back(static_cast<uint8_t>('a' + i % 26));
    }
    codes.push_back(0x123);
    codes.push_back(0x456);
    codes.push_back(256);
    // Code 258 + k names literal k followed by literal k + 1.
    for (const uint16_t code : {0x123, 0x456}) {
        // For 0x123, or 291, k is 33, and literals 33 and 34 are 'h' and 'i'. For 0x456 k is 852,
        // giving 'u' and 'v'.
        expected.push_back(expected[code - 258u]);
        expected.push_back(expected[code - 257u]);
    }
    const auto packed = Lzw12Stream(codes);
    const size_t pair = 6 + 854 / 2 * 3;
    ASSERT_EQ(std::vector<uint8_t>(packed.begin() + pair, packed.begin() + pair + 3),
              (std::vector<uint8_t>{0x12, 0x34, 0x56}));
    COVDecompressor d;
    std::vector<uint8_t> plain;
    ASSERT_EQ(DecompressMem(packed, plain, d), CompressorNoError);
    EXPECT_EQ(plain, expected);
}

TEST(COVDecompressorLzw12, CodesTheDecoderMustFollow) {
    struct Case {
        const char* what;
        std::vector<uint16_t> codes;
        std::string plain;
    };
    // After 'a' the next free code is 258, and reading it at once means "a" plus its own first
    // byte, so the output is "a" and then "aa". In the reset case 258 first stands for "ab"; 257
    // clears the strings, and after 'c' and 'd' the same code stands for "cd".
    const Case cases[] = {
        {"end at once", {256}, ""},
        {"the next code itself: a string and its own first byte", {'a', 258, 256}, "aaa"},
        {"a fresh dictionary after the reset code",
         {'a', 'b', 258, 257, 'c', 'd', 258, 256},
         "ababcdcd"},
        {"the end code right after a reset", {'a', 257, 256}, "a"},
    };
    for (const auto& k : cases) {
        COVDecompressor d;
        std::vector<uint8_t> plain;
        ASSERT_EQ(DecompressMem(Lzw12Stream(k.codes), plain, d), CompressorNoError) << k.what;
        EXPECT_EQ(std::string(plain.begin(), plain.end()), k.plain) << k.what;
    }
}

TEST(COVDecompressorLzw12, RefusesMalformedStreams) {
    // For 'a', 'b', 256 the packed bytes are 06 10 62 10 00; without the last one only 8 of the
    // end code's 12 bits remain.
    auto withoutLast = [](std::vector<uint8_t> v) {
        v.pop_back();
        return v;
    };
    // Literals alone would define strings up to code 5256, past the 12-bit limit of 4095, so the
    // accepted run below also shows that codes may go on once the dictionary is full.
    std::vector<uint16_t> longRun(5000, 'a');
    longRun.push_back(256);
    struct Case {
        const char* what;
        std::vector<uint8_t> packed;
    };
    // After 'a' the next free code is 258, so 259 is the first that names nothing. A string code
    // cannot come first, nor right after a reset, because no earlier string exists to build on.
    // The stream with the unknown tag has a valid body, so the tag alone causes the refusal.
    const Case cases[] = {
        {"tag alone", Lzw12Stream({})},
        {"first code not a byte", Lzw12Stream({0x123, 256})},
        {"reset code first", Lzw12Stream({257, 'a', 256})},
        {"first code after a reset not a byte", Lzw12Stream({'a', 257, 258, 256})},
        {"code beyond the next free code", Lzw12Stream({'a', 259, 256})},
        {"code far beyond the dictionary", Lzw12Stream({'a', 'b', 0xFFF, 256})},
        {"no end code", Lzw12Stream({'a', 'b', 'c'})},
        {"cut inside a code", withoutLast(Lzw12Stream({'a', 'b', 256}))},
        {"short tag", {'L', 'Z', 'W', '1', '2'}},
        {"unknown tag", {'L', 'Z', 'W', '1', '3', 0, 0x10, 0x01, 0x00}},
    };
    for (const auto& k : cases) {
        COVDecompressor d;
        std::vector<uint8_t> plain;
        EXPECT_EQ(DecompressMem(k.packed, plain, d), CompressorGeneralError) << k.what;
        EXPECT_STREQ(d.GetErrorText(), "General error.") << k.what;
    }
    // Output beyond the bound is refused as well.
    COVDecompressor bounded;
    bounded.maximumOutput = 4999;
    std::vector<uint8_t> plain;
    EXPECT_EQ(DecompressMem(Lzw12Stream(longRun), plain, bounded), CompressorGeneralError);
    bounded.maximumOutput = 5000;
    EXPECT_EQ(DecompressMem(Lzw12Stream(longRun), plain, bounded), CompressorNoError);
}

TEST(COVDecompressorFile, ZlibFormMustMatchItsStatedLength) {
    struct Case {
        const char* what;
        std::vector<uint8_t> packed;
        uint32_t result;
    };
    auto cut = Block(5, kStoredHello);
    // Takes away three of the four checksum bytes; the five plain bytes are still complete, yet
    // the stream has no proper end.
    cut.resize(cut.size() - 3);
    const Case cases[] = {
        {"intact", Block(5, kStoredHello), CompressorNoError},
        {"states more than it holds", Block(6, kStoredHello), CompressorGeneralError},
        {"states less than it holds", Block(4, kStoredHello), CompressorGeneralError},
        {"states more than the bound", Block(kDefaultMaximumInflated + 1, kStoredHello),
         CompressorGeneralError},
        {"stream cut short", cut, CompressorGeneralError},
        {"no length", {'O', 'Z', 'L', 'I', 'B', 0, 5}, CompressorGeneralError},
    };
    for (const auto& k : cases) {
        COVDecompressor d;
        std::vector<uint8_t> plain;
        EXPECT_EQ(DecompressMem(k.packed, plain, d), k.result) << k.what;
        if (k.result == CompressorNoError) {
            EXPECT_EQ(std::string(plain.begin(), plain.end()), "hello");
        }
    }
}

TEST(COVDecompressorFile, MemoryTargetStartsEmpty) {
    std::unique_ptr<CQMMemFile> source(NewMemFile(Lzw12Stream({'a', 256})));
    CQMMemFile target;
    // The 13 old bytes would show in the comparison if the one-byte result were appended to them
    // or only written over the first.
    target.Write("stale content", 13);
    COVDecompressor d;
    ASSERT_EQ(d.DecompressFile(*source, target), CompressorNoError);
    EXPECT_EQ(ContentOf(target), Bytes("a"));
}

}  // namespace
