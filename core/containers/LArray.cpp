/*
 * Stores equal-sized items as raw bytes in one block, with positions counted from 1, and keeps
 * registered iterators in step while items come and go. Searches halve the range when isSorted is
 * set and scan otherwise, asking the comparator in both cases. Insert grows the storage, opens the
 * gap and fills it; Remove closes the gap and then shrinks the storage. Both move the iterators
 * last, because that step reads the new count. Items are copied bytewise, so no constructors or
 * destructors run, and whatever a stored pointer refers to is not freed here.
 */
#include "core/containers/LArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/containers/LComparator.h"

namespace {

// Byte counts live in u32 fields: a larger need is an allocation that cannot succeed.
uint32_t CheckedBytes(uint64_t bytes) {
    if (bytes > UINT32_MAX) throw std::bad_alloc();
    return uint32_t(bytes);
}

}  // namespace

// Throws the int 2 for a null block, whereas the storage routines below throw std::bad_alloc; a
// catch clause for one type does not see the other.
void CheckAllocation(void* p) {
    if (!p) throw int(2);
}

// ---- iterator -----------------------------------------------------------------------------

LArrayIterator::LArrayIterator(LArray& a) : array(&a) {
    // The iterator enters the array's chain at its head, which lets later inserts and removals
    // find and correct it.
    next = a.count ? 1 : kPastEnd;
    nextRecord = a.iterators;
    a.iterators = this;
}

LArrayIterator::~LArrayIterator() {
    // The mark kDestroyed means that the array is gone or has dropped its chain, so the array must
    // not be touched through this pointer.
    if (current != kDestroyed) array->DetachIterator(this);
}

bool LArrayIterator::Next(void* destination) {
    if (current == kDestroyed) return false;
    // The step after this one is worked out in advance, so a removal can redirect it. With 3 items
    // the calls deliver 1, 2 and 3; the third sets next to kPastEnd, and the fourth returns false.
    const int32_t previousNext = next;
    current = next;
    if (previousNext != kPastEnd) {
        next = uint32_t(current) + 1 > array->count ? kPastEnd : current + 1;
    }
    if (current < 1 || uint32_t(current) > array->count) return false;
    if (destination) array->CopyItemOut(uint32_t(current), destination);
    return true;
}

// ---- construction -------------------------------------------------------------------------

LArray::LArray(uint32_t size, LComparator* c, bool sorted, bool keep)
    : elementSize(size ? size : 1),
      comparator(c),
      ownsComparator(c ? 1 : 0),
      isSorted(sorted ? 1 : 0),
      keepSorted(keep ? 1 : 0) {
    // A comparator passed in belongs to the array, which deletes it. The shared fallbacks are not
    // owned, as ownsComparator was set from the argument.
    if (!comparator) {
        if (elementSize == 4 || elementSize == sizeof(uintptr_t)) {
            comparator = &LLongComparator::Shared();
        } else {
            comparator = &LComparator::Shared();
        }
    }
}

LArray::~LArray() {
    if (ownsComparator) delete comparator;
    std::free(data);
    // Iterators may outlive the array; the mark stops their Next and keeps their destructors from
    // reaching back.
    for (LArrayIterator* it = iterators; it; it = it->nextRecord) {
        it->current = LArrayIterator::kDestroyed;
        it->next = LArrayIterator::kDestroyed;
    }
}

// ---- reading ------------------------------------------------------------------------------

uint32_t LArray::GetElementSize(uint32_t) const {
    return elementSize;
}

bool LArray::ResolvePosition(uint32_t& position) const {
    // In an empty array kLast becomes 0, which the range test then rejects.
    if (position == kLast) position = count;
    return position != 0 && position <= count;
}

bool LArray::GetItemData(uint32_t index, void* destination, uint32_t* size) const {
    // On entry size holds the room at the destination, on return the bytes copied, which may be
    // less than an element.
    if (!size || !ResolvePosition(index)) return false;
    const uint32_t n = std::min(*size, elementSize);
    std::memcpy(destination, GetItemPointer(index), n);
    *size = n;
    return true;
}

bool LArray::GetItem(uint32_t index, void* destination) const {
    if (!ResolvePosition(index)) return false;
    CopyItemOut(index, destination);
    return true;
}

uint8_t* LArray::GetItemPointer(uint32_t index) const {
    // There is no range check, so callers resolve the position first. With 8-byte elements,
    // position 3 lies at offset 16.
    return data ? data + size_t(index - 1) * elementSize : nullptr;
}

