/*
 * Exercises an array of fixed-size untyped items addressed from position 1, the list classes built
 * on it, its comparators and the iterators that stay attached while it changes. Items are handed
 * over as bare pointers, so Fill and Items serve four-byte arrays. Tables fix the rules for odd
 * positions, then come sorting, storage growth and copying, then walks over an array that is
 * edited or destroyed. A long run of random edits at the end compares the array with a std::vector
 * after every step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "core/containers/LArray.h"
#include "core/containers/LComparator.h"
#include "core/containers/LList.h"

namespace {

// An array of 32-bit values with the items given.
std::vector<int32_t> Items(const LArray& a) {
    std::vector<int32_t> out;
    // Positions run from 1 to the count inclusive. The check inside is an EXPECT because a gtest
    // ASSERT returns without a value and does not compile in a function that returns one.
    for (uint32_t i = 1; i <= a.GetCount(); ++i) {
        int32_t v = 0;
        EXPECT_TRUE(a.GetItem(i, &v));
        out.push_back(v);
    }
    return out;
}

// Appends the values one at a time. A keep-sorted array ignores the position asked for and orders
// them itself.
void Fill(LArray& a, std::initializer_list<int32_t> values) {
    for (int32_t v : values) a.Insert(1, LArray::kLast, &v, 0);
}

// Positions 0 and 1 both mean the front; whatever lies past the end, kLast included, means append.
// With three items, 4 and 5 give the same result.
TEST(LArray, InsertPositions) {
    struct Case {
        uint32_t position;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {0, {9, 1, 2, 3}},          {1, {9, 1, 2, 3}}, {2, {1, 9, 2, 3}},
        {4, {1, 2, 3, 9}},          {5, {1, 2, 3, 9}}, {LArray::kLast, {1, 2, 3, 9}},
        {0xFFFFFFFF, {1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        CAdvDynamicArray a;
        Fill(a, {1, 2, 3});
        const int32_t v = 9;
        const uint32_t at = a.Insert(1, c.position, &v, 0);
        EXPECT_EQ(Items(a), c.expected) << "position " << c.position;
        // The 9 occurs once, so Find must give the position that Insert returned.
        EXPECT_EQ(a.Find(&v, 0), at);
    }
    CAdvDynamicArray a;
    const int32_t v = 9;
    // Inserting zero items returns 0 and allocates nothing.
    EXPECT_EQ(a.Insert(0, 1, &v, 0), 0u);
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetCapacity(), 0u);
}

TEST(LArray, InsertSeveralAndWithoutItem) {
    CAdvDynamicArray a;
    Fill(a, {1, 2});
    const int32_t v = 7;
    // One item is repeated three times, and the result is the position of the first copy.
    EXPECT_EQ(a.Insert(3, 2, &v, 0), 2u);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{1, 7, 7, 7, 2}));
}

// A run is cut at the end of the array: five items from position 3 of four removes two. The count
// 0xFFFFFFFF from position 2 must do the same, although adding the two would wrap to 1. Positions
// 0 and 5 change nothing, while kLast names the last item.
TEST(LArray, RemoveClipsAtTheEndAndIgnoresBadPositions) {
    struct Case {
        uint32_t count, position;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {5, 3, {1, 2}},
        {1, 0, {1, 2, 3, 4}},
        {1, 5, {1, 2, 3, 4}},
        {0, 1, {1, 2, 3, 4}},
        {1, LArray::kLast, {1, 2, 3}},
        {2, 2, {1, 4}},
        {0xFFFFFFFF, 2, {1}},
        {4, 1, {}},
    };
    for (const Case& c : cases) {
        CAdvDynamicArray a;
        Fill(a, {1, 2, 3, 4});
        a.Remove(c.count, c.position);
        EXPECT_EQ(Items(a), c.expected) << c.count << " at " << c.position;
    }
}

TEST(LArray, ReadingChecksPositions) {
    CAdvDynamicArray a;
    Fill(a, {5, 6});
    int32_t v = -1;
    EXPECT_FALSE(a.GetItem(0, &v));
    EXPECT_FALSE(a.GetItem(3, &v));
    // A refused read leaves the destination untouched.
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(a.GetItem(LArray::kLast, &v));
    EXPECT_EQ(v, 6);
    // A smaller destination gets only its own size, and learns what it got.
    uint16_t half = 0;
    // The size goes in as the room available and comes out as the bytes copied. The value 5 fits
    // in the two low bytes, which come first in memory on a little-endian machine.
    uint32_t size = 2;
    EXPECT_TRUE(a.GetItemData(1, &half, &size));
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(half, 5);
    // Four of the eight bytes are written, so the variable must start at 0 for the comparison with
    // 6 to hold.
    uint64_t wide = 0;
    size = 8;
    EXPECT_TRUE(a.GetItemData(2, &wide, &size));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(wide, 6u);
}

TEST(LArray, SearchesOnEmptyAndUnsortedArrays) {
    CAdvDynamicArray unsorted;
    const int32_t v = 3;
    EXPECT_EQ(unsorted.Find(&v, 0), 0u);
    // Without an order there is no proper place, so the answer is to append; an empty sorted list
    // answers with position 1.
    EXPECT_EQ(unsorted.FindInsertPosition(&v, 0), LArray::kLast);
    LList sortedEmpty(4);
    EXPECT_TRUE(sortedEmpty.IsSorted());
    EXPECT_EQ(sortedEmpty.FindInsertPosition(&v, 0), 1u);
    EXPECT_EQ(sortedEmpty.Find(&v, 0), 0u);
}

// A new list counts as sorted until items go in. After that Find scans from the front, so of the
// two 4s it meets the one at position 1, and RemoveItem takes out that one alone.
TEST(LArray, ListIsUnsortedAfterFirstInsertAndFindsTheFirstEqualItem) {
    LList list(4);
    Fill(list, {4, 7, 4});
    EXPECT_FALSE(list.IsSorted());
    const int32_t four = 4;
    EXPECT_EQ(list.Find(&four, 0), 1u);
    list.RemoveItem(&four, 0);
    EXPECT_EQ(Items(list), (std::vector<int32_t>{7, 4}));
}

TEST(LArray, KeepSortedInsertAndSetItems) {
    LArray a(4, nullptr, true, true);
    Fill(a, {5, 1, 3});
    EXPECT_EQ(Items(a), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_TRUE(a.IsSorted());
    // SetItems moves the new value to its ordered place instead of the position given.
    const int32_t nine = 9;
    // Replacing the 1 in 1, 3, 5 with 9 gives 3, 5, 9: the old value goes and the new one is
    // placed by order.
    a.SetItems(1, 1, &nine, 0);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{3, 5, 9}));
    // Swap and Move do nothing on a keep-sorted array.
    a.Swap(1, 3);
    a.Move(1, 3);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{3, 5, 9}));
    const int32_t zero = 0;
    EXPECT_EQ(a.FindInsertPosition(&zero, 0), 1u);
    // For a value already present the place is in front of it, so 9 gives 3; for a value above the
    // rest it is the count plus one, so 10 gives 4.
    EXPECT_EQ(a.FindInsertPosition(&nine, 0), 3u);
    const int32_t ten = 10;
    EXPECT_EQ(a.FindInsertPosition(&ten, 0), 4u);
}

// Items of 8 bytes whose second half tells which insertion they came from.
struct Tagged {
    int32_t key;
    int32_t tag;
};

// Orders by key alone, so two items with equal keys and different tags are equal to the array and
// the tag shows which one landed where.
class KeyComparator : public LComparator {
public:
    int32_t Compare(const void* a, const void* b, uint32_t, uint32_t) const override {
        // The keys are compared rather than subtracted, as a difference could overflow for values
        // far apart.
        const int32_t ka = static_cast<const Tagged*>(a)->key;
        const int32_t kb = static_cast<const Tagged*>(b)->key;
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    }
    // The key is passed as a whole Tagged whose tag is not looked at, which lets the search share
    // Compare.
    int32_t CompareKey(const void* item, uint32_t, const void* key) const override {
        return Compare(item, key, 8, 8);
    }
};

TEST(LArray, KeepSortedEqualItemGoesBeforeTheOneTheSearchMet) {
    LArray a(sizeof(Tagged), new KeyComparator, true, true);
    const Tagged first{5, 1}, second{5, 2};
    a.Insert(1, 1, &first, 0);
    EXPECT_EQ(a.Insert(1, 1, &second, 0), 1u);
    Tagged t{};
    ASSERT_TRUE(a.GetItem(1, &t));
    EXPECT_EQ(t.tag, 2);
    const Tagged key{5, 0};
    // With two equal items a search by halving may meet either, so the test asks just for a hit.
    EXPECT_NE(a.FindKey(&key), 0u);
    const Tagged absent{6, 0};
    EXPECT_EQ(a.FindKey(&absent), 0u);
    // For a missing key this gives the place where it would go, here 3 behind two items, where
    // FindKey gives 0.
    EXPECT_EQ(a.FindKeyPosition(&absent), 3u);
}

TEST(LArray, SetItemsOnPlainArrayClipsAndClearsSorted) {
    CAdvDynamicArray a;
    Fill(a, {1, 2, 3});
    // Sorting first sets the sorted state, so that the check below can see SetItems clear it.
    a.Sort();
    EXPECT_TRUE(a.IsSorted());
    const int32_t v = 0;
    // Five items from position 2 of three are cut to two; the array does not grow. Position 4 is
    // past the end and is ignored.
    a.SetItems(5, 2, &v, 0);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_FALSE(a.IsSorted());
    a.SetItems(1, 4, &v, 0);
    EXPECT_EQ(a.GetCount(), 3u);
}

// Move names the position the item has afterwards: moving 5 from 1 to 4 in 5, 2, 3, 4, 1 gives 2,
// 3, 4, 5, 1. Position 0 and positions past the end leave the array as it is.
TEST(LArray, SwapAndMove) {
    CAdvDynamicArray a;
    Fill(a, {1, 2, 3, 4, 5});
    a.Swap(1, LArray::kLast);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{5, 2, 3, 4, 1}));
    a.Move(1, 4);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{2, 3, 4, 5, 1}));
    a.Move(5, 1);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    a.Move(2, 6);
    a.Swap(0, 1);
    EXPECT_EQ(Items(a), (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST(LArray, ShellSortOrdersSignedValuesThreeWay) {
    CAdvDynamicArray a;
    // Enough items for gaps above 1; the extremes would be misordered by a wrapping difference.
    std::vector<int32_t> values;
    // As 61 is prime, the 60 products leave different remainders, so this gives distinct values
    // between -30 and 30 in mixed order: -30, 7, -17 and so on. The -1 added below is then a
    // duplicate.
    for (int32_t i = 0; i < 60; ++i) values.push_back((i * 37) % 61 - 30);
    values.push_back(0x7FFFFFFF);
    values.push_back(-1);
    values.push_back(int32_t(0x80000000));
    for (int32_t v : values) a.Insert(1, LArray::kLast, &v, 0);
    a.Sort();
    std::vector<int32_t> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Items(a), sorted);
    EXPECT_TRUE(a.IsSorted());
    // A sorted array is not sorted again, even when its items were changed in place.
    const int32_t big = 1000;
    // Writing through the item pointer bypasses the array, which still counts as sorted. Whoever
    // edits in place therefore cannot rely on Sort to restore the order.
    std::memcpy(a.GetItemPointer(1), &big, 4);
    a.Sort();
    EXPECT_EQ(Items(a).front(), 1000);
}

TEST(LComparator, Orders) {
    const LLongComparator& l = LLongComparator::Shared();
    const int32_t m1 = -1, zero = 0, one = 1, max = 0x7FFFFFFF;
    EXPECT_EQ(l.Compare(&m1, &zero, 4, 4), -1);
    EXPECT_EQ(l.Compare(&zero, &one, 4, 4), -1);
    EXPECT_EQ(l.Compare(&max, &m1, 4, 4), 1);
    EXPECT_TRUE(l.IsEqual(&one, &one, 4, 4));
    const LComparator& b = LComparator::Shared();
    EXPECT_LT(b.Compare("ab", "ac", 2, 2), 0);
    // When the shared bytes are equal, the shorter item comes first.
    EXPECT_EQ(b.Compare("ab", "abc", 2, 3), -1);
    EXPECT_EQ(b.CompareKey("a", 1, "a"), 1);
    // Default comparators by element size.
    EXPECT_EQ(&LArray(4, nullptr, false, false).GetComparator(), &l);
    EXPECT_EQ(&LArray(sizeof(void*), nullptr, false, false).GetComparator(), &l);
    EXPECT_EQ(&LArray(1, nullptr, false, false).GetComparator(), &b);
}

TEST(LArray, StorageGrowthOfAPlainArray) {
    CAdvDynamicArray a;
    Fill(a, {1});
    EXPECT_EQ(a.GetCapacityItems(), 2u);
    Fill(a, {2});
    EXPECT_EQ(a.GetCapacityItems(), 2u);
    Fill(a, {3});
    EXPECT_EQ(a.GetCapacityItems(), 4u);
    // Emptied by Remove, the spare room stays.
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetCapacityItems(), 1u);
    // Reserve gives exactly the room asked for, with nothing added for growth.
    a.Reserve(6);
    EXPECT_EQ(a.GetCapacityItems(), 6u);
}

// Eleven pointers fill the first step and the twelfth raises the room to 22. Removing one brings
// it down to 16, not to 11, which leaves five free places. An emptied list gives its storage back,
// where the plain array above keeps room for one item.
TEST(COVGrowList, GrowsAndShrinksInSteps) {
    COVGrowList list;
    EXPECT_EQ(list.GetElementSize(0), sizeof(void*));
    for (uintptr_t i = 1; i <= 11; ++i) list.Insert(1, LArray::kLast, &i, 0);
    EXPECT_EQ(list.GetCapacityItems(), 11u);
    const uintptr_t twelve = 12;
    list.Insert(1, LArray::kLast, &twelve, 0);
    EXPECT_EQ(list.GetCapacityItems(), 22u);
    list.Remove(1, LArray::kLast);
    EXPECT_EQ(list.GetCapacityItems(), 16u);
    list.RemoveAll();
    EXPECT_EQ(list.GetCapacity(), 0u);
    EXPECT_EQ(list.GetData(), nullptr);
}

TEST(LArray, CopyFromTakesContentFlagsAndSharedComparator) {
    LArray source(sizeof(Tagged), new KeyComparator, true, true);
    const Tagged t1{2, 0}, t2{1, 0};
    source.Insert(1, 1, &t1, 0);
    source.Insert(1, 1, &t2, 0);
    // The target starts with four-byte items and no order, so each property checked below must
    // have come from the source.
    LArray copy(4, nullptr, false, false);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetCount(), 2u);
    EXPECT_EQ(copy.GetElementSize(0), sizeof(Tagged));
    EXPECT_TRUE(copy.KeepsSorted());
    // Both arrays refer to one comparator object, while the items are copied into separate
    // storage.
    EXPECT_EQ(&copy.GetComparator(), &source.GetComparator());
    EXPECT_NE(copy.GetData(), source.GetData());
    EXPECT_EQ(0, std::memcmp(copy.GetData(), source.GetData(), copy.GetUsedBytes()));
}

// ---- iterators ----------------------------------------------------------------------------

std::vector<int32_t> Walk(LArrayIterator& it) {
    std::vector<int32_t> seen;
    int32_t v;
    while (it.Next(&v)) seen.push_back(v);
    return seen;
}

TEST(LArrayIterator, EmptyArrayEndsAtOnce) {
    CAdvDynamicArray a;
    LArrayIterator it(a);
    int32_t v;
    EXPECT_FALSE(it.Next(&v));
    EXPECT_FALSE(it.Next(&v));
}

// The walk stands on the 2 at position 2 when the array changes. Edits in front of it must not
// make it repeat or skip an item, and items inserted behind it are visited: a 9 at position 3
// comes next.
TEST(LArrayIterator, StaysOnItsItemAcrossChanges) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(LArray&);
        std::vector<int32_t> rest;  // what the walk visits after the change
    };
    const Case cases[] = {
        {"remove current", [](LArray& a) { a.Remove(1, 2); }, {3, 4}},
        {"remove current and next", [](LArray& a) { a.Remove(2, 2); }, {4}},
        {"remove before", [](LArray& a) { a.Remove(1, 1); }, {3, 4}},
        {"remove behind", [](LArray& a) { a.Remove(1, 3); }, {4}},
        {"remove to the end", [](LArray& a) { a.Remove(3, 2); }, {}},
        {"insert before",
         [](LArray& a) {
             const int32_t v = 9;
             a.Insert(1, 1, &v, 0);
         },
         {3, 4}},
        {"insert behind",
         [](LArray& a) {
             const int32_t v = 9;
             a.Insert(1, 3, &v, 0);
         },
         {9, 3, 4}},
        {"append",
         [](LArray& a) {
             const int32_t v = 9;
             a.Insert(1, LArray::kLast, &v, 0);
         },
         {3, 4, 9}},
    };
    for (const Case& c : cases) {
        CAdvDynamicArray a;
        Fill(a, {1, 2, 3, 4});
        LArrayIterator it(a);
        int32_t v;
        ASSERT_TRUE(it.Next(&v));
        ASSERT_TRUE(it.Next(&v));
        ASSERT_EQ(v, 2);
        c.change(a);
        EXPECT_EQ(Walk(it), c.rest) << c.what;
    }
}

TEST(LArrayIterator, RemovedStateFollowsLaterChanges) {
    CAdvDynamicArray a;
    Fill(a, {1, 2, 3, 4, 5});
    LArrayIterator it(a);
    int32_t v;
    it.Next(&v);
    it.Next(&v);
    // The array is now 1, 3, 4, 5 with the walk due to resume at position 2. The insertion in
    // front moves that to 3 and the removal takes it back to 2, so 3 is still the next item
    // visited.
    a.Remove(1, 2);  // the current item goes: the walk resumes at 3
    EXPECT_EQ(it.GetCurrent(), LArrayIterator::kRemoved);
    const int32_t nine = 9;
    a.Insert(1, 1, &nine, 0);  // before the resume point: it moves along
    a.Remove(1, 1);            // and back again
    EXPECT_EQ(Walk(it), (std::vector<int32_t>{3, 4, 5}));
}

TEST(LArrayIterator, SeveralIteratorsAndDestroyedArray) {
    auto* a = new CAdvDynamicArray;
    Fill(*a, {1, 2});
    auto* first = new LArrayIterator(*a);
    LArrayIterator second(*a);
    int32_t v;
    EXPECT_TRUE(second.Next(&v));
    // Iterators are allocated and freed in a different order from the array on purpose, since
    // array and iterators refer to each other.
    delete first;  // unlinks itself; the other keeps working
    EXPECT_TRUE(second.Next(&v));
    EXPECT_EQ(v, 2);
    LArrayIterator third(*a);
    // Destroying the array must tell the iterators still attached, so that their next step returns
    // false instead of reading freed memory.
    delete a;
    EXPECT_FALSE(third.Next(&v));
    EXPECT_EQ(third.GetCurrent(), LArrayIterator::kDestroyed);
    // Leaving scope after the array is gone must not touch it (ASan watches).
}

TEST(LArrayIterator, CopyFromEndsWalksOverTheOldContent) {
    CAdvDynamicArray a, b;
    Fill(a, {1, 2});
    Fill(b, {7});
    LArrayIterator it(a);
    a.CopyFrom(b);
    int32_t v;
    // The walk had not begun and the new content has an item, yet the iterator ends: it belonged
    // to the content that was replaced.
    EXPECT_FALSE(it.Next(&v));
}

TEST(DeleteListItems, DeletesObjectsSkipsNullsAndEmptiesTheList) {
    struct Counted {
        explicit Counted(int* n) : deaths(n) {}
        // The destructor counts through a pointer because the objects are gone by the time the
        // count is checked.
        virtual ~Counted() { ++*deaths; }
        int* deaths;
    };
    int deaths = 0;
    LList list;
    list.AppendPointer(new Counted(&deaths));
    list.AppendPointer(nullptr);
    list.AppendPointer(new Counted(&deaths));
    DeleteListItems<Counted>(&list);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(list.GetCount(), 0u);
    // A null list is accepted and does nothing.
    DeleteListItems<Counted>(nullptr);
}

}  // namespace

namespace {

// Random edits against a vector that does what the position rules say, with a fixed seed.
TEST(LArray, RandomEditsMatchAModel) {
    // The standard fixes the output of mt19937 for a given seed, and pick uses a plain remainder
    // rather than a library distribution, whose results may differ between implementations. A
    // failing step can therefore be repeated.
    std::mt19937 random(20260101);
    CAdvDynamicArray a;
    std::vector<int32_t> model;
    auto pick = [&](uint32_t n) { return uint32_t(random() % n); };
    for (int step = 0; step < 4000; ++step) {
        const uint32_t count = uint32_t(model.size());
        const int32_t value = int32_t(random());
        switch (pick(6)) {
            case 0: {  // insert k copies anywhere, 0 and past the end included
                const uint32_t k = pick(3), position = pick(count + 3);
                a.Insert(k, position, &value, 0);
                if (k == 0) break;
                // Turns a position into a vector index: 0 and 1 both become 0, and with three
                // items position 5 becomes 3, the end.
                const uint32_t at = position == 0 ? 0 : std::min(position - 1, count);
                model.insert(model.begin() + at, k, value);
                break;
            }
            case 1: {  // remove a run, clipped at the end
                const uint32_t k = pick(4), position = pick(count + 2);
                a.Remove(k, position);
                // This has to come before the subtraction below, which would wrap for a position
                // past the end. With five items, position 4 and k 3, the run is cut to two.
                if (k == 0 || position == 0 || position > count) break;
                const uint32_t n = std::min(k, count - position + 1);
                model.erase(model.begin() + (position - 1), model.begin() + (position - 1 + n));
                break;
            }
            case 2: {  // overwrite a run
                const uint32_t k = pick(3), position = pick(count + 2);
                a.SetItems(k, position, &value, 0);
                if (k == 0 || position == 0 || position > count) break;
                for (uint32_t i = position; i < std::min(position + k, count + 1); ++i) {
                    model[i - 1] = value;
                }
                break;
            }
            case 3: {
                // The range includes 0, an invalid position that must be ignored, and keeps the
                // remainder defined when the array is empty.
                const uint32_t x = pick(count + 1), y = pick(count + 1);
                a.Swap(x, y);
                if (x && y) std::swap(model[x - 1], model[y - 1]);
                break;
            }
            case 4: {
                const uint32_t from = pick(count + 1), to = pick(count + 1);
                a.Move(from, to);
                if (from && to && from != to) {
                    const int32_t moved = model[from - 1];
                    model.erase(model.begin() + (from - 1));
                    // The item is inserted after the erase, so the target is its final position,
                    // as Move promises.
                    model.insert(model.begin() + (to - 1), moved);
                }
                break;
            }
            case 5:
                // Sorting is kept rare so that most edits meet an unsorted array.
                if (pick(50) == 0) {
                    a.Sort();
                    std::sort(model.begin(), model.end());
                }
                break;
        }
        // ASSERT stops at the first difference, as later steps would just repeat it.
        ASSERT_EQ(Items(a), model) << "step " << step;
        ASSERT_GE(a.GetCapacity(), a.GetUsedBytes());
        if (!model.empty()) {  // by halving while sorted, else by scan: always a hit
            const int32_t wanted = model[pick(uint32_t(model.size()))];
            const uint32_t found = a.Find(&wanted, 0);
            ASSERT_NE(found, 0u) << "step " << step;
            // Values can repeat, so the item found is compared by value and not by its position.
            ASSERT_EQ(model[found - 1], wanted);
        }
    }
}

}  // namespace
