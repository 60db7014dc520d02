/*
 * Reads, writes, sizes and frees a table whose cells are machine words holding either a small
 * value or a pointer to a heap object. The field type decides which: it is mapped to a cell kind,
 * and reading, writing, deleting and totaling all switch on that kind, so they must agree. Reading
 * takes the columns first, because a cell's type depends on its column and on its row's record
 * type. That type is stored beside the cell, and later writing and deletion rely on it alone.
 * Totals build up in the column definitions as cells are read.
 */
#include "core/protocol/CQMRecordList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/containers/CItemToTrack.h"
#include "core/containers/ListWireForms.h"
#include "core/containers/WireCount.h"
#include "core/protocol/CCustomFieldColumn.h"
#include "core/protocol/CObjectStatusColumn.h"
#include "core/protocol/CPhoneNumber.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/text/ScopedCLocale.h"
#include "core/text/WriteReqStringTruncated.h"
#include "core/time/COVDateTime.h"

namespace {

// Columns with either of these table codes apply to rows of every record type; see EffectiveType.
constexpr uint32_t kFolder = CItemToTrack::FourCC('f', 'o', 'l', 'd');
constexpr uint32_t kTask = CItemToTrack::FourCC('t', 'a', 's', 'k');
// Three u32 codes, an empty name, two flags; seven u32 values and the cell count.
constexpr uint32_t kMinColumnBytes = 18;
constexpr uint32_t kMinRowBytes = 32;
// Cells of a column that does not apply to the row carry no bytes, so rows times columns is not
// bounded by the body: the cells one table keeps are, by this many per byte of the body and by
// kMaxCells in all.
constexpr uint64_t kCellsPerBodyByte = 16;
// 16,777,216 cells, the ceiling however large the body is.
constexpr uint64_t kMaxCells = 1u << 24;

// kInline keeps its value in the slot and kNone keeps nothing; neither has a present byte. Every
// other kind owns a heap object, with slot 0 meaning absent. A new object kind needs a case in
// ReadCell, WriteCell and DeleteCell alike.
enum class CellKind {
    kString,
    kDouble,
    kPhone,
    kStatus,
    kNone,
    kDate,
    kDateTime,
    kPhoneList,
    kArray,
    kCustom,
    kNumber,
    kInline
};

// Moving a type to another kind changes both its wire form and how its slot is freed. Types not
// listed fall to kInline, so an unknown type 99 is taken as a plain u32 and its slot is never
// followed as a pointer.
CellKind KindOf(uint32_t type) {
    switch (type) {
        case 2:
        case 13:
        case 14:
        case 15:
        case 21:
        case 33:
        case 62:
            return CellKind::kString;
        case 4:
        case 60:
        case 69:
            return CellKind::kDouble;
        case 7:
        case 28:
            return CellKind::kPhone;
        case 16:
            return CellKind::kStatus;
        case 20:
            return CellKind::kNone;
        case 25:
            return CellKind::kDate;
        case 26:
            return CellKind::kDateTime;
        case 29:
        case 30:
        case 31:
        case 32:
            return CellKind::kPhoneList;
        case 42:
            return CellKind::kArray;
        case 43:
            return CellKind::kCustom;
        case 70:
            return CellKind::kNumber;
        default:
            return CellKind::kInline;
    }
}

// These are figures for reserving room, not exact sizes: a type 20 cell counts 4 here although
// WriteCell emits nothing for it. A double's 9 is the present byte plus eight bytes, and a
// number's 5 is the present byte plus a u32.
uint32_t EstimateCell(uint32_t type, uint32_t stringEstimate) {
    switch (KindOf(type)) {
        case CellKind::kString:
            return stringEstimate;
        case CellKind::kDouble:
        case CellKind::kStatus:
            return 9;
        case CellKind::kPhone:
            return 44;
        case CellKind::kDate:
        case CellKind::kDateTime:
            return 10;
        case CellKind::kPhoneList:
            return type == 29 ? 4 : 44;
        case CellKind::kCustom:
            return stringEstimate + 8;
        case CellKind::kNumber:
            return 5;
        case CellKind::kInline:
            if (type == 5 || type == 40 || type == 67) return 2;
            return type == 61 ? 9 : 4;
        case CellKind::kNone:
        case CellKind::kArray:
            break;
    }
    return 4;
}

void WritePhoneList(CQMReqBuffer& buffer, const COVPhoneList& list) {
    buffer.WriteReqU32(list.GetCount());
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        const COVPhoneListEntry* entry = list.ItemAt(i);
        buffer.WriteReqU8(entry->kind);
        buffer.WriteReqBlob(entry->text, COVPhoneListEntry::kTextField);
    }
}