void LArray::CopyItemOut(uint32_t index, void* destination) const {
    std::memcpy(destination, GetItemPointer(index), elementSize);
}

uint32_t LArray::GetItemSize(uint32_t) const {
    return elementSize;
}

uint32_t LArray::GetRangeBytes(uint32_t first, uint32_t last) const {
    // Both ends count: positions 3 to 5 of 4-byte elements make 12 bytes.
    return (last - first + 1) * elementSize;
}

uint32_t LArray::ItemBytes(uint32_t size) const {
    return size == 0 ? elementSize : std::min(size, elementSize);
}

// ---- searching ----------------------------------------------------------------------------

uint32_t LArray::BinarySearch(const void* item, uint32_t size, const void* key, bool* hit,
                              int32_t* lastCompare, uint32_t* lastMiddle) const {
    // The bounds are 64 bits wide so that their sum cannot wrap and high can fall to 0. The stored
    // item is the comparator's first argument, so a negative result means it sorts before the
    // sought one and the search goes right. Among equal items the hit is whichever the halving
    // meets first, not necessarily the first in the list.
    int64_t low = 1;
    int64_t high = count;
    int32_t c = 0;
    uint32_t middle = 0;
    *hit = false;
    while (low <= high) {
        middle = uint32_t((low + high) / 2);
        const uint8_t* at = GetItemPointer(middle);
        c = key ? comparator->CompareKey(at, elementSize, key)
                : comparator->Compare(at, item, elementSize, size);
        if (c == 0) {
            *hit = true;
            break;
        }
        if (c > 0) {
            high = int64_t(middle) - 1;
        } else {
            low = int64_t(middle) + 1;
        }
    }
    *lastCompare = c;
    *lastMiddle = middle;
    return middle;
}

uint32_t LArray::Find(const void* item, uint32_t size) const {
    if (count == 0) return 0;
    if (size == 0) size = elementSize;
    if (isSorted) {
        // Halving relies on isSorted being true to the comparator's order; a change that can break
        // the order must clear the flag.
        bool hit;
        int32_t c;
        uint32_t middle;
        BinarySearch(item, size, nullptr, &hit, &c, &middle);
        return hit ? middle : 0;
    }
    for (uint32_t i = 1; i <= count; ++i) {
        if (comparator->IsEqual(item, GetItemPointer(i), size, elementSize)) return i;
    }
    return 0;
}

uint32_t LArray::FindKey(const void* key) const {
    if (count == 0) return 0;
    if (isSorted) {
        bool hit;
        int32_t c;
        uint32_t middle;
        BinarySearch(nullptr, 0, key, &hit, &c, &middle);
        return hit ? middle : 0;
    }
    for (uint32_t i = 1; i <= count; ++i) {
        if (comparator->MatchesKey(GetItemPointer(i), elementSize, key)) return i;
    }
    return 0;
}

uint32_t LArray::FindInsertPosition(const void* item, uint32_t size) const {
    if (!isSorted) return kLast;
    if (count == 0) return 1;
    bool hit;
    int32_t c;
    uint32_t middle;
    BinarySearch(item, size ? size : elementSize, nullptr, &hit, &c, &middle);
    // On a miss, the last item compared is a neighbour of the gap. In 10, 20, 30 a search for 25
    // ends at position 3 with a positive result, giving 3; a search for 35 ends there with a
    // negative one, giving 4.
    return hit ? middle : middle + (c < 0 ? 1 : 0);
}

uint32_t LArray::FindKeyPosition(const void* key) const {
    if (!isSorted) return kLast;
    if (count == 0) return 1;
    bool hit;
    int32_t c;
    uint32_t middle;
    BinarySearch(nullptr, 0, key, &hit, &c, &middle);
    return hit ? middle : middle + (c < 0 ? 1 : 0);
}

// ---- changing -----------------------------------------------------------------------------

uint32_t LArray::Insert(uint32_t n, uint32_t position, const void* item, uint32_t size) {
    if (n == 0) return 0;
    if (size == 0) size = elementSize;
    // A list that keeps itself sorted ignores the caller's position. An item equal to a stored one
    // goes in front of the one that the search hit.
    if (keepSorted) position = FindInsertPosition(item, size);
    if (position > count) position = count + 1;
    if (position == 0) position = 1;
    const uint32_t oldCount = count;
    // Room must exist before the tail moves up, and growing may move the block, so item pointers
    // are taken after this call.
    AdjustCount(int64_t(n), int64_t(n) * size);
    if (position <= oldCount) {
        ShiftItems(position, oldCount, int64_t(n), int64_t(n) * elementSize);
    }
    // An insert at a free position may break the order, so the flag survives only in a list that
    // keeps itself sorted.
    isSorted = keepSorted;
    FillItems(n, position, item, size);
    AdjustIteratorsAfterInsert(position, n);
    return position;
}

