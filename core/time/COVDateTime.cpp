/*
 * Converts moments between a count of seconds, calendar fields, text, wire bytes and local time.
 * Setters that take calendar parts, and the parsers, end in SetDateAndSeconds, which checks them
 * and builds the value through DayNumber. The way back runs from GetFields through SplitValue and
 * CivilFromDays, and formatting and the month and year steps rest on it. Local time follows the C
 * library's zone rules, which KeepLocalClock consults before and after a step. The current time
 * comes from one replaceable function shared by all moments. A failed setting shows in the moment
 * itself as a cleared valid flag.
 */
#include "core/time/COVDateTime.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/text/CQMString.h"

namespace {

constexpr int32_t kSecondsPerDay = 86400;
// For a year without a leap day; users of the table add or remove that day themselves.
constexpr int32_t kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr uint32_t kWireBytes = 9;

bool IsLeapYear(int64_t y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

int32_t DaysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 0000-01-01 of a calendar date (month 1-12).
int64_t DayNumber(int64_t year, int32_t month, int32_t day) {
    // The year terms already count this year's own leap day, which is too early in January and
    // February, so it is taken off again below. 0000-01-01 gives 0 + 0 + 1 - 1 = 0, and 0001-01-01
    // gives 365 + 0 + 1 = 366.
    int64_t days =
        year * 365 + year / 4 - year / 100 + year / 400 + kDaysBeforeMonth[month - 1] + day;
    if (month <= 2 && IsLeapYear(year)) --days;
    return days;
}

struct Civil {
    int32_t year, month, day, dayOfYear;  // month 1-12
};

Civil CivilFromDays(int64_t days) {
    // The average year length gives only an estimate, which can miss near a New Year; the two
    // loops move it until the day lies within the year.
    int64_t year = int64_t(double(days) / 365.2425);
    while (DayNumber(year, 1, 1) > days) --year;
    while (DayNumber(year + 1, 1, 1) <= days) ++year;
    const int32_t dayOfYear = int32_t(days - DayNumber(year, 1, 1)) + 1;
    const int32_t leap = IsLeapYear(year) ? 1 : 0;
    int32_t month = 12;
    // Walks back from December to the month that holds the day. Day 60 of a leap year is not past
    // 59 + 1, so March is rejected, and 60 - 31 makes it February 29.
    while (month > 1 && dayOfYear <= kDaysBeforeMonth[month - 1] + (month > 2 ? leap : 0)) {
        --month;
    }
    const int32_t day = dayOfYear - kDaysBeforeMonth[month - 1] - (month > 2 ? leap : 0);
    return {int32_t(year), month, day, dayOfYear};
}

// Whole days and seconds of the day of an in-range value.
void SplitValue(double value, int64_t& days, int32_t& seconds) {
    days = int64_t(std::floor(value / kSecondsPerDay));
    int64_t s = int64_t(std::floor(value - double(days) * kSecondsPerDay));
    // The division is done in doubles and may round across midnight, so a remainder outside the
    // day is moved to the neighbouring day. Fractions of a second are dropped.
    if (s < 0) {
        --days;
        s += kSecondsPerDay;
    } else if (s >= kSecondsPerDay) {
        ++days;
        s -= kSecondsPerDay;
    }
    seconds = int32_t(s);
}

// A NaN fails both comparisons and so counts as out of range.
bool InRange(double v) {
    return v >= COVBaseDateTime::kMinValue && v <= COVBaseDateTime::kMaxValue;
}

bool AllDigits(const char* text, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// Callers check the characters with AllDigits first; the longest run they pass is four digits, so
// the sum cannot overflow.
int32_t Digits(const char* text, size_t n) {
    int32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v * 10 + (text[i] - '0');
    return v;
}

int64_t SystemNow() {
    return int64_t(std::time(nullptr));
}

COVDateTime::NowFunction nowFunction = SystemNow;

}  // namespace

// ---- COVBaseDateTime ----------------------------------------------------------------------

bool COVBaseDateTime::HoldsMoment() const {
    // Rounding down admits a fraction within the last second of year 9999, which lies just above
    // kMaxValue.
    return valid && InRange(std::floor(value));
}

int32_t COVBaseDateTime::Compare(const COVBaseDateTime& a, const COVBaseDateTime& b, bool exact) {
    if (a.valid == b.valid && a.value == b.value) return 0;
    // Two absent moments are equal whatever value they kept, so that orders stay consistent.
    if (!a.valid && !b.valid) return 0;
    if (!a.valid) return -1;
    if (!b.valid) return 1;
    double x = a.value, y = b.value;
    if (!exact) {
        // Dropping the time leaves the day number: midnight and 23:59:59 of 1970-01-01 both give
        // 719528 and compare equal.
        x = std::trunc(x / kSecondsPerDay);
        y = std::trunc(y / kSecondsPerDay);
    }
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool COVBaseDateTime::IsEqual(const COVBaseDateTime& o) const {
    return Compare(*this, o, true) == 0;
}
bool COVBaseDateTime::IsLessOrEqual(const COVBaseDateTime& o) const {
    return Compare(*this, o, true) <= 0;
}
bool COVBaseDateTime::IsGreaterOrEqual(const COVBaseDateTime& o) const {
    return Compare(*this, o, true) >= 0;
}
bool COVBaseDateTime::IsLess(const COVBaseDateTime& o) const {
    return Compare(*this, o, true) < 0;
}
bool COVBaseDateTime::IsGreater(const COVBaseDateTime& o) const {
    return Compare(*this, o, true) > 0;
}
bool COVBaseDateTime::IsNotEqual(const COVBaseDateTime& o) const {
    return Compare(*this, o, true) != 0;
}

void COVBaseDateTime::Shift(double delta) {
    if (!valid) return;
    const double shifted = value + delta;
    if (InRange(shifted)) {
        value = shifted;
    } else {
        // Later shifts return at once, since an invalid moment does not become valid again by
        // stepping back.
        valid = 0;
    }
}

void COVBaseDateTime::AddDays(int32_t n) {
    // Multiplied as double because the product can exceed 32 bits: 30000 days are 2,592,000,000
    // seconds.
    Shift(double(n) * kSecondsPerDay);
}
void COVBaseDateTime::AddWeeks(int32_t n) {
    Shift(double(n) * 7 * kSecondsPerDay);
}
void COVBaseDateTime::AddMinutes(int32_t n) {
    Shift(double(n) * 60);
}
void COVBaseDateTime::AddSeconds(int32_t n) {
    Shift(double(n));
}

void COVBaseDateTime::AddMonths(int32_t n) {
    CalendarFields f;
    if (!GetFields(f)) return;
    // Months count from 0 here, so January minus one month gives m = -1, yearShift -1 and month -1
    // + 12 + 1 = 12, December of the year before.
    const int64_t m = int64_t(f.month) + n;
    const int64_t yearShift = m >= 0 ? m / 12 : -((11 - m) / 12);  // floor (m / 12)
    const int64_t year = f.year + yearShift;
    const int32_t month = int32_t(m - 12 * yearShift) + 1;
    // Year 0 is refused by SetDateAndSeconds, so a year outside the calendar, even one too large
    // for 32 bits, makes each try below fail and leaves the moment invalid with value 0.
    const int32_t y = year < 1 || year > 9999 ? 0 : int32_t(year);
    // Each failed try clears the moment, but the fields were copied to f beforehand. From January
    // 31 to February the tries run 31, 30, 29 and, without a leap day, 28.
    for (int32_t day = f.day; day > 0; --day) {
        if (SetDateTime(f.hour, f.minute, f.second, y, month, day)) return;
    }
}

void COVBaseDateTime::AddYears(int32_t n) {
    CalendarFields f;
    if (!GetFields(f)) return;
    const int64_t year = int64_t(f.year) + n;
    SetDateTime(f.hour, f.minute, f.second, year < 1 || year > 9999 ? 0 : int32_t(year),
                f.month + 1, f.day);
}

bool COVBaseDateTime::GetFields(CalendarFields& out) const {
    // Clears all fields first, so a failed call gives zeros and daylight stays 0.
    std::memset(&out, 0, sizeof out);
    if (!HoldsMoment()) return false;
    int64_t days;
    int32_t seconds;
    SplitValue(value, days, seconds);
    const Civil c = CivilFromDays(days);
    out.second = seconds % 60;
    out.minute = seconds / 60 % 60;
    out.hour = seconds / 3600;
    out.day = c.day;
    out.month = c.month - 1;
    out.year = c.year;
    // Day 1 of the count is a Sunday. For 1970-01-01, day 719528, the remainder of 719527 by 7 is
    // 4, a Thursday.
    out.dayOfWeek = int32_t(((days - 1) % 7 + 7) % 7);
    out.dayOfYear = c.dayOfYear;
    return true;
}

uint32_t COVBaseDateTime::GetSecondsOfDay() const {
    if (!HoldsMoment()) return 0;
    int64_t days;
    int32_t seconds;
    SplitValue(value, days, seconds);
    return uint32_t(seconds);
}

uint16_t COVBaseDateTime::GetHour() const {
    return uint16_t(GetSecondsOfDay() / 3600);
}
uint16_t COVBaseDateTime::GetMinute() const {
    return uint16_t(GetSecondsOfDay() / 60 % 60);
}
uint16_t COVBaseDateTime::GetSecond() const {
    return uint16_t(GetSecondsOfDay() % 60);
}

int64_t COVBaseDateTime::ToTimeT() const {
    if (!HoldsMoment() || value < kUnixEpoch) return kNoTimeT;
    return int64_t(value - kUnixEpoch);
}

bool COVBaseDateTime::SetDateAndSeconds(int32_t year, int32_t month, int32_t day, int32_t seconds) {
    Invalidate();
    // The month is checked before DaysInMonth, which uses it as a table index.
    if (seconds < 0 || seconds >= kSecondsPerDay || year < 1 || year > 9999 || month < 1 ||
        month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return false;
    }
    SetRaw(double(DayNumber(year, month, day)) * kSecondsPerDay + seconds, true);
    return true;
}

bool COVBaseDateTime::SetDateTime(int32_t hour, int32_t minute, int32_t second, int32_t year,
                                  int32_t month, int32_t day) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60) {
        Invalidate();
        return false;
    }
    // Cannot overflow after the checks above: the largest sum is 86399, the last second of the
    // day.
    return SetDateAndSeconds(year, month, day, (hour * 60 + minute) * 60 + second);
}

bool COVBaseDateTime::ParseDate(const char* text) {
    Invalidate();
    // The tests on single digits are only a coarse filter: "20231901" passes them and is refused
    // later for its month 19.
    if (!text || std::strlen(text) != 8 || !AllDigits(text, 8) || text[4] > '1' || text[6] > '3') {
        return false;
    }
    return SetDateAndSeconds(Digits(text, 4), Digits(text + 4, 2), Digits(text + 6, 2), 0);
}

bool COVBaseDateTime::ParseDateTime(const char* text) {
    Invalidate();
    if (!text) return true;
    // Checked first because the tests below read up to index 15.
    if (strnlen(text, 16) < 16) return false;
    // Blanks are a successful parse without a date, so callers must look at IsValid as well as the
    // result.
    if (std::strspn(text, " ") >= 16) return true;
    const bool shaped = AllDigits(text, 10) && text[10] == ':' && AllDigits(text + 11, 2) &&
                        text[13] == ':' && AllDigits(text + 14, 2) && text[4] <= '1' &&
                        text[6] <= '3' && text[8] <= '2' && text[11] <= '5' && text[14] <= '5';
    if (!shaped) return false;
    // In "2024022913:45:10" the hour follows the date directly: 13 at index 8, 45 at 11 and 10 at
    // 14.
    return SetDateTime(Digits(text + 8, 2), Digits(text + 11, 2), Digits(text + 14, 2),
                       Digits(text, 4), Digits(text + 4, 2), Digits(text + 6, 2));
}

std::string COVBaseDateTime::FormatText(bool withTime, bool longDate) const {
    static const char* const kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
    static const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    CalendarFields f;
    if (!GetFields(f)) return std::string();
    char text[96];
    if (f.year > 1600 && longDate) {
        std::snprintf(text, sizeof text, "%s, %s %d, %04d", kWeekdays[f.dayOfWeek],
                      kMonths[f.month], f.day, f.year);
    } else if (f.year > 1600) {
        std::snprintf(text, sizeof text, "%d/%d/%04d", f.month + 1, f.day, f.year);
    } else {
        std::snprintf(text, sizeof text, "%u/%u/%u", unsigned(f.month + 1), unsigned(f.day),
                      unsigned(f.year));
    }
    std::string out = text;
    if (withTime) {
        // Hour 0 shows as 12 AM, 12 as 12 PM and 13 as 1 PM.
        const int32_t hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
        std::snprintf(text, sizeof text, " %d:%02d %s", hour12, f.minute,
                      f.hour < 12 ? "AM" : "PM");
        out += text;
    }
    return out;
}

void COVBaseDateTime::Format(CQMString& out, bool withTime, bool longDate) const {
    out.SetFromUtf8Text(FormatText(withTime, longDate).c_str());
}

void COVBaseDateTime::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU8(valid);
    buffer.WriteReqDouble(value);
}

