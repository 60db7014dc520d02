#pragma once
// The blocks of the result records handed to callers: every record, array and text comes
// zero-filled from one allocator, so that a record left half-filled by a failed allocation
// holds only NULLs beside what was copied, and its release function frees exactly that.
// Callers release the blocks with free (through the vlmx_free_* functions).

#include <cstddef>
#include <cstdint>

#include "api/c/vlmx.h"
#include "core/text/CQMString.h"

class COVBaseDateTime;

// calloc's contract: a zero-filled block of count * size bytes, or null.
using ResultAllocator = void* (*)(size_t count, size_t size);
// Replaces the allocator (tests make it fail); null restores calloc. Returns the one before.
ResultAllocator SetResultAllocator(ResultAllocator allocator);

// A zero-filled block of count * size bytes (at least one byte), or null, also when the
// product overflows.
void* AllocateResultBlock(size_t count, size_t size);

// A zero-filled record with its size field set to sizeof, or null.
template <class Record>
Record* NewResultRecord() {
    auto* record = static_cast<Record*>(AllocateResultBlock(1, sizeof(Record)));
    if (record) record->size = uint32_t(sizeof(Record));
    return record;
}

// A zero-filled array of count pointers (a block even for count 0), or null.
template <class Element>
Element** NewResultArray(uint32_t count) {
    return static_cast<Element**>(AllocateResultBlock(count, sizeof(Element*)));
}

// The UTF-8 bytes with a terminating NUL in a block of their own; null when it cannot be
// allocated.
char* CopyResultText(const CQMString& text);
// Stores a copy into field; false when the copy could not be allocated.
bool StoreText(char*& field, const CQMString& text);
// As StoreText for a non-empty text; an empty one leaves the field NULL and succeeds.
bool StoreTextUnlessEmpty(char*& field, const CQMString& text);

// Seconds since 1970 UTC; 4294967295 for an earlier or unset moment.
int64_t ResultTime(const COVBaseDateTime& moment);
// The decimal value of a version text (0 without digits), as an unsigned field holds it.
uint32_t ResultNumber(const CQMString& text);

// A new array of n pointers, written with its count into array and count; null, with both
// left as they were, when it cannot be allocated or n does not fit the count.
template <class Element>
Element** StartResultArray(uint32_t n, Element**& array, int32_t& count) {
    if (n > uint32_t(INT32_MAX)) return nullptr;
    Element** elements = NewResultArray<Element>(n);
    if (elements) {
        array = elements;
        count = int32_t(n);
    }
    return elements;
}

// An array of n texts, each copied from textAt(i) (i from 0; a null text leaves its slot
// NULL). Writes array and count only once the array exists; a failed text copy ends the
// copying with -105, the texts copied so far staying in the array. 0 or -105.
template <class TextAt>
int MakeStringArray(uint32_t n, char**& array, int32_t& count, TextAt&& textAt) {
    char** texts = StartResultArray(n, array, count);
    if (!texts) return VLMX_ERR_OUT_OF_MEMORY;
    for (uint32_t i = 0; i < n; ++i) {
        const CQMString* text = textAt(i);
        if (text && !StoreText(texts[i], *text)) return VLMX_ERR_OUT_OF_MEMORY;
    }
    return VLMX_OK;
}

// An array of n records, one per source: sourceAt(i) (i from 0) gives the source or null (a
// null source leaves its slot NULL); each record is allocated with its size set, put in its
// slot and then filled by fill(record, source), which answers 0 or -105. Writes array and
// count only once the array exists; the first failure ends the walk with -105, the records
// built so far (the failing one included) staying in the array for the caller's release.
template <class Record, class SourceAt, class Fill>
int MakeRecordArray(uint32_t n, Record**& array, int32_t& count, SourceAt&& sourceAt, Fill&& fill) {
    Record** records = StartResultArray(n, array, count);
    if (!records) return VLMX_ERR_OUT_OF_MEMORY;
    for (uint32_t i = 0; i < n; ++i) {
        const auto* source = sourceAt(i);
        if (!source) continue;
        records[i] = NewResultRecord<Record>();
        if (!records[i]) return VLMX_ERR_OUT_OF_MEMORY;
        const int result = fill(records[i], *source);
        if (result != VLMX_OK) return result;
    }
    return VLMX_OK;
}
