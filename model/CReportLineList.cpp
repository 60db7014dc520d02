/*
 * Reads, writes and sorts the lines of four kinds of report: trend, history, workflow and file
 * list. CreateReportLineList picks the list type from the report kind and then has the list read
 * its own lines. Trend lines are put in sorted place as they arrive, while the other kinds are
 * appended in wire order. The writers send the count of present lines and then just those lines,
 * so count and body agree even when a list holds null entries.
 */
#include "model/CReportLineList.h"

#include <cstdlib>

#include "core/containers/FieldComparisons.h"
#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"
#include "model/CSCMCustomField.h"
#include "model/CSCMCustomFieldValue.h"
#include "model/CSCMState.h"
#include "model/FileTypeNames.h"

namespace {

// The growth step of the buffer the long report lists are written into.
constexpr uint32_t kReportListStep = 10192;
// Assumed bytes per history line, used just to size the buffer up front: 200 lines ask for 15000
// bytes. It is not a limit on the length of a line.
constexpr uint32_t kHistoryLineEstimate = 75;

// Gives exactly -1, 0 or 1 and never subtracts, so unsigned operands cannot wrap around: 2 against
// 5 is -1 for uint64_t as well.
template <class T>
int32_t Sign(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Makes room for the given bytes behind the cursor and never shrinks the block. The sum is taken
// in 64 bits, and a total of UINT32_MAX or more is left alone, since the cast for SetSize would
// cut it. With the cursor at 4 and 15000 bytes wanted, a block below 15004 is set to 15004.
void ReserveBody(CQMReqBuffer& buffer, uint64_t bytes) {
    const uint64_t want = uint64_t(buffer.GetCursor()) + bytes;
    if (want < UINT32_MAX && buffer.BlockSize() < want) buffer.SetSize(uint32_t(want));
}

// A later moment first.
int32_t LatestFirst(const COVDateTime& a, const COVDateTime& b) {
    return -COVBaseDateTime::Compare(a, b, true);
}

const CQMString& TextOf(const CSCMCustomFieldValue& v) {
    // Static because the function returns a reference, which must stay valid after the call. A
    // value without text thus sorts like an empty one.
    static const CQMString empty;
    const CQMString* text = v.GetText();
    return text ? *text : empty;
}

// The field's type decides which part of the two values is compared; a type without a case here
// makes them equal.
int32_t CompareCustomValues(const CSCMCustomField& field, const CSCMCustomFieldValue& a,
                            const CSCMCustomFieldValue& b) {
    switch (field.GetFieldType()) {
        case kCustomFieldText:
        case kCustomFieldList:
        case kCustomFieldSCMUser:
            return CompareStringFieldsNoCase(TextOf(a), TextOf(b));
        case kCustomFieldInt:
            // A missing number counts as 0, so a value without one ties with a stored 0 and sorts
            // behind -1.
            return Sign(a.GetInt() ? *a.GetInt() : 0, b.GetInt() ? *b.GetInt() : 0);
        case kCustomFieldFloat:
            return Sign(a.GetFloat() ? *a.GetFloat() : 0.0, b.GetFloat() ? *b.GetFloat() : 0.0);
        case kCustomFieldDateTime: {
            // If the field is not a CSCMCustomDateTimeField, the cast gives null and the
            // comparison gets false for its last argument.
            const auto* definition = dynamic_cast<const CSCMCustomDateTimeField*>(&field);
            return CompareDateTimeFields(a.GetDateTime(), b.GetDateTime(),
                                         definition && definition->flag != 0);
        }
        case kCustomFieldCheckBox:
            // Only the presence of a value counts here: a line without one comes before a line
            // with one.
            return Sign(a.HasValue() ? 1 : 0, b.HasValue() ? 1 : 0);
        default:
            return 0;
    }
}

// Types 5 and 6 have a fixed order, 5 first, whatever their names are. Other pairs, also 5 or 6
// against a third type, go by type name, ignoring case.
int32_t CompareFileTypes(uint16_t a, uint16_t b) {
    if (a == 5 && b == 6) return -1;
    if (a == 6 && b == 5) return 1;
    return CompareStringFieldsNoCase(GetFileTypeName(a), GetFileTypeName(b));
}

// Appends count new lines, each read in turn (wire order).
template <class Line, class List>
void ReadLinesInWireOrder(CQMReqBuffer& buffer, List& list, uint32_t minLineBytes) {
    const ListCount n = ReadListCount(buffer, minLineBytes);
    // Lines already in the list stay, so the room asked for is their number plus the new ones: 3
    // held and 10 read make 13.
    list.Reserve(list.GetCount() + n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto line = std::make_unique<Line>();
        line->Read(buffer);
        list.Append(std::move(line));
    }
}

}  // namespace

void CEventTypeCount::Clear() {
    for (uint16_t& c : counts) c = 0;
}

void CEventTypeCount::Write(CQMReqBuffer& buffer) const {
    for (uint16_t c : counts) buffer.WriteReqU16(c);
}

void CEventTypeCount::Read(CQMReqBuffer& buffer) {
    for (uint16_t& c : counts) ReadReqU16(buffer, c);
}

uint32_t CEventTypeCount::Total() const {
    uint32_t total = 0;
    // Starts at 1, so counts[0] travels on the wire but is not part of the total: counts of 9, 2,
    // 3 and zeros after them give 5. The sum is 32 bits wide because several 16-bit counts can
    // exceed 65535.
    for (uint32_t i = 1; i < kTypes; ++i) total += counts[i];
    return total;
}

void CTrendReportByUserLine::Write(CQMReqBuffer& buffer) const {
    CEventTypeCount::Write(buffer);
    buffer.WriteReqString(user);
}

void CTrendReportByUserLine::Read(CQMReqBuffer& buffer) {
    CEventTypeCount::Read(buffer);
    ReadReqString(buffer, user);
}

void CTrendReportByDayLine::Write(CQMReqBuffer& buffer) const {
    CEventTypeCount::Write(buffer);
    day.Write(buffer);
}

void CTrendReportByDayLine::Read(CQMReqBuffer& buffer) {
    CEventTypeCount::Read(buffer);
    day.Read(buffer);
}

void CTrendReportByTimePeriodLine::Write(CQMReqBuffer& buffer) const {
    CEventTypeCount::Write(buffer);
    start.Write(buffer);
    end.Write(buffer);
}

void CTrendReportByTimePeriodLine::Read(CQMReqBuffer& buffer) {
    CEventTypeCount::Read(buffer);
    start.Read(buffer);
    end.Read(buffer);
}

void CTrendReportLineList::Write(CQMReqBuffer& buffer) const {
    // The kind and the settings go out here, but the Read of this class starts at the line count.
    // CreateReportLineList takes those leading fields off the buffer first, so a change to them
    // must be made in both places.
    buffer.WriteReqU32(trendKind);
    for (uint16_t s : settings) buffer.WriteReqU16(s);
    buffer.WriteReqU32(CountPresent());
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (const CEventTypeCount* line = LineAt(i)) line->Write(buffer);
    }
}

