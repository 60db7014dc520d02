/*
 * Checks comparison functions that return exactly -1, 0 or 1 for text, numbers, booleans and
 * dates. Tables and single calls fix how null, absent and malformed operands sort as well as
 * ordinary ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/containers/FieldComparisons.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

namespace {

// Letters are raised, not lowered, which matters for signs between the two cases: "z" becomes
// 0x5A, below "[" at 0x5B, so the result is 1. Lowered, z would be 0x7A and the result -1. A null
// pointer sorts before text and equals another null.
TEST(FieldComparisons, Utf8NoCaseRaisesLettersBeforeComparing) {
    struct Case {
        const char* a;
        const char* b;
        int32_t expected;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {"_", "a", 1},  // "a" becomes "A" (0x41), which is below "_" (0x5F)
        {"[", "z", 1},
        {"", "", 0},
        {"", "a", -1},
        {"\xC3\xA4", "\xC3\x84", 0},                  // ä and Ä
        {"\xCF\x83", "\xCE\xA3", 0},                  // σ and Σ
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", 0},  // both beyond U+FFFF: U+FFFD each
        {"\xFF", "\xEF\xBF\xBD", 0},                  // an invalid byte reads as U+FFFD
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "c",
         -1},  // one byte skipped, then b against c
        {nullptr, "a", -1},
        {"a", nullptr, 1},
        {nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareUtf8NoCase(c.a, c.b), c.expected)
            << (c.a ? c.a : "(null)") << " / " << (c.b ? c.b : "(null)");
    }
}

// A default-constructed string is absent text and sorts before an empty one. For the pointer form,
// null and absent text are equal.
TEST(FieldComparisons, StringFieldsPutAbsentTextFirst) {
    const CQMString none, empty(""), a("a"), upperA("A"), b("b");
    struct Case {
        const CQMString* x;
        const CQMString* y;
        int32_t expected;
    };
    const Case cases[] = {
        {&none, &empty, -1}, {&empty, &none, 1}, {&none, nullptr, 0}, {nullptr, &a, -1},
        {&empty, &a, -1},    {&a, &upperA, 0},   {&b, &upperA, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareStringFieldsNoCaseAlt(c.x, c.y), c.expected);
        // The reference form cannot take a null operand, so it runs just for the pairs that have
        // both.
        if (c.x && c.y) {
            EXPECT_EQ(CompareStringFieldsNoCase(*c.x, *c.y), c.expected);
        }
    }
}

TEST(FieldComparisons, NumbersAndBooleans) {
    EXPECT_EQ(CompareInt32(-1, 0), -1);
    // A result taken from the difference would overflow here: 0x7FFFFFFF minus -1 does not fit 32
    // bits.
    EXPECT_EQ(CompareInt32(0x7FFFFFFF, -1), 1);
    EXPECT_EQ(CompareInt32(5, 5), 0);
    EXPECT_EQ(CompareBoolFields(false, true), -1);
    EXPECT_EQ(CompareBoolFields(true, false), 1);
    EXPECT_EQ(CompareBoolFields(true, true), 0);
    const double one = 1, two = 2, nan = std::nan("");
    EXPECT_EQ(CompareDoubleFields(nullptr, &one), -1);
    EXPECT_EQ(CompareDoubleFields(&one, nullptr), 1);
    EXPECT_EQ(CompareDoubleFields(nullptr, nullptr), 0);
    EXPECT_EQ(CompareDoubleFields(&one, &two), -1);
    EXPECT_EQ(CompareDoubleFields(&two, &one), 1);
    // NaN is neither less nor greater than a number or itself, so both orderings fail and the
    // result is 0.
    EXPECT_EQ(CompareDoubleFields(&nan, &nan), 0);
    EXPECT_EQ(CompareDoubleFields(&nan, &one), 0);
}

// The last argument says whether the time of day counts: 08:00 and 20:00 on one day are equal
// without it. The order is null pointer, then a date without a value, then real dates; unlike with
// strings, the first two differ.
TEST(FieldComparisons, DateTimes) {
    const COVDateTime morning(2004, 2, 15, 8, 0, 0), evening(2004, 2, 15, 20, 0, 0);
    const COVDateTime nextDay(2004, 2, 16, 1, 0, 0), none;
    EXPECT_EQ(CompareDateTimeFields(&morning, &evening, false), 0);
    EXPECT_EQ(CompareDateTimeFields(&morning, &evening, true), -1);
    EXPECT_EQ(CompareDateTimeFields(&evening, &morning, true), 1);
    // The date decides although 01:00 is the earlier clock time.
    EXPECT_EQ(CompareDateTimeFields(&nextDay, &evening, false), 1);
    EXPECT_EQ(CompareDateTimeFields(&none, &morning, true), -1);
    EXPECT_EQ(CompareDateTimeFields(&morning, &none, false), 1);
    EXPECT_EQ(CompareDateTimeFields(nullptr, &none, true), -1);
    EXPECT_EQ(CompareDateTimeFields(&none, nullptr, true), 1);
    EXPECT_EQ(CompareDateTimeFields(nullptr, nullptr, true), 0);
    EXPECT_EQ(CompareDateTimeFields(&morning, &morning, true), 0);
}

}  // namespace