// Adds to what the list already holds, which is why the reservation includes the present count.
// The wire count is bounded first, so that a false count does not drive the reservation or the
// loop.
void ReadPhoneList(CQMReqBuffer& buffer, COVPhoneList& list) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    // The kind byte and an empty text.
    const uint32_t n = BoundWireCount(buffer, wireCount, 5);
    list.Reserve(list.GetCount() + n);
    CQMString text;
    for (uint32_t i = 0; i < n; ++i) {
        uint8_t kind = 0;
        ReadReqU8(buffer, kind);
        ReadReqString(buffer, text);
        list.Append(kind, text.GetText());
    }
}

// The slot forgets the class, so whoever casts it back must name the same class T that was stored.
// The cell kind is what carries that knowledge.
template <class T>
uintptr_t Slot(T* object) {
    return reinterpret_cast<uintptr_t>(object);
}

template <class T>
uintptr_t ReadObject(CQMReqBuffer& buffer) {
    auto* object = new T;
    object->Read(buffer);
    return Slot(object);
}

// Returns the slot for one cell; an object made here belongs to the caller, which hands it to the
// row through AppendCell. The two kinds without a present byte must be dealt with before that byte
// is read, or every following cell would be read from the wrong place.
uintptr_t ReadCell(CQMReqBuffer& buffer, CellKind kind) {
    if (kind == CellKind::kNone) return 0;
    if (kind == CellKind::kInline) {
        uint32_t value = 0;
        ReadReqU32(buffer, value);
        return value;
    }
    uint8_t present = 0;
    ReadReqU8(buffer, present);
    // An absent value takes no further bytes and leaves slot 0, which the total, write and delete
    // steps all test before using the object.
    if (!present) return 0;
    switch (kind) {
        case CellKind::kString: {
            auto* text = new CQMString;
            ReadReqString(buffer, *text);
            return Slot(text);
        }
        case CellKind::kDouble: {
            auto* value = new double(0);
            ReadReqDouble(buffer, *value);
            return Slot(value);
        }
        case CellKind::kNumber: {
            auto* value = new uint32_t(0);
            ReadReqU32(buffer, *value);
            return Slot(value);
        }
        case CellKind::kPhone:
            return ReadObject<CPhoneNumber>(buffer);
        case CellKind::kStatus:
            return ReadObject<CObjectStatusColumn>(buffer);
        case CellKind::kDate:
            return ReadObject<COVDate>(buffer);
        case CellKind::kDateTime:
            return ReadObject<COVDateTime>(buffer);
        case CellKind::kCustom:
            return ReadObject<CCustomFieldColumn>(buffer);
        case CellKind::kPhoneList: {
            auto* list = new COVPhoneList;
            ReadPhoneList(buffer, *list);
            return Slot(list);
        }
        case CellKind::kArray: {
            auto* ids = new CAdvDynamicArray(sizeof(uint32_t));
            ReadReqArray(buffer, *ids);
            return Slot(ids);
        }
        case CellKind::kNone:
        case CellKind::kInline:
            break;
    }
    return 0;
}

template <class T>
const T& Object(uintptr_t slot) {
    return *reinterpret_cast<const T*>(slot);
}