void CTrendReportLineList::Read(CQMReqBuffer& buffer) {
    // Two bytes for each count are the least a line takes; the user or the dates of the derived
    // lines come on top.
    const ListCount n = ReadListCount(buffer, CEventTypeCount::kTypes * 2);
    for (uint32_t i = 0; i < n.count; ++i) {
        // NewLine is the derived list's choice, so this one loop builds user, day or period lines.
        std::unique_ptr<CEventTypeCount> line = NewLine();
        // The line must be filled before AddSorted, which places it by its contents.
        line->Read(buffer);
        AddSorted(uintptr_t(line.release()));
    }
}

int32_t CTrendReportLineList::Compare(uintptr_t a, uintptr_t b) const {
    // Column 0 goes to the derived list's CompareColumn, so lines arrive sorted by user, by day or
    // by period start.
    return CompareColumn(0, *reinterpret_cast<const CEventTypeCount*>(a),
                         *reinterpret_cast<const CEventTypeCount*>(b));
}

int32_t CTrendReportLineList::CompareColumn(uint32_t column, const CEventTypeCount& a,
                                            const CEventTypeCount& b) const {
    // The difference alone would not be the -1 a sorted insert looks for.
    if (column >= 1 && column < CEventTypeCount::kTypes) {
        return Sign(a.counts[column], b.counts[column]);
    }
    // Column 0 and columns from kTypes up end here and compare the totals. The derived lists below
    // handle column 0 themselves, so from them only the columns out of range reach this line.
    return Sign(a.Total(), b.Total());
}

