#include <gtest/gtest.h>

#include "core/text/UnicodeTables.h"

namespace {

// Characters whose category or case differs between Unicode versions show that the tables
// hold 3.2.0: later versions added U+20B2 and U+0237, moved U+200B, and gave U+10A0 and
// U+04C0 a lowercase.
TEST(UnicodeTables, CategoriesAreThoseOfVersion3_2) {
    struct Case {
        uint16_t unit;
        CharCategory category;
    };
    const Case cases[] =
        {
            {0x0041, kCatLu}, {0x0061, kCatLl}, {0x01C5, kCatLt}, {0x0030, kCatNd},
            {0x0020, kCatZs}, {0x00A0, kCatZs}, {0x2028, kCatZl}, {0x2029, kCatZp},
            {0x200B, kCatZs},  // a space separator in 3.2.0, a format character later
            {0x0085, kCatCc}, {0xFEFF, kCatCf}, {0xD800, kCatCs}, {0xE000, kCatCo},
            {0xAC00, kCatLo}, {0x4E00, kCatLo}, {0x20AF, kCatSc}, {0x20B0, kCatSc},
            {0x20B2, kCatCn},  // assigned after 3.2.0
            {0x0237, kCatCn},  // assigned after 3.2.0
            {0x0300, kCatMn}, {0x0903, kCatMc}, {0x20DD, kCatMe}, {0x2160, kCatNl},
            {0x00B2, kCatNo}, {0x005F, kCatPc}, {0x002D, kCatPd}, {0x0028, kCatPs},
            {0x0029, kCatPe}, {0x00AB, kCatPi}, {0x00BB, kCatPf}, {0x0021, kCatPo},
            {0x002B, kCatSm}, {0x005E, kCatSk}, {0x00A9, kCatSo}, {0x02B0, kCatLm},
            {0xFFFF, kCatCn},
        };
    for (const Case& c : cases) {
        EXPECT_EQ(CharTypeTable::Get(c.unit), c.category) << std::hex << c.unit;
    }
}

TEST(UnicodeTables, SimpleCaseMappingsOfVersion3_2) {
    struct Case {
        uint16_t unit, other;
    };
    const Case cases[] = {
        {0x0041, 0x0061}, {0x0061, 0x0041}, {0x00C4, 0x00E4},
        {0x00FF, 0x0178}, {0x0130, 0x0069},  // capital I with dot lowers to plain i
        {0x03F2, 0x03A3},                    // lunate sigma raises to capital sigma in 3.2.0
        {0x03A3, 0x03C3}, {0x03C2, 0x03A3}, {0x212A, 0x006B},
        {0x10A0, 0},  // Georgian capitals have no lowercase in 3.2.0
        {0x04C0, 0},      {0x0220, 0x019E}, {0x01C5, 0},  // titlecase letters get no entry
        {0x00DF, 0},      {0x0030, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OtherCaseTable::Get(c.unit), c.other) << std::hex << c.unit;
    }
}

TEST(UnicodeTables, LowerUpperAndWhiteSpace) {
    EXPECT_EQ(ToLowerChar(0x0130), 0x0069);
    EXPECT_EQ(ToLowerChar(0x0061), 0x0061);  // Ll units stay
    EXPECT_EQ(ToLowerChar(0x10A0), 0x10A0);  // Lu without a mapping stays
    EXPECT_EQ(ToUpperChar(0x00E4), 0x00C4);
    EXPECT_EQ(ToUpperChar(0x0041), 0x0041);

    for (uint16_t u : {0x09, 0x0A, 0x0D, 0x20, 0xA0, 0x200B, 0x2028, 0x2029, 0x3000}) {
        EXPECT_TRUE(IsWhiteSpaceChar(u)) << std::hex << u;
    }
    for (uint16_t u : {0x08, 0x0E, 0x85, 0xFEFF, 0x41}) {
        EXPECT_FALSE(IsWhiteSpaceChar(u)) << std::hex << u;
    }
}

}  // namespace
