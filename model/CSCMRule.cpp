/*
 * Holds what the filter rule classes share: the common wire fields, the table that turns a type
 * code into a class and a sort group, and pieces of the description text. A reader takes the type
 * code, calls CreateRuleFromType and then the new rule's Read.
 */
#include "model/CSCMRule.h"

#include "core/protocol/CQMReqBuffer.h"
#include "model/CSCMFieldValueRules.h"
#include "model/CSCMMatchRules.h"

namespace {

// An entry's position in the table is its type code, so entries must stay in the order of
// SCMRuleType.
struct RuleClass {
    uint32_t sortGroup;
    // The creators cast to the base class because a lambda returning a derived pointer would not
    // convert to this type.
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
    {10, [] { return static_cast<CSCMRule*>(new CSCMHistoryMatchRule); }},
    {10, [] { return static_cast<CSCMRule*>(new CSCMEventMatchRule); }},
    {10, [] { return static_cast<CSCMRule*>(new CSCMLabelMatchRule); }},
    {10, [] { return static_cast<CSCMRule*>(new CSCMQMItemNumberRule); }},
    {5, [] { return static_cast<CSCMRule*>(new CSCMLocalFileStatusRule); }},
    {5, [] { return static_cast<CSCMRule*>(new CSCMRecordIDListRule); }},
};
constexpr uint32_t kRuleClassCount = sizeof kRuleClasses / sizeof kRuleClasses[0];

}  // namespace

void CSCMRule::Write(CQMReqBuffer& buffer) const {
    // Read does not take this code back; whoever reads a rule must consume it first.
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
    // Type 2 gives 1 and type 9 gives 10. The list comparator sees only the stored value, so this
    // must run on each rule before sorting.
    sortGroup = ruleType < kRuleClassCount ? kRuleClasses[ruleType].sortGroup : 0;
    return sortGroup;
}

std::unique_ptr<CSCMRule> CreateRuleFromType(uint32_t type) {
    // The range test must come first; the second test catches code 0, whose entry has no creator.
    if (type >= kRuleClassCount || !kRuleClasses[type].create) return nullptr;
    return std::unique_ptr<CSCMRule>(kRuleClasses[type].create());
}

// Appends to out without clearing it. With does and regularExpression false, an empty pattern and
// emptyText "none", it adds " [does not] [match] [none]".
void RuleText::AppendMatchClause(CQMString& out, bool does, bool regularExpression,
                                 const CQMString& pattern, const char* emptyText, bool matchCase) {
    out += does ? " [does]" : " [does not]";
    out += regularExpression ? " [match regular expression] [" : " [match] [";
    if (pattern.IsEmpty() && emptyText) {
        out += emptyText;
    } else {
        out += pattern;
    }
    out += "]";
    if (matchCase) out += " [matching case]";
}

uint8_t ReadRuleByte(CQMReqBuffer& buffer) {
    uint8_t b = 0;
    ReadReqU8(buffer, b);
    return b;
}
