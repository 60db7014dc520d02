#include "core/containers/LList.h"

LList::LList(uint32_t size) : LArray(size, nullptr, true, false) {}

void LList::SetItem(uint32_t index, const void* item) {
    SetItems(1, index, item, 0);
}

uint32_t LList::IndexOfPointer(const void* p) const {
    for (uint32_t i = 1; i <= count; ++i) {
        if (PointerAt(i) == p) return i;
    }
    return 0;
}

uint32_t LList::CountPresent() const {
    uint32_t n = 0;
    for (uint32_t i = 1; i <= count; ++i) n += PointerAt(i) ? 1 : 0;
    return n;
}

CAdvDynamicArray::CAdvDynamicArray(uint32_t size) : LList(size) {
    isSorted = 0;
}

COVGrowList::COVGrowList() : LList(sizeof(uintptr_t)) {}

void COVGrowList::AdjustCount(int64_t deltaCount, int64_t) {
    AdjustCountInSteps(deltaCount, growStep, growStep / 2);
}
