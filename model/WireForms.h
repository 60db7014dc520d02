#pragma once
// What the record lists of the domain model share on the wire and in memory: the bounded
// reading of a list count, the plain count-and-items writer, the copy of a record through a
// serialization buffer, and the owning list of object pointers.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"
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

// The items of a list that are there (lists may hold null entries put in by others).
uint32_t CountPresentItems(const LList& list);

// Each non-null item's Write, in list order.
template <class T>
void WriteEachItem(CQMReqBuffer& buffer, const LList& list) {
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        if (auto* item = static_cast<T*>(list.PointerAt(i))) item->Write(buffer);
    }
}

// The plain list form: the u32 count of the non-null items, then each one's Write, so that
// the count always matches the items that follow.
template <class T>
void WriteListItems(CQMReqBuffer& buffer, const LList& list) {
    buffer.WriteReqU32(CountPresentItems(list));
    WriteEachItem<T>(buffer, list);
}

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

// A copy carries exactly what the wire form carries: the source writes itself into a fresh
// buffer, which the target then reads from just past the message header.
template <class T>
void CopyThroughBuffer(const T& source, T& target) {
    CQMReqBuffer buffer;
    source.Write(buffer);
    buffer.SetCursor(MessageHeader::kSize);
    target.Read(buffer);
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
    // Deletes every object and removes every entry.
    void DeleteAll() { DeleteListItemsUnchecked<T>(*this); }
};
