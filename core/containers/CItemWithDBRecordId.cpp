/*
 * Resets a record to its unsaved state and carries its id and both flags through a buffer, reading
 * them in the order they were written.
 */
#include "core/containers/CItemWithDBRecordId.h"

#include "core/protocol/CQMReqBuffer.h"

bool CItemWithDBRecordId::Reset() {
    id = kNewId;
    modified = 0;
    deleted = 0;
    return false;
}

void CItemWithDBRecordId::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqI32(id);
    buffer.WriteReqU8(modified);
    buffer.WriteReqU8(deleted);
}

void CItemWithDBRecordId::Read(CQMReqBuffer& buffer) {
    ReadReqI32(buffer, id);
    ReadReqU8(buffer, modified);
    ReadReqU8(buffer, deleted);
}
