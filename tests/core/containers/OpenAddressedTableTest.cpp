#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/containers/OpenAddressedTable.h"

namespace {

// A slot is a position in the owner's list of keys, as the hidden file's name chains are.
constexpr uint32_t kFree = 0xFFFFFFFFu;
constexpr uint32_t kErased = 0xFFFFFFFEu;

struct PositionTraits {
    using Key = std::string_view;
    static uint32_t Free() { return kFree; }
    static uint32_t Erased() { return kErased; }
    static bool IsFree(uint32_t slot) { return slot == kFree; }
    static bool IsErased(uint32_t slot) { return slot == kErased; }
    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
};

// Every key on the last slot of the table, so that each probe is one run that wraps.
struct CollidingTraits : PositionTraits {
    static size_t Hash(std::string_view) {
        return OpenAddressedTable<uint32_t, PositionTraits>::kMinSlots - 1;
    }
};

template <class Traits>
struct Owner {
    std::vector<std::string> keys;
    OpenAddressedTable<uint32_t, Traits> table;

    auto KeyOf() const {
        return [this](uint32_t slot) { return std::string_view(keys[slot]); };
    }
    void Add(const std::string& key) {
        table.Add(key, uint32_t(keys.size()), [this](uint32_t slot) {
            // A slot moved by a growth is always live.
            EXPECT_LT(slot, keys.size());
            return std::string_view(keys[slot]);
        });
        keys.push_back(key);
    }
    // The key the found slot stands for; empty when none is found.
    std::string Found(const std::string& key) const {
        const uint32_t* slot = table.Find(key, KeyOf());
        return slot ? keys[*slot] : std::string();
    }
    bool Erase(const std::string& key) {
        uint32_t* slot = table.Find(key, KeyOf());
        if (slot) table.Erase(*slot);
        return slot != nullptr;
    }
};

// One step of a case: add a key, erase it, or look it up.
struct Step {
    enum { Add, Erase, Find } what;
    const char* key;
    bool found = false;  // Erase and Find: whether the key is there
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"an empty table finds nothing", {{Step::Find, "a", false}, {Step::Erase, "a", false}}},
        {"an added key is found, another is not",
         {{Step::Add, "a"},
          {Step::Add, "b"},
          {Step::Find, "a", true},
          {Step::Find, "b", true},
          {Step::Find, "c", false}}},
        {"an erased key is gone",
         {{Step::Add, "a"},
          {Step::Erase, "a", true},
          {Step::Find, "a", false},
          {Step::Erase, "a", false}}},
        {"keys past an erased one in its probe are still found",
         {{Step::Add, "a"},
          {Step::Add, "b"},
          {Step::Add, "c"},
          {Step::Erase, "a", true},
          {Step::Find, "b", true},
          {Step::Find, "c", true},
          {Step::Erase, "b", true},
          {Step::Find, "c", true}}},
        {"a key added after an erase is found, and so are the others",
         {{Step::Add, "a"},
          {Step::Add, "b"},
          {Step::Erase, "a", true},
          {Step::Add, "c"},
          {Step::Find, "b", true},
          {Step::Find, "c", true},
          {Step::Erase, "b", true},
          {Step::Find, "c", true},
          {Step::Find, "a", false}}},
        {"an erased key added again is found once more",
         {{Step::Add, "a"},
          {Step::Add, "b"},
          {Step::Erase, "a", true},
          {Step::Add, "a"},
          {Step::Find, "a", true},
          {Step::Find, "b", true}}},
    };
    return cases;
}

template <class Traits>
void RunCases() {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Owner<Traits> owner;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.key);
            switch (step.what) {
                case Step::Add:
                    owner.Add(step.key);
                    break;
                case Step::Erase:
                    EXPECT_EQ(owner.Erase(step.key), step.found);
                    break;
                case Step::Find:
                    EXPECT_EQ(owner.Found(step.key), step.found ? step.key : "");
                    break;
            }
        }
    }
}

TEST(OpenAddressedTable, AddFindAndEraseWithSpreadKeys) {
    RunCases<PositionTraits>();
}

TEST(OpenAddressedTable, AddFindAndEraseWhenEveryKeyCollides) {
    RunCases<CollidingTraits>();
}

std::string KeyNumber(int n) {
    return "key" + std::to_string(n);
}

template <class Traits>
void GrowAndErase(int count) {
    Owner<Traits> owner;
    for (int n = 0; n < count; ++n) owner.Add(KeyNumber(n));
    for (int n = 0; n < count; n += 3) EXPECT_TRUE(owner.Erase(KeyNumber(n)));
    for (int n = count; n < count * 2; ++n) owner.Add(KeyNumber(n));
    for (int n = 0; n < count * 2; ++n) {
        const bool erased = n < count && n % 3 == 0;
        EXPECT_EQ(owner.Found(KeyNumber(n)), erased ? "" : KeyNumber(n)) << n;
    }
}

TEST(OpenAddressedTable, GrowthKeepsEveryLiveKeyAndNoErasedOne) {
    GrowAndErase<PositionTraits>(5000);
    GrowAndErase<CollidingTraits>(300);
}

TEST(OpenAddressedTable, HoldsAPowerOfTwoOfSlotsAtMostHalfTaken) {
    const struct {
        int keys;
        size_t slots;
    } cases[] = {{1, 64}, {32, 64}, {33, 128}, {64, 128}, {65, 256}, {5000, 16384}};
    for (const auto& c : cases) {
        Owner<PositionTraits> owner;
        for (int n = 0; n < c.keys; ++n) owner.Add(KeyNumber(n));
        EXPECT_EQ(owner.table.SlotCount(), c.slots) << c.keys << " keys";
    }
}

TEST(OpenAddressedTable, KeysThatComeAndGoDoNotGrowTheTable) {
    Owner<PositionTraits> owner;
    for (int n = 0; n < 10000; ++n) {
        owner.Add(KeyNumber(n));
        ASSERT_TRUE(owner.Erase(KeyNumber(n)));
    }
    // A growth counts only the live slots: erased ones are left behind.
    EXPECT_EQ(owner.table.SlotCount(), (OpenAddressedTable<uint32_t, PositionTraits>::kMinSlots));
    owner.table.Clear();
    EXPECT_EQ(owner.Found(KeyNumber(9999)), "");
}

}  // namespace
