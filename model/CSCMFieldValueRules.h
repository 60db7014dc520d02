#pragma once
// The rules that test one value of a file, a custom field or a built-in property named by the
// field id: text, integer, float, list item, user, date and time, check box, record-id list,
// and the rule that limits a search to a branch and repository. Each writes its fields after
// the rule header, in the order declared here.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMRule.h"

// Comparison modes of the value rules.
enum RuleMode : uint16_t { kRuleModeIs = 0, kRuleModeIsNot = 1, kRuleModeNotSet = 2 };
// Comparison operators of the number and date rules.
enum RuleOperator : uint16_t {
    kRuleOpEqual = 1,
    kRuleOpLess = 2,     // dates: before
    kRuleOpGreater = 3,  // dates: after
    kRuleOpBetween = 4,
};

class CSCMTextRule : public CSCMRule {
public:
    explicit CSCMTextRule(uint32_t field) : CSCMRule(kRuleText, field) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    CQMString pattern;
    uint8_t doesMatch = 1;
    uint8_t regularExpression = 0;
    uint8_t matchCase = 0;
};

// The integer and float rules: the value (or the lower end of a between comparison), the
// upper end, the mode and the operator.
template <class Number>
class CSCMNumberRule : public CSCMRule {
public:
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    Number firstValue = 0;
    Number secondValue = 0;
    uint16_t mode = kRuleModeIs;
    uint16_t op = kRuleOpEqual;

protected:
    using CSCMRule::CSCMRule;
};

class CSCMIntegerRule : public CSCMNumberRule<int32_t> {
public:
    explicit CSCMIntegerRule(uint32_t field) : CSCMNumberRule(kRuleInteger, field) {}
};

// Values are described in fixed-point notation without trailing zeros (2.5, 2).
class CSCMFloatRule : public CSCMNumberRule<double> {
public:
    explicit CSCMFloatRule(uint32_t field) : CSCMNumberRule(kRuleFloat, field) {}
};

class CSCMListFieldRule : public CSCMRule {
public:
    explicit CSCMListFieldRule(uint32_t field) : CSCMRule(kRuleListField, field) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    CQMStringList items;
    uint16_t mode = kRuleModeIs;  // 0 in list, 1 not in list, 2 not set
    uint8_t allItems = 0;
};

class CSCMUserRule : public CSCMRule {
public:
    explicit CSCMUserRule(uint32_t field) : CSCMRule(kRuleUser, field) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    CQMStringList userNames;
    CAdvDynamicArray userIds;
    uint16_t mode = kRuleModeIs;
    uint8_t currentUser = 0;  // the logged-in user instead of a list
    uint8_t allUsers = 0;
};

class CSCMDateTimeRule : public CSCMRule {
public:
    enum RangeKind : uint16_t { kAllDates = 0, kCompare = 1, kPeriod = 2, kLastUnits = 3 };
    enum Period : uint16_t {
        kToday = 0,
        kYesterday = 1,
        kThisWeek = 2,
        kThisMonth = 3,
        kThisYear = 4
    };
    enum Unit : uint16_t { kDays = 0, kWeeks = 1, kMonths = 2, kYears = 3 };

    explicit CSCMDateTimeRule(uint32_t field) : CSCMRule(kRuleDateTime, field) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    // Dates in local time; the time of day with includeTime, except for the one date of an
    // "equal to" comparison.
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    COVDateTime firstDate;
    COVDateTime secondDate;
    uint16_t mode = kRuleModeIs;
    uint16_t op = kRuleOpEqual;  // range kind 1
    uint16_t period = kToday;    // range kind 2
    uint16_t unit = kDays;       // range kind 3
    uint32_t count = 0;          // range kind 3
    uint16_t rangeKind = kCompare;
};

class CSCMCheckBoxRule : public CSCMRule {
public:
    // Field ids from here up (unsigned) are custom fields, below it built-in properties.
    static constexpr uint32_t kFirstCustomField = 1000;

    explicit CSCMCheckBoxRule(uint32_t field) : CSCMRule(kRuleCheckBox, field) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    uint8_t checked = 0;
};

class CSCMBranchRepoRule : public CSCMRule {
public:
    CSCMBranchRepoRule() : CSCMRule(kRuleBranchRepo, 0) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    // The prefix is not used.
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    uint8_t flag = 0;  // carried
    uint32_t branchId = 0xFFFFFFFFu;
    CQMString repository;  // empty: all repositories
    uint8_t recursively = 0;
};

class CSCMRecordIDListRule : public CSCMRule {
public:
    // The creator sets the field id it needs (5 file types, 11 workflow states).
    CSCMRecordIDListRule() : CSCMRule(kRuleRecordIDList, kRuleFieldNone) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    CAdvDynamicArray ids;
    uint16_t mode = 0;  // 0 in list, any other value not in list
    uint8_t all = 0;
};
