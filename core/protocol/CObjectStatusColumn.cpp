#include "core/protocol/CObjectStatusColumn.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

CObjectStatusColumn::CObjectStatusColumn() = default;

bool CObjectStatusColumn::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(value);
    WriteReqArray(buffer, ids);
    return true;
}

bool CObjectStatusColumn::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, value);
    ReadReqArray(buffer, ids);
    return true;
}

void CObjectStatusColumn::AddId(uint32_t id) {
    ids.Insert(1, 0, &id, 0);
}

uint32_t CObjectStatusColumn::GetIdAt(uint32_t index) const {
    uint32_t id = 0;
    return ids.GetItem(index, &id) ? id : 0;
}
