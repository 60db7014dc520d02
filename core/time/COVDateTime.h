#pragma once
// Moments as a double of seconds since 0000-01-01 00:00:00 of the proleptic Gregorian
// calendar (year 0 is a leap year), with a valid flag. COVDateTime holds moments in UTC; its
// day, week, month and year steps keep the local clock time across daylight-saving changes.
// COVDate is the same value used for dates without a time of day. On the wire: a valid byte
// and the 8-byte double.

#include <cstdint>
#include <string>

#include "core/containers/LList.h"

class CQMReqBuffer;
class CQMString;

// The broken-down form GetFields gives.
struct CalendarFields {
    int32_t second;     // 0-59
    int32_t minute;     // 0-59
    int32_t hour;       // 0-23
    int32_t day;        // 1-31
    int32_t month;      // 0-11
    int32_t year;       // 1-9999
    int32_t dayOfWeek;  // 0 = Sunday
    int32_t dayOfYear;  // 1-366
    int32_t daylight;   // always 0
};

class COVBaseDateTime {
public:
    static constexpr double kMinValue = 31622400.0;      // 0001-01-01 00:00:00
    static constexpr double kMaxValue = 315569519999.0;  // 9999-12-31 23:59:59
    static constexpr double kUnixEpoch = 62167219200.0;  // 1970-01-01 00:00:00
    static constexpr int64_t kNoTimeT = 4294967295;      // ToTimeT of a moment before 1970

    COVBaseDateTime() = default;
    virtual ~COVBaseDateTime() = default;

    virtual bool IsEqual(const COVBaseDateTime& other) const;
    virtual bool IsLessOrEqual(const COVBaseDateTime& other) const;
    virtual bool IsGreaterOrEqual(const COVBaseDateTime& other) const;
    virtual bool IsLess(const COVBaseDateTime& other) const;
    virtual bool IsGreater(const COVBaseDateTime& other) const;
    virtual bool IsNotEqual(const COVBaseDateTime& other) const;
    // A step that leaves the valid range makes the moment invalid and keeps the old value.
    virtual void AddDays(int32_t n);
    virtual void AddWeeks(int32_t n);
    // The day is lowered until it exists in the target month (Jan 31 + 1 = end of February).
    virtual void AddMonths(int32_t n);
    // No lowering: February 29 plus one year is invalid.
    virtual void AddYears(int32_t n);
    virtual bool GetFields(CalendarFields& out) const;
    virtual void Write(CQMReqBuffer& buffer) const;
    virtual void Read(CQMReqBuffer& buffer);

    void AddMinutes(int32_t n);
    void AddSeconds(int32_t n);

    // Every failed setting leaves value 0 and invalid.
    bool SetDateAndSeconds(int32_t year, int32_t month, int32_t day, int32_t seconds);
    bool SetDateTime(int32_t hour, int32_t minute, int32_t second, int32_t year, int32_t month,
                     int32_t day);
    // "YYYYMMDD" exactly.
    bool ParseDate(const char* text);
    // "YYYYMMDDHH:MM:SS" (later characters ignored); null or 16 blanks: true with no date.
    bool ParseDateTime(const char* text);

    uint32_t GetSecondsOfDay() const;
    uint16_t GetHour() const;
    uint16_t GetMinute() const;
    uint16_t GetSecond() const;
    // Whole seconds since 1970; kNoTimeT for earlier or invalid moments.
    int64_t ToTimeT() const;

    // -1, 0 or 1. Invalid moments sort first; with exact clear, whole days decide.
    static int32_t Compare(const COVBaseDateTime& a, const COVBaseDateTime& b, bool exact);

    // The fixed en-US forms: short "M/d/yyyy", long "dddd, MMMM d, yyyy", time "h:mm AM";
    // years up to 1600 as "M/d/y". Empty for an invalid moment.
    void Format(CQMString& out, bool withTime, bool longDate) const;
    std::string FormatText(bool withTime, bool longDate) const;

    double GetValue() const { return value; }
    bool IsValid() const { return valid != 0; }
    // Raw access for readers and tests; no check is made.
    void SetRaw(double v, bool isValid) {
        value = v;
        valid = isValid ? 1 : 0;
    }
    void Invalidate() { SetRaw(0, false); }

protected:
    // Valid with a value inside the calendar's range: only such a value is taken apart.
    bool HoldsMoment() const;
    // value + delta when the result stays in range, else invalid with the value kept.
    void Shift(double deltaSeconds);

    double value = 0;
    uint8_t valid = 0;
};

enum DateTimeKind : int32_t {
    kDateTimeNowUtc = 1,
    kDateTimeNowLocal = 2,
    kDateTimeMinimum = 3,
    kDateTimeMaximumDate = 4,
};

class COVDateTime : public COVBaseDateTime {
public:
    // The clock of "now", seconds since 1970 UTC; tests replace it.
    using NowFunction = int64_t (*)();
    static NowFunction SetNowFunction(NowFunction f);

    COVDateTime() = default;
    COVDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                int32_t second);
    explicit COVDateTime(DateTimeKind kind);

    void AddDays(int32_t n) override;
    void AddWeeks(int32_t n) override;
    void AddMonths(int32_t n) override;
    void AddYears(int32_t n) override;

    // A negative count, or one the calendar cannot hold, leaves the moment invalid.
    bool SetFromTimeT(int64_t seconds);
    void SetNowUtc();
    void SetNowLocal();

    // This UTC moment as local clock time; returns target - this in seconds.
    double ToLocal(COVDateTime& target) const;
    // The UTC moment of a local clock time; returns local - target in seconds.
    static double ConvertFromLocal(const COVDateTime& local, COVDateTime& target);
    static double FromLocalTime(COVDateTime& target, COVDateTime local);
    int16_t GetLocalOffsetHours() const;
    // Local clock time with a short date.
    void FormatLocal(CQMString& out, bool withTime) const;
    std::string FormatLocalText(bool withTime) const;

private:
    template <class Step>
    void KeepLocalClock(Step step);
};

class COVDate : public COVBaseDateTime {};

// Owned COVDateTime pointers; on the wire an i32 count (-1 for no list) and 9 bytes each.
class COVDateTimeList : public LList {
public:
    COVDateTimeList() = default;
    ~COVDateTimeList() override;

    // Appends what it reads; false for the absent count.
    bool Read(CQMReqBuffer& buffer);
    static bool Write(CQMReqBuffer& buffer, const COVDateTimeList* list);

    COVDateTime* At(uint32_t index) const { return static_cast<COVDateTime*>(PointerAt(index)); }
};
