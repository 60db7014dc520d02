#pragma once
// The options of the history report request: which history event types to include, a list of
// texts and a date range.
// Wire form: 35 bytes (1 for an included event type 0 to 34), the string list, from, to.

#include <cstdint>

#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"

class CQMReqBuffer;

struct CHistoryReportOptions {
    static constexpr uint32_t kEventTypes = 35;

    void Write(CQMReqBuffer& buffer) const;
    // Any byte but 0 includes its event type.
    void Read(CQMReqBuffer& buffer);

    bool eventTypes[kEventTypes] = {};
    CQMStringList texts;
    COVDateTime from;
    COVDateTime to;
};