// Mirrors ReadCell. For an inline cell slot 0 is the value zero and is written as such, so that
// case must come before the present test. The character limit applies to kString cells only; a
// custom field's text is written by its own class without it.
void WriteCell(CQMReqBuffer& buffer, CellKind kind, uintptr_t slot, int16_t maxChars) {
    if (kind == CellKind::kNone) return;
    if (kind == CellKind::kInline) {
        // Nothing is lost by narrowing a slot that ReadCell filled, since it came from a u32.
        buffer.WriteReqU32(uint32_t(slot));
        return;
    }
    buffer.WriteReqU8(slot ? 1 : 0);
    if (!slot) return;
    switch (kind) {
        case CellKind::kString:
            WriteReqStringTruncated(buffer, Object<CQMString>(slot), maxChars);
            break;
        case CellKind::kDouble:
            buffer.WriteReqDouble(Object<double>(slot));
            break;
        case CellKind::kNumber:
            buffer.WriteReqU32(Object<uint32_t>(slot));
            break;
        case CellKind::kPhone:
            Object<CPhoneNumber>(slot).Write(buffer);
            break;
        case CellKind::kStatus:
            Object<CObjectStatusColumn>(slot).Write(buffer);
            break;
        case CellKind::kDate:
            Object<COVDate>(slot).Write(buffer);
            break;
        case CellKind::kDateTime:
            Object<COVDateTime>(slot).Write(buffer);
            break;
        case CellKind::kCustom:
            Object<CCustomFieldColumn>(slot).Write(buffer);
            break;
        case CellKind::kPhoneList:
            WritePhoneList(buffer, Object<COVPhoneList>(slot));
            break;
        case CellKind::kArray:
            WriteReqArray(buffer, Object<CAdvDynamicArray>(slot));
            break;
        case CellKind::kNone:
        case CellKind::kInline:
            break;
    }
}

template <class T>
void DeleteObject(uintptr_t slot) {
    delete reinterpret_cast<T*>(slot);
}

// Inline slots can be nonzero without being pointers, so their case must stay empty: deleting an
// inline value of 7 would free address 7.
void DeleteCell(CellKind kind, uintptr_t slot) {
    if (!slot) return;
    switch (kind) {
        case CellKind::kString:
            DeleteObject<CQMString>(slot);
            break;
        case CellKind::kDouble:
            DeleteObject<double>(slot);
            break;
        case CellKind::kNumber:
            DeleteObject<uint32_t>(slot);
            break;
        case CellKind::kPhone:
            DeleteObject<CPhoneNumber>(slot);
            break;
        case CellKind::kStatus:
            DeleteObject<CObjectStatusColumn>(slot);
            break;
        case CellKind::kDate:
            DeleteObject<COVDate>(slot);
            break;
        case CellKind::kDateTime:
            DeleteObject<COVDateTime>(slot);
            break;
        case CellKind::kCustom:
            DeleteObject<CCustomFieldColumn>(slot);
            break;
        case CellKind::kPhoneList:
            DeleteObject<COVPhoneList>(slot);
            break;
        case CellKind::kArray:
            DeleteObject<CAdvDynamicArray>(slot);
            break;
        case CellKind::kNone:
        case CellKind::kInline:
            break;
    }
}

// A totaled column's share of one cell just read.
void AddCellToTotal(CQMRecordList& list, uint32_t position, uint32_t type, uintptr_t slot) {
    // The types that carry no amount, such as strings, dates and phones, add nothing even when
    // their column is marked as totaled. Absent objects are skipped too.
    switch (KindOf(type)) {
        case CellKind::kDouble:
            if (slot) AddColumnTotal(list, position, Object<double>(slot), type);
            break;
        case CellKind::kNumber:
            if (slot && Object<uint32_t>(slot) > 0) {
                AddColumnTotal(list, position, Object<uint32_t>(slot), type);
            }
            break;
        case CellKind::kCustom:
            if (slot) {
                const CQMString& text = Object<CCustomFieldColumn>(slot).text;
                // Text is converted to a number for the sum, with empty text counting as 0.
                AddColumnTotal(list, position, text.IsEmpty() ? 0.0 : CQMString::ToDouble(&text),
                               type);
            }
            break;
        case CellKind::kInline:
            // The value counts as unsigned: 0xFFFFFFFF adds 4294967295, not -1.
            AddColumnTotal(list, position, double(uint32_t(slot)), type);
            break;
        default:
            break;
    }
}

}  // namespace

