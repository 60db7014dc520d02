#pragma once
// The server's own log: reading it through a filter (0x62E) or within a date-time range
// (0x68F), and clearing it (0x62F, plain answer). The client never sends these; the factory
// builds them when they arrive and the serving side writes the same bodies. The numbers and
// flags are carried, not interpreted.

#include <cstdint>
#include <memory>

#include "core/protocol/CQMDropdownData.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/time/COVDateTime.h"
#include "model/CQMLogMessage.h"

// u32 x4, u16, u8; all 0.
class CSCMGetFilteredServerLog : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x62E;
    CSCMGetFilteredServerLog() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    uint32_t thirdValue = 0;
    uint32_t fourthValue = 0;
    uint16_t fifthValue = 0;
    uint8_t flag = 0;
};

// Two choice lists, u32 x3, the moments, u16, u8, then the entries (i32 count, -1 for no
// list).
class CSCMGetFilteredServerLogResp : public CQMRequestResponse {
public:
    CSCMGetFilteredServerLogResp();
    // Clears both choice lists and every number, empties the moments and the entries (an
    // empty list, present).
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMDropdownData firstChoices;
    CQMDropdownData secondChoices;
    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    uint32_t thirdValue = 0;
    COVDateTimeList moments;
    uint16_t fourthValue = 0;
    uint8_t flag = 0;
    // Null when the server sent no list.
    std::unique_ptr<CQMLogMessageFilteredList> entries;
};

// u8 flag (0), date moment (unset).
class CSCMClearServerLog : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x62F;
    CSCMClearServerLog() : CQMRequest(kTypeId) { Reset(); }
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t flag = 0;
    COVDateTime moment;
};

// date from, date to, u32, u32, u16 (1), u8 (a flag: 1 or 0 written, any non-zero read as
// set).
class CSCMRequestGetFilteredLogByDateTimeRange : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x68F;
    CSCMRequestGetFilteredLogByDateTimeRange() : CQMRequest(kTypeId) { Reset(); }
    // The numbers and the flag; the dates keep their values.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    COVDateTime from;
    COVDateTime to;
    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    uint16_t thirdValue = 1;
    bool flag = false;
};

// The entries (i32 count; -1 reads as an empty list), then a date.
class CSCMRequestGetFilteredLogByDateTimeRangeResp : public CQMRequestResponse {
public:
    CSCMRequestGetFilteredLogByDateTimeRangeResp()
        : CQMRequestResponse(CSCMRequestGetFilteredLogByDateTimeRange::kTypeId) {}
    // Deletes the entries and clears the date.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMLogMessageFilteredList entries;
    COVDateTime date;
};

// Adds the server log family to the message factory.
bool RegisterServerLogMessages();
