#pragma once
// The result lines of a saved report as the server sends them, in four kinds: history lines
// (one per file with its events), trend lines (event counts per user, per day or per time
// period), workflow lines (counts per workflow state per day) and list lines (one file-list
// entry each). CreateReportLineList builds the list of the report's kind and reads it.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMEvent.h"
#include "model/CSCMFileList.h"
#include "model/WireForms.h"

class CQMReqBuffer;
class CSCMCustomFieldList;
class CSCMStateList;

enum ReportResultType : uint32_t {
    kReportHistory = 1,
    kReportTrend = 2,
    kReportWorkflow = 3,
    kReportList = 4,
};

// The interface every line list has besides its list base.
class CReportLineList {
public:
    explicit CReportLineList(uint32_t kind) : reportKind(kind) {}
    virtual ~CReportLineList() = default;
    // Deletes every line.
    virtual void Clear() = 0;
    virtual void Write(CQMReqBuffer& buffer) const = 0;
    virtual void Read(CQMReqBuffer& buffer) = 0;

    uint32_t reportKind;  // ReportResultType
};

// The list of the kind read from the buffer; none (nothing more read) for an unknown report or
// trend kind.
std::unique_ptr<CReportLineList> CreateReportLineList(CQMReqBuffer& buffer, uint32_t reportKind);

// Counts per history event type 0 to 34 (type 0 is carried, never summed).
class CEventTypeCount {
public:
    static constexpr uint32_t kTypes = 35;

    virtual ~CEventTypeCount() = default;
    virtual void Clear();
    // The 35 counters as u16 in type order.
    virtual void Write(CQMReqBuffer& buffer) const;
    virtual void Read(CQMReqBuffer& buffer);
    // Counters 1 to 34.
    uint32_t Total() const;

    uint16_t counts[kTypes] = {};
};

class CTrendReportByUserLine : public CEventTypeCount {
public:
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CQMString user;
};

class CTrendReportByDayLine : public CEventTypeCount {
public:
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    COVDateTime day;
};

class CTrendReportByTimePeriodLine : public CEventTypeCount {
public:
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    COVDateTime start;
    COVDateTime end;
};

// Trend lines kept sorted by column 0 of the list's kind. Wire form: u32 trend kind, three u16
// settings, u32 count, the lines; Read takes the count and the lines (the kind and settings
// are read by CreateReportLineList) and adds to the lines held.
class CTrendReportLineList : public OwningList<CEventTypeCount>, public CReportLineList {
public:
    enum TrendKind : uint32_t { kByUser = 0, kByDay = 1, kByTimePeriod = 2, kByTimePeriodAlt = 3 };

    explicit CTrendReportLineList(uint32_t kind) : CReportLineList(kReportTrend), trendKind(kind) {}
    void Clear() override { DeleteAll(); }
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    // Columns 1 to 34: that counter; any other: the total (column 0 is the list's own key).
    virtual int32_t CompareColumn(uint32_t column, const CEventTypeCount& a,
                                  const CEventTypeCount& b) const;
    virtual std::unique_ptr<CEventTypeCount> NewLine() const = 0;
    CEventTypeCount* LineAt(uint32_t index) const { return Entry(index); }

    uint32_t trendKind;
    uint16_t settings[3] = {1, 0, 0};  // carried
};

// Column 0: user names ignoring case.
class CTrendReportByUserLineList : public CTrendReportLineList {
public:
    CTrendReportByUserLineList() : CTrendReportLineList(kByUser) {}
    int32_t CompareColumn(uint32_t column, const CEventTypeCount& a,
                          const CEventTypeCount& b) const override;
    std::unique_ptr<CEventTypeCount> NewLine() const override;
};

// Column 0: latest day first.
class CTrendReportByDayLineList : public CTrendReportLineList {
public:
    CTrendReportByDayLineList() : CTrendReportLineList(kByDay) {}
    int32_t CompareColumn(uint32_t column, const CEventTypeCount& a,
                          const CEventTypeCount& b) const override;
    std::unique_ptr<CEventTypeCount> NewLine() const override;
};

// Column 0: latest period start first. Keeps which of the two kinds it was read as.
class CTrendReportByTimePeriodLineList : public CTrendReportLineList {
public:
    explicit CTrendReportByTimePeriodLineList(uint32_t kind = kByTimePeriod)
        : CTrendReportLineList(kind) {}
    int32_t CompareColumn(uint32_t column, const CEventTypeCount& a,
                          const CEventTypeCount& b) const override;
    std::unique_ptr<CEventTypeCount> NewLine() const override;
};

// u32 number, two texts, the events, u16 last value; all carried.
class CHistoryReportLine {
public:
    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    uint32_t number = 0;
    CQMString text1;
    CQMString text2;
    CSCMEventList events;
    uint16_t lastValue = 0;
};

// History lines in wire order. Wire form: u32 count, the lines.
class CHistoryReportLineList : public OwningList<CHistoryReportLine, COVGrowList>,
                               public CReportLineList {
public:
    CHistoryReportLineList();
    void Clear() override { DeleteAll(); }
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CHistoryReportLine* LineAt(uint32_t index) const { return Entry(index); }
};

// A day and one u32 value per column of the list.
class CWorkflowReportByDateLine {
public:
    virtual ~CWorkflowReportByDateLine() = default;
    virtual void Write(CQMReqBuffer& buffer) const;
    virtual void Read(CQMReqBuffer& buffer);

    COVDateTime day;
    CAdvDynamicArray values{sizeof(uint32_t)};
};

// Wire form: the column names (string list), u32 count, the lines (kept in wire order).
class CWorkflowReportLineList : public OwningList<CWorkflowReportByDateLine>,
                                public CReportLineList {
public:
    CWorkflowReportLineList() : CReportLineList(kReportWorkflow) {}
    void Clear() override { DeleteAll(); }
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    // By whole days; a null line first.
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    CWorkflowReportByDateLine* LineAt(uint32_t index) const { return Entry(index); }

    CQMStringList columnNames;
};

// A file-list entry and a line text. Wire form: the text, then the entry.
class CListReportLine {
public:
    virtual ~CListReportLine() = default;
    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    std::unique_ptr<CSCMFileListObj> entry;
    CQMString text;
};

// List lines in wire order, with the sort settings a caller chooses. Wire form: u32 count, the
// lines.
class CListReportLineList : public OwningList<CListReportLine>, public CReportLineList {
public:
    static constexpr int32_t kNoColumn = -1;
    static constexpr int32_t kLastCheckinColumn = 4;
    static constexpr int32_t kFirstCustomFieldColumn = 1000;

    CListReportLineList() : CReportLineList(kReportList) {}
    void Clear() override { DeleteAll(); }
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    // Sub-repositories before files, then the primary column, then the secondary one (or
    // the last check-in time when none is set).
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    int32_t CompareListReportColumn(int32_t column, const CListReportLine& a,
                                    const CListReportLine& b) const;
    CListReportLine* LineAt(uint32_t index) const { return Entry(index); }

    int32_t primaryColumn = kNoColumn;
    bool primaryAscending = true;
    int32_t secondaryColumn = kNoColumn;
    bool secondaryAscending = true;
    const CSCMCustomFieldList* customFields = nullptr;  // not owned
    const CSCMStateList* states = nullptr;              // not owned
};
