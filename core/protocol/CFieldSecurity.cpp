/*
 * Serializes field security entries and keeps the subtype groups sorted by their keys.
 * CFieldSecurityList puts its plain entries first and the groups after them, and each group ends
 * with an entry list of the same form. Entry lists grow with each read, while the group list
 * starts afresh.
 */
#include "core/protocol/CFieldSecurity.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/SortKeepingArrivalOrder.h"

namespace {

int32_t CompareUnsigned(uint32_t a, uint32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

bool CFieldSecurity::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(id1);
    buffer.WriteReqU32(id2);
    buffer.WriteReqU16(setting1);
    buffer.WriteReqU16(setting2);
    return true;
}

bool CFieldSecurity::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, id1);
    ReadReqU32(buffer, id2);
    ReadReqU16(buffer, setting1);
    ReadReqU16(buffer, setting2);
    return true;
}

void CFieldSecurityEntryList::Append(std::unique_ptr<CFieldSecurity> entry) {
    // Ownership passes to the list only once the pointer is stored; otherwise the entry is deleted
    // on return. A null is ignored.
    if (entry && AppendPointer(entry.get())) entry.release();
}

void CFieldSecurityEntryList::WriteList(CQMReqBuffer& buffer, const CFieldSecurityEntryList* list) {
    if (!list) {
        buffer.WriteReqU32(0);
        return;
    }
    // The count covers only the entries that follow. Each takes a marker byte and 12 bytes, so two
    // entries make 4 + 2 * 13 = 30 bytes.
    buffer.WriteReqU32(list->CountPresent());
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        if (const CFieldSecurity* entry = list->EntryAt(i)) {
            buffer.WriteReqU8(1);
            entry->Write(buffer);
        }
    }
}

void CFieldSecurityEntryList::Read(CQMReqBuffer& buffer, uint32_t wireCount) {
    // A missing entry takes one byte, a present one thirteen.
    const uint32_t n = BoundWireCount(buffer, wireCount, 1);
    // The bound assumes one byte per entry, so the bytes left are checked again on each pass. With
    // 26 bytes and a count of 100, n is 26, but two present entries use up the bytes and end the
    // loop.
    for (uint32_t i = 0; i < n && buffer.GetRemaining() > 0; ++i) {
        uint8_t present = 0;
        ReadReqU8(buffer, present);
        if (!present) continue;
        auto entry = std::make_unique<CFieldSecurity>();
        entry->Read(buffer);
        Append(std::move(entry));
    }
}

void CSubtypeFieldSecurity::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU32(key1);
    buffer.WriteReqU32(key2);
    CFieldSecurityEntryList::WriteList(buffer, &entries);
}

void CSubtypeFieldSecurity::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqU32(buffer, key1);
    ReadReqU32(buffer, key2);
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    entries.Read(buffer, wireCount);
}

int32_t CSubtypeFieldSecurityList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const CSubtypeFieldSecurity*>(a);
    const auto* y = reinterpret_cast<const CSubtypeFieldSecurity*>(b);
    if (!x || !y) return 0;
    // Key 1 decides and key 2 breaks ties: (2, 9) comes before (3, 1). The default key 1,
    // 0xFFFFFFFF, sorts last.
    const int32_t c = CompareUnsigned(x->key1, y->key1);
    return c ? c : CompareUnsigned(x->key2, y->key2);
}

void CSubtypeFieldSecurityList::Append(CItemWithDBRecordId* record) {
    if (record) AddSorted(uintptr_t(record));
}

bool CSubtypeFieldSecurityList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    int32_t wireCount = 0;
    ReadReqI32(buffer, wireCount);
    // The list is already empty here, so an absent list also clears old groups. A count of 0 or
    // below -1 gives an empty list and true.
    if (wireCount == -1) return false;
    if (wireCount < 1) return true;
    ownsItems = 1;
    const uint32_t n =
        BoundWireCount(buffer, uint32_t(wireCount), CItemWithDBRecordId::kHeaderBytes + 12);
    Reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        auto record = std::make_unique<CSubtypeFieldSecurity>();
        record->Read(buffer);
        CItemWithDBRecordId* read = record.release();
        Insert(1, kLast, &read, 0);
    }
    // Groups were added at the end, past the sorting Append, so this one sort sets the order that
    // Compare defines.
    SortKeepingArrivalOrder(*this);
    return true;
}

bool CFieldSecurityList::Write(CQMReqBuffer& buffer) const {
    CFieldSecurityEntryList::WriteList(buffer, entries.get());
    subtypes.Write(buffer);
    return true;
}

bool CFieldSecurityList::Read(CQMReqBuffer& buffer) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    // A count of 0 leaves held entries alone and makes no list.
    if (wireCount) {
        if (!entries) entries = std::make_unique<CFieldSecurityEntryList>();
        entries->Read(buffer, wireCount);
    }
    subtypes.Read(buffer);
    return true;
}