void LArray::Remove(uint32_t n, uint32_t position) {
    if (n == 0 || !ResolvePosition(position)) return;
    // Cuts the run at the end of the list: with 5 items, removing 10 from position 4 removes 2.
    // The 64-bit sum cannot wrap.
    if (uint64_t(position) + n > uint64_t(count) + 1) n = count - position + 1;
    const uint32_t bytes = GetRangeBytes(position, position + n - 1);
    const uint32_t oldCount = count;
    // The tail moves down before the storage shrinks, since shrinking first could release bytes
    // that are still needed. The order of the remaining items does not change, so isSorted stays.
    if (position + n <= oldCount) {
        ShiftItems(position + n, oldCount, -int64_t(n), -int64_t(bytes));
    }
    AdjustCount(-int64_t(n), -int64_t(bytes));
    AdjustIteratorsAfterRemove(position, n);
}

void LArray::SetItems(uint32_t n, uint32_t position, const void* item, uint32_t size) {
    if (n == 0 || !ResolvePosition(position)) return;
    // Overwriting in place could break the order, so the old items are removed and the new ones go
    // where they sort, which may be another position.
    if (keepSorted) {
        Remove(n, position);
        Insert(n, position, item, size);
        return;
    }
    const uint32_t last = uint32_t(std::min<uint64_t>(uint64_t(position) + n - 1, count));
    if (item) {
        for (uint32_t i = position; i <= last; ++i) StoreItem(i, item, ItemBytes(size));
    }
    isSorted = 0;
}

void* LArray::NewTemporary() const {
    void* temporary = std::malloc(elementSize);
    CheckAllocation(temporary);
    return temporary;
}

void LArray::Swap(uint32_t a, uint32_t b) {
    // Free placement would break a list that keeps itself sorted, so such a list ignores the call,
    // as it does in Move.
    if (keepSorted || !ResolvePosition(a) || !ResolvePosition(b)) return;
    void* temporary = NewTemporary();
    SwapItems(a, b, temporary);
    std::free(temporary);
    isSorted = 0;
}

void LArray::Move(uint32_t from, uint32_t to) {
    if (keepSorted || !ResolvePosition(from) || !ResolvePosition(to) || from == to) return;
    void* temporary = NewTemporary();
    MoveItem(from, to, temporary);
    std::free(temporary);
    isSorted = 0;
}

void LArray::RemoveItem(const void* item, uint32_t size) {
    const uint32_t position = Find(item, size);
    if (position) Remove(1, position);
}

void LArray::RemoveAll() {
    // Going through Remove also moves the iterators standing on removed items; an empty list
    // returns there at once.
    Remove(count, 1);
}

void LArray::Reserve(uint32_t n) {
    // Sets the capacity to exactly count + n items. It may therefore give back spare room, but it
    // does not cut into the content.
    SetCapacity(CheckedBytes((uint64_t(count) + n) * elementSize));
}

void LArray::Sort() {
    if (isSorted) return;
    if (count <= 1) {
        isSorted = 1;
        return;
    }
    // A Shell sort with the gaps 1, 4, 13, 40 and so on. For 100 items the limit is 11, so h grows
    // to 13 and the passes use 13, 4 and 1. The last pass is a plain insertion sort, which
    // guarantees the order. Equal items may change places across the wider gaps.
    uint32_t h = 1;
    while (h < count / 9) h = 3 * h + 1;
    void* temporary = NewTemporary();
    for (; h > 0; h /= 3) {
        for (uint32_t i = h + 1; i <= count; ++i) {
            CopyItemOut(i, temporary);
            // Signed and 64 bits wide, because j drops to 0 or below when the item belongs at the
            // front of its chain.
            int64_t j = int64_t(i) - h;
            while (j > 0 && comparator->Compare(temporary, GetItemPointer(uint32_t(j)), elementSize,
                                                elementSize) < 0) {
                CopyItem(uint32_t(j), uint32_t(j + h));
                j -= h;
            }
            StoreItem(uint32_t(j + h), temporary, elementSize);
        }
    }
    isSorted = 1;
    std::free(temporary);
}

