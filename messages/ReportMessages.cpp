/*
 * Serialises the report requests and answers, and lists them for the message factory. A report
 * definition or result can be absent, so a presence byte goes first, and a present one names its
 * kind before its content because the reader must pick a class before it can parse. Answers put
 * the CQMRequestResponse part ahead of their own fields. The messages whose bodies are one
 * optional list, one record id or nothing have no code here beyond their table rows.
 */
#include "messages/ReportMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

// An answer shares its request's type id and differs only in the flag, so 0x63F appears twice,
// once with false and once with true. The add/edit and delete requests have a single row because
// the plain answer serves them.
const MessageFactoryEntry kReportMessages[] = {
    {CSCMRequestHistoryReport::kTypeId, false, "CSCMRequestHistoryReport",
     &ConstructMessage<CSCMRequestHistoryReport>},
    {CSCMRequestHistoryReport::kTypeId, true, "CSCMRequestHistoryReportResp",
     &ConstructMessage<CSCMRequestHistoryReportResp>},
    {CSCMRequestLabeledFilesReport::kTypeId, false, "CSCMRequestLabeledFilesReport",
     &ConstructMessage<CSCMRequestLabeledFilesReport>},
    {CSCMRequestLabeledFilesReport::kTypeId, true, "CSCMRequestLabeledFilesReportResp",
     &ConstructMessage<CSCMRequestLabeledFilesReportResp>},
    {CSCMRequestGetReportList::kTypeId, false, "CSCMRequestGetReportList",
     &ConstructMessage<CSCMRequestGetReportList>},
    {CSCMRequestGetReportList::kTypeId, true, "CSCMRequestGetReportListResp",
     &ConstructMessage<CSCMRequestGetReportListResp>},
    {CSCMRequestAddEditReport::kTypeId, false, "CSCMRequestAddEditReport",
     &ConstructMessage<CSCMRequestAddEditReport>},
    {CSCMRequestDeleteReport::kTypeId, false, "CSCMRequestDeleteReport",
     &ConstructMessage<CSCMRequestDeleteReport>},
    {CSCMRequestGenerateReport::kTypeId, false, "CSCMRequestGenerateReport",
     &ConstructMessage<CSCMRequestGenerateReport>},
    {CSCMRequestGenerateReport::kTypeId, true, "CSCMRequestGenerateReportResp",
     &ConstructMessage<CSCMRequestGenerateReportResp>},
    {CSCMRequestGetReportingServiceList::kTypeId, false, "CSCMRequestGetReportingServiceList",
     &ConstructMessage<CSCMRequestGetReportingServiceList>},
    {CSCMRequestGetReportingServiceList::kTypeId, true, "CSCMRequestGetReportingServiceListResp",
     &ConstructMessage<CSCMRequestGetReportingServiceListResp>},
    {CSCMRequestGetStylesheetsForReportType::kTypeId, false,
     "CSCMRequestGetStylesheetsForReportType",
     &ConstructMessage<CSCMRequestGetStylesheetsForReportType>},
    {CSCMRequestGetStylesheetsForReportType::kTypeId, true,
     "CSCMRequestGetStylesheetsForReportTypeResp",
     &ConstructMessage<CSCMRequestGetStylesheetsForReportTypeResp>},
};

// A null report costs just the presence byte 0; otherwise the byte is 1 and the typed report
// follows.
void WriteOptionalReport(CQMReqBuffer& buffer, const CSCMReport* report) {
    buffer.WriteReqBool(report != nullptr);
    if (report) WriteTypedReport(buffer, *report);
}

std::unique_ptr<CSCMReport> ReadOptionalReport(CQMReqBuffer& buffer) {
    // Starts at 0 so that "absent" is the default. The byte is tested for non-zero, so a 2 counts
    // as present just as a 1 does.
    uint8_t present = 0;
    ReadReqU8(buffer, present);
    if (!present) return nullptr;
    return ReadTypedReport(buffer);
}

}  // namespace

