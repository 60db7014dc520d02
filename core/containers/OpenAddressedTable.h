#pragma once
// A hash table of small slots that do not hold their key: the owner keeps the keys (a slot
// holds, say, a position in the owner's storage) and tells the table a live slot's key when
// it asks (keyOf(slot) -> Key), so a slot costs only what it holds. Linear probing over a
// power of two of slots, at least kMinSlots, at most half of them not free; an Add that would
// pass that first moves the live slots into a table of the size they need.
//
// Traits, a type of static members beside the slot, says which slot values are no entry and
// how a key hashes:
//   using Key = ...;                   // a cheap value, compared with ==
//   static Slot Free();                // never taken: ends a lookup
//   static Slot Erased();              // its entry was erased: a lookup goes on past it
//   static bool IsFree(const Slot&);
//   static bool IsErased(const Slot&);
//   static size_t Hash(Key);
// A slot reference stays valid until the next Add.

#include <cstddef>
#include <vector>

template <class Slot, class Traits>
class OpenAddressedTable {
public:
    using Key = typename Traits::Key;
    static constexpr size_t kMinSlots = 64;

    // The live slot of that key, or null.
    template <class KeyOf>
    Slot* Find(Key key, const KeyOf& keyOf) {
        const size_t at = FindIndex(key, keyOf);
        return at == kNone ? nullptr : &slots[at];
    }
    template <class KeyOf>
    const Slot* Find(Key key, const KeyOf& keyOf) const {
        const size_t at = FindIndex(key, keyOf);
        return at == kNone ? nullptr : &slots[at];
    }

    // Puts the live value of a key that has no slot in the first free or erased slot of its
    // probe; keyOf is asked only for the slots moved when the table grows.
    template <class KeyOf>
    void Add(Key key, const Slot& value, const KeyOf& keyOf) {
        if ((taken + 1) * 2 > slots.size()) Grow(keyOf);
        Place(key, value);
    }

    // The slot (one Find gave) stops being an entry; a lookup goes on past it.
    void Erase(Slot& slot) { slot = Traits::Erased(); }

    void Clear() {
        slots.clear();
        taken = 0;
    }

    // The slots held, live or not.
    size_t SlotCount() const { return slots.size(); }

private:
    static constexpr size_t kNone = ~size_t(0);

    static bool IsLive(const Slot& slot) {
        return !Traits::IsFree(slot) && !Traits::IsErased(slot);
    }

    template <class KeyOf>
    size_t FindIndex(Key key, const KeyOf& keyOf) const {
        if (slots.empty()) return kNone;
        const size_t mask = slots.size() - 1;
        for (size_t at = Traits::Hash(key) & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots[at];
            if (Traits::IsFree(slot)) return kNone;
            if (!Traits::IsErased(slot) && keyOf(slot) == key) return at;
        }
    }

    void Place(Key key, const Slot& value) {
        const size_t mask = slots.size() - 1;
        size_t at = Traits::Hash(key) & mask;
        while (IsLive(slots[at])) at = (at + 1) & mask;
        if (Traits::IsFree(slots[at])) ++taken;
        slots[at] = value;
    }

    // Erased slots are left behind: the new size counts the live ones and the one to come.
    template <class KeyOf>
    void Grow(const KeyOf& keyOf) {
        std::vector<Slot> old;
        old.swap(slots);
        size_t live = 0;
        for (const Slot& slot : old) live += IsLive(slot);
        size_t size = kMinSlots;
        while (size < (live + 1) * 2) size *= 2;
        slots.assign(size, Traits::Free());
        taken = 0;
        for (const Slot& slot : old) {
            if (IsLive(slot)) Place(keyOf(slot), slot);
        }
    }

    std::vector<Slot> slots;
    size_t taken = 0;  // slots that are not free
};
