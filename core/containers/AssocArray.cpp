/*
 * Keeps a sorted array of pointers to heap-allocated pairs. Add creates a pair and the array owns
 * it from then on; Remove and the destructor delete it. The comparator looks through the stored
 * pointers at the names, for ordering pairs and for finding one by a bare string. Set and Lookup
 * share that search and work on the pair it finds.
 */
#include "core/containers/AssocArray.h"

namespace {

// The array hands over the address of a slot, and the slot holds the pointer, hence the double
// indirection.
const NamedPair* PairOf(const void* item) {
    return *static_cast<const NamedPair* const*>(item);
}

bool HasName(const CQMString* name) {
    return !CQMString::IsNullOrEmpty(name);
}

int32_t CompareNames(const CQMString& a, const CQMString& b) {
    return a.Compare(b, false);
}

}  // namespace

NamedPair::NamedPair(const CQMString* n, const CQMString* v) {
    name.AssignFrom(n);
    value.AssignFrom(v);
}

bool NamedPair::GetValue(const NamedPair* pair, CQMString& out) {
    if (!pair || pair->name.IsEmpty()) {
        out = "";
        return false;
    }
    out.Assign(pair->value);
    return true;
}

int32_t AssocArrayComparator::Compare(const void* a, const void* b, uint32_t, uint32_t) const {
    const NamedPair* pa = PairOf(a);
    const NamedPair* pb = PairOf(b);
    return pa && pb ? CompareNames(pa->name, pb->name) : 0;
}

// Compare gives 0 when a pair is null, so null is ruled out first; otherwise an empty slot would
// equal everything.
bool AssocArrayComparator::IsEqual(const void* a, const void* b, uint32_t sa, uint32_t sb) const {
    return PairOf(a) && PairOf(b) && Compare(a, b, sa, sb) == 0;
}

int32_t AssocArrayComparator::CompareKey(const void* item, uint32_t, const void* key) const {
    const NamedPair* pair = PairOf(item);
    return pair && key ? CompareNames(pair->name, *static_cast<const CQMString*>(key)) : 0;
}

AssocArray::AssocArray() : LArray(sizeof(NamedPair*), new AssocArrayComparator, true, true) {}

AssocArray::~AssocArray() {
    // The slots hold plain pointers, so the pairs have to be deleted here before the slots go.
    for (uint32_t i = count; i >= 1; --i) delete PairAt(i);
    RemoveAll();
}

NamedPair* AssocArray::PairAt(uint32_t index) const {
    NamedPair* pair = nullptr;
    return GetItem(index, &pair) ? pair : nullptr;
}

uint32_t AssocArray::FindName(const CQMString* name) const {
    return FindKey(name);
}

bool AssocArray::Add(const CQMString* name, const CQMString* value) {
    if (!HasName(name)) return false;
    NamedPair* pair = new NamedPair(name, value);
    // Until Insert succeeds nothing else holds the pair, so a throw would leak it.
    try {
        Insert(1, kLast, &pair, 0);
    } catch (...) {
        delete pair;
        throw;
    }
    return true;
}

bool AssocArray::Set(const CQMString* name, const CQMString* value) {
    if (!HasName(name)) return false;
    if (NamedPair* pair = PairAt(FindName(name))) {
        // Only the value changes; the name decides the position, so the order stays intact.
        pair->value.AssignFrom(value);
        return true;
    }
    return Add(name, value);
}

bool AssocArray::Lookup(const CQMString* name, CQMString& out) const {
    if (!HasName(name)) return false;
    const NamedPair* pair = PairAt(FindName(name));
    return pair && NamedPair::GetValue(pair, out);
}

bool AssocArray::Remove(const CQMString* name) {
    if (!HasName(name)) return false;
    // The search reads the names of stored pairs, so the position is taken before the pair is
    // deleted.
    const uint32_t position = FindName(name);
    NamedPair* pair = PairAt(position);
    if (!pair) return false;
    delete pair;
    LArray::Remove(1, position);
    return true;
}

void AssocArray::AdjustCount(int64_t deltaCount, int64_t) {
    AdjustCountInSteps(deltaCount, 20, 0);
}