void COVBaseDateTime::Read(CQMReqBuffer& buffer) {
    // Must be measured before the reads below use up the bytes. The value itself is not checked
    // against the calendar here; HoldsMoment does that when the moment is taken apart.
    const bool whole = buffer.GetRemaining() >= kWireBytes;
    ReadReqU8(buffer, valid);
    ReadReqDouble(buffer, value);
    if (!whole) Invalidate();
}

// ---- COVDateTime --------------------------------------------------------------------------

COVDateTime::NowFunction COVDateTime::SetNowFunction(NowFunction f) {
    const NowFunction previous = nowFunction;
    // Null brings the system clock back; the returned function lets a caller restore the clock it
    // replaced.
    nowFunction = f ? f : SystemNow;
    return previous;
}

COVDateTime::COVDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                         int32_t second) {
    SetDateTime(hour, minute, second, year, month, day);
}

COVDateTime::COVDateTime(DateTimeKind kind) {
    // A kind outside the list leaves the moment at its defaults, 0 and invalid. The maximum is the
    // midnight that begins the last day, not its last second.
    switch (kind) {
        case kDateTimeNowUtc:
            SetNowUtc();
            break;
        case kDateTimeNowLocal:
            SetNowLocal();
            break;
        case kDateTimeMinimum:
            SetDateAndSeconds(1, 1, 1, 0);
            break;
        case kDateTimeMaximumDate:
            SetDateAndSeconds(9999, 12, 31, 0);
            break;
    }
}

