#pragma once
// Owned name/value pairs kept in name order (case respected) and looked up by name: the
// in-memory store of a settings set.

#include <cstdint>

#include "core/containers/LArray.h"
#include "core/containers/LComparator.h"
#include "core/text/CQMString.h"

class NamedPair {
public:
    NamedPair(const CQMString* name, const CQMString* value);
    virtual ~NamedPair() = default;

    // Copies the value out; a pair whose name is empty gives "" and false.
    static bool GetValue(const NamedPair* pair, CQMString& out);

    CQMString name;
    CQMString value;
};

// Items are NamedPair pointers; a key is a CQMString pointer.
class AssocArrayComparator : public LComparator {
public:
    int32_t Compare(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const override;
    bool IsEqual(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const override;
    int32_t CompareKey(const void* item, uint32_t size, const void* key) const override;
};

class AssocArray : public LArray {
public:
    AssocArray();
    ~AssocArray() override;

    // Every operation refuses a null or empty name. Add does not look for the name first.
    bool Add(const CQMString* name, const CQMString* value);
    // Replaces the value of an existing pair, else adds one.
    bool Set(const CQMString* name, const CQMString* value);
    // Leaves out unchanged when the name is absent.
    bool Lookup(const CQMString* name, CQMString& out) const;
    bool Remove(const CQMString* name);
    using LArray::Remove;

    NamedPair* PairAt(uint32_t index) const;
    // Grows by 20 pairs; gives room back only when more than 20 places are free.
    void AdjustCount(int64_t deltaCount, int64_t deltaBytes) override;

private:
    uint32_t FindName(const CQMString* name) const;
};
