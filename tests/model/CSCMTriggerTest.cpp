/*
 * Compares the bytes written for triggers, their lists and their actions with bytes put together
 * by hand, then reads them back. Most tests follow one path: build a record, take its wire form
 * with Written, Load that into a CQMReqBuffer, read into a second object and compare again.
 * NewTriggerBody and DenyAction supply the expected bytes, so a change to the wire form or to a
 * default has to be made there too. Positions in the lists count from 1, and reading into a used
 * object replaces what it held.
 */
#include <gtest/gtest.h>

#include "model/CSCMFieldValueRules.h"
#include "model/CSCMTrigger.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// A new trigger's fields after the record header: its defaults, two empty rule lists and the
// given action list bytes.
std::vector<uint8_t> NewTriggerBody(const std::vector<uint8_t>& actions) {
    // The two U32(0) just before the actions are the empty rule lists. The action bytes bring
    // their own count: U32(0) gives an empty list, U32(0xFFFFFFFF) an absent one.
    return Cat({NewRecordHeader(), Str(""), U32(0xFFFFFFFF), Str(""), U8(0), U8(1), U16(1), U8(1),
                U8(0), U8(0), U32(0), U32(0), actions});
}

std::vector<uint8_t> DenyAction(const char* text) {
    // The first 1 is the type code the list reads to choose the class. The second is the action's
    // own first field, as the mail action written alone below also starts with its type.
    return Cat({U32(1), U32(1), Str(text)});
}

TEST(CSCMTrigger, ListWithOneDenyActionCarriesTheTypeTwice) {
    CSCMTriggerList list;
    auto* trigger = new CSCMTrigger;
    auto deny = std::make_unique<CSCMTriggerDenyAction>();
    deny->text = "no";
    trigger->actions.Append(std::move(deny));
    // The list takes the raw pointer, so the test does not delete the trigger.
    list.Append(trigger);

    const std::vector<uint8_t> bytes =
        Cat({U32(1), NewTriggerBody(Cat({U32(1), DenyAction("no")}))});
    EXPECT_EQ(Written(list), bytes);

    CQMReqBuffer b;
    Load(b, bytes);
    CSCMTriggerList back;
    // This text is not among the bytes, so a read has to leave it as it was.
    back.extraText = "kept";
    EXPECT_TRUE(back.Read(b));
    ASSERT_EQ(back.GetCount(), 1u);
    ASSERT_EQ(back.TriggerAt(1)->actions.GetCount(), 1u);
    auto* action = dynamic_cast<CSCMTriggerDenyAction*>(back.TriggerAt(1)->actions.ActionAt(1));
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->text.GetText(), "no");
    EXPECT_STREQ(back.extraText.GetText(), "kept");
    EXPECT_EQ(Written(back), bytes);
}

// Every action class comes back as itself with its fields, through the list's type codes.
TEST(CSCMTrigger, EveryActionClassRoundTrips) {
    CSCMTrigger trigger;
    trigger.SetId(9);
    trigger.name = "guard";
    trigger.flagE = 2;  // flags are carried as they are
    auto rule = std::make_unique<CSCMTextRule>(4);
    rule->pattern = "*.c";
    trigger.secondRules.Append(std::move(rule));
    // Appending in type order puts the action of type n at position n. The static casts below rely
    // on this: ActionAt(4) is the mail action because its type is 4.
    for (uint32_t type = 1; type <= 6; ++type) {
        trigger.actions.Append(CreateTriggerActionFromType(type));
    }
    auto* comment = static_cast<CSCMTriggerCommentAction*>(trigger.actions.ActionAt(2));
    comment->flag = 1;
    comment->text = "why";
    auto* mail = static_cast<CSCMTriggerEmailAction*>(trigger.actions.ActionAt(4));
    mail->recipients = std::make_unique<CQMMailRecipientList>();
    auto recipient = std::make_unique<CQMMailRecipient>();
    recipient->text1 = "ops@example.org";
    // A negative kind shows that the sign survives writing and reading.
    recipient->kind = -1;
    mail->recipients->Append(recipient.release());
    mail->textG = "subject";
    auto* field = static_cast<CSCMTriggerCustomFieldAction*>(trigger.actions.ActionAt(5));
    field->value = std::make_unique<CSCMCustomFieldValue>(kCustomFieldText, 12);
    field->value->ReplaceValue(CQMString("red"));
    auto* state = static_cast<CSCMTriggerStateAction*>(trigger.actions.ActionAt(6));
    state->stateId = 3;

    const std::vector<uint8_t> bytes = Written(trigger);
    CQMReqBuffer b;
    Load(b, bytes);
    CSCMTrigger back;
    back.Read(b);
    // ReadWhole reports whether the trigger's action list was read to its end. It is true here and
    // false in the unknown type test below.
    EXPECT_TRUE(back.ReadWhole());
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    ASSERT_EQ(back.actions.GetCount(), 6u);
    for (uint32_t type = 1; type <= 6; ++type) {
        EXPECT_EQ(back.actions.ActionAt(type)->GetActionType(), type);
    }
    auto* mailBack = static_cast<CSCMTriggerEmailAction*>(back.actions.ActionAt(4));
    ASSERT_NE(mailBack->recipients, nullptr);
    ASSERT_EQ(mailBack->recipients->GetCount(), 1u);
    EXPECT_EQ(mailBack->recipients->At(1)->kind, -1);
    EXPECT_EQ(back.secondRules.GetCount(), 1u);
    // Equal bytes also cover the fields not checked one by one, such as the comment's text and the
    // state id.
    EXPECT_EQ(Written(back), bytes);

    // Read again into the same trigger: rules and actions are replaced, not added to.
    Load(b, bytes);
    back.Read(b);
    EXPECT_EQ(back.actions.GetCount(), 6u);
    EXPECT_EQ(back.secondRules.GetCount(), 1u);
}

