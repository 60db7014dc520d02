/*
 * Checks five rules, types 9 to 13, against hand-built bytes and expected sentences. The helpers
 * build what a new rule should write, and tests compare that with the result of Written. Other
 * tests go the opposite way: they load bytes into a buffer, call Read and look at the fields. A
 * rule in a list starts with its type code, but Read expects the cursor behind it, so a test that
 * calls Read directly must skip the code or leave it out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/CSCMMatchRules.h"
#include "tests/model/RuleWire.h"

namespace {

using namespace wire;

// Builds what comes first in a rule's list form: type code, record header, field id and a zero
// u32. Nested rules start with the same header, type code included.
std::vector<uint8_t> RuleHeader(uint32_t type, uint32_t field) {
    return Cat({U32(type), NewRecordHeader(), U32(field), U32(0)});
}

// A new user rule and a new date rule as the history rule embeds them.
std::vector<uint8_t> NewUserRule() {
    return Cat({RuleHeader(5, 0), U32(0), U32(4), U32(0), U16(0), U8(0), U8(0)});
}
std::vector<uint8_t> NewDateRule() {
    return Cat(
        {RuleHeader(6, 0), NoDate(), NoDate(), U16(0), U16(1), U16(0), U16(0), U32(0), U16(1)});
}

// A new history rule has 34 action flags, so a u16 count and 34 zero bytes come before the two
// single-byte flags and the u16 mode. The flag of action code n sits at index n - 1. The user rule
// must precede the date rule.
std::vector<uint8_t> NewHistoryRule() {
    return Cat({RuleHeader(9, 0), U16(34), std::vector<uint8_t>(34, 0), U8(0), U8(0), U16(0),
                NewUserRule(), NewDateRule()});
}

std::string Describe(const CSCMRule& rule, const char* prefix = "") {
    return rule.GetDescription(CQMString(prefix), false).GetText();
}

// The bytes are spelled out by hand, so a changed default, width or order fails here. New rules of
// types 9 to 11 have field id 0, those of types 12 and 13 have 0xFFFFFFFF.
TEST(MatchRules, GoldenBytesOfNewRules) {
    EXPECT_EQ(Written(CSCMHistoryMatchRule()), NewHistoryRule());
    EXPECT_EQ(Written(CSCMEventMatchRule()), Cat({RuleHeader(10, 0), U8(1), U8(0), U32(4), U32(0),
                                                  U8(0), U8(1), U8(0), U8(0), Str("")}));
    EXPECT_EQ(Written(CSCMLabelMatchRule()),
              Cat({RuleHeader(11, 0), U8(1), U8(0), U8(0), Str("")}));
    // This rule embeds a whole connection record behind its u16 operator, so a change to the wire
    // form of connections moves the bytes of this rule too.
    EXPECT_EQ(Written(CSCMQMItemNumberRule()),
              Cat({RuleHeader(12, 0xFFFFFFFF), U32(0), U32(0), U8(0), U16(1),
                   Written(CSCMQMDatabaseConfiguration()), U32(4), U32(0)}));
    EXPECT_EQ(Written(CSCMLocalFileStatusRule()), Cat({RuleHeader(13, 0xFFFFFFFF), U32(0), U8(0)}));

    auto made = CreateRuleFromType(kRuleLocalFileStatus);
    // The factory's result stays owned by made, so status must not outlive it. The cast gives null
    // for another rule type, and the ASSERT then stops before the fields are read.
    auto* status = dynamic_cast<CSCMLocalFileStatusRule*>(made.get());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->statusSet, 0u);
    EXPECT_EQ(status->inList, 0);
}

// Fields get values such as mode 2, where a new rule has 0, so that one lost on the way shows up.
// Flags 3 and 33 belong to action codes 4 and 34, the latter being the last of the array.
TEST(MatchRules, FilledRulesKeepEveryFieldThroughTheList) {
    CSCMHistoryMatchRule history;
    history.actionFlags[3] = 1;
    history.actionFlags[33] = 1;
    history.allChangeActions = 1;
    history.mode = 2;
    history.user.userNames.AddText("ann");
    history.date.rangeKind = CSCMDateTimeRule::kLastUnits;
    history.date.count = 3;
    CSCMEventMatchRule event;
    event.inList = 0;
    const uint32_t codes[] = {4, 1};
    event.eventCodes.AssignItems(codes, 2);
    event.commentClause = 1;
    event.comment = "fix*";
    event.fieldId = kRuleFieldEventMatch;
    CSCMLabelMatchRule label;
    label.pattern = "REL_*";
    label.regularExpression = 1;
    label.fieldId = kRuleFieldLabelMatch;
    CSCMQMItemNumberRule item;
    item.firstNumber = 10;
    item.secondNumber = 20;
    item.is = 1;
    item.op = 4;
    item.connection.SetName("Main");
    item.connection.SetDatabaseId(3);
    item.numbers.AssignItems(codes, 2);
    CSCMLocalFileStatusRule status;
    status.statusSet = 6;
    status.inList = 1;

    const CSCMRule* rules[] = {&history, &event, &label, &item, &status};
    for (const CSCMRule* rule : rules) ExpectSameThroughList(*rule);
}

TEST(MatchRules, HistoryFlagArrayOnTheWire) {
    struct Case {
        const char* what;
        std::vector<uint8_t> flags;  // count and bytes as sent
        std::vector<uint8_t> expected;
        std::vector<uint8_t> written;
    };
    // A count of 0 must leave an empty array, not the 34 flags of a new rule. In the second case
    // the bytes 0, 0x80, 1 are stored as 0, 1, 1 and written back that way, so 0x80 does not
    // survive a round trip.
    const Case cases[] = {
        {"no flag array", U16(0), {}, U16(0)},
        {"any non-zero byte sets a flag",
         Cat({U16(3), U8(0), U8(0x80), U8(1)}),
         {0, 1, 1},
         Cat({U16(3), U8(0), U8(1), U8(1)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQMReqBuffer b;
        Load(b,
             Cat({RuleHeader(9, 0), c.flags, U8(1), U8(0), U16(0), NewUserRule(), NewDateRule()}));
        b.SetCursor(b.GetCursor() + 4);  // the list reader took the type code
        CSCMHistoryMatchRule rule;
        rule.Read(b);
        EXPECT_EQ(rule.actionFlags, c.expected);
        EXPECT_EQ(rule.allActions, 1);
        // An empty buffer shows that the nested rules were found at the right place behind an
        // array of another length.
        EXPECT_EQ(b.GetRemaining(), 0u);
        EXPECT_EQ(Written(rule), Cat({RuleHeader(9, 0), c.written, U8(1), U8(0), U16(0),
                                      NewUserRule(), NewDateRule()}));
    }

    // A flag count larger than the body takes only the bytes there are.
    CQMReqBuffer b;
    // The body has no type code, so no cursor step is needed. The count claims 65535 flags, but
    // two bytes follow.
    Load(b, Cat({NewRecordHeader(), U32(0), U32(0), U16(0xFFFF), U8(1), U8(1)}));
    CSCMHistoryMatchRule rule;
    rule.Read(b);
    EXPECT_EQ(rule.actionFlags.size(), 2u);
    EXPECT_EQ(b.GetRemaining(), 0u);

    // More flags than a u16 can count: the count written matches the flags that follow.
    rule.actionFlags.assign(0x10001, 1);
    // 0x10001 is 65537, which a plain cast to u16 would turn into 1. Count and flags are both
    // capped at 65535, so the last two flags are dropped and the nested rules still start where a
    // reader looks for them.
    const auto bytes = Written(rule);
    EXPECT_EQ(bytes[CSCMRule::kMinWireBytes], 0xFF);
    EXPECT_EQ(bytes[CSCMRule::kMinWireBytes + 1], 0xFF);
    // The size of a new rule includes 34 flag bytes, which are taken off before the 65535 are
    // added.
    EXPECT_EQ(bytes.size(), Written(CSCMHistoryMatchRule()).size() - 34 + 0xFFFF);
}

TEST(MatchRules, WhichRulesUseHistory) {
    struct Case {
        uint16_t mode;
        uint8_t allChange;
        std::vector<const char*> users;
        uint8_t allUsers;
        bool uses;
    };
    // In these cases a history rule needs no history when mode is 0, allChangeActions is set and
    // users are not limited, either because no name is listed or because allUsers overrides the
    // names. The last three rows break one condition each: the mode, allChangeActions, and the
    // name without allUsers.
    const Case cases[] = {
        {0, 1, {}, 0, false}, {0, 1, {"ann"}, 1, false}, {1, 1, {}, 1, true},
        {0, 0, {}, 1, true},  {0, 1, {"ann"}, 0, true},
    };
    for (const Case& c : cases) {
        CSCMHistoryMatchRule r;
        r.mode = c.mode;
        r.allChangeActions = c.allChange;
        r.user.allUsers = c.allUsers;
        for (const char* u : c.users) r.user.userNames.AddText(u);
        EXPECT_EQ(r.UsesHistory(), c.uses) << c.mode << int(c.allChange) << int(c.allUsers);
    }
    EXPECT_TRUE(CSCMEventMatchRule().UsesHistory());
    EXPECT_TRUE(CSCMQMItemNumberRule().UsesHistory());
    EXPECT_FALSE(CSCMLabelMatchRule().UsesHistory());
    EXPECT_FALSE(CSCMLocalFileStatusRule().UsesHistory());
}

TEST(MatchRules, Descriptions) {
    struct Case {
        std::function<std::unique_ptr<CSCMRule>()> make;
        const char* prefix;
        const char* expected;
    };
    auto history = [](std::vector<uint32_t> flagged, uint8_t all, uint8_t allChange,
                      uint16_t mode) {
        // The inner lambda copies its values, since the outer lambda's parameters are gone by the
        // time the loop calls make.
        return [=] {
            auto r = std::make_unique<CSCMHistoryMatchRule>();
            // Codes count from 1 and must stay within 1 to 34 here. Code 0 would wrap around to a
            // huge index.
            for (uint32_t code : flagged) r->actionFlags[code - 1] = 1;
            r->allActions = all;
            r->allChangeActions = allChange;
            r->mode = mode;
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    // The comment settings are the same in every event case, but they reach the text only when
    // clause is set.
    auto event = [](std::vector<uint32_t> codes, uint8_t inList, uint8_t all, uint8_t clause) {
        return [=] {
            auto r = std::make_unique<CSCMEventMatchRule>();
            r->eventCodes.AssignItems(codes.data(), uint32_t(codes.size()));
            r->inList = inList;
            r->allEvents = all;
            r->commentClause = clause;
            r->comment = "bug";
            r->doesMatch = 0;
            r->matchCase = 1;
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    auto label = [](const char* pattern, uint8_t does, uint8_t regex, uint8_t matchCase) {
        return [=] {
            auto r = std::make_unique<CSCMLabelMatchRule>();
            r->pattern = pattern;
            r->doesMatch = does;
            r->regularExpression = regex;
            r->matchCase = matchCase;
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    // The operator picks the operands: 0 shows the numbers list, 1 to 3 show firstNumber, and 4
    // shows both numbers. 4000000000 is above the int32 range, so printing it as signed would give
    // a negative number.
    auto item = [](uint8_t is, uint16_t op, std::vector<uint32_t> numbers) {
        return [=] {
            auto r = std::make_unique<CSCMQMItemNumberRule>();
            r->is = is;
            r->op = op;
            r->firstNumber = 10;
            r->secondNumber = 4000000000u;
            r->numbers.AssignItems(numbers.data(), uint32_t(numbers.size()));
            r->connection.SetName("Main");
            r->connection.SetDatabaseName("Bugs");
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    // The set is a bit mask: 2 + 4 gives modified and missing, 31 gives five names. The order in
    // the text does not follow the bit values, since old stands between modified and missing
    // without being bit 2 or 4.
    auto status = [](uint32_t set, uint8_t inList) {
        return [=] {
            auto r = std::make_unique<CSCMLocalFileStatusRule>();
            r->statusSet = set;
            r->inList = inList;
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    // The history text skips some codes: 4 and 7 give just Check in, and the six flags of the
    // third case give four names in rising code order, without 17 and 32. The event text keeps the
    // order given, does name 17, and shows Unknown for 0 and 35. It joins two names with "and" but
    // three with commas. When allActions and allChangeActions are both set, allActions wins. The
    // history rule ignores its prefix.
    const Case cases[] = {
        {history({}, 0, 0, 0), "ignored",
         "where user [is in list] [<no users>] and has performed an action that [is in list] "
         "[<no actions>] where date [is] [equal to] []"},
        {history({4, 7}, 0, 0, 1), "",
         "where user [is in list] [<no users>] and has performed an action that [is not in "
         "list] [Check in] where date [is] [equal to] []"},
        {history({9, 33, 34, 1, 17, 32}, 0, 0, 0), "",
         "where user [is in list] [<no users>] and has performed an action that [is in list] "
         "[Add, Attach to defect, Attach to test case, Attach to requirement] where date [is] "
         "[equal to] []"},
        {history({1}, 1, 1, 0), "",
         "where user [is in list] [<no users>] and has performed an action that [is in list] "
         "[<all actions>] where date [is] [equal to] []"},
        {history({1}, 0, 1, 0), "",
         "where user [is in list] [<no users>] and has performed an action that [is in list] "
         "[<all change actions>] where date [is] [equal to] []"},
        {event({4, 1}, 1, 0, 0), "", " [is in list] [Check in and Add]"},
        {event({4, 1, 17}, 0, 0, 0), "E", "E [is not in list] [Check in, Add, Rename branch]"},
        {event({35, 0}, 1, 0, 0), "", " [is in list] [Unknown and Unknown]"},
        {event({9}, 1, 0, 0), "", " [is in list] [Attach to defect]"},
        {event({}, 1, 0, 0), "", " [is in list] [<no events>]"},
        {event({1}, 1, 1, 1), "",
         " [is in list] [<all events>] where comment [does not] [match] [bug] [matching case]"},
        {label("", 1, 0, 0), "L", "L [does] [match] [<empty expression>]"},
        {label("R.*", 0, 1, 1), "L",
         "L [does not] [match regular expression] [R.*] [matching case]"},
        {item(1, 4, {}), "", " [is] [between] [10]and [4000000000] from [Main : Bugs]"},
        {item(0, 1, {}), "", " [is not] [equal to] [10] from [Main : Bugs]"},
        {item(1, 2, {}), "", " [is] [less than] [10] from [Main : Bugs]"},
        {item(1, 3, {}), "", " [is] [greater than] [10] from [Main : Bugs]"},
        {item(1, 0, {3, 4}), "", " [is] [in list] [3,4] from [Main : Bugs]"},
        {status(2 + 4, 1), "", " [is in list] [modified,missing]"},
        {status(31, 0), "S", "S [is not in list] [current,modified,old,missing,unknown]"},
        {status(0, 1), "", " [is in list] [<empty list>]"},
    };
    // The rule is a temporary that lives until the whole expression ends, so the reference passed
    // to Describe stays valid.
    for (const Case& c : cases) EXPECT_EQ(Describe(*c.make(), c.prefix), c.expected);

    // The history rule shows its user rule as "where user" and its date rule with the time.
    CSCMHistoryMatchRule r;
    r.user.userNames.AddText("ann");
    r.date.op = kRuleOpGreater;
    // 16:30:00 is shown as 4:30 PM, without seconds or leading zeros, and the greater operator
    // reads "after" for a date.
    r.date.firstDate = COVDateTime(2024, 2, 3, 16, 30, 0);
    EXPECT_EQ(Describe(r),
              "where user [is in list] [ann] and has performed an action that [is in list] "
              "[<no actions>] where date [is] [after] [2/3/2024 4:30 PM]");
}

TEST(MatchRules, ShortAndDamagedBodiesStayInside) {
    CSCMHistoryMatchRule history;
    history.user.userNames.AddText("ann");
    CSCMEventMatchRule event;
    const uint32_t codes[] = {4};
    event.eventCodes.AssignItems(codes, 1);
    event.comment = "c";
    CSCMQMItemNumberRule item;
    item.connection.SetName("n");
    item.numbers.AssignItems(codes, 1);
    CSCMLabelMatchRule label;
    label.pattern = "p";
    // Written puts the type code in front of a rule, so five results behind a count of 5 make a
    // complete list body.
    CheckCutAndDamaged(Cat({U32(5), Written(history), Written(event), Written(item), Written(label),
                            Written(CSCMLocalFileStatusRule())}),
                       ReadFresh<CSCMRuleList>());
}

}  // namespace
