/*
 * Writes, reads and copies report definitions of five kinds. A typed report is a kind code
 * followed by the body: the code picks the class through CreateReportFromKind, and that class's
 * Read takes the common part first and its own fields after it. Bodies have no tags, so each Write
 * and Read pair must keep the same order and widths. A report list is a count and that many typed
 * reports, and reading it ends early once the cursor can no longer be trusted to stand at the
 * start of a report.
 */
#include "model/CSCMReport.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"
#include "model/WireForms.h"

namespace {

// Copies by writing the source and reading the bytes into a new T, so a copy holds just what both
// Write and Read handle; a member left out of either keeps its default in the copy. T must be the
// concrete class, which is why each kind has its own Clone.
template <class T>
std::unique_ptr<CSCMReport> CloneAs(const T& source) {
    auto copy = std::make_unique<T>();
    CopyObjectThroughBuffer(source, *copy);
    return copy;
}

void WriteOptionalDate(CQMReqBuffer& buffer, const std::unique_ptr<COVDate>& date) {
    WriteOptional(buffer, date, [](CQMReqBuffer& b, const COVDate& d) { d.Write(b); });
}

void ReadOptionalDate(CQMReqBuffer& buffer, std::unique_ptr<COVDate>& date) {
    ReadOptional(buffer, date, [](CQMReqBuffer& b, COVDate& d) { d.Read(b); });
}

// The smallest kind adds a u32 and a u8 to the common part; the kind code comes first.
constexpr uint32_t kMinTypedReportBytes = 4 + CSCMReport::kMinWireBytes + 5;

}  // namespace

void CSCMReport::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqU8(flag);
    buffer.WriteReqString(secondText);
    filter.Write(buffer);
    buffer.WriteReqU32(kind);
    buffer.WriteReqU32(secondValue);
    buffer.WriteReqU32(thirdValue);
    buffer.WriteReqString(thirdText);
}

void CSCMReport::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqString(buffer, name);
    ReadReqU8(buffer, flag);
    ReadReqString(buffer, secondText);
    // The rule list's Read appends, so without this a report read twice would keep its old rules
    // in front of the new ones.
    filter.DeleteAll();
    // The count -1 is a filter without rules; only an unknown rule type sets the text.
    CQMString stopped;
    // The list's Read returns false in two cases, told apart by the text. Count -1 leaves the text
    // empty, so the result is true; rule type 99 sets "unknown filter rule type 99", so it is
    // false. In the second case the cursor is already at the end of the body, and the reads below
    // and in the subclasses find no bytes left.
    rulesReadWhole = filter.Read(buffer, &stopped) || stopped.IsEmpty();
    ReadReqU32(buffer, kind);
    ReadReqU32(buffer, secondValue);
    ReadReqU32(buffer, thirdValue);
    ReadReqString(buffer, thirdText);
}

void CSCMHistoryReport::Write(CQMReqBuffer& buffer) const {
    CSCMReport::Write(buffer);
    buffer.WriteReqU8(field1);
    buffer.WriteReqU8(field2);
    buffer.WriteReqU32(field3);
    buffer.WriteReqU8(field4);
    buffer.WriteReqU8(field5);
    buffer.WriteReqU32(field6);
    buffer.WriteReqU8(field7);
    buffer.WriteReqU8(field8);
    WriteReqArray(buffer, field9);
    buffer.WriteReqU8(field10);
    // The five bytes go out without a count, so the array's size is part of the wire form: a sixth
    // element would shift field16 and what follows it.
    for (uint8_t f : fields11to15) buffer.WriteReqU8(f);
    buffer.WriteReqU32(field16);
    buffer.WriteReqU32(field17);
    buffer.WriteReqU8(field18);
}

void CSCMHistoryReport::Read(CQMReqBuffer& buffer) {
    // The common part has to be consumed first, since its texts and rules vary in length and only
    // reading them brings the cursor to field1.
    CSCMReport::Read(buffer);
    ReadReqU8(buffer, field1);
    ReadReqU8(buffer, field2);
    ReadReqU32(buffer, field3);
    ReadReqU8(buffer, field4);
    ReadReqU8(buffer, field5);
    ReadReqU32(buffer, field6);
    ReadReqU8(buffer, field7);
    ReadReqU8(buffer, field8);
    ReadReqArray(buffer, field9);
    ReadReqU8(buffer, field10);
    for (uint8_t& f : fields11to15) ReadReqU8(buffer, f);
    ReadReqU32(buffer, field16);
    ReadReqU32(buffer, field17);
    ReadReqU8(buffer, field18);
}

std::unique_ptr<CSCMReport> CSCMHistoryReport::Clone() const {
    return CloneAs(*this);
}

// The u32 and the u8 make this the shortest kind, and they are the 5 bytes added in
// kMinTypedReportBytes. A kind with fewer bytes of its own would need that constant lowered.
void CSCMTrendReport::Write(CQMReqBuffer& buffer) const {
    CSCMReport::Write(buffer);
    buffer.WriteReqU32(field1);
    buffer.WriteReqU8(field2);
}

void CSCMTrendReport::Read(CQMReqBuffer& buffer) {
    CSCMReport::Read(buffer);
    ReadReqU32(buffer, field1);
    ReadReqU8(buffer, field2);
}

