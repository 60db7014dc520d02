/*
 * Moves the filter rules on field values through the request buffer and words them for display.
 * Each Write and Read starts with the CSCMRule part and then takes the rule's own members in the
 * same order. The number, list, user and date descriptions stop early when the mode is not set;
 * otherwise a description is put together from clauses. Brackets are often opened in one piece and
 * closed in another, so a changed piece must still fit its neighbours.
 */
#include "model/CSCMFieldValueRules.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"
#include "model/FileTypeNames.h"

namespace {

using namespace RuleText;

// The comparison clause of the number and date rules: the operator's words, the first value
// and, between two values, " and [" and the second one.
void AppendComparison(CQMString& out, uint16_t op, const char* const words[4],
                      const CQMString& first, const CQMString& second) {
    // The operator less one is the table index. A value outside the known range takes the last
    // entry, so the index stays within the four words.
    const uint16_t index = op >= kRuleOpEqual && op <= kRuleOpBetween ? op - 1 : 3;
    out += words[index];
    out += first;
    out += "]";
    if (op == kRuleOpBetween) {
        out += " and [";
        out += second;
        out += "]";
    }
}

// Each entry ends by opening the bracket of the first value, which AppendComparison closes: 3 and
// 7 with the between operator give " [between] [3] and [7]".
const char* const kNumberOperators[4] = {" [equal to] [", " [less than] [", " [greater than] [",
                                         " [between] ["};
const char* const kDateOperators[4] = {" [equal to] [", " [before] [", " [after] [",
                                       " [between] ["};

// These overloads let one template body serve both number types: the type of the value picks the
// wire call and the text format.
void WriteNumber(CQMReqBuffer& buffer, int32_t v) {
    buffer.WriteReqI32(v);
}
void WriteNumber(CQMReqBuffer& buffer, double v) {
    buffer.WriteReqDouble(v);
}
void ReadNumber(CQMReqBuffer& buffer, int32_t& v) {
    ReadReqI32(buffer, v);
}
void ReadNumber(CQMReqBuffer& buffer, double& v) {
    ReadReqDouble(buffer, v);
}
void SetNumber(CQMString& s, int32_t v) {
    s.SetInt(v);
}
void SetNumber(CQMString& s, double v) {
    s.SetDouble(v);
}

}  // namespace

void CSCMTextRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    buffer.WriteReqString(pattern);
    buffer.WriteReqU8(doesMatch);
    buffer.WriteReqU8(regularExpression);
    buffer.WriteReqU8(matchCase);
}

void CSCMTextRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    ReadReqString(buffer, pattern);
    doesMatch = ReadRuleByte(buffer);
    regularExpression = ReadRuleByte(buffer);
    matchCase = ReadRuleByte(buffer);
}

// The unnamed flag is there for the common signature; among these rules only the date rule uses
// it.
CQMString CSCMTextRule::GetDescription(const CQMString& prefix, bool) const {
    CQMString out(prefix);
    AppendMatchClause(out, doesMatch, regularExpression, pattern, "<empty expression>", matchCase);
    return out;
}

template <class Number>
void CSCMNumberRule<Number>::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    // Both values are written whatever the operator, so the layout does not depend on it and Read
    // needs no branch.
    WriteNumber(buffer, firstValue);
    WriteNumber(buffer, secondValue);
    buffer.WriteReqU16(mode);
    buffer.WriteReqU16(op);
}

template <class Number>
void CSCMNumberRule<Number>::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    ReadNumber(buffer, firstValue);
    ReadNumber(buffer, secondValue);
    ReadReqU16(buffer, mode);
    ReadReqU16(buffer, op);
}

template <class Number>
CQMString CSCMNumberRule<Number>::GetDescription(const CQMString& prefix, bool) const {
    CQMString out(prefix);
    // Not set is a state of the field itself, so the operator and the values are left out.
    if (mode == kRuleModeNotSet) {
        out += " [is not set]";
        return out;
    }
    out += Is(mode == kRuleModeIs);
    CQMString first, second;
    SetNumber(first, firstValue);
    SetNumber(second, secondValue);
    AppendComparison(out, op, kNumberOperators, first, second);
    return out;
}

// The template bodies are in this source file, so other files can link only to the types
// instantiated here. A further number type needs its own line and its own WriteNumber, ReadNumber
// and SetNumber.
template class CSCMNumberRule<int32_t>;
template class CSCMNumberRule<double>;

void CSCMListFieldRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    CQMStringList::Write(buffer, &items);
    buffer.WriteReqU16(mode);
    buffer.WriteReqU8(allItems);
}

void CSCMListFieldRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    // The text list reader appends, so the old items must go first.
    items.DeleteAll();
    CQMStringList::Read(buffer, items);
    ReadReqU16(buffer, mode);
    allItems = ReadRuleByte(buffer);
}

CQMString CSCMListFieldRule::GetDescription(const CQMString& prefix, bool) const {
    CQMString out(prefix);
    if (mode == kRuleModeNotSet) {
        out += " [is not set]";
        return out;
    }
    out += InList(mode == kRuleModeIs);
    CQMString values;
    // The flag wins over the stored items, which may still be present but are not shown.
    if (allItems) {
        values = "All items";
    } else {
        items.Join(values, ", ");
    }
    // An empty join, as from a list without items, gets a placeholder so that the brackets are not
    // left empty. Both arms must be CQMString for the conditional to compile.
    out += values.IsEmpty() ? CQMString("<empty list>") : values;
    out += "]";
    return out;
}

void CSCMUserRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    CQMStringList::Write(buffer, &userNames);
    // The ids travel beside the names, but the description is made from the names alone.
    WriteReqArray(buffer, userIds);
    buffer.WriteReqU16(mode);
    buffer.WriteReqU8(currentUser);
    buffer.WriteReqU8(allUsers);
}

void CSCMUserRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    userNames.DeleteAll();
    CQMStringList::Read(buffer, userNames);
    ReadReqArray(buffer, userIds);
    ReadReqU16(buffer, mode);
    currentUser = ReadRuleByte(buffer);
    allUsers = ReadRuleByte(buffer);
}

CQMString CSCMUserRule::GetDescription(const CQMString& prefix, bool) const {
    CQMString out(prefix);
    if (mode == kRuleModeNotSet) {
        out += " [is not set]";
        return out;
    }
    // This test comes before the one for all users, so the current user wins when both flags are
    // set.
    if (currentUser) {
        out += mode == kRuleModeIs ? " [is] [" : " [is not] [";
        out += "<current user>]";
        return out;
    }
    out += InList(mode == kRuleModeIs);
    CQMString names;
    if (allUsers) {
        names = "<all users>";
    } else {
        // The system account, named with its trailing blank, stands last.
        const CQMString system("System ");
        CQMStringList ordered;
        // The first pass takes every name but the system account, the second only that one, and
        // the others keep their order: "System ", "b", "a" becomes "b, a, System ". Missing
        // entries are skipped in both passes.
        for (int pass = 0; pass < 2; ++pass) {
            for (uint32_t i = 1; i <= userNames.GetCount(); ++i) {
                const CQMString* name = userNames.StringAt(i);
                if (name && CQMString::Equals(name, &system) == (pass == 1))
                    ordered.AddString(*name);
            }
        }
        ordered.Join(names, ", ");
        if (names.IsEmpty()) names = "<no users>";
    }
    out += names;
    out += "]";
    return out;
}

void CSCMDateTimeRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    firstDate.Write(buffer);
    secondDate.Write(buffer);
    // All members travel whatever the range kind, so a rule keeps the settings its current kind
    // does not use.
    buffer.WriteReqU16(mode);
    buffer.WriteReqU16(op);
    buffer.WriteReqU16(period);
    buffer.WriteReqU16(unit);
    buffer.WriteReqU32(count);
    buffer.WriteReqU16(rangeKind);
}

void CSCMDateTimeRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    firstDate.Read(buffer);
    secondDate.Read(buffer);
    ReadReqU16(buffer, mode);
    ReadReqU16(buffer, op);
    ReadReqU16(buffer, period);
    ReadReqU16(buffer, unit);
    ReadReqU32(buffer, count);
    ReadReqU16(buffer, rangeKind);
}

