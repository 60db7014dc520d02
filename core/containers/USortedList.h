#pragma once
// The base of every list that keeps an order of its own: a pointer-sized list with an
// overridable two-item Compare, insertion and lookup by halving on that Compare, a Shell sort
// through a callback, and a growth step per list class.

#include <cstdint>

#include "core/containers/LList.h"

class USortedList : public LList {
public:
    using CompareFunction = int32_t (*)(uintptr_t a, uintptr_t b, void* context);

    USortedList();

    // Inserts behind every item that does not compare exactly -1 against the new one, so
    // equal items keep the order in which they came; returns the position.
    virtual uint32_t AddSorted(uintptr_t item);
    virtual void RemoveSorted(uintptr_t item);
    virtual uint32_t FindSorted(uintptr_t item) const;
    // The default orders the values as unsigned numbers.
    virtual int32_t Compare(uintptr_t a, uintptr_t b) const;
    // Shell sort of the whole list; leaves the is-sorted flag as it was.
    virtual void SortWith(CompareFunction callback, void* context);
    virtual uintptr_t ItemAt(uint32_t index) const;
    virtual void SetAt(uint32_t index, uintptr_t item);
    virtual uint16_t GetGrowBy() const { return 1; }

    void Sort() override;
    void AdjustCount(int64_t deltaCount, int64_t deltaBytes) override;

    static int32_t CompareCallback(uintptr_t a, uintptr_t b, void* list);

    template <class T>
    T* At(uint32_t index) const {
        return reinterpret_cast<T*>(ItemAt(index));
    }
};
