#include <gtest/gtest.h>

#include <string>

#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/MessageHeader.h"
#include "core/text/CQMString.h"
#include "core/text/WriteReqStringTruncated.h"

namespace {

// The string as written: its u32 length and its bytes.
std::string Written(const CQMString& s, int32_t max, uint32_t flags = MessageFlags::Utf8) {
    CQMReqBuffer b;
    b.SetHeader(0, 0, flags);
    WriteReqStringTruncated(b, s, max);
    const uint8_t* body = b.Data() + MessageHeader::kSize;
    const uint32_t n = body[0] | body[1] << 8 | body[2] << 16 | uint32_t(body[3]) << 24;
    EXPECT_EQ(b.GetEnd(), MessageHeader::kSize + 4 + n);
    return std::string(reinterpret_cast<const char*>(body + 4), n);
}

TEST(WriteReqStringTruncated, CutsWithAnEllipsis) {
    const std::string mark = "\xE2\x80\xA6\xE2\x80\x8F";
    EXPECT_EQ(Written(CQMString("abcdef"), 5), "abc" + mark);
    EXPECT_EQ(Written(CQMString("abcde"), 5), "abcde");
    EXPECT_EQ(Written(CQMString("abcdef"), 2), "abcdef");
    EXPECT_EQ(Written(CQMString(""), 5), "");
    // Whole characters are kept: é is two bytes, one character.
    EXPECT_EQ(Written(CQMString::CreateUtf8String("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), 3),
              "\xC3\xA9" + mark);
    EXPECT_EQ(Written(CQMString::CreateUtf8String("\xC3\xA9\xC3\xA9\xC3\xA9"), 3),
              "\xC3\xA9\xC3\xA9\xC3\xA9");
    // The cut form is UTF-8 even in a message without the UTF-8 flag.
    EXPECT_EQ(Written(CQMString("abcdef"), 5, 0), "abc" + mark);
}

}  // namespace
