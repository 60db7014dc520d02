#include "model/PlainCountRecordList.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"
#include "model/WireForms.h"

bool PlainCountRecordList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    // What this list makes from here on is its own to delete.
    ownsItems = 1;
    const ListCount n = ReadListCount(buffer, MinItemBytes());
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        CItemWithDBRecordId* record = NewItem();
        record->Read(buffer);
        Append(record);
    }
    return true;
}

bool PlainCountRecordList::Write(CQMReqBuffer& buffer) const {
    return WriteObjectList<CItemWithDBRecordId>(*this, buffer);
}
