/*
 * Carries a grid's two arrays through a buffer, the 4-byte values before the 1-byte cells, and
 * clones a grid by passing it through the same two methods.
 */
#include "core/containers/COVBooleanGrid.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

COVBooleanGrid::COVBooleanGrid() : values(sizeof(uint32_t)), cells(1) {}

void COVBooleanGrid::Read(CQMReqBuffer& buffer) {
    ReadReqArray(buffer, values);
    ReadReqArray(buffer, cells);
}

void COVBooleanGrid::Write(CQMReqBuffer& buffer) const {
    WriteReqArray(buffer, values);
    WriteReqArray(buffer, cells);
}

COVBooleanGrid* COVBooleanGrid::Clone() const {
    auto* copy = new COVBooleanGrid;
    CopyObjectThroughBuffer(*this, *copy);
    return copy;
}