void LArray::CopyFrom(const LArray& other) {
    if (&other == this) return;
    // The new block is filled before anything old is released, so a failed allocation leaves this
    // array as it was.
    uint8_t* block = nullptr;
    if (other.capacity) {
        block = static_cast<uint8_t*>(std::malloc(other.capacity));
        if (!block) throw std::bad_alloc();
        std::memcpy(block, other.data, other.usedBytes);
    }
    std::free(data);
    if (ownsComparator) delete comparator;
    data = block;
    capacity = other.capacity;
    elementSize = other.elementSize;
    isSorted = other.isSorted;
    keepSorted = other.keepSorted;
    comparator = other.comparator;
    // The comparator is borrowed and remains the other array's to delete, so it must live as long
    // as this array compares with it.
    ownsComparator = 0;
    count = other.count;
    usedBytes = other.usedBytes;
    // Walks over the old content end; they must not reach back into this array's chain later.
    for (LArrayIterator* it = iterators; it; it = it->nextRecord) {
        it->current = LArrayIterator::kDestroyed;
        it->next = LArrayIterator::kDestroyed;
    }
    iterators = nullptr;
}

void LArray::DetachIterator(LArrayIterator* iterator) {
    // Walking over the links rather than the iterators lets the head of the chain be unhooked like
    // any other entry.
    for (LArrayIterator** link = &iterators; *link; link = &(*link)->nextRecord) {
        if (*link == iterator) {
            *link = iterator->nextRecord;
            iterator->nextRecord = nullptr;
            return;
        }
    }
}

void LArray::AssignItems(const void* items, uint32_t n) {
    const uint32_t bytes = CheckedBytes(uint64_t(n) * elementSize);
    uint8_t* block = nullptr;
    if (bytes) {
        block = static_cast<uint8_t*>(std::malloc(bytes));
        if (!block) throw std::bad_alloc();
        // The copy is made before the old block is freed, so items may point into this array's own
        // storage.
        if (items) std::memcpy(block, items, bytes);
    }
    std::free(data);
    data = block;
    capacity = bytes;
    count = n;
    usedBytes = bytes;
}

// ---- storage ------------------------------------------------------------------------------

void LArray::StoreItem(uint32_t index, const void* source, uint32_t size) {
    // Bytes beyond a shorter source keep their old content, unlike in FillItems, which clears
    // them.
    std::memmove(GetItemPointer(index), source, std::min(size, elementSize));
}

void LArray::SetCapacity(uint32_t bytes) {
    if (bytes == capacity) return;
    if (data) {
        if (bytes > 0) {
            void* block = std::realloc(data, bytes);
            // The result is checked before it replaces data, because a failed realloc leaves the
            // old block allocated.
            if (!block) throw std::bad_alloc();
            data = static_cast<uint8_t*>(block);
        } else {
            std::free(data);
            data = nullptr;
        }
    } else if (bytes > 0) {
        data = static_cast<uint8_t*>(std::malloc(bytes));
        if (!data) throw std::bad_alloc();
    }
    capacity = bytes;
}

void LArray::AdjustCount(int64_t deltaCount, int64_t) {
    const uint32_t newCount = uint32_t(int64_t(count) + deltaCount);
    const uint32_t need = CheckedBytes(uint64_t(newCount) * elementSize);
    if (need > capacity) {
        // Growth adds one spare element, and a removal keeps the spare bytes. With 4-byte items
        // and a full capacity of 12, a fourth item needs 16 and gets 20; a fifth then fits without
        // reallocation, and removing it sets 20 - 20 + 16 = 16.
        SetCapacity(CheckedBytes(uint64_t(need) + elementSize));
    } else if (deltaCount < 0) {
        SetCapacity(capacity - usedBytes + need);
    }
    count = newCount;
    usedBytes = need;
}

void LArray::AdjustCountInSteps(int64_t deltaCount, uint32_t growItems, uint32_t spareItems) {
    const uint32_t newCount = uint32_t(int64_t(count) + deltaCount);
    const uint32_t need = CheckedBytes(uint64_t(newCount) * elementSize);
    const uint64_t step = uint64_t(growItems) * elementSize;
    if (need > capacity) {
        SetCapacity(CheckedBytes(need + step));
    } else if (deltaCount < 0) {
        if (need == 0) {
            // Shrinks when more than a whole step lies idle, which avoids a reallocation on every
            // removal. With 4-byte items, a step of 8 and a spare of 2, a need of 32 in a capacity
            // of 68 leaves 36 idle, above 32, so the capacity becomes 40.
            SetCapacity(0);
        } else if (capacity - need > step) {
            SetCapacity(CheckedBytes(need + uint64_t(spareItems) * elementSize));
        }
    }
    count = newCount;
    usedBytes = need;
}

