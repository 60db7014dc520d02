#pragma once
// An object-status cell in the record-list table: a number and a set of ids that stay in
// ascending order as they are added.
// Wire form: u32 value, then the ids as an array (u32 element size 4, u32 count, the ids).

#include <cstdint>

#include "core/containers/LList.h"

class CQMReqBuffer;

class CObjectStatusColumn {
public:
    CObjectStatusColumn();
    virtual ~CObjectStatusColumn() = default;

    bool Write(CQMReqBuffer& buffer) const;  // true
    // The ids are taken in the order they come. True.
    bool Read(CQMReqBuffer& buffer);
    // Inserts the id at its place in the order.
    void AddId(uint32_t id);
    uint32_t GetIdCount() const { return ids.GetCount(); }
    uint32_t GetIdAt(uint32_t index) const;

    uint32_t value = 0;

private:
    // A 4-byte id array that keeps itself sorted.
    class SortedIds : public CAdvDynamicArray {
    public:
        SortedIds() { keepSorted = 1; }
    };
    SortedIds ids;
};