int32_t CTrendReportByUserLineList::CompareColumn(uint32_t column, const CEventTypeCount& a,
                                                  const CEventTypeCount& b) const {
    if (column != 0) return CTrendReportLineList::CompareColumn(column, a, b);
    // The casts are unchecked and rely on the list holding only lines of the type its own NewLine
    // makes. The same holds for the day and period lists.
    return CompareStringFieldsNoCase(static_cast<const CTrendReportByUserLine&>(a).user,
                                     static_cast<const CTrendReportByUserLine&>(b).user);
}

std::unique_ptr<CEventTypeCount> CTrendReportByUserLineList::NewLine() const {
    return std::make_unique<CTrendReportByUserLine>();
}

int32_t CTrendReportByDayLineList::CompareColumn(uint32_t column, const CEventTypeCount& a,
                                                 const CEventTypeCount& b) const {
    if (column != 0) return CTrendReportLineList::CompareColumn(column, a, b);
    return LatestFirst(static_cast<const CTrendReportByDayLine&>(a).day,
                       static_cast<const CTrendReportByDayLine&>(b).day);
}

std::unique_ptr<CEventTypeCount> CTrendReportByDayLineList::NewLine() const {
    return std::make_unique<CTrendReportByDayLine>();
}

int32_t CTrendReportByTimePeriodLineList::CompareColumn(uint32_t column, const CEventTypeCount& a,
                                                        const CEventTypeCount& b) const {
    if (column != 0) return CTrendReportLineList::CompareColumn(column, a, b);
    // Only the start counts: two periods that start together tie even when their ends differ.
    return LatestFirst(static_cast<const CTrendReportByTimePeriodLine&>(a).start,
                       static_cast<const CTrendReportByTimePeriodLine&>(b).start);
}

std::unique_ptr<CEventTypeCount> CTrendReportByTimePeriodLineList::NewLine() const {
    return std::make_unique<CTrendReportByTimePeriodLine>();
}

void CHistoryReportLine::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(number);
    buffer.WriteReqString(text1);
    buffer.WriteReqString(text2);
    WriteEventList(&events, buffer);
    buffer.WriteReqU16(lastValue);
}

void CHistoryReportLine::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, number);
    ReadReqString(buffer, text1);
    ReadReqString(buffer, text2);
    // An event of unknown kind ends the body: what follows reads as zeros.
    ReadEventList(events, buffer);
    ReadReqU16(buffer, lastValue);
}

CHistoryReportLineList::CHistoryReportLineList() : CReportLineList(kReportHistory) {
    growStep = 500;
}

void CHistoryReportLineList::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(CountPresent());
    buffer.SetStep(kReportListStep);
    // Comes after the count is written, so the cursor it adds to already includes those bytes.
    ReserveBody(buffer, uint64_t(kHistoryLineEstimate) * GetCount());
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (const CHistoryReportLine* line = LineAt(i)) line->Write(buffer);
    }
}

void CHistoryReportLineList::Read(CQMReqBuffer& buffer) {
    // Number, two empty texts, an empty event list, the last value.
    ReadLinesInWireOrder<CHistoryReportLine>(buffer, *this, 18);
}

void CWorkflowReportByDateLine::Write(CQMReqBuffer& buffer) const {
    day.Write(buffer);
    WriteReqArray(buffer, values);
}

void CWorkflowReportByDateLine::Read(CQMReqBuffer& buffer) {
    day.Read(buffer);
    ReadReqArray(buffer, values);
}

