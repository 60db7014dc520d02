#pragma once
// The lists built on LArray: LList (pointer-sized elements for object pointers, or a given
// element size), CAdvDynamicArray (searches scan until it is sorted) and COVGrowList (grows
// in steps of ten items).

#include <cstdint>

#include "core/containers/LArray.h"

class LList : public LArray {
public:
    // Empty, counted as sorted, not keep-sorted, with the shared default comparator.
    explicit LList(uint32_t elementSize = sizeof(uintptr_t));

    virtual void SetItem(uint32_t index, const void* item);

    // Pointer lists: append, read and find object pointers.
    uint32_t AppendPointer(const void* p) { return Insert(1, kLast, &p, 0); }
    void* PointerAt(uint32_t index) const {
        void* p = nullptr;
        return GetItem(index, &p) ? p : nullptr;
    }
    // Position of this very pointer (a scan, whatever order the list keeps), 0 when absent.
    uint32_t IndexOfPointer(const void* p) const;
    // Non-null pointers: what the list writers put on the wire.
    uint32_t CountPresent() const;
};

// The arrays of 32-bit ids that messages send, and the byte cells of the boolean grid.
class CAdvDynamicArray : public LList {
public:
    explicit CAdvDynamicArray(uint32_t elementSize = sizeof(uint32_t));
};

class COVGrowList : public LList {
public:
    COVGrowList();
    void AdjustCount(int64_t deltaCount, int64_t deltaBytes) override;

protected:
    uint16_t growStep = 10;
};

// Deletes the object behind every non-null pointer of the list, then empties it. Nothing for
// no list.
template <class T>
void DeleteListItemsUnchecked(LList& list) {
    const uint32_t n = list.GetCount();
    for (uint32_t i = 1; i <= n; ++i) delete static_cast<T*>(list.PointerAt(i));
    list.RemoveAll();
}

template <class T>
void DeleteListItems(LList* list) {
    if (list) DeleteListItemsUnchecked<T>(*list);
}