bool CQMRecordListColDef::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(tableCode);
    buffer.WriteReqU32(columnCode);
    buffer.WriteReqU32(fieldType);
    buffer.WriteReqString(name);
    buffer.WriteReqBool(totaled);
    buffer.WriteReqBool(secondFlag);
    return true;
}

// Takes the fields in the order Write sends them. The total is not among them; it starts at 0 in a
// new definition and grows as the rows are read.
bool CQMRecordListColDef::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, tableCode);
    ReadReqU32(buffer, columnCode);
    ReadReqU32(buffer, fieldType);
    ReadReqString(buffer, name);
    ReadReqBool(buffer, totaled);
    ReadReqBool(buffer, secondFlag);
    return true;
}

COVPhoneList::COVPhoneList() : LArray(sizeof(COVPhoneListEntry), nullptr, false, false) {}

COVPhoneListEntry* COVPhoneList::ItemAt(uint32_t position) const {
    if (!ResolvePosition(position)) return nullptr;
    return reinterpret_cast<COVPhoneListEntry*>(GetItemPointer(position));
}

void COVPhoneList::Append(uint8_t kind, const char* text) {
    COVPhoneListEntry entry;
    entry.kind = kind;
    // At most 32 bytes are copied into a zeroed 33-byte field, so the last byte stays NUL: a
    // 40-byte text keeps its first 32. A null text gives an empty entry.
    const size_t n = text ? strnlen(text, COVPhoneListEntry::kTextField - 1) : 0;
    if (n) std::memcpy(entry.text, text, n);
    Insert(1, kLast, &entry, 0);
}

// Each cell is freed by the type stored with it, so the row needs no columns and can outlive them.
// With ownsCells off, the objects are left to whoever else holds them.
CQMRecordListRow::~CQMRecordListRow() {
    if (!ownsCells) return;
    for (uint32_t i = 1; i <= cells.GetCount(); ++i) {
        DeleteCell(KindOf(CellTypeAt(i)), CellAt(i));
    }
}

// A result of 0 is ambiguous: the position may lie outside the row, the object may be absent, or
// an inline value may be zero. CellTypeAt helps to tell them apart.
uintptr_t CQMRecordListRow::CellAt(uint32_t position) const {
    uintptr_t slot = 0;
    return cells.GetItem(position, &slot) ? slot : 0;
}

uint32_t CQMRecordListRow::CellTypeAt(uint32_t position) const {
    uint32_t type = 0;
    return cellTypes.GetItem(position, &type) ? type : CQMRecordList::kNotApplicable;
}

// The two lists run in parallel and must grow together; a slot at a position with another cell's
// type would be written and deleted as the wrong class.
void CQMRecordListRow::AppendCell(uint32_t type, uintptr_t slot) {
    cellTypes.Insert(1, LArray::kLast, &type, 0);
    cells.Insert(1, LArray::kLast, &slot, 0);
}

void CQMRecordList::Clear() {
    // Counting down to 1 ends the unsigned loop at 0, so an empty list runs no pass. Rows go
    // through their destructor, which frees their cells.
    for (uint32_t i = rows.GetCount(); i >= 1; --i) delete RowAt(i);
    rows.RemoveAll();
    DeleteListItemsUnchecked<CQMRecordListColDef>(columns);
    header1 = 1;
    header2 = 1;
    header3 = 0;
    header4 = -1;
    // Read clears first and the limit is not on the wire, so a limit for writing has to be set
    // after reading.
    maxChars = 0;
    recordType = 0;
}

bool CQMRecordList::IsColumnTotaled(uint32_t position) const {
    const CQMRecordListColDef* column =
        position >= 1 && position <= GetColumnCount() ? ColumnAt(position) : nullptr;
    return column && column->totaled;
}

