#include "core/containers/USortedList.h"

USortedList::USortedList() : LList(sizeof(uintptr_t)) {}

uint32_t USortedList::AddSorted(uintptr_t item) {
    uint32_t low = 0;
    uint32_t high = count + 1;
    while (low < high - 1) {
        const uint32_t middle = low + (high - low) / 2;
        uintptr_t other;
        if (!GetItem(middle, &other)) break;
        if (Compare(item, other) == -1) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return Insert(1, high, &item, elementSize);
}

uint32_t USortedList::FindSorted(uintptr_t item) const {
    uint32_t low = 0;
    uint32_t high = count + 1;
    while (low < high - 1) {
        const uint32_t middle = low + (high - low) / 2;
        uintptr_t other;
        if (!GetItem(middle, &other)) return 0;
        const int32_t c = Compare(item, other);
        if (c == 0) return middle;
        if (c == -1) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return 0;
}

void USortedList::RemoveSorted(uintptr_t item) {
    const uint32_t position = FindSorted(item);
    if (position) Remove(1, position);
}

int32_t USortedList::Compare(uintptr_t a, uintptr_t b) const {
    return a < b ? -1 : (a > b ? 1 : 0);
}

uintptr_t USortedList::ItemAt(uint32_t index) const {
    uintptr_t item = 0;
    return GetItem(index, &item) ? item : 0;
}

void USortedList::SetAt(uint32_t index, uintptr_t item) {
    SetItem(index, &item);
}

void USortedList::SortWith(CompareFunction callback, void* context) {
    const uint8_t wasSorted = isSorted;
    const uint32_t n = count;
    uint64_t h = 1;
    do {
        h = 3 * h + 1;
    } while (h <= n);
    do {
        h /= 3;
        for (uint64_t i = h + 1; i <= n; ++i) {
            const uintptr_t v = ItemAt(uint32_t(i));
            uint64_t k = i;
            while (callback(ItemAt(uint32_t(k - h)), v, context) >= 1) {
                SetAt(uint32_t(k), ItemAt(uint32_t(k - h)));
                k -= h;
                if (k <= h) break;
            }
            SetAt(uint32_t(k), v);
        }
    } while (h > 1);
    isSorted = wasSorted;
}

void USortedList::Sort() {
    SortWith(CompareCallback, this);
}

void USortedList::AdjustCount(int64_t deltaCount, int64_t) {
    const uint32_t step = GetGrowBy();
    AdjustCountInSteps(deltaCount, step, step / 2);
}

int32_t USortedList::CompareCallback(uintptr_t a, uintptr_t b, void* list) {
    return static_cast<USortedList*>(list)->Compare(a, b);
}
