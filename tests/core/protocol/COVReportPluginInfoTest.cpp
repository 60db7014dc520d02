/*
 * Checks that a report plug-in list keeps one description for each name while reading: the first
 * one wins and later duplicates are dropped. Names that differ in case count as different. A count
 * beyond the body ends with the entries really there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/protocol/COVReportPluginInfo.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

std::vector<uint8_t> Info(const char* name, const char* text2) {
    return Cat({Str(name), Str(text2), Str(""), Str(""), U32(1), U32(3), Str("v")});
}

TEST(COVReportPluginInfoList, OneDescriptionPerNameCaseSensitive) {
    const std::vector<uint8_t> body =
        Cat({U32(3), Info("Sales", "first"), Info("Sales", "second"), Info("sales", "third")});
    CQMReqBuffer b;
    Load(b, body);
    COVReportPluginInfoList list;
    list.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_STREQ(list.FindByName("Sales")->text2.GetText(), "first");
    EXPECT_STREQ(list.FindByName("sales")->text2.GetText(), "third");
    EXPECT_EQ(list.FindByName("SALES"), nullptr);
    // Info writes one value under the key 3, so the lookup is by that key and not by position.
    ASSERT_NE(list.InfoAt(1)->values.GetValue(3), nullptr);

    CQMReqBuffer out;
    list.Write(out);
    // The dropped duplicate is gone from the output too: three entries were read and the count
    // written is 2.
    EXPECT_EQ(BodyOf(out), Cat({U32(2), Info("Sales", "first"), Info("sales", "third")}));

    Load(b, Cat({U32(0xFFFFFFFF), Info("a", "")}));
    COVReportPluginInfoList huge;
    huge.Read(b);
    EXPECT_EQ(huge.GetCount(), 1u);
    EXPECT_LE(b.GetCursor(), b.GetEnd());
}

}  // namespace
