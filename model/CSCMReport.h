#pragma once
// Saved report definitions as the server keeps them: a common part (name, texts, a filter of
// rules, the report kind and three values) and the settings of each of five kinds. The client
// carries them unchanged; nothing here runs a report. On the wire a definition of unknown
// kind has no length to step over, so every reader stops at one.
//
// Common part: record header, str name, u8 flag, str second text, the rule list, u32 kind,
// u32 second value, u32 third value, str third text; then the kind's own fields.

#include <cstdint>
#include <memory>

#include "core/containers/CItemWithDBRecordIdList.h"
#include "core/containers/LList.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMExternalReportInfo.h"
#include "model/CSCMRuleList.h"

enum ReportKind : uint32_t {
    kReportKindHistory = 0,
    kReportKindTrend = 1,
    kReportKindList = 2,
    kReportKindWorkflow = 3,
    kReportKindExternal = 4,
};

class CSCMReport : public CItemWithDBRecordId {
public:
    // Header, two empty texts, an empty rule list, three u32 and an empty text.
    static constexpr uint32_t kMinWireBytes = kHeaderBytes + 4 + 1 + 4 + 4 + 4 + 4 + 4 + 4;

    ~CSCMReport() override = default;
    // The common part; each kind writes its own fields after it.
    void Write(CQMReqBuffer& buffer) const override;
    // Replaces the rules. A rule that could not be rebuilt leaves the rest of the body unread.
    void Read(CQMReqBuffer& buffer) override;
    // A new report of the same kind, equal in every wire field.
    virtual std::unique_ptr<CSCMReport> Clone() const = 0;
    // The kind of the class: the code a reader needs to rebuild it, whatever the common
    // part's kind field holds.
    virtual ReportKind GetReportKind() const = 0;
    // False after a Read whose rule list stopped at a rule of unknown type.
    bool ReadWhole() const { return rulesReadWhole; }

    CQMString name;
    uint8_t flag = 1;
    CQMString secondText;
    CSCMRuleList filter;
    uint32_t kind = 0;
    uint32_t secondValue = 0;
    uint32_t thirdValue = 0xFFFFFFFFu;
    CQMString thirdText;

protected:
    CSCMReport(ReportKind ownKind, uint32_t ownSecondValue)
        : kind(ownKind), secondValue(ownSecondValue) {}

private:
    bool rulesReadWhole = true;
};

// Each kind's own fields are carried, not interpreted: they keep their wire positions as
// names.
class CSCMHistoryReport : public CSCMReport {
public:
    CSCMHistoryReport() : CSCMReport(kReportKindHistory, 2) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    std::unique_ptr<CSCMReport> Clone() const override;
    ReportKind GetReportKind() const override { return kReportKindHistory; }

    uint8_t field1 = 1;
    uint8_t field2 = 1;
    uint32_t field3 = 1;
    uint8_t field4 = 1;
    uint8_t field5 = 0;
    uint32_t field6 = 0xFFFFFFFFu;
    uint8_t field7 = 0;
    uint8_t field8 = 0;
    CAdvDynamicArray field9;
    uint8_t field10 = 0;
    uint8_t fields11to15[5] = {1, 1, 1, 1, 1};
    uint32_t field16 = 100;
    uint32_t field17 = 3;
    uint8_t field18 = 1;
};

class CSCMTrendReport : public CSCMReport {
public:
    CSCMTrendReport() : CSCMReport(kReportKindTrend, 2) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    std::unique_ptr<CSCMReport> Clone() const override;
    ReportKind GetReportKind() const override { return kReportKindTrend; }

    uint32_t field1 = 0;
    uint8_t field2 = 1;
};

class CSCMListReport : public CSCMReport {
public:
    CSCMListReport() : CSCMReport(kReportKindList, 2) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    std::unique_ptr<CSCMReport> Clone() const override;
    ReportKind GetReportKind() const override { return kReportKindList; }

    uint32_t field1 = 0;
    uint8_t field2 = 1;
    uint8_t field3 = 0;
    uint32_t field4 = 0xFFFFFFFFu;
    uint8_t field5 = 0;
    uint8_t field6 = 0;
    CAdvDynamicArray field7;
};

// u8 flag A, u8 flag B, u16 value, then two dates each behind a presence byte. The flags and
// the presence bytes travel as 0 or 1.
class CSCMWorkflowReport : public CSCMReport {
public:
    CSCMWorkflowReport() : CSCMReport(kReportKindWorkflow, 2) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    std::unique_ptr<CSCMReport> Clone() const override;
    ReportKind GetReportKind() const override { return kReportKindWorkflow; }

    bool flagA = true;
    bool flagB = false;
    uint16_t value = 2;
    std::unique_ptr<COVDate> firstDate;  // absent when null
    std::unique_ptr<COVDate> secondDate;
};

// The five texts of the external report, then a u32.
class CSCMExternalReport : public CSCMReport {
public:
    CSCMExternalReport() : CSCMReport(kReportKindExternal, 3) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    std::unique_ptr<CSCMReport> Clone() const override;
    ReportKind GetReportKind() const override { return kReportKindExternal; }

    CSCMExternalReportInfo info;
    uint32_t value = 0;
};

// A new report of the kind with its defaults; null for a code no class has.
std::unique_ptr<CSCMReport> CreateReportFromKind(uint32_t kind);

// u32 kind of the class, then the report's own Write.
void WriteTypedReport(CQMReqBuffer& buffer, const CSCMReport& report);
// The u32 kind, then a report of that kind read from the body. Null for a kind without a
// class: the report's bytes cannot be stepped over, so the cursor goes to the end of the body
// and the error text, when given, names the kind. A report whose rules stopped is returned
// with the rules read before; it says so through ReadWhole.
std::unique_ptr<CSCMReport> ReadTypedReport(CQMReqBuffer& buffer, CQMString* error = nullptr);

// Report definitions of mixed kinds. Wire form: u32 count (no absent form), then per report
// its kind and its own wire form.
class CSCMReportList : public CItemWithDBRecordIdList {
public:
    ~CSCMReportList() override = default;
    // Counts only the reports it holds (no empty entry is counted).
    bool Write(CQMReqBuffer& buffer) const override;
    // Replaces the content with the reports read. At a kind without a class, or a report
    // whose rules stopped, the reports before stay, nothing after is read, and the result is
    // false.
    bool Read(CQMReqBuffer& buffer) override;
    // Appends and takes ownership; null is not added.
    void Add(std::unique_ptr<CSCMReport> report);
    CSCMReport* ReportAt(uint32_t index) const { return static_cast<CSCMReport*>(RecordAt(index)); }
};
