#pragma once
// The table a record-list answer carries: column definitions, then rows whose cells are typed
// by their column. Columns marked for totals are summed while the table is read, and the size
// of the wire form can be estimated so that a writer reserves room first.
//
// Wire form: u32 column count (0xFFFFFFFF for no table, nothing follows), the columns (u32
// table code, u32 column code, u32 field type, the name, u8 totaled, u8 second flag), u32
// record type, u16, u16, u32, u32 header values, u32 row count, the rows. A row: u32 values
// (first, record type, three to seven), u32 cell count, one cell per column in the form of its
// type. A cell of a column that does not apply to the row's record type has type 20 and no
// bytes; the others are mostly a u8 present byte and the value.

#include <cstdint>

#include "core/containers/LArray.h"
#include "core/containers/LList.h"
#include "core/text/CQMString.h"

class CQMReqBuffer;

class CQMRecordListColDef {
public:
    virtual ~CQMRecordListColDef() = default;

    bool Write(CQMReqBuffer& buffer) const;  // true
    bool Read(CQMReqBuffer& buffer);         // true

    uint32_t tableCode = 0;
    uint32_t columnCode = 0;
    uint32_t fieldType = 0;
    CQMString name;
    bool totaled = false;
    bool secondFlag = false;
    double total = 0.0;  // not on the wire
};

// The cell value of the phone-list field types: entries of a kind byte and a text of at most
// 32 bytes, NUL-ended, in a 33-byte field.
struct COVPhoneListEntry {
    static constexpr uint32_t kTextField = 33;
    uint8_t kind = 0;
    uint8_t unused[3] = {};
    char text[kTextField] = {};
    uint8_t padding[3] = {};
};
static_assert(sizeof(COVPhoneListEntry) == 40);

class COVPhoneList : public LArray {
public:
    COVPhoneList();
    // The entry at a 1-based position (0x7FFFFFFF the last); none outside the list.
    COVPhoneListEntry* ItemAt(uint32_t position) const;
    // The text cut to 32 bytes.
    void Append(uint8_t kind, const char* text);
};

// What a cell slot holds: an owned object, none (0), or the value itself.
class CQMRecordListRow {
public:
    CQMRecordListRow() = default;
    virtual ~CQMRecordListRow();
    CQMRecordListRow(const CQMRecordListRow&) = delete;
    CQMRecordListRow& operator=(const CQMRecordListRow&) = delete;

    uint32_t GetCellCount() const { return cells.GetCount(); }
    uintptr_t CellAt(uint32_t position) const;
    uint32_t CellTypeAt(uint32_t position) const;
    // Adds a cell of an effective type; with owns cells set the object behind it is the row's.
    void AppendCell(uint32_t type, uintptr_t slot);
    template <class T>
    T* ObjectAt(uint32_t position) const {
        return reinterpret_cast<T*>(CellAt(position));
    }

    bool ownsCells = true;
    uint32_t firstValue = 0;
    uint32_t recordType = 0;
    uint32_t value3 = 0;
    uint32_t value4 = 0;
    uint32_t value5 = 0;
    uint32_t value6 = 0xFFFFFFFFu;
    uint32_t value7 = 0xFFFFFFFFu;

private:
    LList cells;
    LList cellTypes{sizeof(uint32_t)};
};

class CQMRecordList {
public:
    static constexpr uint32_t kNotApplicable = 20;

    CQMRecordList() = default;
    virtual ~CQMRecordList() { Clear(); }
    CQMRecordList(const CQMRecordList&) = delete;
    CQMRecordList& operator=(const CQMRecordList&) = delete;

    // Deletes rows (and the cells they own) and columns; the header returns to its defaults.
    void Clear();
    // No table is written as the count 0xFFFFFFFF alone. True.
    static bool Write(CQMReqBuffer& buffer, const CQMRecordList* list);
    // Replaces the content; false for no table (left empty).
    static bool Read(CQMReqBuffer& buffer, CQMRecordList& list);
    bool IsColumnTotaled(uint32_t position) const;
    // The type a cell of the column has in a row of the record type.
    uint32_t EffectiveType(uint32_t position, uint32_t rowRecordType) const;

    CQMRecordListColDef* ColumnAt(uint32_t position) const {
        return static_cast<CQMRecordListColDef*>(columns.PointerAt(position));
    }
    CQMRecordListRow* RowAt(uint32_t position) const {
        return static_cast<CQMRecordListRow*>(rows.PointerAt(position));
    }
    uint32_t GetColumnCount() const { return columns.GetCount(); }
    uint32_t GetRowCount() const { return rows.GetCount(); }
    // Take ownership.
    void AppendColumn(CQMRecordListColDef* column) { columns.AppendPointer(column); }
    void AppendRow(CQMRecordListRow* row) { rows.AppendPointer(row); }

    uint32_t recordType = 0;
    uint16_t header1 = 1;
    uint16_t header2 = 1;
    uint32_t header3 = 0;
    int32_t header4 = -1;
    int16_t maxChars = 0;  // string cells are cut to it when written, above 2

private:
    LList columns;
    LList rows;
};

// The bytes the table's wire form is expected to take.
uint32_t EstimateRecordListSize(const CQMRecordList* list);
// Adds a cell's value to the total of the column at the position (1 to the column count).
// Types 4 and 60 leave out negative values; 4, 60 and 69 are rounded to two decimals first.
void AddColumnTotal(CQMRecordList& list, uint32_t position, double value, uint32_t fieldType);