bool CSCMRequestHistoryReport::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    options.Write(buffer);
    buffer.WriteReqBool(firstFlag);
    buffer.WriteReqBool(secondFlag);
    buffer.WriteReqBool(thirdFlag);
    return true;
}

// Emptying the texts before the options are read keeps a reused message from mixing two bodies:
// after one with two texts and then one with three, it holds three, not five.
bool CSCMRequestHistoryReport::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    options.texts.DeleteAll();  // the options' list reader appends
    options.Read(buffer);
    ReadReqBool(buffer, firstFlag);
    ReadReqBool(buffer, secondFlag);
    ReadReqBool(buffer, thirdFlag);
    return true;
}

bool CSCMRequestLabeledFilesReport::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqBool(flag);
    return true;
}

bool CSCMRequestLabeledFilesReport::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqBool(buffer, flag);
    return true;
}

bool CSCMRequestAddEditReport::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(value);
    WriteOptionalReport(buffer, report.get());
    return true;
}

bool CSCMRequestAddEditReport::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, value);
    // The assignment frees any report held from before, even when the new one is null.
    report = ReadOptionalReport(buffer);
    return true;
}

// A Write straight after this sends the number 0, a presence byte of 0, and then whatever the two
// texts still hold.
bool CSCMRequestGenerateReport::Reset() {
    value = 0;
    report.reset();
    return true;
}

bool CSCMRequestGenerateReport::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(value);
    WriteOptionalReport(buffer, report.get());
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    return true;
}

bool CSCMRequestGenerateReport::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, value);
    // A null result does not end the method. With a presence byte of 0 the two texts follow
    // directly and are read as usual.
    report = ReadOptionalReport(buffer);
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    return true;
}

bool CSCMRequestGenerateReportResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqBool(result != nullptr);
    if (result) {
        // The kind comes from the result object itself and must precede the lines: Read passes it
        // to CreateReportLineList to choose the class that understands them.
        buffer.WriteReqU32(result->reportKind);
        result->Write(buffer);
    }
    buffer.WriteReqString(text);
    return true;
}

bool CSCMRequestGenerateReportResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    // Both fields are cleared before anything is read because the early return below skips the
    // text; without this, a reused message would show the text of its previous answer there.
    result.reset();
    text.Clear();
    bool present = false;
    ReadReqBool(buffer, present);
    if (present) {
        uint32_t type = 0;
        ReadReqU32(buffer, type);
        result = CreateReportLineList(buffer, type);
        if (!result) {
            // The lines of an unknown type give no usable end position, so the rest of the body is
            // given up by moving to the end of the buffer. The message still counts as read, with
            // a null result and an empty text.
            buffer.SetCursor(buffer.GetEnd());
            return true;
        }
    }
    ReadReqString(buffer, text);
    return true;
}

// Touches only the plug-in list; the fields of the answer base are left as they are.
bool CSCMRequestGetReportingServiceListResp::Reset() {
    plugins.DeleteAll();
    return true;
}

bool CSCMRequestGetReportingServiceListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    plugins.Write(buffer);
    return true;
}

bool CSCMRequestGetReportingServiceListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    // Emptied first so that descriptions from an earlier answer do not stay in a reused message.
    plugins.DeleteAll();
    plugins.Read(buffer);
    return true;
}

bool CSCMRequestGetStylesheetsForReportType::Reset() {
    reportType = 0;
    return true;
}

bool CSCMRequestGetStylesheetsForReportType::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU16(reportType);
    return true;
}

bool CSCMRequestGetStylesheetsForReportType::Read(CQMReqBuffer& buffer) {
    ReadReqU16(buffer, reportType);
    return true;
}

// The table has static storage and so outlives this call. The result is false when another class
// already claims one of the pairs.
bool RegisterReportMessages() {
    return CQMMessageFactory::Register(kReportMessages);
}
