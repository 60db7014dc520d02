/*
 * Carries a date rule over the wire and works out the date it stands for at a given moment. The
 * mode chooses between the stored date, a shifted current date and the current date; the base kind
 * then decides where the time of day comes from. Read and Write must keep the same order of five
 * numbers and the date, and Clone depends on both.
 */
#include "model/CSCMDateTimeMediator.h"

#include "core/protocol/CQMReqBuffer.h"
#include "model/WireForms.h"

void CSCMDateTimeMediator::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, mode);
    ReadReqU32(buffer, baseKind);
    ReadReqU32(buffer, unit);
    ReadReqU32(buffer, amount);
    ReadReqU32(buffer, minutes);
    storedDate.Read(buffer);
}

void CSCMDateTimeMediator::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(mode);
    buffer.WriteReqU32(baseKind);
    buffer.WriteReqU32(unit);
    buffer.WriteReqU32(amount);
    buffer.WriteReqU32(minutes);
    storedDate.Write(buffer);
}

std::unique_ptr<CSCMDateTimeMediator> CSCMDateTimeMediator::Clone() const {
    auto copy = std::make_unique<CSCMDateTimeMediator>();
    CopyObjectThroughBuffer(*this, *copy);
    return copy;
}

namespace {

// The day of `day` with the time of day of `time`; invalid when either is.
COVDateTime Combine(const COVDateTime& day, const COVDateTime& time) {
    CalendarFields d{}, t{};
    // Zero fields of an invalid time of day would still make a valid midnight.
    if (!day.GetFields(d) || !time.GetFields(t)) return COVDateTime();
    // The month in the calendar fields counts from 0 and the constructor's from 1, so January goes
    // in as 0 + 1.
    return COVDateTime(d.year, d.month + 1, d.day, t.hour, t.minute, t.second);
}

void AddUnits(COVDateTime& moment, uint32_t unit, int32_t n) {
    switch (unit) {
        case CSCMDateTimeMediator::kUnitYears:
            moment.AddYears(n);
            break;
        case CSCMDateTimeMediator::kUnitMonths:
            moment.AddMonths(n);
            break;
        case CSCMDateTimeMediator::kUnitWeeks:
            moment.AddWeeks(n);
            break;
        case CSCMDateTimeMediator::kUnitDays:
            moment.AddDays(n);
            break;
        default:
            // An unknown unit leaves the moment unchanged.
            break;
    }
}

}  // namespace

std::optional<COVDateTime> ComputeMediatedDateTime(const CSCMDateTimeMediator& m,
                                                   const COVDateTime& now) {
    // The moment is taken by value, so the caller's now is not altered. The cast lets minutes act
    // as a signed number: 0xFFFFFFFF moves one minute back.
    const auto plusMinutes = [&](COVDateTime moment) {
        moment.AddMinutes(static_cast<int32_t>(m.minutes));
        return moment;
    };
    switch (m.mode) {
        case CSCMDateTimeMediator::kModeFixed:
            // The minutes can carry into the next day: stored 10 May, now 23:30 and 60 minutes
            // give 11 May 00:30.
            if (m.baseKind == 1) return plusMinutes(Combine(m.storedDate, now));
            if (m.baseKind == 2) return Combine(m.storedDate, now);
            return m.storedDate;
        case CSCMDateTimeMediator::kModeRelative: {
            COVDateTime result = m.baseKind == 0   ? Combine(now, m.storedDate)
                                 : m.baseKind == 1 ? plusMinutes(now)
                                                   : now;
            // Units come after the minutes, and the order matters at a month's end: 31 March 23:30
            // plus 60 minutes is 1 April 00:30, and one month more is 1 May 00:30.
            AddUnits(result, m.unit, static_cast<int32_t>(m.amount));
            return result;
        }
        case CSCMDateTimeMediator::kModeToday:
            if (m.baseKind == 0) return Combine(now, m.storedDate);
            if (m.baseKind == 1) return plusMinutes(now);
            return now;
        default:
            // No result at all, as opposed to an invalid date, which the modes above can return.
            return std::nullopt;
    }
}

std::optional<COVDateTime> ComputeMediatedDateTime(const CSCMDateTimeMediator& mediator) {
    COVDateTime now;
    // The clock is read once, so day and time of day belong to the same moment. Both are in UTC,
    // so "today" is the UTC day.
    now.SetNowUtc();
    return ComputeMediatedDateTime(mediator, now);
}
