#include <gtest/gtest.h>

#include <vector>

#include "core/containers/USortedList.h"

namespace {

struct Entry {
    int key;
    int tag;
};

// Orders entries by key alone, so equal keys show the order the list gave them.
class EntryList : public USortedList {
public:
    ~EntryList() override { DeleteListItemsUnchecked<Entry>(*this); }
    int32_t Compare(uintptr_t a, uintptr_t b) const override {
        const int ka = reinterpret_cast<const Entry*>(a)->key;
        const int kb = reinterpret_cast<const Entry*>(b)->key;
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    }
    uint16_t GetGrowBy() const override { return growBy; }
    uint32_t Add(int key, int tag) {
        return AddSorted(reinterpret_cast<uintptr_t>(new Entry{key, tag}));
    }
    std::vector<std::pair<int, int>> Pairs() const {
        std::vector<std::pair<int, int>> out;
        for (uint32_t i = 1; i <= GetCount(); ++i)
            out.emplace_back(At<Entry>(i)->key, At<Entry>(i)->tag);
        return out;
    }
    uint16_t growBy = 1;
};

TEST(USortedList, AddSortedPlacesEqualItemsAfterTheirPeers) {
    EntryList list;
    list.Add(5, 1);
    list.Add(3, 2);
    list.Add(5, 3);
    list.Add(4, 4);
    EXPECT_EQ(list.Add(5, 5), 5u);
    list.Add(1, 6);
    EXPECT_EQ(list.Pairs(),
              (std::vector<std::pair<int, int>>{{1, 6}, {3, 2}, {4, 4}, {5, 1}, {5, 3}, {5, 5}}));
}

TEST(USortedList, FindAndRemoveSorted) {
    EntryList list;
    EXPECT_EQ(list.FindSorted(0), 0u);
    for (int k : {10, 20, 30, 40}) list.Add(k, 0);
    Entry probe{30, 0};
    EXPECT_EQ(list.FindSorted(reinterpret_cast<uintptr_t>(&probe)), 3u);
    probe.key = 25;
    EXPECT_EQ(list.FindSorted(reinterpret_cast<uintptr_t>(&probe)), 0u);
    probe.key = 10;
    Entry* first = list.At<Entry>(1);
    list.RemoveSorted(reinterpret_cast<uintptr_t>(&probe));
    delete first;
    EXPECT_EQ(list.Pairs(), (std::vector<std::pair<int, int>>{{20, 0}, {30, 0}, {40, 0}}));
}

// A Compare that says "less" with -2 counts as not less: the item goes to the end.
class LooseList : public USortedList {
public:
    int32_t Compare(uintptr_t a, uintptr_t b) const override {
        return a < b ? -2 : (a > b ? 1 : 0);
    }
};

TEST(USortedList, OnlyMinusOneMeansLess) {
    LooseList list;
    list.AddSorted(5);
    list.AddSorted(1);
    EXPECT_EQ(list.ItemAt(1), 5u);
    EXPECT_EQ(list.ItemAt(2), 1u);
    EXPECT_EQ(list.ItemAt(3), 0u);
}

TEST(USortedList, DefaultCompareIsUnsigned) {
    USortedList list;
    list.AddSorted(UINTPTR_MAX);
    list.AddSorted(1);
    list.AddSorted(0);
    EXPECT_EQ(list.ItemAt(1), 0u);
    EXPECT_EQ(list.ItemAt(3), UINTPTR_MAX);
}

TEST(USortedList, SortUsesTheListCompare) {
    EntryList list;
    for (int i = 0; i < 50; ++i) {
        list.Insert(1, LArray::kLast, nullptr, 0);
        list.SetAt(list.GetCount(), reinterpret_cast<uintptr_t>(new Entry{(i * 17) % 50, i}));
    }
    list.Sort();
    for (uint32_t i = 1; i <= 50; ++i) EXPECT_EQ(list.At<Entry>(i)->key, int(i - 1));
}

TEST(USortedList, SortWithKeepsOrderWhenEverythingIsEqualAndLeavesFlag) {
    USortedList list;
    list.SortWith([](uintptr_t, uintptr_t, void*) { return 1; }, nullptr);
    list.AddSorted(7);
    list.SortWith([](uintptr_t, uintptr_t, void*) { return 1; }, nullptr);
    EXPECT_EQ(list.ItemAt(1), 7u);
    for (uintptr_t v : {3, 9, 1}) list.Insert(1, LArray::kLast, &v, 0);
    EXPECT_FALSE(list.IsSorted());
    list.SortWith([](uintptr_t, uintptr_t, void*) { return 0; }, nullptr);
    EXPECT_EQ(list.ItemAt(1), 7u);
    EXPECT_EQ(list.ItemAt(4), 1u);
    EXPECT_FALSE(list.IsSorted());
}

TEST(USortedList, GrowthFollowsTheListStep) {
    struct Case {
        uint16_t step;
        uint32_t items;     // filled to this many
        uint32_t room;      // then room for
        uint32_t shrunkTo;  // room after removing one
    };
    // Step 5: 1 item -> 6, 7 -> 12, back to 6 with 6 free -> 6 + 2. Step 1: no spare room.
    const Case cases[] = {{5, 1, 6, 0}, {5, 7, 12, 8}, {1, 3, 4, 2}, {20, 1, 21, 0}};
    for (const Case& c : cases) {
        EntryList list;
        list.growBy = c.step;
        for (uint32_t i = 0; i < c.items; ++i) list.Add(int(i), 0);
        EXPECT_EQ(list.GetCapacityItems(), c.room) << c.step;
        delete list.At<Entry>(LArray::kLast);
        list.Remove(1, LArray::kLast);
        EXPECT_EQ(list.GetCapacityItems(), c.shrunkTo) << c.step;
    }
}

}  // namespace
