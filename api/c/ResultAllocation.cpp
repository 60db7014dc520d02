/*
 * Hands out zero-filled result blocks through one replaceable allocator and converts texts, times
 * and version texts into the forms that records hold. Text copies use the same block function, so
 * a replaced allocator governs them too.
 */
#include "api/c/ResultAllocation.h"

#include <cstdlib>
#include <cstring>

#include "core/time/COVDateTime.h"

namespace {

void* DefaultAllocator(size_t count, size_t size) {
    return std::calloc(count, size);
}

ResultAllocator currentAllocator = DefaultAllocator;

}  // namespace

ResultAllocator SetResultAllocator(ResultAllocator allocator) {
    const ResultAllocator previous = currentAllocator;
    currentAllocator = allocator ? allocator : DefaultAllocator;
    return previous;
}

void* AllocateResultBlock(size_t count, size_t size) {
    // Dividing tests the product without computing it: with 8-byte elements and a 64-bit size_t, a
    // count of 2^61 is refused, because the product would be 2^64.
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    // calloc may answer null for an empty block; an empty array still is a block to release.
    if (count == 0 || size == 0) return currentAllocator(1, 1);
    return currentAllocator(count, size);
}

char* CopyResultText(const CQMString& text) {
    const uint32_t n = text.GetLength();
    auto* copy = static_cast<char*>(AllocateResultBlock(size_t(n) + 1, 1));
    // The extra byte is already zero and ends the text; an empty text is just that byte.
    if (copy && n != 0) std::memcpy(copy, text.GetText(), n);
    return copy;
}

bool StoreText(char*& field, const CQMString& text) {
    field = CopyResultText(text);
    return field != nullptr;
}

bool StoreTextUnlessEmpty(char*& field, const CQMString& text) {
    if (text.IsEmpty()) {
        field = nullptr;
        return true;
    }
    return StoreText(field, text);
}

int64_t ResultTime(const COVBaseDateTime& moment) {
    return moment.ToTimeT();
}

uint32_t ResultNumber(const CQMString& text) {
    return uint32_t(CQMString::ToInt(&text));
}
