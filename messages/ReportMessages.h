#pragma once
// Reports: the history report (0x63F) and the labeled-files report (0x668), the saved report
// definitions (list 0x6AC, add or edit 0x6AD, delete 0x6AE), the report generation (0x6AF), the
// reporting services (0x6E1) and the stylesheets of a report type (0x6E4). The client never sends
// these; the factory builds them when they arrive and the serving side writes the same bodies. A
// report definition is data only: nothing here runs it. The answers to 0x6AD and 0x6AE are the
// plain answer.

#include <cstdint>
#include <memory>

#include "core/protocol/COVReportPluginInfo.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMStringList.h"
#include "messages/OptionalListAnswer.h"
#include "messages/RecordIdRequests.h"
#include "model/CHistoryReportOptions.h"
#include "model/CLabelReportItem.h"
#include "model/CReportLineList.h"
#include "model/CSCMReport.h"

// A string list travels in its strlist form.
template <>
struct MemberBody<CQMStringList> {
    static void Write(CQMReqBuffer& buffer, const CQMStringList& list) {
        CQMStringList::Write(buffer, &list);
    }
    static bool Read(CQMReqBuffer& buffer, CQMStringList& list) {
        return CQMStringList::Read(buffer, list);
    }
};

// str, str, the history report options, u8 x3 (1 each; flags, written as 1 or 0).
class CSCMRequestHistoryReport : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x63F;
    CSCMRequestHistoryReport() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CHistoryReportOptions options;
    bool firstFlag = true;
    bool secondFlag = true;
    bool thirdFlag = true;
};

// opt history report lines.
class CSCMRequestHistoryReportResp : public OptionalListAnswer<CHistoryReportLineList> {
public:
    CSCMRequestHistoryReportResp() : OptionalListAnswer(CSCMRequestHistoryReport::kTypeId) {}
};

// str x3, u8 flag (1; written as 1 or 0).
class CSCMRequestLabeledFilesReport : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x668;
    CSCMRequestLabeledFilesReport() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    bool flag = true;
};

// opt root repository item of the report tree.
class CSCMRequestLabeledFilesReportResp : public OptionalListAnswer<CLabelReportRepoItem> {
public:
    CSCMRequestLabeledFilesReportResp()
        : OptionalListAnswer(CSCMRequestLabeledFilesReport::kTypeId) {}
};

// No body.
class CSCMRequestGetReportList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6AC;
    CSCMRequestGetReportList() : CQMRequest(kTypeId) {}
};

// opt report list. A list that stopped at a report it could not rebuild is dropped.
class CSCMRequestGetReportListResp : public OptionalListAnswer<CSCMReportList> {
public:
    CSCMRequestGetReportListResp() : OptionalListAnswer(CSCMRequestGetReportList::kTypeId) {}
};

// u8 (0), opt report (its kind, then its wire form).
class CSCMRequestAddEditReport : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6AD;
    CSCMRequestAddEditReport() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    // A report of a kind without a class is absent, and nothing after it is read.
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t value = 0;
    std::unique_ptr<CSCMReport> report;  // none when null
};

// u32 report record id.
class CSCMRequestDeleteReport : public RecordIdRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6AE;
    CSCMRequestDeleteReport() : RecordIdRequest(kTypeId) {}
};

// u32 (0), opt report (as in 0x6AD), str, str.
class CSCMRequestGenerateReport : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6AF;
    CSCMRequestGenerateReport() : CQMRequest(kTypeId) {}
    // The number and the report; the texts keep their values.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    // A report of a kind without a class is absent, and nothing after it is read.
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t value = 0;
    std::unique_ptr<CSCMReport> report;  // none when null
    CQMString firstText;
    CQMString secondText;
};

// opt report result (its result type, then its lines), str.
class CSCMRequestGenerateReportResp : public CQMRequestResponse {
public:
    CSCMRequestGenerateReportResp() : CQMRequestResponse(CSCMRequestGenerateReport::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    // A result of a type (or trend kind) without a class is absent; its lines cannot be
    // stepped over, so the text after them is left unread (empty) rather than read from them.
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<CReportLineList> result;  // none when null
    CQMString text;
};

// No body.
class CSCMRequestGetReportingServiceList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6E1;
    CSCMRequestGetReportingServiceList() : CQMRequest(kTypeId) {}
};

// The plug-in list, always there (no presence byte).
class CSCMRequestGetReportingServiceListResp : public CQMRequestResponse {
public:
    CSCMRequestGetReportingServiceListResp()
        : CQMRequestResponse(CSCMRequestGetReportingServiceList::kTypeId) {
        Reset();
    }
    // Deletes the descriptions.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    COVReportPluginInfoList plugins;
};

// u16 report type (0).
class CSCMRequestGetStylesheetsForReportType : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6E4;
    CSCMRequestGetStylesheetsForReportType() : CQMRequest(kTypeId) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint16_t reportType = 0;
};

// opt strlist: the stylesheet names.
class CSCMRequestGetStylesheetsForReportTypeResp : public OptionalListAnswer<CQMStringList> {
public:
    CSCMRequestGetStylesheetsForReportTypeResp()
        : OptionalListAnswer(CSCMRequestGetStylesheetsForReportType::kTypeId) {}
};

// Adds the report family to the message factory.
bool RegisterReportMessages();