CQMString CSCMDateTimeRule::GetDescription(const CQMString& prefix, bool includeTime) const {
    CQMString out(prefix);
    if (mode == kRuleModeNotSet) {
        out += " [is not set]";
        return out;
    }
    out += Is(mode == kRuleModeIs);
    switch (rangeKind) {
        case kAllDates:
            out += " [all dates]";
            break;
        case kCompare: {
            CQMString first, second;
            // With the equal operator the first date is shown without its time even if includeTime
            // is set. The second date is formatted in any case but appears only for between.
            firstDate.FormatLocal(first, includeTime && op != kRuleOpEqual);
            secondDate.FormatLocal(second, includeTime);
            AppendComparison(out, op, kDateOperators, first, second);
            break;
        }
        case kPeriod: {
            static const char* const kPeriods[5] = {" [today]", " [yesterday]", " [this week]",
                                                    " [this month]", " [this year]"};
            // A period past the table reads as the last entry. This relies on kThisYear being the
            // table's last index, so a new period needs both a new text and a new limit.
            out += kPeriods[period < kThisYear ? period : uint16_t(kThisYear)];
            break;
        }
        // Every range kind not named above ends here. Count 3 with unit 0 gives " in the last [3]
        // [days]"; the unit texts start by closing the bracket around the count, and a unit past
        // the table reads as years.
        default: {
            static const char* const kUnits[4] = {"] [days]", "] [weeks]", "] [months]",
                                                  "] [years]"};
            out += " in the last [";
            out.AppendInt(int32_t(count));
            out += kUnits[unit < kYears ? unit : uint16_t(kYears)];
        }
    }
    return out;
}

void CSCMCheckBoxRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    buffer.WriteReqU8(checked);
}

void CSCMCheckBoxRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    checked = ReadRuleByte(buffer);
}

CQMString CSCMCheckBoxRule::GetDescription(const CQMString& prefix, bool) const {
    // Custom fields put the name first: a checked one with prefix "Done" reads "Done [is
    // checked]".
    if (fieldId >= kFirstCustomField) {
        CQMString out(prefix);
        out += checked ? " [is checked]" : " [is not checked]";
        return out;
    }
    // A built-in property reads as a state: "[is] Locked".
    CQMString out(checked ? " [is] " : " [is not] ");
    out += prefix;
    return out;
}

void CSCMBranchRepoRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    buffer.WriteReqU8(flag);
    buffer.WriteReqU32(branchId);
    buffer.WriteReqString(repository);
    buffer.WriteReqU8(recursively);
}

void CSCMBranchRepoRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    flag = ReadRuleByte(buffer);
    ReadReqU32(buffer, branchId);
    ReadReqString(buffer, repository);
    recursively = ReadRuleByte(buffer);
}

// The prefix is not used, as the clause names the branch and the repository itself.
CQMString CSCMBranchRepoRule::GetDescription(const CQMString&, bool) const {
    CQMString out("in branch [<Unknown Branch>] and repository [");
    // An empty repository stands for all of them. Each arm closes the bracket opened in the line
    // above.
    if (repository.IsEmpty()) {
        out += "<all repositories>]";
    } else {
        out += repository;
        out += "]";
    }
    if (recursively) out += " [recursively]";
    return out;
}

void CSCMRecordIDListRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    WriteReqArray(buffer, ids);
    buffer.WriteReqU16(mode);
    buffer.WriteReqU8(all);
}

void CSCMRecordIDListRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    ReadReqArray(buffer, ids);
    ReadReqU16(buffer, mode);
    all = ReadRuleByte(buffer);
}

CQMString CSCMRecordIDListRule::GetDescription(const CQMString& prefix, bool) const {
    CQMString out(prefix);
    // Mode 0 picks the one wording and any other value its opposite; this rule has no clause for a
    // mode that is not set.
    out += InList(mode == 0);
    if (all) {
        // The field id decides what the ids stand for, and so which words cover all of them.
        out += fieldId == kRuleFieldFileType        ? "<all types>"
               : fieldId == kRuleFieldWorkflowState ? "<all states>"
                                                    : "<all items>";
    } else if (fieldId == kRuleFieldFileType) {
        CQMString names;
        // File type codes are shown by name, looked up one at a time by 1-based position and
        // joined by a comma without a blank, unlike the list and user rules.
        for (uint32_t i = 1; i <= ids.GetCount(); ++i) {
            uint32_t code = 0;
            ids.GetItem(i, &code);
            if (i > 1) names += ",";
            names += GetFileTypeName(code);
        }
        out += names.IsEmpty() ? CQMString("<empty list>") : names;
    } else {
        // Other fields show the ids themselves; the helper adds them straight to the text.
        FormatArrayAsList(out, ids, true);
    }
    out += "]";
    return out;
}