void CWorkflowReportLineList::Write(CQMReqBuffer& buffer) const {
    // The column names come before the line count, and Read takes them in that order.
    CQMStringList::Write(buffer, &columnNames);
    buffer.WriteReqU32(CountPresent());
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (const CWorkflowReportByDateLine* line = LineAt(i)) line->Write(buffer);
    }
}

void CWorkflowReportLineList::Read(CQMReqBuffer& buffer) {
    CQMStringList::Read(buffer, columnNames);
    // A day and an empty array.
    ReadLinesInWireOrder<CWorkflowReportByDateLine>(buffer, *this, 17);
}

int32_t CWorkflowReportLineList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const CWorkflowReportByDateLine*>(a);
    const auto* y = reinterpret_cast<const CWorkflowReportByDateLine*>(b);
    // A null line comes before a present one, and two nulls tie, so the dates below are read only
    // from present lines.
    if (!x || !y) return x == y ? 0 : (x ? 1 : -1);
    return COVBaseDateTime::Compare(x->day, y->day, false);
}

void CListReportLine::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(text);
    if (entry) {
        entry->Write(buffer);
    } else {
        // Read expects a file object behind each text, so a line without one sends a default
        // object; leaving it out would shift all that follows. After a round trip such a line has
        // an entry.
        CSCMFileListObj().Write(buffer);
    }
}

void CListReportLine::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, text);
    entry = std::make_unique<CSCMFileListObj>();
    entry->Read(buffer);
}

void CListReportLineList::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(CountPresent());
    buffer.SetStep(kReportListStep);
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (const CListReportLine* line = LineAt(i)) line->Write(buffer);
    }
}

void CListReportLineList::Read(CQMReqBuffer& buffer) {
    ReadLinesInWireOrder<CListReportLine>(buffer, *this, 4 + CSCMFileListObj::kMinWireBytes);
}

int32_t CListReportLineList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const CListReportLine*>(a);
    const auto* y = reinterpret_cast<const CListReportLine*>(b);
    // Lines without an entry tie with any other, which also lets the code below use both entries
    // freely.
    if (!x || !y || !x->entry || !y->entry) return 0;
    // Decided before either column is looked at, so entries that are not files come before files
    // in both sort directions.
    if (x->entry->IsFile() != y->entry->IsFile()) return x->entry->IsFile() ? 1 : -1;
    int32_t r = CompareListReportColumn(primaryColumn, *x, *y);
    if (r != 0) return primaryAscending ? r : -r;
    // A secondary column has the last word, even with a tie. The last check-in is tried only when
    // none is set, and primaryAscending does not turn it round.
    if (secondaryColumn != kNoColumn) {
        r = CompareListReportColumn(secondaryColumn, *x, *y);
        return secondaryAscending ? r : -r;
    }
    if (primaryColumn == kLastCheckinColumn) return 0;
    return CompareListReportColumn(kLastCheckinColumn, *x, *y);
}

