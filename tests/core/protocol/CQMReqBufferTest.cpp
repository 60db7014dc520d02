#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/protocol/CComputeDetailSizeReqBuffer.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/text/CQMString.h"

namespace {

std::vector<uint8_t> Bytes(const CQMReqBuffer& b) {
    return std::vector<uint8_t>(b.Data(), b.Data() + b.GetEnd());
}

// The bytes after the 11-byte header.
std::vector<uint8_t> Body(const CQMReqBuffer& b) {
    return std::vector<uint8_t>(b.Data() + MessageHeader::kSize, b.Data() + b.GetEnd());
}

// Received bytes as the connection hands them over.
struct Raw : CQMBuffer {
    explicit Raw(const std::vector<uint8_t>& bytes) {
        CQMBuffer::Append(*this, bytes.data(), uint32_t(bytes.size()));
    }
};

TEST(CQMReqBuffer, FreshBufferHoldsAnEmptyHeaderWithTheUtf8Flag) {
    CQMReqBuffer b;
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0x67, 0, 0, 0, 0, 0, 0, 0, 0x04, 0, 0}));
    EXPECT_EQ(b.GetCursor(), 11u);
    EXPECT_EQ(b.GetSize(), 11u);
    EXPECT_EQ(b.BlockSize(), 512u);
    EXPECT_EQ(b.GetStep(), 1024u);
    EXPECT_TRUE(b.HasUtf8Strings());

    // A reset after writes brings back the same header and zeroes what was written.
    b.SetHeader(7, 0x616, 0x401);
    b.WriteReqU32(0xDEADBEEF);
    b.ResetReqHeader();
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0x67, 0, 0, 0, 0, 0, 0, 0, 0x04, 0, 0}));
    EXPECT_EQ(b.Data()[11], 0);
}

TEST(CQMReqBuffer, ConstructorCapacity) {
    const struct {
        uint32_t asked, capacity;
    } cases[] = {
        {0, 512},     {5, 512},           {11, 512},         {12, 12},
        {4096, 4096}, {2147483647u, 512}, {UINT32_MAX, 512},
    };
    for (const auto& c : cases) {
        CQMReqBuffer b(c.asked);
        EXPECT_EQ(b.BlockSize(), c.capacity) << c.asked;
        EXPECT_EQ(b.GetEnd(), 11u);
    }
}

TEST(CQMReqBuffer, GrowsByWholeStepsAndKeepsOneSpareByte) {
    CQMReqBuffer b(12);
    b.WriteReqU8(1);  // 11 + 1 reaches the capacity of 12: one step first
    EXPECT_EQ(b.BlockSize(), 12u + 1024u);

    CQMReqBuffer exact(16);
    exact.WriteReqU32(1);  // 15 < 16: fits with the spare byte
    EXPECT_EQ(exact.BlockSize(), 16u);
    exact.WriteReqU8(2);  // cursor 15 + 1 reaches 16
    EXPECT_EQ(exact.BlockSize(), 16u + 1024u);

    CQMReqBuffer big;
    big.SetStep(100);
    std::vector<uint8_t> block(1000, 0xAB);
    big.WriteReqBytes(block.data(), 1000);  // needs 1,012: 512 + 5 steps
    EXPECT_EQ(big.BlockSize(), 1012u);
    EXPECT_EQ(big.GetEnd(), 1011u);
    EXPECT_GT(big.BlockSize(), big.GetEnd());

    CQMReqBuffer blob(16);
    blob.WriteReqBlob("x", 1);  // 11 + 4 + 1 reaches 16
    EXPECT_EQ(blob.BlockSize(), 16u + 1024u);
}

TEST(CQMReqBuffer, ScalarsAreLittleEndianAndReadBack) {
    CQMReqBuffer b;
    b.WriteReqU8(0xA1);
    b.WriteReqBool(true);
    b.WriteReqU16(0x0201);
    b.WriteReqI16(-2);
    b.WriteReqU32(0x04030201);
    b.WriteReqI32(-1);
    b.WriteReqDouble(1.0);
    b.WriteReqBytes(nullptr, 0);
    EXPECT_EQ(Body(b),
              (std::vector<uint8_t>{0xA1, 1,    0x01, 0x02, 0xFE, 0xFF, 1, 2, 3, 4,    0xFF,
                                    0xFF, 0xFF, 0xFF, 0,    0,    0,    0, 0, 0, 0xF0, 0x3F}));

    b.SetCursor(11);
    uint8_t u8;
    bool flag;
    uint16_t u16;
    int16_t i16;
    uint32_t u32;
    int32_t i32;
    double d;
    ReadReqU8(b, u8);
    ReadReqBool(b, flag);
    ReadReqU16(b, u16);
    ReadReqI16(b, i16);
    ReadReqU32(b, u32);
    ReadReqI32(b, i32);
    ReadReqDouble(b, d);
    EXPECT_EQ(u8, 0xA1);
    EXPECT_TRUE(flag);
    EXPECT_EQ(u16, 0x0201);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u32, 0x04030201u);
    EXPECT_EQ(i32, -1);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(b.GetRemaining(), 0u);
}

