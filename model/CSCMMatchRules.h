#pragma once
// The rules that test what happened to a file or what is attached to it: who did which actions
// when (history match), which kinds of events with which comments it has (event match), which
// labels it carries, which tracker items it is linked to, and how the local copy stands.
// Each writes its fields after the rule header, in the order declared here.

#include <cstdint>
#include <vector>

#include "core/containers/LList.h"
#include "model/CSCMFieldValueRules.h"
#include "model/CSCMQMDatabaseConfiguration.h"
#include "model/CSCMRule.h"

class CSCMHistoryMatchRule : public CSCMRule {
public:
    // One flag per event type code 1 to 34.
    static constexpr uint16_t kActionCount = 34;

    CSCMHistoryMatchRule();
    // u16 flag count and a byte per flag (a u16 0 without flags), three flag bytes and the
    // mode, then the user rule and the date rule, each with its own type code first.
    void Write(CQMReqBuffer& buffer) const override;
    // The flag count takes no more flags than the bytes left hold; the embedded rules' type
    // codes are stepped over unchecked.
    void Read(CQMReqBuffer& buffer) override;
    // False only for an in-list rule of every change action whose user rule names nobody or
    // takes all users.
    bool UsesHistory() const override;
    // Its own lead-in, the prefix is not used.
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    // actionFlags[n - 1] set: action code n is in the list. Empty: no flag array.
    std::vector<uint8_t> actionFlags;
    uint8_t allActions = 0;
    uint8_t allChangeActions = 0;
    uint16_t mode = 0;  // 0 in the list, any other value not in it
    CSCMUserRule user;
    CSCMDateTimeRule date;
};

class CSCMEventMatchRule : public CSCMRule {
public:
    CSCMEventMatchRule() : CSCMRule(kRuleEventMatch, 0) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    bool UsesHistory() const override { return true; }
    // The comment condition shows only with the comment clause flag.
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;
    // "<all events>", "<no events>", or the names of the codes in list order.
    CQMString GetEventListText() const;

    uint8_t inList = 1;
    uint8_t allEvents = 0;
    CAdvDynamicArray eventCodes;
    uint8_t commentClause = 0;
    uint8_t doesMatch = 1;
    uint8_t regularExpression = 0;
    uint8_t matchCase = 0;
    CQMString comment;
};

class CSCMLabelMatchRule : public CSCMRule {
public:
    CSCMLabelMatchRule() : CSCMRule(kRuleLabelMatch, 0) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    uint8_t doesMatch = 1;
    uint8_t regularExpression = 0;
    uint8_t matchCase = 0;
    CQMString pattern;
};

class CSCMQMItemNumberRule : public CSCMRule {
public:
    CSCMQMItemNumberRule() : CSCMRule(kRuleQMItemNumber, kRuleFieldNone) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    bool UsesHistory() const override { return true; }
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    uint32_t firstNumber = 0;
    uint32_t secondNumber = 0;
    uint8_t is = 0;              // non-zero: is
    uint16_t op = kRuleOpEqual;  // 1 to 4 as the number rules, any other value in list
    CSCMQMDatabaseConfiguration connection;
    CAdvDynamicArray numbers;  // for an in-list comparison
};

class CSCMLocalFileStatusRule : public CSCMRule {
public:
    enum Status : uint32_t {
        kCurrent = 1,
        kMissing = 2,
        kModified = 4,
        kOld = 8,
        kUnknown = 16,
    };

    CSCMLocalFileStatusRule() : CSCMRule(kRuleLocalFileStatus, kRuleFieldNone) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CQMString GetDescription(const CQMString& prefix, bool includeTime) const override;

    uint32_t statusSet = 0;
    uint8_t inList = 0;
};
