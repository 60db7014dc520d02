#pragma once
// Strings under 32-bit keys, kept in ascending key order, with a wire form of their own.

#include <cstdint>

#include "core/containers/LComparator.h"
#include "core/containers/LList.h"
#include "core/text/CQMString.h"

class CQMReqBuffer;

struct CQMStringKeyEntry {
    uint32_t key = 0;
    CQMString value;
};

// Orders entry pointers by key (three-way: the keys are unsigned); keys given alone are
// const uint32_t*. A null entry counts as key 0.
class CQMStringKeyContainerComparator : public LComparator {
public:
    int32_t Compare(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const override;
    bool IsEqual(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const override;
    int32_t CompareKey(const void* item, uint32_t size, const void* key) const override;
    bool MatchesKey(const void* item, uint32_t size, const void* key) const override;
};

// Owns its entries; every insertion finds its place by bisection.
class CQMStringKeyContainerList : public LList {
public:
    CQMStringKeyContainerList();
    ~CQMStringKeyContainerList() override;

    // Deletes each entry, then empties the list.
    void RemoveAll() override;
    CQMStringKeyEntry* EntryAt(uint32_t position) const {
        return static_cast<CQMStringKeyEntry*>(PointerAt(position));
    }
    CQMStringKeyEntry* FindEntry(uint32_t key) const;
    // Takes ownership; returns the position, 0 when the list refused it (and deleted it).
    uint32_t InsertEntry(CQMStringKeyEntry* entry);
};

class CQMStringKeyMap {
public:
    // The entry with that key gets a copy of the value; without one, a new entry is made.
    void SetValue(uint32_t key, const CQMString& value);
    // The value under the key, or null.
    const CQMString* GetValue(uint32_t key) const;
    const CQMStringKeyContainerList& Entries() const { return entries; }

    // Wire form: a u32 count, then per entry a u32 key and the string, in ascending key order.
    void Write(CQMReqBuffer& buffer) const;
    // Deletes every entry, then reads the wire form; stops when the bytes left cannot hold
    // another entry, whatever the count promised.
    void Read(CQMReqBuffer& buffer);

private:
    CQMStringKeyContainerList entries;
};