TEST(CQMReqBuffer, ShortReadsGiveZeroAndLeaveTheCursor) {
    CQMReqBuffer b;
    b.WriteReqBytes("\x01\x02\x03", 3);
    b.SetCursor(11);

    uint32_t u32 = 99;
    ReadReqU32(b, u32);
    EXPECT_EQ(u32, 0u);
    EXPECT_EQ(b.GetCursor(), 11u);

    uint64_t u64 = 99;
    ReadReq8Bytes(b, u64);
    EXPECT_EQ(u64, 0u);

    uint8_t dest[5] = {9, 9, 9, 9, 9};
    ReadReqBytes(b, dest, 5);
    EXPECT_EQ(std::vector<uint8_t>(dest, dest + 5), std::vector<uint8_t>(5, 0));

    // The three bytes are still there for narrower reads.
    uint16_t u16;
    uint8_t u8;
    ReadReqU16(b, u16);
    ReadReqU8(b, u8);
    EXPECT_EQ(u16, 0x0201);
    EXPECT_EQ(u8, 3);
    ReadReqU8(b, u8);
    EXPECT_EQ(u8, 0);
    EXPECT_EQ(b.GetCursor(), 14u);
}

TEST(CQMReqBuffer, ReadsNeverPassAShrunkenBlock) {
    CQMReqBuffer b;
    b.WriteReqU32(1);
    b.WriteReqU32(2);
    b.SetCursor(11);
    b.CQMBuffer::SetSize(13);  // end still says 19
    uint32_t v = 7;
    ReadReqU32(b, v);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(b.GetRemaining(), 2u);
}

TEST(CQMReqBuffer, SetCursorStopsAtEnd) {
    CQMReqBuffer b;
    b.WriteReqU32(5);
    b.SetCursor(1000);
    EXPECT_EQ(b.GetCursor(), 15u);
    b.SetCursor(11);
    b.WriteReqU8(1);  // a write truncates what followed
    EXPECT_EQ(b.GetEnd(), 12u);
}

TEST(CQMReqBuffer, HeaderFieldsInPlace) {
    CQMReqBuffer b;
    b.SetHeader(0x11223344, 0x0616, 0x80000401);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0x67, 0x44, 0x33, 0x22, 0x11, 0x16, 0x06, 0x01, 0x04,
                                              0x00, 0x80}));
    EXPECT_EQ(b.GetHeaderEcho(), 0x11223344u);
    EXPECT_EQ(b.GetHeaderTypeId(), 0x616);
    EXPECT_EQ(b.GetHeaderFlags(), 0x80000401u);

    b.SetHeader(0, 0, 0);
    EXPECT_FALSE(b.HasUtf8Strings());

    b.Free();  // no block: every field reads as 0
    EXPECT_EQ(b.GetHeaderFlags(), 0u);
    EXPECT_EQ(b.GetHeaderTypeId(), 0);
    EXPECT_FALSE(b.HasUtf8Strings());
}

TEST(CQMReqBuffer, LoadReqBufferFromRaw) {
    std::vector<uint8_t> message = {0x67, 1, 0, 0, 0, 0x16, 0x06, 0x01, 0x04, 0, 0, 0xAA, 0xBB};
    CQMReqBuffer b;
    EXPECT_EQ(b.LoadReqBufferFromRaw(Raw(message)), 13u);
    EXPECT_EQ(Bytes(b), message);
    EXPECT_EQ(b.BlockSize(), 13u);
    EXPECT_EQ(b.GetCursor(), 11u);
    EXPECT_EQ(b.GetHeaderTypeId(), 0x616);

    // Too short: nothing changes.
    EXPECT_EQ(b.LoadReqBufferFromRaw(Raw(std::vector<uint8_t>(10, 0x67))), 0u);
    EXPECT_EQ(Bytes(b), message);
    EXPECT_EQ(b.LoadReqBufferFromRaw(CQMBuffer()), 0u);
    EXPECT_EQ(Bytes(b), message);

    // A wrong marker loads the bytes but reports 0.
    std::vector<uint8_t> other(11, 0x55);
    EXPECT_EQ(b.LoadReqBufferFromRaw(Raw(other)), 0u);
    EXPECT_EQ(Bytes(b), other);

    // From another serialization buffer: its bytes in use, not its capacity.
    CQMReqBuffer source;
    source.WriteReqU16(0x0201);
    CQMReqBuffer copy;
    EXPECT_EQ(copy.LoadReqBufferFromRaw(source), 13u);
    EXPECT_EQ(Bytes(copy), Bytes(source));
    EXPECT_EQ(copy.LoadReqBufferFromRaw(copy), 13u);
    EXPECT_EQ(Bytes(copy), Bytes(source));
}

