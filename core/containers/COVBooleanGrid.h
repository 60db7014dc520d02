#pragma once
// A grid of yes/no cells in one byte array, with an array of 32-bit values, carried for the
// workflow record (which of its states may follow which). Here it only travels and is copied;
// how the values index the cells is the workflow record's business. Wire form: the values
// and then the cells, each as a value array (u32 element size, u32 count, the items).

#include "core/containers/LList.h"

class CQMReqBuffer;

class COVBooleanGrid {
public:
    COVBooleanGrid();
    virtual ~COVBooleanGrid() = default;
    COVBooleanGrid(const COVBooleanGrid&) = delete;
    COVBooleanGrid& operator=(const COVBooleanGrid&) = delete;

    // Arrays of a foreign element size read as empty.
    virtual void Read(CQMReqBuffer& buffer);
    virtual void Write(CQMReqBuffer& buffer) const;
    // A copy through a serialization buffer; it shares no storage with this grid.
    virtual COVBooleanGrid* Clone() const;

    CAdvDynamicArray& GetValues() { return values; }
    const CAdvDynamicArray& GetValues() const { return values; }
    CAdvDynamicArray& GetCells() { return cells; }
    const CAdvDynamicArray& GetCells() const { return cells; }

private:
    CAdvDynamicArray values;
    CAdvDynamicArray cells;
};