TEST(CSCMTrigger, UnknownActionTypeStopsTheRead) {
    // Two actions, the second of type 7, then bytes that must not be taken for anything.
    const std::vector<uint8_t> actions =
        Cat({U32(2), DenyAction("first"), U32(7), U32(7), Str("junk")});
    CQMReqBuffer b;
    Load(b, actions);
    CSCMTriggerActionList list;
    CQMString error;
    EXPECT_FALSE(list.Read(b, &error));
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.ActionAt(1)->GetActionType(), 1u);
    // The length of an action of unknown type cannot be known, so the reader moves to the end of
    // the buffer instead of going on at "junk".
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_STREQ(error.GetText(), "unknown trigger action type 7");

    // In a trigger list: the trigger is kept, the read fails, the next trigger is not read.
    const std::vector<uint8_t> triggers =
        Cat({U32(2), NewTriggerBody(actions), NewTriggerBody(U32(0))});
    Load(b, triggers);
    CSCMTriggerList triggerList;
    EXPECT_FALSE(triggerList.Read(b));
    ASSERT_EQ(triggerList.GetCount(), 1u);
    EXPECT_FALSE(triggerList.TriggerAt(1)->ReadWhole());
}

TEST(CSCMTrigger, ListCounts) {
    // Each case gives a name, the body, the expected result of Read and the expected count. The
    // huge count still succeeds with one trigger, because the bytes left limit how many are read.
    const ReadCase cases[] = {
        {"absent", U32(0xFFFFFFFF), false, 0},
        {"negative other than -1 is empty", U32(0xFFFFFFFE), true, 0},
        {"huge count, one trigger", Cat({U32(0x7FFFFFFF), NewTriggerBody(U32(0))}), true, 1},
        {"trigger without an action list", Cat({U32(1), NewTriggerBody(U32(0xFFFFFFFF))}), true, 1},
    };
    CheckReads<CSCMTriggerList>(std::vector<ReadCase>(std::begin(cases), std::end(cases)));
}

TEST(CSCMTrigger, EmailActionWithoutRecipients) {
    CSCMTriggerEmailAction mail;
    const std::vector<uint8_t> bytes =
        Cat({U32(4), U8(0), U8(1), U8(0), U8(0), U32(0xFFFFFFFE), Str(""), Str(""), Str("")});
    EXPECT_EQ(Written(mail), bytes);

    CSCMTriggerEmailAction back;
    // The list is set beforehand so that the null checked below can only come from the read.
    back.recipients = std::make_unique<CQMMailRecipientList>();
    CQMReqBuffer b;
    Load(b, bytes);
    back.Read(b);
    EXPECT_EQ(back.recipients, nullptr);
    EXPECT_EQ(back.valueD, 0xFFFFFFFEu);
}

TEST(CSCMTrigger, CustomFieldActionReadWithoutValueDropsTheOldOne) {
    CSCMTriggerCustomFieldAction fresh;
    CSCMTriggerCustomFieldAction action;
    action.value = std::make_unique<CSCMCustomFieldValue>(kCustomFieldText, 2);
    CQMReqBuffer b;
    // The new action has no value, and its bytes say so. Reading them must remove the value
    // already held, not keep it.
    Load(b, Written(fresh));
    action.Read(b);
    EXPECT_EQ(action.value, nullptr);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
}

TEST(CSCMTrigger, FactoryKnowsSixTypes) {
    // 0 and 7 lie just outside the valid types 1 to 6 and give null, which a caller has to check.
    EXPECT_EQ(CreateTriggerActionFromType(0), nullptr);
    EXPECT_EQ(CreateTriggerActionFromType(7), nullptr);
    auto mail = CreateTriggerActionFromType(kTriggerActionEmail);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(static_cast<CSCMTriggerEmailAction&>(*mail).flagA, 1);
}

}  // namespace