uint32_t CQMRecordList::EffectiveType(uint32_t position, uint32_t rowRecordType) const {
    const CQMRecordListColDef* column =
        position >= 1 && position <= GetColumnCount() ? ColumnAt(position) : nullptr;
    if (!column) return kNotApplicable;
    const uint32_t table = column->tableCode;
    // A column applies when its table code is one of the two general ones or equals the row's
    // record type. For a row of record type 5, a column with table code 5 keeps its field type,
    // while one with table code 6 gives type 20 and so a cell without bytes.
    return table == kFolder || table == kTask || table == rowRecordType ? column->fieldType
                                                                        : kNotApplicable;
}

bool CQMRecordList::Write(CQMReqBuffer& buffer, const CQMRecordList* list) {
    if (!list) {
        buffer.WriteReqU32(0xFFFFFFFF);
        return true;
    }
    // Null entries are skipped below, so the count sent must be of those present: three entries
    // with one null go out as count 2 and two definitions. The rows follow the same rule.
    buffer.WriteReqU32(list->columns.CountPresent());
    for (uint32_t i = 1; i <= list->GetColumnCount(); ++i) {
        if (const CQMRecordListColDef* column = list->ColumnAt(i)) column->Write(buffer);
    }
    buffer.WriteReqU32(list->recordType);
    buffer.WriteReqU16(list->header1);
    buffer.WriteReqU16(list->header2);
    buffer.WriteReqU32(list->header3);
    buffer.WriteReqI32(list->header4);
    buffer.WriteReqU32(list->rows.CountPresent());
    for (uint32_t r = 1; r <= list->GetRowCount(); ++r) {
        const CQMRecordListRow* row = list->RowAt(r);
        if (!row) continue;
        buffer.WriteReqU32(row->firstValue);
        buffer.WriteReqU32(row->recordType);
        buffer.WriteReqU32(row->value3);
        buffer.WriteReqU32(row->value4);
        buffer.WriteReqU32(row->value5);
        buffer.WriteReqU32(row->value6);
        buffer.WriteReqU32(row->value7);
        // A cell is written by the type it was made with, which reading worked out from its
        // column: a slot is never taken for an object of another class.
        buffer.WriteReqU32(row->GetCellCount());
        for (uint32_t p = 1; p <= row->GetCellCount(); ++p) {
            WriteCell(buffer, KindOf(row->CellTypeAt(p)), row->CellAt(p), list->maxChars);
        }
    }
    return true;
}

