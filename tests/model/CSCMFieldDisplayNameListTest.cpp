/*
 * Checks that a list of field ids and display names sorts itself by id when read, replaces what it
 * held, and can fill itself with default terms. The order is seen both through the one-based
 * entries and in the bytes written back.
 */
#include <gtest/gtest.h>

#include "model/CSCMFieldDisplayNameList.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

TEST(CSCMFieldDisplayNameList, ReadSortsByIdAndReplaces) {
    CSCMFieldDisplayNameList list;
    list.Add(std::make_unique<CSCMFieldDisplayName>(1, "old"));
    CQMReqBuffer b;
    // Id 26001 comes second and fourth here, with another id between, so an unstable sort could
    // swap "Defect" and "second".
    Load(b, Cat({U32(4), U32(26036), Str("Test Case"), U32(26001), Str("Defect"), U32(26063),
                 Str("Requirement"), U32(26001), Str("second")}));
    EXPECT_TRUE(list.Read(b));
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(list.Entry(1)->displayName, "Defect");
    EXPECT_EQ(list.Entry(2)->displayName, "second");  // equal ids keep their order
    EXPECT_EQ(list.Entry(3)->fieldId, 26036u);
    EXPECT_EQ(list.Entry(4)->fieldId, 26063u);
    EXPECT_EQ(Written(list), Cat({U32(4), U32(26001), Str("Defect"), U32(26001), Str("second"),
                                  U32(26036), Str("Test Case"), U32(26063), Str("Requirement")}));
}

TEST(CSCMFieldDisplayNameList, DefaultTerms) {
    CSCMFieldDisplayNameList list;
    list.AddDefaultTerms();
    ASSERT_EQ(list.GetCount(), 12u);
    EXPECT_EQ(list.Entry(1)->fieldId, 26001u);
    EXPECT_EQ(list.Entry(1)->displayName, "Defect");
    EXPECT_EQ(list.Entry(6)->fieldId, 26037u);
    EXPECT_EQ(list.Entry(6)->displayName, "test case");
    EXPECT_EQ(list.Entry(12)->fieldId, 26066u);
    EXPECT_EQ(list.Entry(12)->displayName, "requirements");
}

TEST(CSCMFieldDisplayNameList, ReadRobustness) {
    // One entry in wire form: field id 5 and an empty name.
    CheckListReader<CSCMFieldDisplayNameList>(Cat({U32(5), U32(0)}), false);
}

}  // namespace
