/*
 * Checks how a named filter and its list are written, read, cloned and sorted. A filter's body
 * ends with its rules, stored as a count and then full rule records, so a reader finds the next
 * filter only if it understood every rule before it. That is why a filter remembers whether its
 * rules were read whole, and why the list stops when they were not. Positions in both lists count
 * from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CSCMFieldValueRules.h"
#include "model/CSCMNamedFilter.h"
#include "tests/model/RuleWire.h"

namespace {

using namespace wire;

// After the record header come the empty name, owner 0xFFFFFFFF, firstFlag 1, recursive 0 and a
// rule count of 0. With no text and no rules, this is also the shortest filter, the size
// kMinWireBytes must equal.
std::vector<uint8_t> NewFilterBytes() {
    return Cat({NewRecordHeader(), Str(""), U32(0xFFFFFFFF), U8(1), U8(0), U32(0)});
}

std::vector<uint8_t> RuleHeader(uint32_t type, uint32_t field) {
    return Cat({U32(type), NewRecordHeader(), U32(field), U32(0)});
}

std::unique_ptr<CSCMNamedFilter> Filter(const char* name, uint8_t firstFlag = 1) {
    auto f = std::make_unique<CSCMNamedFilter>();
    f->name = name;
    f->firstFlag = firstFlag;
    return f;
}

TEST(CSCMNamedFilter, GoldenBytesRoundTripAndClone) {
    EXPECT_EQ(Written(CSCMNamedFilter()), NewFilterBytes());
    EXPECT_EQ(NewFilterBytes().size(), CSCMNamedFilter::kMinWireBytes);

    auto f = Filter("Sources", 0);
    f->SetId(6);
    f->ownerId = 3;
    f->recursive = 1;
    auto text = std::make_unique<CSCMTextRule>(kRuleFieldFileName);
    text->pattern = "*.c";
    f->rules.Append(std::move(text));
    f->rules.Append(std::make_unique<CSCMCheckBoxRule>(1000));
    f->rules.Append(std::make_unique<CSCMIntegerRule>(1001));
    // The three rules follow the count in the order they were appended, with their own type codes
    // 1, 7 and 2. The file name field of the text rule is 4 on the wire.
    const auto bytes = Cat({U32(6),
                            U8(0),
                            U8(0),
                            Str("Sources"),
                            U32(3),
                            U8(0),
                            U8(1),
                            U32(3),
                            RuleHeader(1, 4),
                            Str("*.c"),
                            U8(1),
                            U8(0),
                            U8(0),
                            RuleHeader(7, 1000),
                            U8(0),
                            RuleHeader(2, 1001),
                            U32(0),
                            U32(0),
                            U16(0),
                            U16(1)});
    EXPECT_EQ(Written(*f), bytes);

    std::unique_ptr<CSCMNamedFilter> copy(f->Clone());
    ASSERT_EQ(copy->rules.GetCount(), 3u);
    EXPECT_NE(copy->rules.RuleAt(1), f->rules.RuleAt(1));
    EXPECT_EQ(copy->rules.RuleAt(3)->GetRuleType(), uint32_t(kRuleInteger));
    // The source is destroyed before the copy is written, so a clone that shared rules with it
    // would touch freed memory here.
    f.reset();
    EXPECT_EQ(Written(*copy), bytes);
    CQMString name;
    EXPECT_STREQ(copy->GetName(name), "Sources");
}

TEST(CSCMNamedFilter, RulesThatCannotBeRebuilt) {
    // The second rule's type is unknown: the filter keeps the first and reports the stop.
    const auto broken = Cat({NewRecordHeader(), Str("f"), U32(1), U8(1), U8(0), U32(2),
                             RuleHeader(7, 1), U8(1), RuleHeader(99, 1), U8(0)});
    // Type 99 tells the reader neither what to build nor how long the record is, so it cannot step
    // over it. The count says 2, but one rule is kept.
    CQMReqBuffer b;
    Load(b, broken);
    CSCMNamedFilter f;
    f.Read(b);
    EXPECT_EQ(f.rules.GetCount(), 1u);
    EXPECT_FALSE(f.RulesReadWhole());

    // No rule list at all (-1) is a whole filter without rules.
    Load(b, Cat({NewRecordHeader(), Str("g"), U32(1), U8(1), U8(0), U32(0xFFFFFFFF)}));
    CSCMNamedFilter g;
    g.Read(b);
    EXPECT_EQ(g.rules.GetCount(), 0u);
    EXPECT_TRUE(g.RulesReadWhole());

    // A list stops at the broken filter instead of reading records out of its rule bytes.
    Load(b, Cat({U32(3), NewFilterBytes(), broken, NewFilterBytes()}));
    // The count is 3, yet two filters remain: the whole one and the broken one, which still has
    // its name because the name comes before the rules. The third is not read, since its start can
    // no longer be found.
    CSCMNamedFilterList list;
    EXPECT_FALSE(list.Read(b));
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_STREQ(list.FilterAt(2)->name.GetText(), "f");
}

TEST(CSCMNamedFilterList, WireFormsAndReading) {
    CSCMNamedFilterList list;
    EXPECT_EQ(list.GetListTypeTag(), 0x73636E66u);
    list.Append(Filter("b"));
    list.Append(Filter("A"));
    // A null filter is not added, so the count written below stays 2.
    list.Append(nullptr);
    const auto bytes = Written(list);
    EXPECT_EQ(bytes, Cat({U32(2), Written(*list.FilterAt(1)), Written(*list.FilterAt(2))}));
    CQMReqBuffer none;
    // A missing list is sent as count -1, which differs from the count 0 of an empty list.
    CSCMItemToTrackList::WriteList(none, nullptr);
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));

    // Reading replaces the content and keeps the wire order.
    CSCMNamedFilterList back;
    back.Append(Filter("old"));
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(back.Read(b));
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_STREQ(back.FilterAt(1)->name.GetText(), "b");
    // A count of -1 makes Read return false, but the two filters from the read before are still
    // removed.
    Load(b, U32(0xFFFFFFFF));
    EXPECT_FALSE(back.Read(b));
    EXPECT_EQ(back.GetCount(), 0u);

    CheckListReader<CSCMNamedFilterList>(NewFilterBytes(), true);
    auto rich = Filter("x");
    auto text = std::make_unique<CSCMTextRule>(4);
    text->pattern = "p";
    rich->rules.Append(std::move(text));
    // One filter now holds a rule with text, so the body also has a nested record that can be cut.
    list.Append(std::move(rich));
    CheckCutAndDamaged(Written(list), ReadFresh<CSCMNamedFilterList>());
}

TEST(CSCMNamedFilterList, Sorting) {
    // Column 1 is the name, 2 the owner and 3 firstFlag; direction 1 rises and 2 falls. Without a
    // second column, ties go by name ignoring case, so alpha comes before Beta. With the record id
    // as second column, the two filters of owner 1 come out as Beta (1), alpha (2).
    const SortCase cases[] = {
        {"name", 1, 1, CItemToTrackList::kNoColumn, "alpha Beta gamma"},
        {"name descending", 1, 2, CItemToTrackList::kNoColumn, "gamma Beta alpha"},
        {"first flag 0 first, then name", 3, 1, CItemToTrackList::kNoColumn, "gamma alpha Beta"},
        {"owner, then name", 2, 1, CItemToTrackList::kNoColumn, "alpha Beta gamma"},
        {"owner, then record id", 2, 1, CItemToTrackList::kRecordIdColumn, "Beta alpha gamma"},
        {"record id descending", CItemToTrackList::kRecordIdColumn, 2, CItemToTrackList::kNoColumn,
         "gamma alpha Beta"},
    };
    for (const SortCase& c : cases) {
        CSCMNamedFilterList list;
        const char* names[] = {"Beta", "gamma", "alpha"};
        // Owner 0xFFFFFFFF must sort behind owner 1. Compared as a signed -1, gamma would come
        // first.
        const uint32_t owners[] = {1, 0xFFFFFFFF, 1};
        for (int i = 0; i < 3; ++i) {
            auto f = Filter(names[i], i == 1 ? 0 : 1);
            f->ownerId = owners[i];
            f->SetId(int32_t(i == 0 ? 1 : i == 1 ? 3 : 2));
            list.Append(std::move(f));
        }
        list.SetSort(c.primary, c.direction, c.secondary, 1);
        list.Sort();
        std::string order;
        for (uint32_t i = 1; i <= list.GetCount(); ++i) {
            order += (i > 1 ? " " : "") + std::string(list.FilterAt(i)->name.GetText());
        }
        EXPECT_EQ(order, c.expected) << c.what;
    }
}

}  // namespace
