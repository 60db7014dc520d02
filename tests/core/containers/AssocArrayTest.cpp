/*
 * Exercises an array of name and value pairs that is kept sorted by name and numbered from 1. Set
 * replaces the value of a name already present, while Add puts in another pair without looking.
 * Add, Set, Lookup and Remove refuse a null or empty name, and storage grows with 20 places to
 * spare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/containers/AssocArray.h"

namespace {

std::vector<std::string> Names(const AssocArray& a) {
    std::vector<std::string> out;
    for (uint32_t i = 1; i <= a.GetCount(); ++i) out.push_back(a.PairAt(i)->name.GetText());
    return out;
}

// out starts as "unchanged", so a name that is not found also shows that Lookup leaves it alone.
std::string Get(const AssocArray& a, const char* name) {
    CQMString n(name), out("unchanged");
    a.Lookup(&n, out);
    return out.GetText();
}

TEST(AssocArray, KeepsPairsInNameOrderAndFindsThem) {
    AssocArray a;
    const char* pairs[][2] = {{"b", "2"}, {"a", "1"}, {"B", "upper"}, {"c", "3"}};
    for (auto& p : pairs) {
        CQMString n(p[0]), v(p[1]);
        EXPECT_TRUE(a.Set(&n, &v));
    }
    // Case is respected: "B" and "b" are two pairs.
    EXPECT_EQ(Names(a), (std::vector<std::string>{"B", "a", "b", "c"}));
    EXPECT_EQ(Get(a, "b"), "2");
    EXPECT_EQ(Get(a, "B"), "upper");
    EXPECT_EQ(Get(a, "d"), "unchanged");

    CQMString b("b"), two("two");
    EXPECT_TRUE(a.Set(&b, &two));
    EXPECT_EQ(a.GetCount(), 4u);
    EXPECT_EQ(Get(a, "b"), "two");

    EXPECT_TRUE(a.Remove(&b));
    EXPECT_FALSE(a.Remove(&b));
    EXPECT_EQ(Names(a), (std::vector<std::string>{"B", "a", "c"}));
}

TEST(AssocArray, AddDoesNotLookForTheNameFirst) {
    AssocArray a;
    CQMString n("x"), v1("1"), v2("2");
    EXPECT_TRUE(a.Add(&n, &v1));
    EXPECT_TRUE(a.Add(&n, &v2));
    EXPECT_EQ(a.GetCount(), 2u);
}

TEST(AssocArray, EmptyOrNullNamesAreRefused) {
    AssocArray a;
    const CQMString empty(""), v("v");
    CQMString out("unchanged");
    // The cast gives both elements one type; with a bare nullptr the type of the list could not be
    // deduced.
    for (const CQMString* name : {static_cast<const CQMString*>(nullptr), &empty}) {
        EXPECT_FALSE(a.Add(name, &v));
        EXPECT_FALSE(a.Set(name, &v));
        EXPECT_FALSE(a.Lookup(name, out));
        EXPECT_FALSE(a.Remove(name));
    }
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_STREQ(out.GetText(), "unchanged");
    EXPECT_FALSE(NamedPair::GetValue(nullptr, out));
}

TEST(AssocArray, StorageGrowsAndShrinksByTwenty) {
    AssocArray a;
    std::vector<CQMString> names;
    for (int i = 0; i < 30; ++i) names.emplace_back(("n" + std::to_string(100 + i)).c_str());
    a.Set(&names[0], &names[0]);
    // One place needed plus 20 spare.
    EXPECT_EQ(a.GetCapacityItems(), 21u);
    for (int i = 1; i < 30; ++i) a.Set(&names[i], &names[i]);
    // The 22nd pair finds 21 places full, so room is made for 22 plus 20; the remaining eight fit.
    EXPECT_EQ(a.GetCapacityItems(), 42u);
    // 42 places: removing down to 21 pairs leaves 21 free, more than 20: cut to the need.
    for (int i = 29; i >= 21; --i) a.Remove(&names[i]);
    EXPECT_EQ(a.GetCount(), 21u);
    EXPECT_EQ(a.GetCapacityItems(), 21u);
    // The 21 places stay while 20 or fewer are free; taking out the last pair frees 21, and the
    // storage goes down to nothing.
    for (int i = 20; i >= 0; --i) a.Remove(&names[i]);
    EXPECT_EQ(a.GetCapacity(), 0u);
}

}  // namespace