int32_t CListReportLineList::CompareListReportColumn(int32_t column, const CListReportLine& la,
                                                     const CListReportLine& lb) const {
    if (!la.entry || !lb.entry) return 0;
    const CSCMFileListObj& a = *la.entry;
    const CSCMFileListObj& b = *lb.entry;
    switch (column) {
        case 0:
            return CompareStringFieldsNoCase(a.name, b.name);
        case 1:
            // Versions compare as numbers, so "9" comes before "10", which text order would
            // reverse. Text that does not start with a number counts as 0.
            return Sign(std::strtoll(a.version.GetText(), nullptr, 10),
                        std::strtoll(b.version.GetText(), nullptr, 10));
        case 2:
            // Sizes are rounded up to whole units of 1024 bytes: 1 and 1024 both give 1 and tie,
            // while 1025 gives 2. Widening to 64 bits first keeps the added 1023 from wrapping a
            // 32-bit size.
            return Sign((uint64_t(a.size) + 1023) / 1024, (uint64_t(b.size) + 1023) / 1024);
        case 3:
            return CompareFileTypes(a.fileType, b.fileType);
        case 4:
            return CompareDateTimeFields(&a.lastCheckin, &b.lastCheckin, true);
        case 5:
            return CompareStringFieldsNoCase(a.checkedOutBy, b.checkedOutBy);
        case 6:
            return CompareStringFieldsNoCase(a.checkoutLocation, b.checkoutLocation);
        case 7:
            return CompareStringFieldsNoCase(a.firstText, b.firstText);
        case 8:
            return CompareDateTimeFields(&a.modified, &b.modified, true);
        case 9:
            return CompareStringFieldsNoCase(a.repositoryPath, b.repositoryPath);
        case 10: {
            // Without a state list no names can be looked up, so all lines tie in this column.
            if (!states) return 0;
            const auto* sa = dynamic_cast<const CSCMState*>(states->FindById(a.stateId));
            const auto* sb = dynamic_cast<const CSCMState*>(states->FindById(b.stateId));
            // An entry whose state is not found comes before one whose state is, and two such
            // entries tie.
            if (!sa || !sb) return sa == sb ? 0 : (sa ? 1 : -1);
            return CompareStringFieldsNoCase(sa->name, sb->name);
        }
        case 11:
            return CompareStringFieldsNoCase(la.text, lb.text);
        default:
            break;
    }
    // From kFirstCustomFieldColumn on, the column number is itself the custom field's id, used
    // below to find both the definition and the values. If the definitions or either line's values
    // are absent, the lines tie.
    if (column < kFirstCustomFieldColumn || !customFields || !a.customFieldValues ||
        !b.customFieldValues) {
        return 0;
    }
    const auto* field =
        dynamic_cast<const CSCMCustomField*>(customFields->FindById(uint32_t(column)));
    if (!field) return 0;
    const CSCMCustomFieldValue* va = a.customFieldValues->FindByFieldId(uint32_t(column));
    const CSCMCustomFieldValue* vb = b.customFieldValues->FindByFieldId(uint32_t(column));
    // A line without a value for this field comes before a line that has one.
    if (!va || !vb) return va == vb ? 0 : (va ? 1 : -1);
    return CompareCustomValues(*field, *va, *vb);
}

// Returns null for an unknown report kind, with nothing taken from the buffer, and for an unknown
// trend kind, with the four bytes of that kind already consumed.
std::unique_ptr<CReportLineList> CreateReportLineList(CQMReqBuffer& buffer, uint32_t reportKind) {
    std::unique_ptr<CReportLineList> list;
    switch (reportKind) {
        case kReportHistory:
            list = std::make_unique<CHistoryReportLineList>();
            break;
        case kReportWorkflow:
            list = std::make_unique<CWorkflowReportLineList>();
            break;
        case kReportList:
            list = std::make_unique<CListReportLineList>();
            break;
        case kReportTrend: {
            uint32_t trendKind = 0;
            // The trend kind has to be read before the list exists, because it decides which list
            // to make.
            ReadReqU32(buffer, trendKind);
            std::unique_ptr<CTrendReportLineList> trend;
            if (trendKind == CTrendReportLineList::kByUser) {
                trend = std::make_unique<CTrendReportByUserLineList>();
            } else if (trendKind == CTrendReportLineList::kByDay) {
                trend = std::make_unique<CTrendReportByDayLineList>();
            } else if (trendKind == CTrendReportLineList::kByTimePeriod ||
                       trendKind == CTrendReportLineList::kByTimePeriodAlt) {
                // Two trend kinds share this class, so the constructor is told which of them was
                // read.
                trend = std::make_unique<CTrendReportByTimePeriodLineList>(trendKind);
            } else {
                return nullptr;
            }
            // The settings lie between the kind and the line count, so they must be taken here
            // before the common Read below.
            for (uint16_t& s : trend->settings) ReadReqU16(buffer, s);
            list = std::move(trend);
            break;
        }
        default:
            return nullptr;
    }
    list->Read(buffer);
    return list;
}
