#include <gtest/gtest.h>

#include "model/CSCMFieldValueRules.h"
#include "model/CSCMMatchRules.h"
#include "model/CSCMRuleList.h"
#include "tests/model/RuleWire.h"

namespace {

using namespace wire;

// The rule header of a new rule: type, record header, field id, reserved 0.
std::vector<uint8_t> RuleHeader(uint32_t type, uint32_t field) {
    return Cat({U32(type), NewRecordHeader(), U32(field), U32(0)});
}

std::vector<uint8_t> CheckBoxBytes() {
    return Cat({RuleHeader(7, 0xFFFFFFFF), U8(0)});
}

TEST(CSCMRuleList, GoldenBytesOfATextRule) {
    CSCMRuleList list;
    auto text = std::make_unique<CSCMTextRule>(kRuleFieldFileName);
    text->pattern = "a*";
    text->matchCase = 1;
    list.Append(std::move(text));
    const auto bytes = Cat({U32(1), RuleHeader(1, 4), Str("a*"), U8(1), U8(0), U8(1)});
    EXPECT_EQ(Written(list), bytes);

    CQMReqBuffer b;
    Load(b, bytes);
    CSCMRuleList back;
    ASSERT_TRUE(back.Read(b));
    ASSERT_EQ(back.GetCount(), 1u);
    auto* read = dynamic_cast<CSCMTextRule*>(back.RuleAt(1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetRuleType(), uint32_t(kRuleText));
    EXPECT_EQ(read->fieldId, 4u);
    EXPECT_EQ(read->GetId(), -1);
    EXPECT_STREQ(read->pattern.GetText(), "a*");
    EXPECT_EQ(read->matchCase, 1);
    EXPECT_EQ(Written(back), bytes);

    CQMReqBuffer none;
    CSCMRuleList::WriteList(none, nullptr);
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));
}

TEST(CSCMRuleList, FactoryBuildsEachTypeEmpty) {
    struct Case {
        uint32_t type;
        bool built;
        uint32_t field;
        uint32_t group;
    };
    const Case cases[] = {
        {0, false, 0, 0},
        {1, true, 0xFFFFFFFF, 5},
        {2, true, 0xFFFFFFFF, 1},
        {3, true, 0xFFFFFFFF, 1},
        {4, true, 0xFFFFFFFF, 5},
        {5, true, 0, 5},
        {6, true, 0, 5},
        {7, true, 0xFFFFFFFF, 5},
        {8, true, 0, 5},
        {9, true, 0, 10},
        {10, true, 0, 10},
        {11, true, 0, 10},
        {12, true, 0xFFFFFFFF, 10},
        {13, true, 0xFFFFFFFF, 5},
        {14, true, 0xFFFFFFFF, 5},
        {15, false, 0, 0},
        {0xFFFFFFFF, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CSCMRule> rule = CreateRuleFromType(c.type);
        ASSERT_EQ(rule != nullptr, c.built);
        if (!rule) continue;
        EXPECT_EQ(rule->GetRuleType(), c.type);
        EXPECT_EQ(rule->fieldId, c.field);
        EXPECT_EQ(rule->GetKeyId(), c.field);
        EXPECT_EQ(rule->GetId(), -1);
        EXPECT_FALSE(rule->IsModified());
        EXPECT_FALSE(rule->IsDeleted());
        EXPECT_EQ(rule->GetOrderGroup(), c.group);
        EXPECT_EQ(rule->GetStoredOrderGroup(), c.group);
        EXPECT_EQ(rule->UsesHistory(), c.type >= 9 && c.type <= 12 && c.type != 11);
        EXPECT_TRUE(rule->IsValid(0));
    }
}

TEST(CSCMRuleList, ReadRobustness) {
    CheckListReader<CSCMRuleList>(CheckBoxBytes(), true);
    const std::vector<ReadCase> cases = {
        {"count 0", U32(0), true, 0},
        {"unknown type second of three",
         Cat({U32(3), CheckBoxBytes(), RuleHeader(15, 0), CheckBoxBytes()}), false, 1},
        {"type 0 first", Cat({U32(1), RuleHeader(0, 0), U8(0)}), false, 0},
        {"count larger than the rules", Cat({U32(2), CheckBoxBytes()}), true, 1},
    };
    CheckReads<CSCMRuleList>(cases);

    // What follows an unknown rule is never read as the message's next fields.
    CQMReqBuffer b;
    Load(b, Cat({U32(1), RuleHeader(15, 0), U32(7)}));
    CSCMRuleList list;
    CQMString error;
    EXPECT_FALSE(list.Read(b, &error));
    EXPECT_EQ(b.GetRemaining(), 0u);
    EXPECT_STREQ(error.GetText(), "unknown filter rule type 15");
}

TEST(CSCMRuleList, ReadAppendsAndAbsentLeavesTheListAlone) {
    CSCMRuleList list;
    list.Append(std::make_unique<CSCMCheckBoxRule>(1));
    CQMReqBuffer b;
    Load(b, U32(0xFFFFFFFF));
    EXPECT_FALSE(list.Read(b));
    EXPECT_EQ(list.GetCount(), 1u);
    Load(b, Cat({U32(1), CheckBoxBytes()}));
    EXPECT_TRUE(list.Read(b));
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.RuleAt(1)->fieldId, 1u);
    EXPECT_EQ(list.RuleAt(2)->fieldId, 0xFFFFFFFFu);
}

TEST(CSCMRuleList, CloneMakesSeparateEqualRules) {
    auto source = std::make_unique<CSCMRuleList>();
    auto number = std::make_unique<CSCMIntegerRule>(1001);
    number->SetId(7);
    number->SetModified(true);
    number->reserved = 9;
    number->firstValue = -3;
    source->Append(std::move(number));
    source->Append(std::make_unique<CSCMBranchRepoRule>());
    const auto bytes = Written(*source);

    std::unique_ptr<CSCMRuleList> copy = source->Clone();
    ASSERT_EQ(copy->GetCount(), 2u);
    EXPECT_NE(copy->RuleAt(1), source->RuleAt(1));
    source.reset();
    EXPECT_EQ(Written(*copy), bytes);
    EXPECT_EQ(copy->RuleAt(1)->GetId(), 7);
    EXPECT_TRUE(copy->RuleAt(1)->IsModified());
    EXPECT_EQ(copy->RuleAt(1)->reserved, 9u);
}

TEST(CSCMRuleListComparator, SortsBySortGroup) {
    CSCMIntegerRule number(1);
    CSCMTextRule text(2);
    CSCMLabelMatchRule label;
    CSCMFloatRule unsorted(3);  // its group is never stored: 0 sorts first
    CSCMRule* rules[] = {&text, &number, &label};
    for (CSCMRule* r : rules) r->GetOrderGroup();

    LArray slots(sizeof(uintptr_t), new CSCMRuleListComparator, false, false);
    const CSCMRule* order[] = {&label, &text, &number, &unsorted};
    for (const CSCMRule* r : order) slots.Insert(1, LArray::kLast, &r, 0);
    slots.Sort();
    const CSCMRule* sorted[4] = {};
    for (uint32_t i = 1; i <= 4; ++i) slots.GetItem(i, &sorted[i - 1]);
    EXPECT_EQ(sorted[0], &unsorted);
    EXPECT_EQ(sorted[1], &number);
    EXPECT_EQ(sorted[2], &text);
    EXPECT_EQ(sorted[3], &label);

    const CSCMRule* missing = nullptr;
    CSCMRuleListComparator compare;
    const CSCMRule* t = &text;
    EXPECT_EQ(compare.Compare(&missing, &t, 8, 8), 0);
}

}  // namespace