// A received frame's block is taken, not copied: the same message, the source left empty; a
// block too short for a header stays where it was.
TEST(CQMReqBuffer, TakeReqBufferFromRaw) {
    const std::vector<uint8_t> message = {0x67, 1,    0, 0, 0,    0x16, 0x06,
                                          0x01, 0x04, 0, 0, 0xAA, 0xBB};
    struct Case {
        const char* what;
        std::vector<uint8_t> raw;
        uint32_t result;
        bool taken;
    };
    const Case cases[] = {
        {"a message", message, 13, true},
        {"a wrong marker: taken, reported 0", std::vector<uint8_t>(11, 0x55), 0, true},
        {"too short", std::vector<uint8_t>(10, 0x67), 0, false},
        {"no block", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Raw raw(c.raw);
        const uint8_t* block = raw.Data();
        CQMReqBuffer b;
        const std::vector<uint8_t> before = Bytes(b);
        EXPECT_EQ(b.TakeReqBufferFromRaw(raw), c.result);
        if (c.taken) {
            EXPECT_EQ(Bytes(b), c.raw);
            EXPECT_EQ(b.Data(), block);
            EXPECT_EQ(b.GetCursor(), 11u);
            EXPECT_EQ(raw.Data(), nullptr);
            EXPECT_EQ(raw.GetSize(), 0u);
        } else {
            EXPECT_EQ(Bytes(b), before);
            EXPECT_EQ(raw.Data(), block);
        }
    }
}

TEST(CQMReqBuffer, AppendReqBodyTakesTheBodyWithoutTheHeader) {
    CQMReqBuffer a;
    a.WriteReqU8(1);
    CQMReqBuffer b;
    b.SetHeader(9, 9, 0);
    b.WriteReqU16(0x0302);
    a.AppendReqBody(b);
    EXPECT_EQ(Body(a), (std::vector<uint8_t>{1, 2, 3}));
    a.AppendReqBody(CQMReqBuffer());  // an empty body adds nothing
    EXPECT_EQ(a.GetEnd(), 14u);
}

TEST(CQMReqBuffer, BlobsCarryTheirLength) {
    CQMReqBuffer b;
    b.WriteReqBlob("ab", 2);
    CQMBuffer raw;
    CQMBuffer::Append(raw, "xyz", 3);
    b.WriteReqBufferAsBlob(raw);
    b.WriteReqBufferAsBlob(CQMBuffer());
    EXPECT_EQ(Body(b),
              (std::vector<uint8_t>{2, 0, 0, 0, 'a', 'b', 3, 0, 0, 0, 'x', 'y', 'z', 0, 0, 0, 0}));
}

std::vector<uint8_t> Counted(const std::string& bytes) {
    std::vector<uint8_t> v = {uint8_t(bytes.size()), uint8_t(bytes.size() >> 8), 0, 0};
    v.insert(v.end(), bytes.begin(), bytes.end());
    return v;
}

std::string Read(CQMReqBuffer& b) {
    CQMString s;
    s.SetFromText("stale");
    ReadReqString(b, s);
    return s.GetText();
}

TEST(CQMReqBuffer, StringsFollowTheHeaderFlag) {
    const std::string text =
        "A\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD";  // A, e acute, euro, a CJK character
    CQMString s;
    s.SetFromUtf8(text.data(), uint32_t(text.size()));

    CQMReqBuffer utf8;
    utf8.WriteReqString(s);
    EXPECT_EQ(Body(utf8), Counted(text));
    utf8.SetCursor(11);
    EXPECT_EQ(Read(utf8), text);

    CQMReqBuffer local;
    local.SetHeader(0, 0, 0);
    local.WriteReqString(s);  // Windows-1252: the CJK character cannot be held
    EXPECT_EQ(Body(local), Counted("A\xE9\x80@"));
    local.SetCursor(11);
    EXPECT_EQ(Read(local), "A\xC3\xA9\xE2\x82\xAC@");

    // Blobs ignore the flag: a string as a blob is always its UTF-8 bytes.
    CQMReqBuffer blob;
    blob.SetHeader(0, 0, 0);
    blob.WriteReqBufferAsBlob(s);
    EXPECT_EQ(Body(blob), Counted(text));

    // With the flag set the bytes are taken as they are, even when they are not UTF-8.
    CQMReqBuffer raw;
    raw.WriteReqBlob("\xFF\xFE", 2);
    raw.SetCursor(11);
    EXPECT_EQ(Read(raw), "\xFF\xFE");
}

TEST(CQMReqBuffer, EmptyAndShortStrings) {
    CQMReqBuffer empty;
    empty.WriteReqString(CQMString());
    EXPECT_EQ(Body(empty), (std::vector<uint8_t>{0, 0, 0, 0}));
    empty.SetCursor(11);
    EXPECT_EQ(Read(empty), "");  // a string that held text is emptied
    EXPECT_EQ(empty.GetCursor(), 15u);

    CQMReqBuffer longCount;
    longCount.WriteReqBytes("\x05\x00\x00\x00\x41\x42", 6);
    longCount.SetCursor(11);
    EXPECT_EQ(Read(longCount), "");
    EXPECT_EQ(longCount.GetCursor(), 15u);  // just after the count
    uint32_t next = 9;
    ReadReqU32(longCount, next);
    EXPECT_EQ(next, 0u);

    CQMReqBuffer noCount;
    noCount.WriteReqBytes("\x01\x00\x00", 3);
    noCount.SetCursor(11);
    EXPECT_EQ(Read(noCount), "");
    EXPECT_EQ(noCount.GetCursor(), 11u);

    CQMReqBuffer huge;
    huge.WriteReqU32(0xFFFFFFFF);
    huge.SetCursor(11);
    EXPECT_EQ(Read(huge), "");
}

TEST(CQMReqBuffer, WriteReqStringNormalized) {
    const struct {
        std::string text;
        bool normalize;
        std::string written;
    } cases[] = {
        {"a\r\nb", true, "a\nb"},   {"a\r\nb", false, "a\r\nb"}, {"a\rb\r", true, "a\rb\r"},
        {"\r\n\r\n", true, "\n\n"}, {"\r\r\n", true, "\r\n"},
    };
    for (const auto& c : cases) {
        CQMString s;
        s.SetFromUtf8(c.text.data(), uint32_t(c.text.size()));
        CQMReqBuffer b;
        b.WriteReqStringNormalized(s, c.normalize);
        EXPECT_EQ(Body(b), Counted(c.written)) << c.text << " " << c.normalize;
    }
}

TEST(CComputeDetailSizeReqBuffer, CountsWithoutStoring) {
    CComputeDetailSizeReqBuffer c;
    const uint32_t block = c.BlockSize();
    std::vector<uint8_t> big(100000, 1);
    c.WriteReqBlob(big.data(), 10);
    c.WriteReqBytes(big.data(), 3);
    EXPECT_EQ(c.GetCount(), 17u);
    c.WriteReqU32(1);
    c.WriteReqBytes(big.data(), 100000);
    EXPECT_EQ(c.GetCount(), 100021u);
    EXPECT_EQ(c.BlockSize(), block);
    EXPECT_EQ(c.GetEnd(), 11u);

    CQMReqBuffer body;
    body.WriteReqU32(1);
    body.WriteReqU8(2);
    c.ResetReqHeader();
    c.AppendReqBody(body);
    EXPECT_EQ(c.GetCount(), 5u);
    EXPECT_EQ(c.BlockSize(), block);
}

TEST(CComputeDetailSizeReqBuffer, CountsStringsInTheEncodingOfItsHeader) {
    CQMString s;
    s.SetFromText("\xE2\x82\xAC\xE2\x82\xAC");  // two euro signs: 6 bytes of UTF-8
    CComputeDetailSizeReqBuffer utf8;
    utf8.WriteReqString(s);
    EXPECT_EQ(utf8.GetCount(), 10u);
    CComputeDetailSizeReqBuffer local;
    local.SetHeader(0, 0, 0);
    local.WriteReqString(s);
    EXPECT_EQ(local.GetCount(), 6u);
}

}  // namespace