bool COVDateTime::SetFromTimeT(int64_t seconds) {
    Invalidate();
    const time_t t = time_t(seconds);
    std::tm tm;
    if (seconds < 0 || !gmtime_r(&t, &tm)) return false;
    return SetDateTime(tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_year + 1900, tm.tm_mon + 1,
                       tm.tm_mday);
}

void COVDateTime::SetNowUtc() {
    SetFromTimeT(nowFunction());
}

// Stores the local clock reading itself as the value, so passing the result through ToLocal would
// add the offset a second time.
void COVDateTime::SetNowLocal() {
    Invalidate();
    const time_t t = time_t(nowFunction());
    std::tm tm;
    if (!localtime_r(&t, &tm)) return;
    SetDateTime(tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

double COVDateTime::ToLocal(COVDateTime& target) const {
    if (!HoldsMoment()) {
        target.Invalidate();
        return 0;
    }
    const time_t t = time_t(int64_t(std::floor(value)) - int64_t(kUnixEpoch));
    std::tm tm;
    // Without the zone's rules for this moment, its standard offset.
    tzset();
    // The two sources have opposite signs: tm_gmtoff counts seconds east of UTC, timezone seconds
    // west. One hour east is 3600 in the first and -3600 in the second.
    const double offset = localtime_r(&t, &tm) ? double(tm.tm_gmtoff) : -double(timezone);
    target.SetRaw(value + offset, true);
    if (!InRange(target.value)) target.Invalidate();
    // Reads this moment's value after target was written, so target must be a different object for
    // the difference to mean anything.
    return target.value - value;
}

double COVDateTime::ConvertFromLocal(const COVDateTime& local, COVDateTime& target) {
    if (!local.HoldsMoment()) {
        target.Invalidate();
        return 0;
    }
    const int64_t localSeconds = int64_t(std::floor(local.value)) - int64_t(kUnixEpoch);
    const time_t t = time_t(localSeconds);
    std::tm tm;
    double shift = 0;
    tzset();
    // Splits the local seconds into clock fields without applying a zone; mktime then reads those
    // fields as local time. One hour east of UTC, local 129600 gives utc 126000, a shift of -3600
    // and a returned difference of 3600.
    if (gmtime_r(&t, &tm)) {
        // Leaves it to mktime to decide whether daylight-saving time applies at that clock time.
        tm.tm_isdst = -1;
        tm.tm_wday = -1;  // mktime sets it on success; -1 is also a valid result time
        const time_t utc = mktime(&tm);
        shift = tm.tm_wday >= 0 ? double(int64_t(utc) - localSeconds) : double(timezone);
    } else {
        shift = double(timezone);
    }
    target.SetRaw(local.value + shift, true);
    if (!InRange(target.value)) target.Invalidate();
    return local.value - target.value;
}

// Takes local by value, so the same object may serve as source and target.
double COVDateTime::FromLocalTime(COVDateTime& target, COVDateTime local) {
    return ConvertFromLocal(local, target);
}

int16_t COVDateTime::GetLocalOffsetHours() const {
    COVDateTime local;
    // Part hours are cut toward zero: an offset of +5:30 gives 5 and -3:30 gives -3. An invalid
    // moment gives 0.
    return int16_t(std::trunc(ToLocal(local) / 3600));
}

std::string COVDateTime::FormatLocalText(bool withTime) const {
    COVDateTime local;
    ToLocal(local);
    return local.FormatText(withTime, false);
}

void COVDateTime::FormatLocal(CQMString& out, bool withTime) const {
    out.SetFromUtf8Text(FormatLocalText(withTime).c_str());
}

template <class Step>
void COVDateTime::KeepLocalClock(Step step) {
    const int16_t before = GetLocalOffsetHours();
    step();
    const int16_t after = GetLocalOffsetHours();
    // Undoes the change of offset. 08:00 UTC at offset 1 is 09:00 local; after a step to a date
    // with offset 2 it would be 10:00, so (1 - 2) * 3600 moves it to 07:00 UTC, again 09:00 local.
    if (before != after && valid) Shift(double(before - after) * 3600);
}

void COVDateTime::AddDays(int32_t n) {
    // The base class must be named: a plain AddDays would call this override again without end.
    // Minute and second steps have no such wrapper and add elapsed time.
    KeepLocalClock([&] { COVBaseDateTime::AddDays(n); });
}
void COVDateTime::AddWeeks(int32_t n) {
    KeepLocalClock([&] { COVBaseDateTime::AddWeeks(n); });
}
void COVDateTime::AddMonths(int32_t n) {
    KeepLocalClock([&] { COVBaseDateTime::AddMonths(n); });
}
void COVDateTime::AddYears(int32_t n) {
    KeepLocalClock([&] { COVBaseDateTime::AddYears(n); });
}

// ---- COVDateTimeList ----------------------------------------------------------------------

COVDateTimeList::~COVDateTimeList() {
    DeleteListItemsUnchecked<COVDateTime>(*this);
}

bool COVDateTimeList::Read(CQMReqBuffer& buffer) {
    int32_t wireCount = 0;
    ReadReqI32(buffer, wireCount);
    // Only -1 means no list; other negative counts are taken as 0 and succeed with nothing
    // appended.
    if (wireCount == -1) return false;
    const uint32_t n = BoundWireCount(buffer, wireCount > 0 ? uint32_t(wireCount) : 0, kWireBytes);
    for (uint32_t i = 0; i < n; ++i) {
        auto* moment = new COVDateTime;
        // Appended before it is filled, so the list already owns the moment during the read.
        AppendPointer(moment);
        moment->Read(buffer);
    }
    return true;
}

bool COVDateTimeList::Write(CQMReqBuffer& buffer, const COVDateTimeList* list) {
    if (!list) {
        // Read answers this count with false, which keeps an absent list apart from an empty one.
        buffer.WriteReqI32(-1);
        return true;
    }
    bool ok = true;
    buffer.WriteReqU32(list->GetCount());
    // List positions start at 1.
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        const COVDateTime* moment = list->At(i);
        if (moment) {
            moment->Write(buffer);
        } else {
            // Keeps the count right; the reader sees an unset moment.
            COVDateTime().Write(buffer);
            ok = false;
        }
    }
    return ok;
}
