/*
 * Compares the mediator's wire bytes with hand-laid fields, and the dates it computes with
 * expected text. Computed dates go through Text, which keeps a missing date apart from an invalid
 * one. The table cases pass in a fixed moment, so they do not depend on the clock; the last test
 * leaves the moment out and replaces the clock function for its duration.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CSCMDateTimeMediator.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

std::string Text(const std::optional<COVDateTime>& t) {
    if (!t) return "none";
    CalendarFields f{};
    if (!t->GetFields(f)) return "invalid";
    char s[32];
    // CalendarFields counts months from zero, so January arrives as 0 and needs the + 1.
    std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month + 1, f.day, f.hour,
                  f.minute, f.second);
    return s;
}

TEST(CSCMDateTimeMediator, WireFormAndClone) {
    CSCMDateTimeMediator m;
    EXPECT_EQ(Written(m), Cat({U32(0), U32(0), U32(0), U32(0), U32(0), NoDate()}));

    m.mode = 1;
    m.baseKind = 2;
    m.unit = 3;
    m.amount = 0xFFFFFFFF;
    m.minutes = 7;
    m.storedDate = COVDateTime(1970, 1, 1, 0, 0, 0);
    const auto bytes = Cat({U32(1),
                            U32(2),
                            U32(3),
                            U32(0xFFFFFFFF),
                            U32(7),
                            {1, 0, 0, 0, 0xF8, 0xE8, 0xF2, 0x2C, 0x42}});
    EXPECT_EQ(Written(m), bytes);
    EXPECT_EQ(Written(*m.Clone()), bytes);

    // A short body reads as zeros and an invalid date.
    CQMReqBuffer b;
    Load(b, U32(2));
    CSCMDateTimeMediator back;
    back.Read(b);
    EXPECT_EQ(back.mode, 2u);
    EXPECT_EQ(back.minutes, 0u);
    EXPECT_FALSE(back.storedDate.IsValid());
}

TEST(CSCMDateTimeMediator, ComputedDates) {
    // The two moments differ in every field, so the result shows which one supplied the day and
    // which the time. The 31st also exercises month ends: one month later is 28 February.
    const COVDateTime now(2010, 1, 31, 10, 20, 30);
    const COVDateTime stored(2001, 7, 4, 8, 9, 10);
    struct Case {
        uint32_t mode, baseKind, unit, amount, minutes;
        bool storedValid;
        const char* expected;
    };
    // Amount and minutes act as signed numbers: 0xFFFFFFFF is -1, giving 30 January or 10:19:30.
    // Units 0 to 3 step by days, weeks, months and years; unit 9 leaves the day alone. Base kind 0
    // takes the time from the stored date, so an invalid stored date spoils even a relative
    // result.
    const Case cases[] = {
        // Fixed: the stored day with now's time of day, plus minutes for base kind 1.
        {0, 1, 0, 0, 30, true, "2001-07-04 10:50:30"},
        {0, 2, 0, 0, 30, true, "2001-07-04 10:20:30"},
        {0, 0, 0, 0, 30, true, "2001-07-04 08:09:10"},
        {0, 7, 0, 0, 0, false, "invalid"},
        {0, 2, 0, 0, 0, false, "invalid"},
        // Relative: today moved by amount units.
        {1, 0, 0, 1, 0, true, "2010-02-01 08:09:10"},
        {1, 2, 2, 1, 0, true, "2010-02-28 10:20:30"},
        {1, 2, 0, 0xFFFFFFFF, 0, true, "2010-01-30 10:20:30"},
        {1, 2, 1, 2, 0, true, "2010-02-14 10:20:30"},
        {1, 2, 3, 1, 0, true, "2011-01-31 10:20:30"},
        {1, 2, 9, 5, 0, true, "2010-01-31 10:20:30"},
        {1, 1, 0, 0, 0xFFFFFFFF, true, "2010-01-31 10:19:30"},
        {1, 0, 0, 1, 0, false, "invalid"},
        // Today.
        {2, 0, 0, 0, 0, true, "2010-01-31 08:09:10"},
        {2, 1, 0, 0, 60, true, "2010-01-31 11:20:30"},
        {2, 5, 0, 0, 60, true, "2010-01-31 10:20:30"},
        {3, 0, 0, 0, 0, true, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " base " << c.baseKind << " unit "
                                        << c.unit << " amount " << c.amount);
        CSCMDateTimeMediator m;
        m.mode = c.mode;
        m.baseKind = c.baseKind;
        m.unit = c.unit;
        m.amount = c.amount;
        m.minutes = c.minutes;
        if (c.storedValid) m.storedDate = stored;
        EXPECT_EQ(Text(ComputeMediatedDateTime(m, now)), c.expected);
    }
}

int64_t FixedNow() {
    return 1264933230;
}  // 2010-01-31 10:20:30 UTC

TEST(CSCMDateTimeMediator, WithoutAMomentUsesTheClock) {
    // The clock function is static state shared with other tests, so the previous one is kept and
    // put back below. EXPECT rather than ASSERT lets a mismatch still reach that restore.
    const COVDateTime::NowFunction previous = COVDateTime::SetNowFunction(FixedNow);
    CSCMDateTimeMediator m;
    m.mode = 2;
    m.baseKind = 2;
    EXPECT_EQ(Text(ComputeMediatedDateTime(m)), "2010-01-31 10:20:30");
    COVDateTime::SetNowFunction(previous);
}

}  // namespace
