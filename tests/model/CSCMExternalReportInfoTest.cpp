/*
 * Checks that a report info record is five strings in a fixed order, and that reading a body that
 * ends early still succeeds.
 */
#include <gtest/gtest.h>

#include "model/CSCMExternalReportInfo.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

TEST(CSCMExternalReportInfo, FiveTextsInOrder) {
    const auto bytes = Cat({Str("a"), Str(""), Str("c"), Str("d"), Str("e")});
    CSCMExternalReportInfo info;
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(info.Read(b));
    // The array counts from zero, and the empty second text keeps its place.
    EXPECT_EQ(info.texts[2], "c");
    EXPECT_EQ(Written(info), bytes);

    // A short body leaves the later texts empty.
    CSCMExternalReportInfo cut;
    CQMReqBuffer shortBody;
    Load(shortBody, Str("a"));
    EXPECT_TRUE(cut.Read(shortBody));
    EXPECT_EQ(Written(cut), Cat({Str("a"), Str(""), Str(""), Str(""), Str("")}));
}

}  // namespace
