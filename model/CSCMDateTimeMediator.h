#pragma once
// A rule that yields a date: a fixed moment, or a moment relative to the current time. The
// date-time custom field computes its default through one.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/time/COVDateTime.h"

class CQMReqBuffer;

class CSCMDateTimeMediator {
public:
    // What the rule starts from.
    enum Mode : uint32_t {
        kModeFixed = 0,     // the stored date
        kModeRelative = 1,  // today, moved by amount units
        kModeToday = 2,
    };
    // The step of the relative mode.
    enum Unit : uint32_t { kUnitDays = 0, kUnitWeeks = 1, kUnitMonths = 2, kUnitYears = 3 };

    CSCMDateTimeMediator() = default;
    virtual ~CSCMDateTimeMediator() = default;
    CSCMDateTimeMediator(const CSCMDateTimeMediator&) = delete;
    CSCMDateTimeMediator& operator=(const CSCMDateTimeMediator&) = delete;

    // u32 mode, base kind, unit, amount, minutes, then the stored date. Read takes all six.
    virtual void Read(CQMReqBuffer& buffer);
    virtual void Write(CQMReqBuffer& buffer) const;
    virtual std::unique_ptr<CSCMDateTimeMediator> Clone() const;

    COVDateTime storedDate;
    uint32_t mode = kModeFixed;
    // Which parts come from the stored date and which from now (see ComputeMediatedDateTime).
    uint32_t baseKind = 0;
    uint32_t unit = kUnitDays;
    // Taken as a signed count of units.
    uint32_t amount = 0;
    // Taken as a signed count of minutes.
    uint32_t minutes = 0;
};

// The date the rule yields at the moment `now` (UTC); none for an unknown mode. A part taken
// from an invalid date makes the result invalid.
std::optional<COVDateTime> ComputeMediatedDateTime(const CSCMDateTimeMediator& mediator,
                                                   const COVDateTime& now);
// The same at the current time.
std::optional<COVDateTime> ComputeMediatedDateTime(const CSCMDateTimeMediator& mediator);
