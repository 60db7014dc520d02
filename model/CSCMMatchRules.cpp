#include "model/CSCMMatchRules.h"

#include "core/containers/ListWireForms.h"
#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/text/CQMStringList.h"
#include "model/CSCMEvent.h"
#include "model/TermPlaceholders.h"

namespace {

using namespace RuleText;

// The type code before an embedded rule names a fixed class: it is stepped over, not checked.
void SkipEmbeddedType(CQMReqBuffer& buffer) {
    if (buffer.GetRemaining() >= 4) buffer.SetCursor(buffer.GetCursor() + 4);
}

// The history description lists only these action codes; flags of the others are ignored.
bool IsListedHistoryAction(uint32_t code) {
    return (code >= 1 && code <= 6) || (code >= 9 && code <= 16) || code == 20 || code == 23 ||
           (code >= 27 && code <= 31) || code == 33 || code == 34;
}

CQMString DisplayName(const char* name) {
    CQMString text(name);
    SubstituteTermPlaceholders(text);
    return text;
}

}  // namespace

CSCMHistoryMatchRule::CSCMHistoryMatchRule()
    : CSCMRule(kRuleHistoryMatch, 0), actionFlags(kActionCount, 0), user(0), date(0) {}

void CSCMHistoryMatchRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    // The count is a u16: no more flags go out than it can announce.
    const size_t count = actionFlags.size() < 0xFFFF ? actionFlags.size() : 0xFFFF;
    buffer.WriteReqU16(uint16_t(count));
    for (size_t i = 0; i < count; ++i) buffer.WriteReqU8(actionFlags[i] ? 1 : 0);
    buffer.WriteReqU8(allActions);
    buffer.WriteReqU8(allChangeActions);
    buffer.WriteReqU16(mode);
    user.Write(buffer);
    date.Write(buffer);
}

void CSCMHistoryMatchRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    actionFlags.clear();
    uint16_t count = 0;
    ReadReqU16(buffer, count);
    actionFlags.resize(BoundWireCount(buffer, count, 1));
    for (uint8_t& flag : actionFlags) flag = ReadRuleByte(buffer) ? 1 : 0;
    allActions = ReadRuleByte(buffer);
    allChangeActions = ReadRuleByte(buffer);
    ReadReqU16(buffer, mode);
    SkipEmbeddedType(buffer);
    user.Read(buffer);
    SkipEmbeddedType(buffer);
    date.Read(buffer);
}

bool CSCMHistoryMatchRule::UsesHistory() const {
    const bool anyUser = user.userNames.GetCount() == 0 || user.allUsers;
    return !(mode == 0 && allChangeActions && anyUser);
}

CQMString CSCMHistoryMatchRule::GetDescription(const CQMString&, bool) const {
    CQMString out = user.GetDescription(CQMString("where user"), true);
    out += " and has performed an action that [";
    out += mode == 0 ? "is in list] [" : "is not in list] [";
    if (allActions) {
        out += "<all actions>";
    } else if (allChangeActions) {
        out += "<all change actions>";
    } else {
        CQMString names;
        for (uint32_t code = 1; code <= actionFlags.size(); ++code) {
            if (!actionFlags[code - 1] || !IsListedHistoryAction(code)) continue;
            if (!names.IsEmpty()) names += ", ";
            names += DisplayName(EventActionNames[code].shortName);
        }
        out += names.IsEmpty() ? CQMString("<no actions>") : names;
    }
    out += "] where date";
    out += date.GetDescription(CQMString(), true);
    return out;
}

void CSCMEventMatchRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    buffer.WriteReqU8(inList);
    buffer.WriteReqU8(allEvents);
    WriteReqArray(buffer, eventCodes);
    buffer.WriteReqU8(commentClause);
    buffer.WriteReqU8(doesMatch);
    buffer.WriteReqU8(regularExpression);
    buffer.WriteReqU8(matchCase);
    buffer.WriteReqString(comment);
}

void CSCMEventMatchRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    inList = ReadRuleByte(buffer);
    allEvents = ReadRuleByte(buffer);
    ReadReqArray(buffer, eventCodes);
    commentClause = ReadRuleByte(buffer);
    doesMatch = ReadRuleByte(buffer);
    regularExpression = ReadRuleByte(buffer);
    matchCase = ReadRuleByte(buffer);
    ReadReqString(buffer, comment);
}

