#pragma once
// Filter rules: one condition on the files of a repository (a text, number, date, list or user
// condition on a file property or custom field, or one on the file's history, events, labels,
// tracker items or local status). The server evaluates them; the client builds, carries,
// copies and describes them. Every rule's wire form begins with its u32 type code, the record
// header, the u32 field id and a reserved u32; the class's own fields follow.

#include <cstdint>
#include <memory>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/text/CQMString.h"

class CQMReqBuffer;

enum SCMRuleType : uint32_t {
    kRuleText = 1,
    kRuleInteger = 2,
    kRuleFloat = 3,
    kRuleListField = 4,
    kRuleUser = 5,
    kRuleDateTime = 6,
    kRuleCheckBox = 7,
    kRuleBranchRepo = 8,
    kRuleHistoryMatch = 9,
    kRuleEventMatch = 10,
    kRuleLabelMatch = 11,
    kRuleQMItemNumber = 12,
    kRuleLocalFileStatus = 13,
    kRuleRecordIDList = 14,
};

// Built-in properties that rules name by field id.
enum RuleFieldId : uint32_t {
    kRuleFieldFileName = 4,
    kRuleFieldFileType = 5,
    kRuleFieldWorkflowState = 11,
    kRuleFieldEventMatch = 13,
    kRuleFieldLabelMatch = 14,
    kRuleFieldNone = 0xFFFFFFFFu,
};

class CSCMRule : public CItemWithDBRecordId {
public:
    // Type code, record header, field id and reserved value.
    static constexpr uint32_t kMinWireBytes = 4 + kHeaderBytes + 4 + 4;

    // Rules compare by the field they test.
    uint32_t GetKeyId() const override { return fieldId; }
    // The type code, the record header, field id and reserved value; subclasses add theirs.
    void Write(CQMReqBuffer& buffer) const override;
    // The record header, field id and reserved value: the type code was consumed by whoever
    // chose the class.
    void Read(CQMReqBuffer& buffer) override;
    // Stores the class's sort group (1 numbers, 5 values, 10 history) and returns it.
    virtual uint32_t GetOrderGroup();
    virtual bool UsesHistory() const { return false; }
    virtual bool IsValid(uint32_t) const { return true; }
    // The English text of the condition, after the caller's prefix; the include-time flag
    // only matters to dates.
    virtual CQMString GetDescription(const CQMString& prefix, bool includeTime) const = 0;

    uint32_t GetRuleType() const { return ruleType; }
    // The group GetOrderGroup stored last; 0 before.
    uint32_t GetStoredOrderGroup() const { return sortGroup; }

    uint32_t fieldId;
    uint32_t reserved = 0;  // carried unchanged

protected:
    CSCMRule(SCMRuleType type, uint32_t field) : fieldId(field), ruleType(type) {}

private:
    uint32_t ruleType;
    uint32_t sortGroup = 0;  // not on the wire
};

// A new empty rule of the class the type code names, as a list reader needs it; null for any
// code other than 1 to 14.
std::unique_ptr<CSCMRule> CreateRuleFromType(uint32_t type);

// Clause texts shared by the rule descriptions.
namespace RuleText {
inline const char* Is(bool is) {
    return is ? " [is]" : " [is not]";
}
inline const char* InList(bool in) {
    return in ? " [is in list] [" : " [is not in list] [";
}
// " [does]" or " [does not]", the match words, "[" pattern "]" (emptyText in place of an empty
// pattern when given) and " [matching case]" when set.
void AppendMatchClause(CQMString& out, bool does, bool regularExpression, const CQMString& pattern,
                       const char* emptyText, bool matchCase);
}  // namespace RuleText

// A flag byte of a rule body; 0 past the end.
uint8_t ReadRuleByte(CQMReqBuffer& buffer);
