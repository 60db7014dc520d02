#pragma once
// The growable array under every list: fixed-size elements at 1-based positions, a pluggable
// comparator for searching and sorting, an optional keep-sorted mode, and live iterators that
// insertions and removals keep valid. Position 0 means none; where an existing item is
// addressed, 0x7FFFFFFF means the last one. The array holds raw bytes and never constructs or
// destroys what its elements point to.

#include <cstdint>

class LComparator;
class LArray;

// A walk over an array that survives insertions and removals. Position states besides
// 1..count: current 0 before the first item, -2 past the end, current -4 after the current
// item was removed, -6 (both) after the array was destroyed.
class LArrayIterator {
public:
    static constexpr int32_t kPastEnd = -2;
    static constexpr int32_t kRemoved = -4;
    static constexpr int32_t kDestroyed = -6;

    explicit LArrayIterator(LArray& array);
    ~LArrayIterator();
    LArrayIterator(const LArrayIterator&) = delete;
    LArrayIterator& operator=(const LArrayIterator&) = delete;

    // Steps to the next item and copies it out; false when the walk is over.
    bool Next(void* destination);
    int32_t GetCurrent() const { return current; }
    int32_t GetNext() const { return next; }

private:
    friend class LArray;
    LArrayIterator* nextRecord = nullptr;
    LArray* array;
    int32_t current = 0;
    int32_t next = 1;
};

class LArray {
public:
    static constexpr uint32_t kLast = 0x7FFFFFFF;

    // A comparator handed in is owned by the array; with none the array shares a default one:
    // the integer comparator for 4-byte and pointer-sized elements, the byte comparator else.
    LArray(uint32_t elementSize, LComparator* comparator, bool isSorted, bool keepSorted);
    virtual ~LArray();
    LArray(const LArray&) = delete;
    LArray& operator=(const LArray&) = delete;

    virtual uint32_t GetElementSize(uint32_t index) const;
    virtual bool GetItemData(uint32_t index, void* destination, uint32_t* size) const;
    virtual bool GetItem(uint32_t index, void* destination) const;
    virtual uint32_t Find(const void* item, uint32_t size) const;
    virtual uint32_t Insert(uint32_t count, uint32_t position, const void* item, uint32_t size);
    virtual void Remove(uint32_t count, uint32_t position);
    virtual void SetItems(uint32_t count, uint32_t position, const void* item, uint32_t size);
    virtual void Swap(uint32_t a, uint32_t b);
    virtual void Move(uint32_t from, uint32_t to);
    virtual void RemoveItem(const void* item, uint32_t size);
    // Unchecked: data + (index - 1) * element size.
    virtual uint8_t* GetItemPointer(uint32_t index) const;
    virtual void Reserve(uint32_t n);
    virtual void Sort();
    virtual uint32_t FindKey(const void* key) const;
    virtual uint32_t FindInsertPosition(const void* item, uint32_t size) const;
    virtual uint32_t FindKeyPosition(const void* key) const;
    virtual void CopyFrom(const LArray& other);
    virtual void DetachIterator(LArrayIterator* iterator);
    virtual void RemoveAll();
    virtual void CopyItemOut(uint32_t index, void* destination) const;
    virtual void StoreItem(uint32_t index, const void* source, uint32_t size);
    virtual void SetCapacity(uint32_t bytes);
    virtual void AdjustCount(int64_t deltaCount, int64_t deltaBytes);
    virtual void ShiftItems(uint32_t first, uint32_t last, int64_t deltaPositions,
                            int64_t deltaBytes);
    virtual void FillItems(uint32_t count, uint32_t position, const void* item, uint32_t size);
    virtual void SwapItems(uint32_t a, uint32_t b, void* temporary);
    virtual void MoveItem(uint32_t from, uint32_t to, void* temporary);
    virtual void CopyItem(uint32_t from, uint32_t to);
    virtual uint32_t GetItemSize(uint32_t index) const;
    virtual uint32_t GetRangeBytes(uint32_t first, uint32_t last) const;

    uint32_t GetCount() const { return count; }
    uint32_t GetUsedBytes() const { return usedBytes; }
    uint32_t GetCapacity() const { return capacity; }
    // Capacity in whole elements.
    uint32_t GetCapacityItems() const { return capacity / elementSize; }
    const uint8_t* GetData() const { return data; }
    bool IsSorted() const { return isSorted != 0; }
    bool KeepsSorted() const { return keepSorted != 0; }
    void SetSorted(bool sorted) { isSorted = sorted ? 1 : 0; }
    const LComparator& GetComparator() const { return *comparator; }
    // Replaces the whole content by n items copied from items, in storage of exactly that
    // size (none for n = 0). The flags are kept; live iterators are left where they are.
    void AssignItems(const void* items, uint32_t n);

protected:
    // 0x7FFFFFFF becomes the last position; false for 0 and positions past the count.
    bool ResolvePosition(uint32_t& position) const;
    uint32_t BinarySearch(const void* item, uint32_t size, const void* key, bool* hit,
                          int32_t* lastCompare, uint32_t* lastMiddle) const;
    // Elements below this size never take more than their own place.
    uint32_t ItemBytes(uint32_t size) const;
    void AdjustIteratorsAfterInsert(uint32_t position, uint32_t k);
    void AdjustIteratorsAfterRemove(uint32_t position, uint32_t k);
    void* NewTemporary() const;
    // The growth rule of the stepped lists: room for growItems more items when the need
    // passes the capacity; on a removal, storage freed when empty, and cut to the need plus
    // spareItems when more than growItems places are free.
    void AdjustCountInSteps(int64_t deltaCount, uint32_t growItems, uint32_t spareItems);

    uint32_t elementSize;
    uint32_t count = 0;
    uint32_t usedBytes = 0;
    uint32_t capacity = 0;
    uint8_t* data = nullptr;
    LArrayIterator* iterators = nullptr;
    LComparator* comparator;
    uint8_t ownsComparator;
    uint8_t isSorted;
    uint8_t keepSorted;

    friend class LArrayIterator;
};

// Raises the exception that a failed temporary element allocation raises: int 2.
void CheckAllocation(void* p);
