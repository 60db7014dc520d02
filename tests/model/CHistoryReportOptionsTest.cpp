/*
 * Reads the options from hand-made bytes and writes them back, checking that a flag is normalised
 * on the way: the byte 0x80 counts as set and goes out as 1, while the texts and dates return
 * unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/CHistoryReportOptions.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

TEST(CHistoryReportOptions, FlagsTextsAndRange) {
    std::vector<uint8_t> flags(35, 0);
    flags[7] = 0x80;
    const std::vector<uint8_t> body =
        Cat({flags, U32(1), Str("x"), Date(true, 63000000000.0), Date(false, 0)});
    CQMReqBuffer b;
    Load(b, body);
    CHistoryReportOptions options;
    options.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_TRUE(options.eventTypes[7]);
    EXPECT_FALSE(options.eventTypes[6]);
    EXPECT_TRUE(options.from.IsValid());
    CQMReqBuffer out;
    options.Write(out);
    flags[7] = 1;
    EXPECT_EQ(BodyOf(out),
              Cat({flags, U32(1), Str("x"), Date(true, 63000000000.0), Date(false, 0)}));
}

}  // namespace
