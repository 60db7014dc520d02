#include "model/CSCMRule.h"

#include "core/protocol/CQMReqBuffer.h"
#include "model/CSCMFieldValueRules.h"

namespace {

struct RuleClass {
    uint32_t sortGroup;
    CSCMRule* (*create)();
};

// By type code: the sort group and the empty rule a list reader fills.
const RuleClass kRuleClasses[] = {
    {0, nullptr},
    {5, [] { return static_cast<CSCMRule*>(new CSCMTextRule(kRuleFieldNone)); }},
    {1, [] { return static_cast<CSCMRule*>(new CSCMIntegerRule(kRuleFieldNone)); }},
    {1, [] { return static_cast<CSCMRule*>(new CSCMFloatRule(kRuleFieldNone)); }},
    {5, [] { return static_cast<CSCMRule*>(new CSCMListFieldRule(kRuleFieldNone)); }},
    {5, [] { return static_cast<CSCMRule*>(new CSCMUserRule(0)); }},
    {5, [] { return static_cast<CSCMRule*>(new CSCMDateTimeRule(0)); }},
    {5, [] { return static_cast<CSCMRule*>(new CSCMCheckBoxRule(kRuleFieldNone)); }},
    {5, [] { return static_cast<CSCMRule*>(new CSCMBranchRepoRule); }},
    {10, nullptr},
    {10, nullptr},
    {10, nullptr},
    {10, nullptr},
    {5, nullptr},
    {5, [] { return static_cast<CSCMRule*>(new CSCMRecordIDListRule); }},
};
constexpr uint32_t kRuleClassCount = sizeof kRuleClasses / sizeof kRuleClasses[0];

}  // namespace

void CSCMRule::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(ruleType);
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU32(fieldId);
    buffer.WriteReqU32(reserved);
}

void CSCMRule::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqU32(buffer, fieldId);
    ReadReqU32(buffer, reserved);
}

uint32_t CSCMRule::GetOrderGroup() {
    sortGroup = ruleType < kRuleClassCount ? kRuleClasses[ruleType].sortGroup : 0;
    return sortGroup;
}

std::unique_ptr<CSCMRule> CreateRuleFromType(uint32_t type) {
    if (type >= kRuleClassCount || !kRuleClasses[type].create) return nullptr;
    return std::unique_ptr<CSCMRule>(kRuleClasses[type].create());
}
