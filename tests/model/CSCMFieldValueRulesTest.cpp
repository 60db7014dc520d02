/*
 * Checks the rules that test field values: the bytes they write, their passage through a rule
 * list, their reading from bodies cut short, and the text that describes them. The wire tests
 * compare rules with bytes put together by hand. The description tests build rules through small
 * factories and compare whole sentences, so wording, brackets and blanks are all fixed. Dates are
 * held in UTC and described in local time, which makes the date texts depend on the time zone of
 * the process.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/CSCMFieldValueRules.h"
#include "tests/model/RuleWire.h"

namespace {

using namespace wire;

// The start shared by the rules: type, the header of a new record, field id and a zero. It fits
// only rules whose id and deleted flag are untouched.
std::vector<uint8_t> RuleHeader(uint32_t type, uint32_t field) {
    return Cat({U32(type), NewRecordHeader(), U32(field), U32(0)});
}

// Copies the text into a std::string, so it outlives the rule and is compared by content.
std::string Describe(const CSCMRule& rule, const char* prefix, bool includeTime = false) {
    return rule.GetDescription(CQMString(prefix), includeTime).GetText();
}

TEST(FieldValueRules, GoldenBytesOfNewRules) {
    struct Case {
        const char* what;
        // Each lambda returns a pointer to its own rule class; std::function converts it to the
        // base pointer, which lets one table hold them all.
        std::function<std::unique_ptr<CSCMRule>()> make;
        std::vector<uint8_t> bytes;
    };
    const std::vector<uint8_t> none = U32(0);  // an empty string list or string
    // An id array without items still takes two numbers. With ids 5 and 6 the same array is
    // written as 4, 2, 5, 6.
    const std::vector<uint8_t> noArray = Cat({U32(4), U32(0)});
    // New rules are not all zeros. A new date rule, for example, has op 1 and range kind 1, which
    // is described as being equal to a date, and a record-id list starts with field id 0xFFFFFFFF
    // until one is set.
    const Case cases[] = {
        {"text", [] { return std::make_unique<CSCMTextRule>(4); },
         Cat({RuleHeader(1, 4), Str(""), U8(1), U8(0), U8(0)})},
        {"integer", [] { return std::make_unique<CSCMIntegerRule>(9); },
         Cat({RuleHeader(2, 9), U32(0), U32(0), U16(0), U16(1)})},
        {"float", [] { return std::make_unique<CSCMFloatRule>(9); },
         Cat({RuleHeader(3, 9), F64(0), F64(0), U16(0), U16(1)})},
        {"list field", [] { return std::make_unique<CSCMListFieldRule>(9); },
         Cat({RuleHeader(4, 9), none, U16(0), U8(0)})},
        {"user", [] { return std::make_unique<CSCMUserRule>(0); },
         Cat({RuleHeader(5, 0), none, noArray, U16(0), U8(0), U8(0)})},
        {"date", [] { return std::make_unique<CSCMDateTimeRule>(0); },
         Cat({RuleHeader(6, 0), NoDate(), NoDate(), U16(0), U16(1), U16(0), U16(0), U32(0),
              U16(1)})},
        {"check box", [] { return std::make_unique<CSCMCheckBoxRule>(1000); },
         Cat({RuleHeader(7, 1000), U8(0)})},
        {"branch and repository", [] { return std::make_unique<CSCMBranchRepoRule>(); },
         Cat({RuleHeader(8, 0), U8(0), U32(0xFFFFFFFF), Str(""), U8(0)})},
        {"record-id list", [] { return std::make_unique<CSCMRecordIDListRule>(); },
         Cat({RuleHeader(14, 0xFFFFFFFF), noArray, U16(0), U8(0)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Written(*c.make()), c.bytes);
    }
}

TEST(FieldValueRules, FilledRulesKeepEveryFieldThroughTheList) {
    CSCMUserRule user(1002);
    user.userNames.AddText("ann");
    user.userNames.AddText("bob");
    const uint32_t ids[] = {5, 6};
    user.userIds.AssignItems(ids, 2);
    user.mode = 1;
    user.currentUser = 1;
    user.allUsers = 1;
    // Id and deleted flag are part of the record header, so the expected bytes below spell that
    // header out instead of using RuleHeader.
    user.SetId(12);
    user.SetDeleted(true);
    EXPECT_EQ(Written(user),
              Cat({U32(5), U32(12), U8(0), U8(1), U32(1002), U32(0), U32(2), Str("ann"), Str("bob"),
                   U32(4), U32(2), U32(5), U32(6), U16(1), U8(1), U8(1)}));

    CSCMDateTimeRule date(1003);
    date.firstDate = COVDateTime(2024, 3, 1, 10, 0, 0);
    date.mode = 1;
    date.op = 4;
    date.period = 3;
    date.unit = 2;
    // Too large for 16 bits: a count cut to that width would come back as 4464.
    date.count = 70000;
    date.rangeKind = 3;
    EXPECT_EQ(Written(date), Cat({RuleHeader(6, 1003), Date(true, date.firstDate.GetValue()),
                                  NoDate(), U16(1), U16(4), U16(3), U16(2), U32(70000), U16(3)}));

    CSCMTextRule text(4);
    text.pattern = "*.c";
    text.doesMatch = 0;
    text.regularExpression = 1;
    CSCMIntegerRule integer(2000);
    // A negative value and one that needs 31 bits show that sign and full width survive.
    integer.firstValue = -5;
    integer.secondValue = 1 << 30;
    integer.op = 3;
    CSCMFloatRule real(2001);
    // Both values are exact in binary, so the comparison involves no rounding.
    real.firstValue = 1.25;
    real.secondValue = -2;
    real.mode = 2;
    CSCMListFieldRule list(2002);
    list.items.AddText("red");
    list.allItems = 1;
    CSCMCheckBoxRule box(12);
    box.checked = 1;
    CSCMBranchRepoRule branch;
    branch.flag = 3;
    branch.branchId = 8;
    branch.repository = "src/lib";
    branch.recursively = 1;
    CSCMRecordIDListRule idList;
    idList.fieldId = kRuleFieldWorkflowState;
    idList.ids.AssignItems(ids, 2);
    idList.mode = 1;

    const CSCMRule* rules[] = {&user, &date, &text, &integer, &real, &list, &box, &branch, &idList};
    for (const CSCMRule* rule : rules) ExpectSameThroughList(*rule);
    // A date keeps its valid flag; the unset second date stays unset.
    auto back = ThroughList(date);
    // The cast relies on the date rule being the one at position 1, since RuleAt gives no hint of
    // the class.
    auto* d = static_cast<CSCMDateTimeRule*>(back->RuleAt(1));
    EXPECT_TRUE(d->firstDate.IsValid());
    EXPECT_FALSE(d->secondDate.IsValid());
    // The copy that the history rule describes with.
    CSCMDateTimeRule copy(date);
    EXPECT_EQ(Written(copy), Written(date));
}

TEST(FieldValueRules, ShortBodiesReadAsZeroAndStayInside) {
    CSCMUserRule user(1);
    user.userNames.AddText("ann");
    const uint32_t ids[] = {5};
    user.userIds.AssignItems(ids, 1);
    CSCMDateTimeRule date(2);
    date.firstDate = COVDateTime(2024, 3, 1, 0, 0, 0);
    CSCMListFieldRule list(3);
    list.items.AddText("x");
    CSCMBranchRepoRule branch;
    branch.repository = "r";
    CSCMRecordIDListRule idList;
    idList.ids.AssignItems(ids, 1);
    CSCMRuleList rules;
    rules.Append(std::make_unique<CSCMTextRule>(1));
    rules.Append(std::make_unique<CSCMFloatRule>(1));
    // A list body is its count followed by the bytes of each rule, so it can be joined here
    // without moving the rules into a list.
    CheckCutAndDamaged(Cat({U32(5), Written(user), Written(date), Written(list), Written(branch),
                            Written(idList)}),
                       ReadFresh<CSCMRuleList>());
    CheckCutAndDamaged(Written(rules), ReadFresh<CSCMRuleList>());

    // A rule cut after its header keeps its defaults' zero values, not stale ones.
    CQMReqBuffer b;
    Load(b, Cat({U32(1), RuleHeader(1, 4)}));
    CSCMRuleList l;
    // The read succeeds although the body ends right after the rule's header; what is absent
    // becomes an empty pattern and zero flags.
    ASSERT_TRUE(l.Read(b));
    auto* text = static_cast<CSCMTextRule*>(l.RuleAt(1));
    EXPECT_TRUE(text->pattern.IsEmpty());
    EXPECT_EQ(text->doesMatch, 0);
}

TEST(FieldValueRules, Descriptions) {
    struct Case {
        std::function<std::unique_ptr<CSCMRule>()> make;
        const char* prefix;
        const char* expected;
    };
    // Rule appears only in the body and cannot be deduced, so callers name it through operator().
    // Op picks the wording: 1 equal to, 2 less than, 3 greater than, 4 between. The second value
    // is shown for op 4 only; the unknown op 7 also reads "between" but stops after the first
    // value. Mode 2 gives "is not set" and hides op and values.
    auto numbers = []<class Rule, class N>(uint16_t mode, uint16_t op, N a, N b) {
        // Captures by value, because the factory runs after the enclosing lambda has returned and
        // its parameters are gone.
        return [=] {
            auto r = std::make_unique<Rule>(1000);
            r->mode = mode;
            r->op = op;
            r->firstValue = a;
            r->secondValue = b;
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    auto integer = [&](uint16_t mode, uint16_t op, int32_t a, int32_t b) {
        return numbers.operator()<CSCMIntegerRule>(mode, op, a, b);
    };
    // Numbers are described without trailing zeros: 2.0 appears as 2 and 1.50 as 1.5.
    auto real = [&](uint16_t mode, uint16_t op, double a, double b) {
        return numbers.operator()<CSCMFloatRule>(mode, op, a, b);
    };
    // An empty pattern is described by a placeholder, and the case note is added only when
    // matchCase is set.
    auto text = [](const char* pattern, uint8_t does, uint8_t regex, uint8_t matchCase) {
        return [=] {
            auto r = std::make_unique<CSCMTextRule>(4);
            r->pattern = pattern;
            r->doesMatch = does;
            r->regularExpression = regex;
            r->matchCase = matchCase;
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    // The allItems flag outranks the items: with "red" in the list the text still says "All
    // items". The vector holds pointers to string literals, so copying it into the factory is
    // enough.
    auto list = [](uint16_t mode, uint8_t all, std::vector<const char*> items) {
        return [=] {
            auto r = std::make_unique<CSCMListFieldRule>(1000);
            r->mode = mode;
            r->allItems = all;
            for (const char* i : items) r->items.AddText(i);
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    // The flags outrank the names, and mode 2 outranks the flags. Names are sorted without regard
    // to case, so "System " with its trailing blank follows "ann", while exactly "System" comes
    // before it.
    auto user = [](uint16_t mode, uint8_t current, uint8_t all, std::vector<const char*> names) {
        return [=] {
            auto r = std::make_unique<CSCMUserRule>(0);
            r->mode = mode;
            r->currentUser = current;
            r->allUsers = all;
            for (const char* n : names) r->userNames.AddText(n);
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    // Field 12 is worded differently: the prefix moves behind the verb, giving " [is] Locked",
    // where other fields give "Reviewed [is checked]".
    auto box = [](uint32_t field, uint8_t checked) {
        return [=] {
            auto r = std::make_unique<CSCMCheckBoxRule>(field);
            r->checked = checked;
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    // This rule builds its whole sentence itself, so the prefix passed in does not show up. An
    // empty repository stands for all of them.
    auto branch = [](const char* repository, uint8_t recursive) {
        return [=] {
            auto r = std::make_unique<CSCMBranchRepoRule>();
            r->repository = repository;
            r->recursively = recursive;
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    // The field id decides how ids are shown. Field 5 turns 2 and 3 into "Text,Binary" without a
    // blank, and names an empty list; field 11 prints plain unsigned numbers with a blank after
    // the comma and shows an empty list as "[]". Unlike the other rules, mode 2 here reads as "is
    // not in list".
    auto ids = [](uint32_t field, uint16_t mode, uint8_t all, std::vector<uint32_t> values) {
        return [=] {
            auto r = std::make_unique<CSCMRecordIDListRule>();
            r->fieldId = field;
            r->mode = mode;
            r->all = all;
            // An empty vector may give a null data pointer; the count of 0 goes with it.
            r->ids.AssignItems(values.data(), uint32_t(values.size()));
            return std::unique_ptr<CSCMRule>(std::move(r));
        };
    };
    const Case cases[] = {
        {text("", 1, 0, 0), "Name", "Name [does] [match] [<empty expression>]"},
        {text("a.*", 0, 1, 1), "Name",
         "Name [does not] [match regular expression] [a.*] [matching case]"},
        {integer(0, 4, 3, 9), "Size", "Size [is] [between] [3] and [9]"},
        {integer(0, 7, 3, 9), "Size", "Size [is] [between] [3]"},
        {integer(1, 2, -4, 0), "Size", "Size [is not] [less than] [-4]"},
        {integer(0, 3, 5, 0), "Size", "Size [is] [greater than] [5]"},
        {integer(2, 1, 5, 0), "Size", "Size [is not set]"},
        {real(1, 1, 2.5, 0), "X", "X [is not] [equal to] [2.5]"},
        {real(0, 4, 2.0, 1.50), "X", "X [is] [between] [2] and [1.5]"},
        {real(2, 4, 2.0, 1.50), "X", "X [is not set]"},
        {list(0, 0, {}), "", " [is in list] [<empty list>]"},
        {list(1, 0, {"red", "blue"}), "C", "C [is not in list] [red, blue]"},
        {list(0, 1, {"red"}), "C", "C [is in list] [All items]"},
        {list(2, 1, {"red"}), "C", "C [is not set]"},
        {user(0, 0, 0, {"System ", "ann"}), "", " [is in list] [ann, System ]"},
        {user(0, 0, 0, {"System", "ann"}), "", " [is in list] [System, ann]"},
        {user(1, 0, 0, {}), "U", "U [is not in list] [<no users>]"},
        {user(0, 0, 1, {"ann"}), "U", "U [is in list] [<all users>]"},
        {user(0, 1, 0, {"ann"}), "U", "U [is] [<current user>]"},
        {user(1, 1, 0, {}), "U", "U [is not] [<current user>]"},
        {user(2, 1, 0, {}), "U", "U [is not set]"},
        {box(12, 1), "Locked", " [is] Locked"},
        {box(12, 0), "Locked", " [is not] Locked"},
        {box(1000, 1), "Reviewed", "Reviewed [is checked]"},
        {box(0xFFFFFFFF, 0), "Reviewed", "Reviewed [is not checked]"},
        {branch("", 0), "ignored",
         "in branch [<Unknown Branch>] and repository [<all repositories>]"},
        {branch("src", 1), "ignored",
         "in branch [<Unknown Branch>] and repository [src] [recursively]"},
        {ids(5, 0, 0, {2, 3}), "", " [is in list] [Text,Binary]"},
        {ids(5, 1, 0, {}), "", " [is not in list] [<empty list>]"},
        {ids(5, 0, 1, {2}), "", " [is in list] [<all types>]"},
        {ids(11, 0, 1, {}), "", " [is in list] [<all states>]"},
        {ids(12, 0, 1, {}), "", " [is in list] [<all items>]"},
        {ids(11, 2, 0, {7, 4000000000u}), "S", "S [is not in list] [7, 4000000000]"},
        {ids(11, 0, 0, {}), "S", "S [is in list] []"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(*c.make(), c.prefix), c.expected);
}

TEST(FieldValueRules, DateDescriptions) {
    struct Case {
        uint16_t mode, op, period, unit, rangeKind;
        int32_t count;
        bool includeTime;
        const char* expected;
    };
    // The range kind selects the form: 0 all dates, 1 the stored dates with op, 2 a named period,
    // 3 the last count units. Period 9 and unit 9 lie past the known values and take the last
    // name, "this year" and "years". The time is shown only if asked for, and never for "equal
    // to". Mode 2 again hides everything else.
    const Case cases[] = {
        {0, 1, 0, 0, 3, 7, false, " [is] in the last [7] [days]"},
        {1, 1, 0, 1, 3, -1, false, " [is not] in the last [-1] [weeks]"},
        {0, 1, 0, 2, 3, 2, false, " [is] in the last [2] [months]"},
        {0, 1, 0, 9, 3, 2, false, " [is] in the last [2] [years]"},
        {0, 1, 0, 0, 0, 0, false, " [is] [all dates]"},
        {0, 1, 1, 0, 2, 0, false, " [is] [yesterday]"},
        {0, 1, 4, 0, 2, 0, false, " [is] [this year]"},
        {0, 1, 9, 0, 2, 0, false, " [is] [this year]"},
        {0, 1, 0, 0, 1, 0, true, " [is] [equal to] [3/1/2024]"},
        {0, 2, 0, 0, 1, 0, true, " [is] [before] [3/1/2024 2:05 PM]"},
        {0, 3, 0, 0, 1, 0, false, " [is] [after] [3/1/2024]"},
        {0, 4, 0, 0, 1, 0, true, " [is] [between] [3/1/2024 2:05 PM] and [12/31/2024 11:00 PM]"},
        {2, 4, 0, 0, 1, 0, true, " [is not set]"},
    };
    for (const Case& c : cases) {
        CSCMDateTimeRule r(0);
        // The same two dates serve every case. 14:05 is expected as 2:05 PM, which holds only
        // while the local zone matches UTC.
        r.firstDate = COVDateTime(2024, 3, 1, 14, 5, 0);
        r.secondDate = COVDateTime(2024, 12, 31, 23, 0, 0);
        r.mode = c.mode;
        r.op = c.op;
        r.period = c.period;
        r.unit = c.unit;
        r.rangeKind = c.rangeKind;
        // Stored unsigned but described as signed: -1 is kept as 4294967295 and still appears as
        // [-1].
        r.count = uint32_t(c.count);
        EXPECT_EQ(Describe(r, "", c.includeTime), c.expected);
    }
}

TEST(FieldValueRules, DatesAreDescribedInLocalTime) {
    const char* saved = getenv("TZ");
    // Copied before setenv, which may invalidate the pointer from getenv.
    const std::string restore = saved ? saved : "UTC";
    setenv("TZ", "America/New_York", 1);
    // Makes the C library take up the changed TZ.
    tzset();
    CSCMDateTimeRule r(0);
    // New York is five hours behind UTC on this date, before daylight saving starts, so 14:05
    // becomes 9:05 AM.
    r.firstDate = COVDateTime(2024, 3, 1, 14, 5, 0);  // UTC
    r.op = kRuleOpLess;
    EXPECT_EQ(Describe(r, "D", true), "D [is] [before] [3/1/2024 9:05 AM]");
    // Puts the zone back, since TZ belongs to the whole process and would change the dates other
    // tests expect.
    setenv("TZ", restore.c_str(), 1);
    tzset();
}

}  // namespace