bool CQMRecordList::Read(CQMReqBuffer& buffer, CQMRecordList& list) {
    list.Clear();
    uint32_t columnCount = 0;
    ReadReqU32(buffer, columnCount);
    // The list was cleared above, so the caller is left with an empty table and the cursor just
    // behind the count.
    if (columnCount == 0xFFFFFFFF) return false;
    columnCount = BoundWireCount(buffer, columnCount, kMinColumnBytes);
    list.columns.Reserve(columnCount);
    for (uint32_t i = 0; i < columnCount; ++i) {
        auto* column = new CQMRecordListColDef;
        // The list takes the definition before it is filled, so Clear frees it even if reading it
        // throws. Rows are handled the same way.
        list.AppendColumn(column);
        column->Read(buffer);
    }
    ReadReqU32(buffer, list.recordType);
    ReadReqU16(buffer, list.header1);
    ReadReqU16(buffer, list.header2);
    ReadReqU32(buffer, list.header3);
    ReadReqI32(buffer, list.header4);
    uint32_t rowCount = 0;
    ReadReqU32(buffer, rowCount);
    rowCount = BoundWireCount(buffer, rowCount, kMinRowBytes);
    list.rows.Reserve(rowCount);
    // With 100 bytes left and 10 columns the budget is 100 * 16 + 10 = 1610 cells. Adding the
    // column count lets even a very short body hold one full row, unless the ceiling cuts in. The
    // sum is 64-bit, so the product cannot wrap.
    uint64_t cellBudget =
        uint64_t(buffer.GetRemaining()) * kCellsPerBodyByte + list.GetColumnCount();
    if (cellBudget > kMaxCells) cellBudget = kMaxCells;
    for (uint32_t r = 0; r < rowCount; ++r) {
        auto* row = new CQMRecordListRow;
        list.AppendRow(row);
        ReadReqU32(buffer, row->firstValue);
        // Must be known before the cells, since EffectiveType compares it with each column's table
        // code.
        ReadReqU32(buffer, row->recordType);
        ReadReqU32(buffer, row->value3);
        ReadReqU32(buffer, row->value4);
        ReadReqU32(buffer, row->value5);
        ReadReqU32(buffer, row->value6);
        ReadReqU32(buffer, row->value7);
        uint32_t cellCount = 0;
        ReadReqU32(buffer, cellCount);
        // Positions past the columns carry nothing.
        if (cellCount > list.GetColumnCount()) cellCount = list.GetColumnCount();
        // With 5 cells left in the budget and 8 in the row, the count becomes 5, the cursor jumps
        // to the end, those 5 cells are still appended, and the loop stops after this row. Read
        // still returns true, so the caller sees a shortened table, and whatever it reads next
        // from the buffer starts at the end.
        const bool overBudget = cellCount > cellBudget;
        if (overBudget) {
            // More cells than such a body can mean: the rest of the table is not read.
            cellCount = uint32_t(cellBudget);
            buffer.SetCursor(buffer.GetEnd());
        }
        // Cells without bytes are charged as well, as they still take memory in the row.
        cellBudget -= cellCount;
        for (uint32_t p = 1; p <= cellCount; ++p) {
            const uint32_t type = list.EffectiveType(p, row->recordType);
            const uintptr_t slot = ReadCell(buffer, KindOf(type));
            row->AppendCell(type, slot);
            // Uses the effective type, so a cell that does not apply to its row adds nothing to
            // the column's total.
            if (list.IsColumnTotaled(p)) AddCellToTotal(list, p, type, slot);
        }
        if (overBudget) break;
    }
    return true;
}

uint32_t EstimateRecordListSize(const CQMRecordList* list) {
    if (!list) return 0;
    // The limit itself from 1 to 29, 30 for anything larger, and 0 when no limit is set.
    const uint32_t stringEstimate = list->maxChars > 0 && list->maxChars < 30
                                        ? uint32_t(list->maxChars)
                                        : (list->maxChars <= 0 ? 0 : 30);
    // With a limit of 20 and columns of types 2 and 4, a row comes to 12 + 20 + 9 = 41 bytes, and
    // ten rows to 410. Each column counts by its own field type, as if it applied to every row.
    uint64_t row = 12;
    for (uint32_t i = 1; i <= list->GetColumnCount(); ++i) {
        if (const CQMRecordListColDef* column = list->ColumnAt(i)) {
            row += EstimateCell(column->fieldType, stringEstimate);
        }
    }
    // A table without rows is sized as one row. The product is formed in 64 bits and then held at
    // UINT32_MAX rather than wrapping to a small figure.
    const uint64_t total = list->GetRowCount() ? row * list->GetRowCount() : row;
    return total < UINT32_MAX ? uint32_t(total) : UINT32_MAX;
}

void AddColumnTotal(CQMRecordList& list, uint32_t position, double value, uint32_t fieldType) {
    const bool money = fieldType == 60 || fieldType == 4;
    // Type 69 is rounded like the other two but keeps its negative values.
    if (money && value < 0) return;
    CQMRecordListColDef* column =
        position >= 1 && position <= list.GetColumnCount() ? list.ColumnAt(position) : nullptr;
    if (!column) return;
    if (money || fieldType == 69) {
        // Printing and parsing must agree on the decimal point, so both run under the C locale;
        // 2.346 becomes "2.35" and then 2.35. Each value is rounded before it is added, so the
        // total is a sum of rounded amounts. Even the largest double needs little over 300
        // characters here, so the buffer holds it.
        ScopedCLocale cLocale;
        char text[512];
        std::snprintf(text, sizeof text, "%.2f", value);
        value = std::strtod(text, nullptr);
    }
    column->total += value;
}
