/*
 * Checks the date classes: setting and taking apart, calendar steps, time zones, text, comparison
 * and the wire form. A moment is a count of seconds held as a double together with a valid flag,
 * and most tests build one with At, change it and compare the text from Show. COVDate steps in
 * plain calendar time, while COVDateTime steps by the local clock of the process's time zone. That
 * zone and the clock function are shared by the whole process, so the tests that change them put
 * them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "tests/core/containers/WireBytes.h"

namespace {

// Sets the process's time zone for one test and puts the old one back.
class Zone {
public:
    explicit Zone(const char* tz) {
        const char* old = std::getenv("TZ");
        hadOld = old != nullptr;
        // The value is copied before setenv runs, because the pointer from getenv may not survive
        // a change to the environment.
        if (old) previous = old;
        setenv("TZ", tz, 1);
        // The C library keeps the zone rules it has read, so a changed TZ is sure to count only
        // after tzset.
        tzset();
    }
    ~Zone() {
        if (hadOld) {
            setenv("TZ", previous.c_str(), 1);
        } else {
            // An unset TZ means the system's default zone, while an empty one is read as UTC, so
            // the variable has to be removed rather than set to "".
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool hadOld = false;
    std::string previous;
};

// Months count from 1 here. A bad date is reported but still returned as an invalid moment,
// because the ASSERT macros cannot be used in a function that returns a value.
COVDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    COVDateTime t(y, mo, d, h, mi, s);
    EXPECT_TRUE(t.IsValid()) << y << "-" << mo << "-" << d;
    return t;
}

// Gives "invalid" both for an unset moment and for one whose value the calendar cannot hold, since
// GetFields fails on either. The month of CalendarFields counts from 0, hence the + 1.
std::string Show(const COVBaseDateTime& t) {
    CalendarFields f;
    if (!t.GetFields(f)) return "invalid";
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month + 1, f.day,
                  f.hour, f.minute, f.second);
    return text;
}

TEST(COVDateTime, SettingChecksEveryField) {
    struct Case {
        int y, mo, d, seconds;
        bool ok;
        double value;
    };
    // The first row shows where the count begins: 1 January of year 1 has 366 days of 86400
    // seconds before it, which is 31622400. Of the century years, 2000 has a 29 February and 1900
    // has none, because only those divisible by 400 are leap years. Second 86399 is the last of a
    // day, so 86400 is refused rather than carried into the next.
    const Case cases[] = {
        {1, 1, 1, 0, true, 31622400.0},
        {9999, 12, 31, 86399, true, 315569519999.0},
        {1970, 1, 1, 0, true, 62167219200.0},
        {2000, 2, 29, 0, true, 63119001600.0},
        {2004, 2, 29, 0, true, 63245232000.0},
        {1900, 2, 29, 0, false, 0},
        {2003, 2, 29, 0, false, 0},
        {2004, 4, 31, 0, false, 0},
        {2004, 13, 1, 0, false, 0},
        {2004, 0, 1, 0, false, 0},
        {2004, 1, 0, 0, false, 0},
        {0, 1, 1, 0, false, 0},
        {10000, 1, 1, 0, false, 0},
        {2004, 1, 1, 86400, false, 0},
        {2004, 1, 1, -1, false, 0},
    };
    for (const Case& c : cases) {
        COVDate t;
        t.SetRaw(5, true);  // a failed setting must leave exactly 0 and invalid
        EXPECT_EQ(t.SetDateAndSeconds(c.y, c.mo, c.d, c.seconds), c.ok) << c.y << "-" << c.mo;
        EXPECT_EQ(t.IsValid(), c.ok);
        // Comparing doubles exactly is sound here, as whole seconds up to year 9999 stay far below
        // 2^53.
        EXPECT_EQ(t.GetValue(), c.value) << c.y << "-" << c.mo << "-" << c.d;
    }
    COVDate t;
    // SetDateTime takes the time first and the date after it, while the constructor used by At
    // starts with the year.
    EXPECT_FALSE(t.SetDateTime(24, 0, 0, 2004, 1, 1));
    EXPECT_EQ(t.GetValue(), 0);
    EXPECT_FALSE(t.SetDateTime(0, 60, 0, 2004, 1, 1));
    EXPECT_FALSE(t.SetDateTime(0, 0, 60, 2004, 1, 1));
}

TEST(COVDateTime, FieldsOfKnownDays) {
    struct Case {
        int y, mo, d, dayOfWeek, dayOfYear;
    };
    // The day of the week counts from Sunday as 0 and the day of the year from 1. 4 October 1582
    // comes out as a Monday because the Gregorian rules are carried back over all years, with no
    // change to the Julian calendar.
    const Case cases[] = {
        {2000, 12, 31, 0, 366}, {1, 1, 1, 1, 1},        {1970, 1, 1, 4, 1},   {2004, 2, 29, 0, 60},
        {2003, 3, 1, 6, 60},    {9999, 12, 31, 5, 365}, {1600, 2, 29, 2, 60}, {1582, 10, 4, 1, 277},
    };
    for (const Case& c : cases) {
        COVDate t;
        ASSERT_TRUE(t.SetDateTime(13, 14, 15, c.y, c.mo, c.d));
        CalendarFields f;
        ASSERT_TRUE(t.GetFields(f));
        EXPECT_EQ(f.year, c.y);
        EXPECT_EQ(f.month, c.mo - 1);
        EXPECT_EQ(f.day, c.d);
        EXPECT_EQ(f.dayOfWeek, c.dayOfWeek) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(f.dayOfYear, c.dayOfYear);
        EXPECT_EQ(f.daylight, 0);
        // Packs the time into one number, 13 * 10000 + 14 * 100 + 15, so that one check covers
        // three fields.
        EXPECT_EQ(f.hour * 10000 + f.minute * 100 + f.second, 131415);
        EXPECT_EQ(t.GetHour(), 13);
        EXPECT_EQ(t.GetMinute(), 14);
        EXPECT_EQ(t.GetSecond(), 15);
    }
    CalendarFields f;
    EXPECT_FALSE(COVDate().GetFields(f));
    EXPECT_EQ(COVDate().GetSecondsOfDay(), 0u);
}

TEST(COVDateTime, FieldsRoundTripOverTheWholeRange) {
    // Every 997th day from the first to the last: taking apart and setting again is exact.
    for (double v = COVBaseDateTime::kMinValue + 86399; v <= COVBaseDateTime::kMaxValue;
         v += 997.0 * 86400) {
        COVDate t;
        // SetRaw takes value and flag as given, which lets the loop reach a date without the
        // setter it is about to check.
        t.SetRaw(v, true);
        CalendarFields f;
        ASSERT_TRUE(t.GetFields(f));
        COVDate back;
        ASSERT_TRUE(back.SetDateTime(f.hour, f.minute, f.second, f.year, f.month + 1, f.day));
        ASSERT_EQ(back.GetValue(), v) << Show(t);
    }
}

TEST(COVDateTime, CalendarArithmetic) {
    // Day and month steps of COVDateTime keep the local clock, so the expected texts hold only
    // where local time is UTC.
    Zone zone("UTC");
    struct Case {
        const char* what;
        COVDateTime start;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*step)(COVDateTime&);
        const char* expected;
    };
    // Month steps cut the day to the length of the target month: 31 January 2003 plus 13 months is
    // February 2004, and day 31 becomes 29. Year steps do not cut, so 29 February plus one year is
    // invalid although 12 months give 28 February.
    const Case cases[] = {
        {"month end", At(2003, 1, 31), [](COVDateTime& t) { t.AddMonths(1); },
         "2003-02-28 00:00:00"},
        {"into leap February", At(2003, 1, 31, 8), [](COVDateTime& t) { t.AddMonths(13); },
         "2004-02-29 08:00:00"},
        {"back a year of months", At(2010, 3, 15), [](COVDateTime& t) { t.AddMonths(-12); },
         "2009-03-15 00:00:00"},
        {"back across January", At(2010, 1, 10), [](COVDateTime& t) { t.AddMonths(-12); },
         "2009-01-10 00:00:00"},
        {"back one month", At(2010, 1, 10), [](COVDateTime& t) { t.AddMonths(-1); },
         "2009-12-10 00:00:00"},
        {"back thirteen", At(2010, 3, 31), [](COVDateTime& t) { t.AddMonths(-13); },
         "2009-02-28 00:00:00"},
        {"leap day plus a year", At(2004, 2, 29), [](COVDateTime& t) { t.AddYears(1); }, "invalid"},
        {"leap day plus 12 months", At(2004, 2, 29), [](COVDateTime& t) { t.AddMonths(12); },
         "2005-02-28 00:00:00"},
        {"leap day plus four years", At(2004, 2, 29), [](COVDateTime& t) { t.AddYears(4); },
         "2008-02-29 00:00:00"},
        {"past the last day", At(9999, 12, 31), [](COVDateTime& t) { t.AddDays(1); }, "invalid"},
        {"before the first day", At(1, 1, 1), [](COVDateTime& t) { t.AddDays(-1); }, "invalid"},
        {"month past year 9999", At(9999, 12, 1), [](COVDateTime& t) { t.AddMonths(1); },
         "invalid"},
        {"year before year 1", At(1, 6, 1), [](COVDateTime& t) { t.AddYears(-1); }, "invalid"},
        {"week over month end", At(2004, 2, 26, 23, 59, 59), [](COVDateTime& t) { t.AddWeeks(1); },
         "2004-03-04 23:59:59"},
        {"days over a leap year", At(2004, 1, 1), [](COVDateTime& t) { t.AddDays(366); },
         "2005-01-01 00:00:00"},
        {"minutes and seconds", At(2004, 12, 31, 23, 59),
         [](COVDateTime& t) {
             // This reaches midnight of 1 January 2005, and going back 61 seconds then crosses the
             // year again, to 23:58:59.
             t.AddMinutes(1);
             t.AddSeconds(-61);
         },
         "2004-12-31 23:58:59"},
    };
    // Each case is copied because the step changes its start in place.
    for (Case c : cases) {
        c.step(c.start);
        EXPECT_EQ(Show(c.start), c.expected) << c.what;
    }
    // A failed day step keeps the old value; a failed month step leaves 0.
    COVDateTime last = At(9999, 12, 31);
    const double before = last.GetValue();
    last.AddDays(1);
    EXPECT_FALSE(last.IsValid());
    // The value that stays behind must not be taken for a date; only the flag tells.
    EXPECT_EQ(last.GetValue(), before);
    last.AddDays(-1);  // nothing happens to an invalid moment
    EXPECT_FALSE(last.IsValid());
}

// A count of zero means that the step is not taken.
struct DstCase {
    const char* zone;
    COVDateTime start;  // in UTC
    int32_t days, weeks, months;
    const char* expected;  // in UTC
};

TEST(COVDateTime, StepsKeepTheLocalClockAcrossDaylightSaving) {
    // In the first row 09:00 UTC is 10:00 in Berlin at one hour ahead. The next day 10:00 is two
    // hours ahead, so the result is 08:00 UTC and the day was 23 hours long. In the second row the
    // clock goes back and the day has 25 hours, from 08:00 to 09:00 UTC.
    const DstCase cases[] = {
        // Berlin: 10:00 local on the day before the spring and the autumn change.
        {"Europe/Berlin", At(2024, 3, 30, 9), 1, 0, 0, "2024-03-31 08:00:00"},
        {"Europe/Berlin", At(2024, 10, 26, 8), 1, 0, 0, "2024-10-27 09:00:00"},
        {"Europe/Berlin", At(2024, 3, 28, 9), 0, 1, 0, "2024-04-04 08:00:00"},
        {"Europe/Berlin", At(2024, 3, 15, 9), 0, 0, 1, "2024-04-15 08:00:00"},
        {"Europe/Berlin", At(2024, 3, 31, 8), -1, 0, 0, "2024-03-30 09:00:00"},
        // New York: 10:00 local around its own change dates.
        {"America/New_York", At(2024, 3, 9, 15), 1, 0, 0, "2024-03-10 14:00:00"},
        {"America/New_York", At(2024, 11, 2, 14), 1, 0, 0, "2024-11-03 15:00:00"},
        {"America/New_York", At(2024, 2, 15, 15), 0, 0, 1, "2024-03-15 14:00:00"},
        // No change in between: plain arithmetic.
        {"America/New_York", At(2024, 6, 1, 14), 1, 0, 0, "2024-06-02 14:00:00"},
    };
    for (DstCase c : cases) {
        // Lives for one round of the loop, so the old zone is back before the next case sets its
        // own.
        Zone zone(c.zone);
        if (c.days) c.start.AddDays(c.days);
        if (c.weeks) c.start.AddWeeks(c.weeks);
        if (c.months) c.start.AddMonths(c.months);
        EXPECT_EQ(Show(c.start), c.expected) << c.zone;
    }
    // The plain calendar value ignores the zone.
    Zone zone("Europe/Berlin");
    COVDate plain;
    plain.SetDateTime(9, 0, 0, 2024, 3, 30);
    // Adds exactly 24 hours, where COVDateTime in this zone goes from the same start to 08:00.
    plain.AddDays(1);
    EXPECT_EQ(Show(plain), "2024-03-31 09:00:00");
}

TEST(COVDateTime, LocalAndUtcRoundTrips) {
    struct Case {
        const char* zone;
        COVDateTime utc;
        int16_t offsetHours;
        const char* local;
    };
    // Berlin changes at 01:00 UTC on 31 March 2024, so two moments one second apart read 01:59:59
    // and 03:00:00 locally. The way back is exact because no row falls into the hour that is
    // repeated in autumn, when one local time stands for two moments.
    const Case cases[] = {
        {"Europe/Berlin", At(2024, 1, 15, 12), 1, "2024-01-15 13:00:00"},
        {"Europe/Berlin", At(2024, 7, 15, 12), 2, "2024-07-15 14:00:00"},
        {"Europe/Berlin", At(2024, 3, 31, 0, 59, 59), 1, "2024-03-31 01:59:59"},
        {"Europe/Berlin", At(2024, 3, 31, 1), 2, "2024-03-31 03:00:00"},
        {"America/New_York", At(2024, 1, 15, 12), -5, "2024-01-15 07:00:00"},
        {"America/New_York", At(2024, 7, 15, 2), -4, "2024-07-14 22:00:00"},
        // Beyond the 32-bit range of seconds since 1970, and before 1970.
        {"America/New_York", At(2100, 7, 1, 12), -4, "2100-07-01 08:00:00"},
        {"Europe/Berlin", At(1960, 1, 1, 0), 1, "1960-01-01 01:00:00"},
        {"UTC", At(2024, 7, 15, 12), 0, "2024-07-15 12:00:00"},
    };
    for (const Case& c : cases) {
        Zone zone(c.zone);
        COVDateTime local;
        // The offset comes back in seconds, positive east of UTC, while GetLocalOffsetHours gives
        // hours.
        const double offset = c.utc.ToLocal(local);
        EXPECT_EQ(Show(local), c.local) << c.zone;
        EXPECT_EQ(offset, c.offsetHours * 3600.0) << c.zone << " " << c.local;
        EXPECT_EQ(c.utc.GetLocalOffsetHours(), c.offsetHours);
        COVDateTime back;
        EXPECT_EQ(COVDateTime::ConvertFromLocal(local, back), offset);
        EXPECT_EQ(Show(back), Show(c.utc)) << c.zone << " " << c.local;
        COVDateTime again;
        // FromLocalTime takes the target first, ConvertFromLocal the source first. Both have the
        // same type, so the compiler would not notice a swap.
        COVDateTime::FromLocalTime(again, local);
        EXPECT_TRUE(again.IsEqual(c.utc));
    }
    COVDateTime invalid, target = At(2000, 1, 1);
    // An invalid source wipes the target, even one that held a valid date.
    invalid.ToLocal(target);
    EXPECT_FALSE(target.IsValid());
    EXPECT_EQ(target.GetValue(), 0);
}

TEST(COVDateTime, ParseForms) {
    struct Case {
        const char* text;
        bool dateTime;  // ParseDateTime, else ParseDate
        bool ok;
        const char* expected;
    };
    // ParseDate takes eight digits and nothing more. ParseDateTime reads the time straight after
    // the date with no gap, 16 characters in all, and ignores what follows. For it a null or blank
    // text counts as success with no date set, while ParseDate reports null as a failure, so a
    // true result alone does not promise a valid moment.
    const Case cases[] = {
        {"20040215", false, true, "2004-02-15 00:00:00"},
        {"20040230", false, false, "invalid"},
        {"200402150", false, false, "invalid"},
        {"2004021", false, false, "invalid"},
        {"2004x215", false, false, "invalid"},
        {"20042015", false, false, "invalid"},  // month's first digit above 1
        {"20040245", false, false, "invalid"},  // day's first digit above 3
        {nullptr, false, false, "invalid"},
        {"2004021512:30:00", true, true, "2004-02-15 12:30:00"},
        {"2004021512:30:00 and more", true, true, "2004-02-15 12:30:00"},
        {"                ", true, true, "invalid"},
        {nullptr, true, true, "invalid"},
        {"2004021512:30:0", true, false, "invalid"},
        {"2004021512-30:00", true, false, "invalid"},
        {"2004021532:30:00", true, false, "invalid"},  // hour's first digit above 2
        {"2004021524:00:00", true, false, "invalid"},  // hour 24 passes the shape, not the check
        {"2004021512:60:00", true, false, "invalid"},
        {"2004131512:30:00", true, false, "invalid"},  // month 13
        {"20040215 12:30:0", true, false, "invalid"},
    };
    for (const Case& c : cases) {
        // Starting from a valid date shows that a failed parse clears it.
        COVDateTime t = At(1999, 1, 1);
        const bool ok = c.dateTime ? t.ParseDateTime(c.text) : t.ParseDate(c.text);
        // A null pointer must not be streamed as text, so a word takes its place.
        EXPECT_EQ(ok, c.ok) << (c.text ? c.text : "(null)");
        EXPECT_EQ(Show(t), c.expected) << (c.text ? c.text : "(null)");
    }
}

TEST(COVDateTime, FormatForms) {
    struct Case {
        COVDateTime t;
        bool withTime, longDate;
        const char* expected;
    };
    // Hour 0 is shown as 12 AM and hour 12 as 12 PM, and seconds are dropped, not rounded:
    // 23:59:59 gives 11:59 PM. The long form is there for 1601, while a date in 1500 falls back to
    // the short one. An unset moment empties the output.
    const Case cases[] = {
        {At(2004, 2, 15, 12, 30), false, false, "2/15/2004"},
        {At(2004, 2, 15, 12, 30), true, false, "2/15/2004 12:30 PM"},
        {At(2004, 2, 15, 0, 5), true, false, "2/15/2004 12:05 AM"},
        {At(2004, 12, 1, 23, 59, 59), true, false, "12/1/2004 11:59 PM"},
        {At(2004, 2, 15, 9, 7), true, true, "Sunday, February 15, 2004 9:07 AM"},
        {At(1601, 1, 1), false, true, "Monday, January 1, 1601"},
        {At(1500, 3, 5, 10), false, false, "3/5/1500"},
        {At(1500, 3, 5, 10), false, true, "3/5/1500"},
        {At(1, 1, 1, 13), true, false, "1/1/1 1:00 PM"},
        {COVDateTime(), true, true, ""},
    };
    for (const Case& c : cases) {
        CQMString out("old text");
        c.t.Format(out, c.withTime, c.longDate);
        EXPECT_STREQ(out.GetText(), c.expected);
    }
    Zone zone("America/New_York");
    // 02:00 UTC is 22:00 at four hours behind, so the date goes back a day as well.
    EXPECT_EQ(At(2024, 7, 15, 2).FormatLocalText(true), "7/14/2024 10:00 PM");
    CQMString out;
    At(2024, 7, 15, 2).FormatLocal(out, false);
    EXPECT_STREQ(out.GetText(), "7/14/2024");
}

TEST(COVDateTime, Comparisons) {
    const COVDateTime early = At(2004, 2, 15, 0, 0, 1), late = At(2004, 2, 15, 23, 59, 59);
    const COVDateTime next = At(2004, 2, 16), none;
    COVDateTime otherNone = At(9999, 12, 31);
    otherNone.AddDays(1);  // invalid, but keeps its old value
    struct Case {
        const COVBaseDateTime &a, &b;
        int32_t exact, byDay;
    };
    // An invalid moment sorts before any valid one, and two invalid ones are equal whatever values
    // they still hold. Comparing by day ignores the time, so the first and the last second of 15
    // February are equal.
    const Case cases[] = {
        {early, late, -1, 0}, {late, early, 1, 0},     {late, next, -1, -1}, {none, early, -1, -1},
        {early, none, 1, 1},  {none, otherNone, 0, 0}, {early, early, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(COVBaseDateTime::Compare(c.a, c.b, true), c.exact);
        EXPECT_EQ(COVBaseDateTime::Compare(c.a, c.b, false), c.byDay);
    }
    EXPECT_TRUE(early.IsLess(late));
    EXPECT_TRUE(early.IsLessOrEqual(early));
    EXPECT_TRUE(late.IsGreater(early));
    EXPECT_TRUE(late.IsGreaterOrEqual(early));
    EXPECT_TRUE(late.IsNotEqual(early));
    EXPECT_TRUE(none.IsEqual(COVDateTime()));
}

// Seconds since 1970, in the form that SetNowFunction expects.
int64_t FixedNow() {
    return 1078489830;
}  // 2004-03-05 12:30:30 UTC

TEST(COVDateTime, TimeTAndKinds) {
    Zone zone("Europe/Berlin");
    // The clock function is shared by all moments, so the previous one is kept and set again
    // below. The checks in between only record failures and do not return, so that line is still
    // reached.
    const COVDateTime::NowFunction previous = COVDateTime::SetNowFunction(FixedNow);
    struct Case {
        int32_t kind;
        const char* expected;
    };
    // The maximum date is midnight at the start of the last day, not its last second. Kinds 0 and
    // 7 give an invalid moment.
    const Case cases[] = {
        {kDateTimeNowUtc, "2004-03-05 12:30:30"},
        {kDateTimeNowLocal, "2004-03-05 13:30:30"},
        {kDateTimeMinimum, "0001-01-01 00:00:00"},
        {kDateTimeMaximumDate, "9999-12-31 00:00:00"},
        {0, "invalid"},
        {7, "invalid"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(COVDateTime(DateTimeKind(c.kind))), c.expected) << c.kind;
    }
    COVDateTime t;
    t.SetNowLocal();
    EXPECT_EQ(Show(t), "2004-03-05 13:30:30");
    COVDateTime::SetNowFunction(previous);

    // A moment before 1970 and an unset one both give 2^32 - 1, not a negative number.
    EXPECT_EQ(At(1969, 12, 31, 23, 59, 59).ToTimeT(), 4294967295);
    EXPECT_EQ(COVDateTime().ToTimeT(), 4294967295);
    EXPECT_EQ(At(1970, 1, 1).ToTimeT(), 0);
    EXPECT_EQ(At(2004, 3, 5, 12, 30, 30).ToTimeT(), 1078489830);
    // The result is wider than 32 bits, as this date needs.
    EXPECT_EQ(At(2200, 1, 1).ToTimeT(), 7258118400);
    // The fraction is cut off, so 1.75 seconds give 1.
    t.SetRaw(COVBaseDateTime::kUnixEpoch + 1.75, true);
    EXPECT_EQ(t.ToTimeT(), 1);

    EXPECT_TRUE(t.SetFromTimeT(1078489830));
    EXPECT_EQ(Show(t), "2004-03-05 12:30:30");
    EXPECT_FALSE(t.SetFromTimeT(-1));  // a negative count leaves the moment unset
    EXPECT_FALSE(t.IsValid());
    // 2^40 seconds are more than 34,000 years.
    EXPECT_FALSE(t.SetFromTimeT(int64_t(1) << 40));  // beyond year 9999
    EXPECT_FALSE(t.IsValid());
}

TEST(COVDateTime, WireForm) {
    CQMReqBuffer b;
    At(1970, 1, 1).Write(b);
    COVDateTime().Write(b);
    const std::vector<uint8_t> golden = {0x01, 0x00, 0x00, 0x00, 0xF8, 0xE8, 0xF2, 0x2C, 0x42,
                                         0x00, 0,    0,    0,    0,    0,    0,    0,    0};
    EXPECT_EQ(wire::BodyOf(b), golden);
    // Goes back to the first byte after the header, where the writing began.
    b.SetCursor(MessageHeader::kSize);
    COVDateTime a, none = At(2000, 1, 1);
    a.Read(b);
    none.Read(b);
    EXPECT_EQ(a.GetValue(), COVBaseDateTime::kUnixEpoch);
    EXPECT_TRUE(a.IsValid());
    EXPECT_FALSE(none.IsValid());
    // A body that ends early reads as no date.
    wire::Load(b, {0x01, 0x00, 0x00, 0x00, 0xF8});
    a.Read(b);
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(a.GetValue(), 0);
    // A valid flag with a value the calendar cannot hold is carried, never taken apart.
    b.ResetReqHeader();
    // The wire form is a one-byte flag followed by the value as a double, written here by hand
    // because the setters would refuse such a value.
    b.WriteReqU8(1);
    b.WriteReqDouble(1e300);
    b.SetCursor(MessageHeader::kSize);
    a.Read(b);
    CalendarFields f;
    // Reading trusts the flag, so the range has to be checked wherever the value is used. Fields,
    // count and text each fall back to their answer for no date, and the steps below leave the
    // moment invalid.
    EXPECT_FALSE(a.GetFields(f));
    EXPECT_EQ(a.ToTimeT(), COVBaseDateTime::kNoTimeT);
    EXPECT_EQ(a.FormatText(true, true), "");
    a.AddMonths(1);
    a.AddDays(1);
    EXPECT_FALSE(a.IsValid());
}

TEST(COVDateTimeList, WireForm) {
    COVDateTimeList list;
    list.AppendPointer(new COVDateTime(At(1970, 1, 1)));
    CQMReqBuffer b;
    EXPECT_TRUE(COVDateTimeList::Write(b, &list));
    // Write takes the list as a pointer so that an absent one can be sent too, as a count of -1
    // with no items.
    EXPECT_TRUE(COVDateTimeList::Write(b, nullptr));
    EXPECT_EQ(wire::BodyOf(b),
              (std::vector<uint8_t>{0x01, 0, 0, 0, 0x01, 0x00, 0x00, 0x00, 0xF8, 0xE8, 0xF2, 0x2C,
                                    0x42, 0xFF, 0xFF, 0xFF, 0xFF}));
    b.SetCursor(MessageHeader::kSize);
    COVDateTimeList back;
    back.AppendPointer(new COVDateTime);  // existing entries stay
    EXPECT_TRUE(back.Read(b));
    ASSERT_EQ(back.GetCount(), 2u);
    // Positions count from 1, and the moment read comes after the one already there.
    EXPECT_TRUE(back.At(2)->IsEqual(*list.At(1)));
    // The absent list reads as false and leaves the entries alone.
    EXPECT_FALSE(back.Read(b));
    EXPECT_EQ(back.GetCount(), 2u);
}

TEST(COVDateTimeList, ReaderRobustness) {
    const std::vector<uint8_t> item = {1, 0, 0, 0, 0xF8, 0xE8, 0xF2, 0x2C, 0x42};
    // Each row gives the body, the expected result of Read and the number of entries afterwards.
    // Only -1 means absent; -2 reads as an empty list. A count larger than the body is no failure:
    // reading ends with the data, and an item cut short is dropped, so a count of 3 with one whole
    // item and two more bytes leaves 1.
    wire::CheckReads<COVDateTimeList>({
        {"empty body", {}, true, 0},
        {"count cut short", {1, 0}, true, 0},
        {"absent", wire::U32(0xFFFFFFFF), false, 0},
        {"other negative count", wire::U32(0xFFFFFFFE), true, 0},
        {"huge count", wire::Cat({wire::U32(0x7FFFFFFE), item}), true, 1},
        {"items end early", wire::Cat({wire::U32(3), item, {1, 2}}), true, 1},
        {"zero", wire::U32(0), true, 0},
    });
}

}  // namespace
