#include "core/containers/LComparator.h"

#include <algorithm>
#include <cstring>

int32_t LComparator::Compare(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const {
    const auto* pa = static_cast<const uint8_t*>(a);
    const auto* pb = static_cast<const uint8_t*>(b);
    const uint32_t n = std::min(sizeA, sizeB);
    for (uint32_t i = 0; i < n; ++i) {
        if (pa[i] != pb[i]) return int32_t(pa[i]) - int32_t(pb[i]);
    }
    return int32_t(int64_t(sizeA) - int64_t(sizeB));
}

bool LComparator::IsEqual(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const {
    return Compare(a, b, sizeA, sizeB) == 0;
}

int32_t LComparator::CompareKey(const void*, uint32_t, const void*) const {
    return 1;
}

bool LComparator::MatchesKey(const void* item, uint32_t size, const void* key) const {
    return CompareKey(item, size, key) == 0;
}

LComparator& LComparator::Shared() {
    // Never destroyed: arrays with static storage may still use it during exit.
    static LComparator* shared = new LComparator;
    return *shared;
}

namespace {

// The element as a signed number of its own width (4 bytes or pointer size).
int64_t SignedValue(const void* p, uint32_t size) {
    if (size == sizeof(int64_t)) {
        int64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    int32_t v = 0;
    std::memcpy(&v, p, std::min<uint32_t>(size, sizeof v));
    return v;
}

}  // namespace

int32_t LLongComparator::Compare(const void* a, const void* b, uint32_t sizeA,
                                 uint32_t sizeB) const {
    const int64_t va = SignedValue(a, sizeA);
    const int64_t vb = SignedValue(b, sizeB);
    return va < vb ? -1 : (va > vb ? 1 : 0);
}

bool LLongComparator::IsEqual(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const {
    return SignedValue(a, sizeA) == SignedValue(b, sizeB);
}

LLongComparator& LLongComparator::Shared() {
    static LLongComparator* shared = new LLongComparator;
    return *shared;
}
