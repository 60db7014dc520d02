#pragma once
// Puts a sorted list's items in its Compare order, items that compare equal staying in the
// order they came: the order one AddSorted per item would give, without moving the list's
// tail for every item a reader adds.

#include <algorithm>
#include <cstdint>

#include "core/containers/USortedList.h"

inline void SortKeepingArrivalOrder(USortedList& list) {
    if (list.GetCount() < 2) return;
    auto* items = reinterpret_cast<uintptr_t*>(list.GetItemPointer(1));
    std::stable_sort(items, items + list.GetCount(),
                     [&list](uintptr_t a, uintptr_t b) { return list.Compare(a, b) == -1; });
}
