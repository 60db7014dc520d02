#pragma once
// What the record lists of the domain model share on the wire and in memory, beside the
// list forms of core/containers/ListWireForms.h: the bounded reading of a list count, optional
// members behind a presence byte, and the owning list of object pointers.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"
#include "core/containers/ListWireForms.h"
#include "core/containers/USortedList.h"
#include "core/protocol/CQMReqBuffer.h"

// The count that stands for an absent list on the wire.
inline constexpr uint32_t kAbsentListCount = 0xFFFFFFFFu;

struct ListCount {
    bool absent = false;  // the wire held 0xFFFFFFFF
    uint32_t count = 0;   // cut to what the bytes left can hold
};

// Reads the u32 count of a list whose items take at least minItemBytes each on the wire. The
// count is cut to the items that the bytes left could hold, so that a reader never reserves
// room or loops for items that cannot be there. For lists without an absent form the count
// 0xFFFFFFFF is just a count (cut like any other).
ListCount ReadListCount(CQMReqBuffer& buffer, uint32_t minItemBytes);

// Each non-null item's Write, in list order (after a count the caller writes, with
// CountNonNull, ahead of fields of its own).
template <class T>
void WriteEachItem(CQMReqBuffer& buffer, const LList& list) {
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        if (auto* item = static_cast<const T*>(list.PointerAt(i))) item->Write(buffer);
    }
}

// The reader of the plain list form into an owning list (Append of a unique_ptr): the bounded
// count, then a new item per count, read and appended behind what the list holds. False for
// the absent count when the list has that form (nothing more is read).
template <class T, class List>
bool ReadNewItems(CQMReqBuffer& buffer, List& list, uint32_t minItemBytes, bool hasAbsentForm) {
    const ListCount n = ReadListCount(buffer, minItemBytes);
    if (n.absent && hasAbsentForm) return false;
    list.Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto item = std::make_unique<T>();
        item->Read(buffer);
        list.Append(std::move(item));
    }
    return true;
}

// The list form with a case byte after the count (file and repository lists): the count
// 0xFFFFFFFF alone for no list, else the count, the byte (1 or 0) and each item.
template <class T>
void WriteListWithCaseByte(CQMReqBuffer& buffer, const LList* list, bool caseSensitive) {
    if (!list) {
        buffer.WriteReqU32(kAbsentListCount);
        return;
    }
    buffer.WriteReqU32(list->CountPresent());
    buffer.WriteReqU8(caseSensitive ? 1 : 0);
    WriteEachItem<T>(buffer, *list);
}

// The count and the case byte of that form (no byte after the absent count). The byte comes
// before the items: it counts against the room for them.
ListCount ReadListHeadWithCaseByte(CQMReqBuffer& buffer, uint32_t minItemBytes,
                                   uint8_t& caseSensitive);

// An optional member behind a presence byte: 1 and the member, or 0 alone.
template <class T, class WriteFn>
void WriteOptional(CQMReqBuffer& buffer, const std::unique_ptr<T>& member, WriteFn write) {
    buffer.WriteReqU8(member ? 1 : 0);
    if (member) write(buffer, *member);
}

// A presence byte of 0 drops the member; any other reads it into the member it has or into a
// new one.
template <class T, class ReadFn>
void ReadOptional(CQMReqBuffer& buffer, std::unique_ptr<T>& member, ReadFn read) {
    uint8_t present = 0;
    ReadReqU8(buffer, present);
    if (!present) {
        member.reset();
        return;
    }
    if (!member) member = std::make_unique<T>();
    read(buffer, *member);
}

// A list (LList or one of its subclasses) that owns the objects its pointers name: it never
// holds a null entry that it added itself, and deletes its objects when emptied or destroyed.
template <class T, class Base = USortedList>
class OwningList : public Base {
public:
    using Base::Base;
    ~OwningList() override { DeleteAll(); }

    // The object at a position; null for a bad position.
    T* Entry(uint32_t position) const { return static_cast<T*>(this->PointerAt(position)); }
    // Appends and takes ownership; a null item is not added.
    void Append(std::unique_ptr<T> item) {
        if (item) this->AppendPointer(item.release());
    }
    // Deletes the object at a position and leaves a null in its place, so that the positions
    // after it stay as they were: a walk lets go of what it is done with.
    void DeleteEntry(uint32_t position) {
        T* item = Entry(position);
        if (!item) return;
        const void* none = nullptr;
        this->SetItem(position, &none);
        delete item;
    }
    // Deletes every object and removes every entry.
    void DeleteAll() { DeleteListItemsUnchecked<T>(*this); }
    // The array's copy would share the other list's objects, and both lists would delete
    // them: an owning list takes no copy of pointers (lists that can copy their objects do).
    void CopyFrom(const LArray&) override {}
};
