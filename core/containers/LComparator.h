#pragma once
// Order and equality of container elements. The array always hands in its own item first.

#include <cstdint>

class LComparator {
public:
    virtual ~LComparator() = default;
    // Byte by byte over the smaller size: the first difference (unsigned bytes), else the
    // difference of the sizes.
    virtual int32_t Compare(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const;
    virtual bool IsEqual(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const;
    // No key matches by default.
    virtual int32_t CompareKey(const void* item, uint32_t size, const void* key) const;
    virtual bool MatchesKey(const void* item, uint32_t size, const void* key) const;

    // The comparator every array of other element sizes shares when it is given none.
    static LComparator& Shared();
};

// Elements that are signed integers of 4 bytes (32-bit values) or of pointer size (pointers
// as numbers). Compare is three-way: a wrapping difference would order 0x7FFFFFFF below -1.
class LLongComparator : public LComparator {
public:
    int32_t Compare(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const override;
    bool IsEqual(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const override;

    // Shared by every array of 4-byte or pointer-sized elements that is given no comparator.
    static LLongComparator& Shared();
};
