#include "core/text/CQMStringKeyMap.h"

#include <memory>

#include "core/protocol/CQMReqBuffer.h"

namespace {

uint32_t KeyOf(const void* item) {
    const auto* entry = *static_cast<const CQMStringKeyEntry* const*>(item);
    return entry ? entry->key : 0;
}

int32_t Order(uint32_t a, uint32_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// The smallest entry on the wire: the key and an empty string's length.
constexpr uint32_t kSmallestEntry = 8;

}  // namespace

int32_t CQMStringKeyContainerComparator::Compare(const void* a, const void* b, uint32_t,
                                                 uint32_t) const {
    return Order(KeyOf(a), KeyOf(b));
}

bool CQMStringKeyContainerComparator::IsEqual(const void* a, const void* b, uint32_t,
                                              uint32_t) const {
    return KeyOf(a) == KeyOf(b);
}

int32_t CQMStringKeyContainerComparator::CompareKey(const void* item, uint32_t,
                                                    const void* key) const {
    return Order(KeyOf(item), *static_cast<const uint32_t*>(key));
}

bool CQMStringKeyContainerComparator::MatchesKey(const void* item, uint32_t,
                                                 const void* key) const {
    return KeyOf(item) == *static_cast<const uint32_t*>(key);
}

CQMStringKeyContainerList::CQMStringKeyContainerList() {
    comparator = new CQMStringKeyContainerComparator();
    ownsComparator = 1;
    isSorted = 1;
    keepSorted = 1;
}

CQMStringKeyContainerList::~CQMStringKeyContainerList() {
    CQMStringKeyContainerList::RemoveAll();
}

void CQMStringKeyContainerList::RemoveAll() {
    const uint32_t n = GetCount();
    for (uint32_t i = 1; i <= n; ++i) delete EntryAt(i);
    LList::RemoveAll();
}

CQMStringKeyEntry* CQMStringKeyContainerList::FindEntry(uint32_t key) const {
    return EntryAt(FindKey(&key));
}

uint32_t CQMStringKeyContainerList::InsertEntry(CQMStringKeyEntry* entry) {
    std::unique_ptr<CQMStringKeyEntry> owned(entry);
    const uint32_t position = AppendPointer(entry);  // keep-sorted: placed by key
    if (position != 0) owned.release();
    return position;
}

void CQMStringKeyMap::SetValue(uint32_t key, const CQMString& value) {
    if (CQMStringKeyEntry* entry = entries.FindEntry(key)) {
        entry->value = value;
        return;
    }
    auto* entry = new CQMStringKeyEntry();
    entry->key = key;
    entry->value = value;
    entries.InsertEntry(entry);
}

const CQMString* CQMStringKeyMap::GetValue(uint32_t key) const {
    const CQMStringKeyEntry* entry = entries.FindEntry(key);
    return entry ? &entry->value : nullptr;
}

void CQMStringKeyMap::Write(CQMReqBuffer& buffer) const {
    const uint32_t n = entries.GetCount();
    buffer.WriteReqU32(n);
    for (uint32_t i = 1; i <= n; ++i) {
        const CQMStringKeyEntry* entry = entries.EntryAt(i);
        buffer.WriteReqU32(entry ? entry->key : 0);
        buffer.WriteReqString(entry ? entry->value : CQMString());
    }
}

void CQMStringKeyMap::Read(CQMReqBuffer& buffer) {
    entries.RemoveAll();
    uint32_t count = 0;
    ReadReqU32(buffer, count);
    for (uint32_t i = 0; i < count && buffer.GetRemaining() >= kSmallestEntry; ++i) {
        uint32_t key = 0;
        ReadReqU32(buffer, key);
        CQMString value;
        ReadReqString(buffer, value);
        SetValue(key, value);
    }
}