void LArray::ShiftItems(uint32_t first, uint32_t last, int64_t deltaPositions, int64_t) {
    // The ranges may overlap, hence memmove. Room at the target must already exist, and count is
    // left to the caller.
    uint8_t* from = GetItemPointer(first);
    uint8_t* to = from + deltaPositions * int64_t(elementSize);
    std::memmove(to, from, GetRangeBytes(first, last));
}

void LArray::FillItems(uint32_t n, uint32_t position, const void* item, uint32_t size) {
    // Without an item the new places stay unfilled, for the caller to write.
    if (!item) return;
    const uint32_t bytes = ItemBytes(size);
    for (uint32_t i = 0; i < n; ++i) {
        uint8_t* place = GetItemPointer(position + i);
        std::memcpy(place, item, bytes);
        // A shorter item never leaves the rest of its place undefined.
        if (bytes < elementSize) std::memset(place + bytes, 0, elementSize - bytes);
    }
}

void LArray::SwapItems(uint32_t a, uint32_t b, void* temporary) {
    CopyItemOut(a, temporary);
    CopyItem(b, a);
    StoreItem(b, temporary, elementSize);
}

void LArray::MoveItem(uint32_t from, uint32_t to, void* temporary) {
    CopyItemOut(from, temporary);
    // The items between the two positions shift by one into the place left free. Moving position 4
    // to 2 in A B C D saves D, shifts B and C up and stores D, giving A D B C.
    if (from > to) {
        ShiftItems(to, from - 1, +1, elementSize);
    } else {
        ShiftItems(from + 1, to, -1, -int64_t(elementSize));
    }
    StoreItem(to, temporary, elementSize);
}

void LArray::CopyItem(uint32_t from, uint32_t to) {
    std::memmove(GetItemPointer(to), GetItemPointer(from), elementSize);
}

// ---- iterators ----------------------------------------------------------------------------

namespace {

int32_t NextAfter(int32_t current, uint32_t count) {
    return uint32_t(current) + 1 > count ? LArrayIterator::kPastEnd : current + 1;
}

}  // namespace

void LArray::AdjustIteratorsAfterInsert(uint32_t position, uint32_t k) {
    for (LArrayIterator* it = iterators; it; it = it->nextRecord) {
        if (it->current == LArrayIterator::kRemoved) {
            // An iterator whose item was removed has just its resume point, which moves with the
            // item it refers to.
            if (it->next >= 0 && position <= uint32_t(it->next)) it->next += int32_t(k);
        } else if (it->current >= 0) {
            if (position <= uint32_t(it->current)) it->current += int32_t(k);
            // Recomputed against the new count, so an item appended behind an iterator on the last
            // position is still visited.
            it->next = NextAfter(it->current, count);
        }
    }
}

void LArray::AdjustIteratorsAfterRemove(uint32_t position, uint32_t k) {
    const uint32_t end = position + k;  // first position behind the removed run
    // The count is already reduced here. When 2 of 5 items go from position 3, an iterator on 3
    // resumes at 3, where the old item 5 now stands, and one on 5 moves to 3.
    const int32_t resume = position > count ? LArrayIterator::kPastEnd : int32_t(position);
    for (LArrayIterator* it = iterators; it; it = it->nextRecord) {
        if (it->current == LArrayIterator::kRemoved) {
            // The place where the walk resumes moves with the items, or to the gap.
            if (it->next >= 0 && uint32_t(it->next) >= end) {
                it->next -= int32_t(k);
            } else if (it->next >= 0 && uint32_t(it->next) >= position) {
                it->next = resume;
            }
        } else if (it->current < 0 || uint32_t(it->current) < position) {
            // An iterator in front of the run keeps its next position, into which the items behind
            // the run have closed up; if none followed, Next finds it beyond count and returns
            // false.
            continue;
        } else if (uint32_t(it->current) < end) {
            it->next = resume;
            it->current = LArrayIterator::kRemoved;
        } else {
            it->current -= int32_t(k);
            it->next = NextAfter(it->current, count);
        }
    }
}