CQMString CSCMEventMatchRule::GetEventListText() const {
    if (allEvents) return CQMString("<all events>");
    if (eventCodes.GetCount() == 0) return CQMString("<no events>");
    CQMStringList names;
    for (uint32_t i = 1; i <= eventCodes.GetCount(); ++i) {
        uint32_t code = 0;
        eventCodes.GetItem(i, &code);
        if (code >= 1 && code <= kLastEventType) {
            const EventActionRow& row = EventActionNames[code];
            names.AddString(DisplayName(row.objectName ? row.objectName : row.shortName));
        } else {
            names.AddText("Unknown");
        }
    }
    CQMString text;
    names.JoinWithAnd(text, true);
    return text;
}

CQMString CSCMEventMatchRule::GetDescription(const CQMString& prefix, bool) const {
    CQMString out(prefix);
    out += InList(inList);
    out += GetEventListText();
    out += "]";
    if (commentClause) {
        out += " where comment";
        AppendMatchClause(out, doesMatch, regularExpression, comment, nullptr, matchCase);
    }
    return out;
}

void CSCMLabelMatchRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    buffer.WriteReqU8(doesMatch);
    buffer.WriteReqU8(regularExpression);
    buffer.WriteReqU8(matchCase);
    buffer.WriteReqString(pattern);
}

void CSCMLabelMatchRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    doesMatch = ReadRuleByte(buffer);
    regularExpression = ReadRuleByte(buffer);
    matchCase = ReadRuleByte(buffer);
    ReadReqString(buffer, pattern);
}

CQMString CSCMLabelMatchRule::GetDescription(const CQMString& prefix, bool) const {
    CQMString out(prefix);
    AppendMatchClause(out, doesMatch, regularExpression, pattern, "<empty expression>", matchCase);
    return out;
}

void CSCMQMItemNumberRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    buffer.WriteReqU32(firstNumber);
    buffer.WriteReqU32(secondNumber);
    buffer.WriteReqU8(is);
    buffer.WriteReqU16(op);
    connection.Write(buffer);
    WriteReqArray(buffer, numbers);
}

void CSCMQMItemNumberRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    ReadReqU32(buffer, firstNumber);
    ReadReqU32(buffer, secondNumber);
    is = ReadRuleByte(buffer);
    ReadReqU16(buffer, op);
    connection.Read(buffer);
    ReadReqArray(buffer, numbers);
}

CQMString CSCMQMItemNumberRule::GetDescription(const CQMString& prefix, bool) const {
    static const char* const kOperators[3] = {" [equal to] [", " [less than] [",
                                              " [greater than] ["};
    CQMString out(prefix);
    out += Is(is != 0);
    if (op >= kRuleOpEqual && op <= kRuleOpGreater) {
        out += kOperators[op - 1];
        out.AppendUnsigned(firstNumber);
        out += "]";
    } else if (op == kRuleOpBetween) {
        out += " [between] [";
        out.AppendUnsigned(firstNumber);
        out += "]and [";
        out.AppendUnsigned(secondNumber);
        out += "]";
    } else {
        out += " [in list] [";
        FormatArrayAsList(out, numbers, false);
        out += "]";
    }
    out += " from [";
    out += connection.GetConnectionName();
    out += " : ";
    out += connection.GetDatabaseName();
    out += "]";
    return out;
}

void CSCMLocalFileStatusRule::Write(CQMReqBuffer& buffer) const {
    CSCMRule::Write(buffer);
    buffer.WriteReqU32(statusSet);
    buffer.WriteReqU8(inList);
}

void CSCMLocalFileStatusRule::Read(CQMReqBuffer& buffer) {
    CSCMRule::Read(buffer);
    ReadReqU32(buffer, statusSet);
    inList = ReadRuleByte(buffer);
}

CQMString CSCMLocalFileStatusRule::GetDescription(const CQMString& prefix, bool) const {
    static const struct {
        uint32_t bit;
        const char* name;
    } kNames[] = {{kCurrent, "current"},
                  {kModified, "modified"},
                  {kOld, "old"},
                  {kMissing, "missing"},
                  {kUnknown, "unknown"}};
    CQMString out(prefix);
    out += InList(inList);
    if (statusSet == 0) {
        out += "<empty list>]";
        return out;
    }
    CQMString names;
    for (const auto& n : kNames) {
        if (!(statusSet & n.bit)) continue;
        if (!names.IsEmpty()) names += ",";
        names += n.name;
    }
    out += names;
    out += "]";
    return out;
}
