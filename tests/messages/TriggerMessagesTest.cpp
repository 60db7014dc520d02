/*
 * Checks the trigger messages with and without their optional parts, down to the actions nested
 * inside a trigger. TriggerBody supplies the bytes of a nearly untouched trigger, so a test only
 * has to spell out the action list that ends it. Changing and processing go from object to bytes
 * and back, while the list answer starts from handmade bytes, which also allows an action type
 * that no object here could produce.
 */
#include <gtest/gtest.h>

#include "messages/TriggerMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

// A new trigger after its record header, with the action list given.
Bytes TriggerBody(const Bytes& actions) {
    // Matches a new trigger whose name alone was set to "t"; the other values are its defaults, so
    // a changed default in CSCMTrigger has to be repeated here. The actions stand last and include
    // their own count.
    return Cat({NewRecordHeader(), Str("t"), U32(0xFFFFFFFF), Str(""), U8(0), U8(1), U16(1), U8(1),
                U8(0), U8(0), U32(0), U32(0), actions});
}

TEST(TriggerMessages, RequestsWithoutTheirOptionalParts) {
    // The last of the three bytes says that no trigger follows; the two before it are the flags.
    CSCMRequestChangeTrigger change;
    change.firstFlag = 1;
    EXPECT_EQ(Sent(change), Cat({Head(0x660, 0x400), U8(1), U8(0), U8(0)}));

    CSCMRequestProcessTriggers process;
    // Index 3 is the last of the four flags. The first zero in the body is the presence byte of
    // the ids, which is why five bytes are expected.
    process.flags[3] = 1;
    EXPECT_EQ(Sent(process), Cat({Head(0x661, 0x400), U8(0), U8(0), U8(0), U8(0), U8(1)}));

    CSCMRequestGetTriggerList list;
    EXPECT_EQ(Sent(list), Cat({Head(0x65F, 0x400), U8(0)}));
}

TEST(TriggerMessages, ChangeAndProcessCarryTheirMembers) {
    CSCMRequestChangeTrigger change;
    auto trigger = std::make_unique<CSCMTrigger>();
    trigger->name = "t";
    auto deny = std::make_unique<CSCMTriggerDenyAction>();
    deny->text = "no";
    trigger->actions.Append(std::move(deny));
    change.trigger.Own(std::move(trigger));
    // The action list reads as count 1, then the action's type number twice, then its text. The
    // script action further down has the same shape with 3 in both places.
    const Bytes bytes = Cat({Head(0x660, 0x400), U8(0), U8(0), U8(1),
                             TriggerBody(Cat({U32(1), U32(1), U32(1), Str("no")}))});
    auto back = ExpectRoundTrip(change, bytes);
    ASSERT_TRUE(back);
    ASSERT_NE(back->trigger.Get(), nullptr);
    EXPECT_EQ(back->trigger.Get()->actions.GetCount(), 1u);

    CSCMRequestProcessTriggers process;
    // The holder starts out empty, so the array has to be handed over before Get() can be used to
    // fill it. The ids come ahead of the four flags.
    process.ids.Own(std::make_unique<CAdvDynamicArray>());
    const uint32_t ids[] = {8};
    process.ids.Get()->AssignItems(ids, 1);
    auto processed = ExpectRoundTrip(process, Cat({Head(0x661, 0x400), U8(1), U32(4), U32(1),
                                                   U32(8), U8(0), U8(0), U8(0), U8(0)}));
    ASSERT_TRUE(processed);
    ASSERT_NE(processed->ids.Get(), nullptr);
    EXPECT_EQ(processed->ids.Get()->GetCount(), 1u);
}

TEST(TriggerMessages, ListAnswer) {
    const Bytes bytes = Cat({Head(0x65F, 0x401), AnswerBase(), U8(1), U32(1),
                             TriggerBody(Cat({U32(1), U32(3), U32(3), Str("run.sh")}))});
    auto answer = ReceivedAs<CSCMRequestGetTriggerListResp>(bytes);
    ASSERT_TRUE(answer);
    ASSERT_NE(answer->list.Get(), nullptr);
    ASSERT_EQ(answer->list.Get()->GetCount(), 1u);
    const CSCMTriggerAction* action = answer->list.Get()->TriggerAt(1)->actions.ActionAt(1);
    ASSERT_NE(action, nullptr);
    // The action is reached through its base class, so the type number is what tells that a script
    // action was built.
    EXPECT_EQ(action->GetActionType(), uint32_t(kTriggerActionScript));
    EXPECT_EQ(Sent(*answer), bytes);
    CheckCutAndDamagedBody(*answer);

    // A list that stopped at an action of unknown type is not handed on half read.
    auto broken = ReceivedAs<CSCMRequestGetTriggerListResp>(
        Cat({Head(0x65F, 0x401), AnswerBase(), U8(1), U32(1),
             TriggerBody(Cat({U32(1), U32(9), U32(9), Str("")}))}));
    // Only the list is given up, not the message: the answer itself arrives, so a caller has to
    // check the list for null even after a successful read.
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->list.Get(), nullptr);
}

}  // namespace