std::unique_ptr<CSCMReport> CSCMTrendReport::Clone() const {
    return CloneAs(*this);
}

void CSCMListReport::Write(CQMReqBuffer& buffer) const {
    CSCMReport::Write(buffer);
    buffer.WriteReqU32(field1);
    buffer.WriteReqU8(field2);
    buffer.WriteReqU8(field3);
    buffer.WriteReqU32(field4);
    buffer.WriteReqU8(field5);
    buffer.WriteReqU8(field6);
    WriteReqArray(buffer, field7);
}

void CSCMListReport::Read(CQMReqBuffer& buffer) {
    CSCMReport::Read(buffer);
    ReadReqU32(buffer, field1);
    ReadReqU8(buffer, field2);
    ReadReqU8(buffer, field3);
    ReadReqU32(buffer, field4);
    ReadReqU8(buffer, field5);
    ReadReqU8(buffer, field6);
    ReadReqArray(buffer, field7);
}

std::unique_ptr<CSCMReport> CSCMListReport::Clone() const {
    return CloneAs(*this);
}

void CSCMWorkflowReport::Write(CQMReqBuffer& buffer) const {
    CSCMReport::Write(buffer);
    buffer.WriteReqBool(flagA);
    buffer.WriteReqBool(flagB);
    buffer.WriteReqU16(value);
    // A null date still takes its presence byte, so the second date can be found whether or not
    // the first is there.
    WriteOptionalDate(buffer, firstDate);
    WriteOptionalDate(buffer, secondDate);
}

void CSCMWorkflowReport::Read(CQMReqBuffer& buffer) {
    CSCMReport::Read(buffer);
    ReadReqBool(buffer, flagA);
    ReadReqBool(buffer, flagB);
    ReadReqU16(buffer, value);
    ReadOptionalDate(buffer, firstDate);
    ReadOptionalDate(buffer, secondDate);
}

std::unique_ptr<CSCMReport> CSCMWorkflowReport::Clone() const {
    return CloneAs(*this);
}

void CSCMExternalReport::Write(CQMReqBuffer& buffer) const {
    CSCMReport::Write(buffer);
    info.Write(buffer);
    buffer.WriteReqU32(value);
}

void CSCMExternalReport::Read(CQMReqBuffer& buffer) {
    CSCMReport::Read(buffer);
    info.Read(buffer);
    ReadReqU32(buffer, value);
}

std::unique_ptr<CSCMReport> CSCMExternalReport::Clone() const {
    return CloneAs(*this);
}

// A new kind needs a case here as well as its class; until then its code, such as 5, gives null
// and ends the reading of a list.
std::unique_ptr<CSCMReport> CreateReportFromKind(uint32_t kind) {
    switch (kind) {
        case kReportKindHistory:
            return std::make_unique<CSCMHistoryReport>();
        case kReportKindTrend:
            return std::make_unique<CSCMTrendReport>();
        case kReportKindList:
            return std::make_unique<CSCMListReport>();
        case kReportKindWorkflow:
            return std::make_unique<CSCMWorkflowReport>();
        case kReportKindExternal:
            return std::make_unique<CSCMExternalReport>();
        default:
            return nullptr;
    }
}

void WriteTypedReport(CQMReqBuffer& buffer, const CSCMReport& report) {
    // The code comes from the class and not from the kind member, which Read overwrites with
    // whatever the body held. If the two differed, a reader going by the member would build the
    // wrong class and misread the fields.
    buffer.WriteReqU32(report.GetReportKind());
    report.Write(buffer);
}

std::unique_ptr<CSCMReport> ReadTypedReport(CQMReqBuffer& buffer, CQMString* error) {
    uint32_t kind = 0;
    ReadReqU32(buffer, kind);
    std::unique_ptr<CSCMReport> report = CreateReportFromKind(kind);
    if (!report) {
        buffer.SetCursor(buffer.GetEnd());
        if (error) error->Format("unknown report kind %u", kind);
        return nullptr;
    }
    report->Read(buffer);
    return report;
}

bool CSCMReportList::Write(CQMReqBuffer& buffer) const {
    // The count must match the reports written below, so empty entries are left out of both. With
    // three entries, one of them null, it writes 2 and two reports, and the result is false.
    buffer.WriteReqU32(CountPresent());
    // Positions in the list start at 1.
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (const CSCMReport* report = ReportAt(i)) WriteTypedReport(buffer, *report);
    }
    return CountPresent() == GetCount();
}

bool CSCMReportList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    const ListCount n = ReadListCount(buffer, kMinTypedReportBytes);
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        std::unique_ptr<CSCMReport> report = ReadTypedReport(buffer);
        if (!report) return false;
        // Taken before the move, which leaves the pointer null.
        const bool whole = report->ReadWhole();
        Add(std::move(report));
        // The incomplete report stays in the list, unlike one of unknown kind. If the second of
        // three stops at a rule, the list ends with two reports; if the second has an unknown
        // kind, it ends with one.
        if (!whole) return false;
    }
    return true;
}

void CSCMReportList::Add(std::unique_ptr<CSCMReport> report) {
    // The list takes a raw pointer and becomes its owner, so the unique_ptr has to let go of it
    // here.
    if (report) Append(report.release());
}
