/*
 * Checks two checksums over byte buffers: a plain CRC-32 and a text one that counts LF and CR LF
 * as a single CR. Both continue from the value of the chunk before, 0 at the start. The text one
 * also needs its state handed on from call to call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/io/Crc32.h"

namespace {

uint32_t Crc(const std::string& s) {
    return UpdateCrc32(s.data(), static_cast<uint32_t>(s.size()), 0);
}

uint32_t TextCrc(const std::string& s) {
    TextCrcState state = TextCrcOrdinary;
    return UpdateTextCrc32(s.data(), static_cast<uint32_t>(s.size()), 0, state);
}

TEST(Crc32, KnownAnswers) {
    EXPECT_EQ(Crc(""), 0u);
    EXPECT_EQ(Crc("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc("abc"), 0x352441C2u);
    // Chunk by chunk gives the same value as one pass.
    EXPECT_EQ(UpdateCrc32("6789", 4, UpdateCrc32("12345", 5, 0)), 0xCBF43926u);
}

TEST(Crc32, TextCrcMakesLineEndsAlike) {
    const uint32_t crOnly = Crc("a\rb");
    EXPECT_EQ(crOnly, 0xA046063Cu);
    for (const char* text : {"a\r\nb", "a\nb", "a\rb"}) EXPECT_EQ(TextCrc(text), crOnly) << text;
    EXPECT_EQ(TextCrc("a\n\nb"), Crc("a\r\rb"));  // two LFs are two line ends
    EXPECT_EQ(TextCrc("a\r\n\r\nb"), Crc("a\r\rb"));
    EXPECT_EQ(TextCrc("a\n\rb"), Crc("a\r\rb"));  // LF CR is two line ends, not one
}

TEST(Crc32, TextCrcCarriesStateAcrossChunks) {
    TextCrcState state = TextCrcOrdinary;
    uint32_t running = UpdateTextCrc32("a\r", 2, 0, state);
    // The CR is already in the sum, so the state has to remember it: otherwise the LF opening the
    // next chunk would count as a second line end.
    EXPECT_EQ(state, TextCrcAfterCr);
    running = UpdateTextCrc32("\nb", 2, running, state);
    EXPECT_EQ(running, Crc("a\rb"));
}

TEST(Crc32, NulMakesTextCrcZeroForGood) {
    // The explicit length keeps the NUL; from the bare literal the string would end at "ab".
    const std::string binary("ab\0cd", 5);
    EXPECT_EQ(TextCrc(binary), 0u);
    TextCrcState state = TextCrcOrdinary;
    uint32_t running = UpdateTextCrc32(binary.data(), 5, 0, state);
    EXPECT_EQ(state, TextCrcBinary);
    running = UpdateTextCrc32("more", 4, running, state);
    EXPECT_EQ(running, 0u);
    EXPECT_NE(Crc(binary), 0u);
}

}  // namespace
