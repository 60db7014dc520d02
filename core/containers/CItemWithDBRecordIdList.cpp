/*
 * Keeps record pointers in a list and tracks in one flag, ownsItems, whether deleting them is this
 * list's job. Copying from another list clears the flag, and reading records from a buffer sets it
 * again. RemoveItem, RemoveAt and RemoveAllItems leave stored records in place with their deleted
 * flag set, while DeleteById and DeleteAll take records out at once.
 */
#include "core/containers/CItemWithDBRecordIdList.h"

#include "core/containers/ListWireForms.h"
#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"

CItemWithDBRecordIdList::~CItemWithDBRecordIdList() {
    if (ownsItems) DeleteAll();
}

int32_t CItemWithDBRecordIdList::Compare(uintptr_t a, uintptr_t b) const {
    const int32_t ia = reinterpret_cast<const CItemWithDBRecordId*>(a)->GetId();
    const int32_t ib = reinterpret_cast<const CItemWithDBRecordId*>(b)->GetId();
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

void CItemWithDBRecordIdList::CopyFrom(const LArray& other) {
    if (&other == this) return;
    // The old records must go while ownsItems still describes them; once the other list's pointers
    // are in, the flag is cleared so that they are not deleted twice.
    DeleteAll();
    LArray::CopyFrom(other);
    ownsItems = 0;
}

CItemWithDBRecordId* CItemWithDBRecordIdList::FindById(uint32_t keyId) const {
    return RecordAt(IndexOfKeyId(keyId));
}

uint32_t CItemWithDBRecordIdList::IndexOfKeyId(uint32_t keyId) const {
    for (uint32_t i = 1; i <= count; ++i) {
        const CItemWithDBRecordId* record = RecordAt(i);
        if (record && record->GetKeyId() == keyId) return i;
    }
    return 0;
}

CItemWithDBRecordId* CItemWithDBRecordIdList::NewItem() const {
    return new CItemWithDBRecordId;
}

void CItemWithDBRecordIdList::Append(CItemWithDBRecordId* record) {
    Insert(1, kLast, &record, 0);
}

void CItemWithDBRecordIdList::Discard(uint32_t position) {
    // The pointer is fetched first, because Remove closes the gap and another record may then
    // stand at this position.
    CItemWithDBRecordId* record = RecordAt(position);
    Remove(1, position);
    if (ownsItems) delete record;
}

bool CItemWithDBRecordIdList::RemoveItem(CItemWithDBRecordId*& record) {
    const uint32_t position = IndexOfPointer(record);
    if (!position || !record) return false;
    if (!record->IsNew()) {
        record->SetDeleted(true);
        return true;
    }
    Discard(position);
    record = nullptr;
    return true;
}

bool CItemWithDBRecordIdList::RemoveAt(uint32_t position) {
    CItemWithDBRecordId* record = RecordAt(position);
    return record && RemoveItem(record);
}

void CItemWithDBRecordIdList::RemoveAllItems() {
    // Walks from the end, since a new record leaves the list and shifts those behind it; the
    // positions still to visit stay valid.
    for (uint32_t i = count; i >= 1; --i) RemoveAt(i);
}

void CItemWithDBRecordIdList::DeleteById(int32_t id) {
    for (uint32_t i = 1; i <= count; ++i) {
        const CItemWithDBRecordId* record = RecordAt(i);
        if (record && record->GetId() == id) {
            Discard(i);
            return;
        }
    }
}

void CItemWithDBRecordIdList::DeleteAll() {
    if (ownsItems) {
        for (uint32_t i = 1; i <= count; ++i) delete RecordAt(i);
    }
    RemoveAll();
}

bool CItemWithDBRecordIdList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    int32_t wireCount = 0;
    ReadReqI32(buffer, wireCount);
    // The list is already empty here, so an absent count differs from a count of 0 in the return
    // value alone.
    if (wireCount == -1) return false;
    if (wireCount < 1) return true;
    // Every record from here on is made by this list, so it is this list's to delete.
    ownsItems = 1;
    const uint32_t n =
        BoundWireCount(buffer, uint32_t(wireCount), CItemWithDBRecordId::kHeaderBytes);
    Reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        CItemWithDBRecordId* record = NewItem();
        if (!record) continue;
        // The record joins the list before its fields are read, so the list can still delete it if
        // Read throws.
        Append(record);
        record->Read(buffer);
    }
    return true;
}

bool CItemWithDBRecordIdList::Write(CQMReqBuffer& buffer) const {
    WriteReqRecordList(this, buffer);
    return true;
}

bool CItemWithDBRecordIdList::WriteList(CQMReqBuffer& buffer, const CItemWithDBRecordIdList* list) {
    return list ? list->Write(buffer) : WriteReqRecordList(nullptr, buffer);
}

uint32_t CItemWithDBRecordIdList::CountNotDeleted() const {
    uint32_t n = 0;
    for (uint32_t i = 1; i <= count; ++i) {
        const CItemWithDBRecordId* record = RecordAt(i);
        if (record && !record->IsDeleted()) ++n;
    }
    return n;
}
