/*
 * Checks the messages about states and workflows: what new requests write, what Reset restores,
 * and how a state or whole lists travel inside a message. Expected bytes are composed by hand,
 * with Written supplying those of the nested lists. The last test reads two bodies into the same
 * answer one after the other, because an object that is used again must not keep lists from the
 * earlier read.
 */
#include <gtest/gtest.h>

#include "messages/WorkflowMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

TEST(WorkflowMessages, NewRequestsWriteTheirDefaults) {
    // Shared by the last two rows: the state and the workflow conflict requests have the same
    // default body, with both flags starting at 1.
    const Bytes conflict = Cat({U8(1), Str(""), U32(0), U8(1)});
    // The numbers do not share one default. Choosing the default workflow and setting a state
    // start at 1, while deleting a state and removing a workflow start at 0xFFFFFFFF.
    CheckNewRequests({
        {"field, state, workflow conflicts",
         [] { return std::make_unique<CSCMRequestAddDeleteConflictingCustomFieldStateWorkflow>(); },
         Cat({Str(""), U8(0), U8(0), U8(0)})},
        {"workflows", [] { return std::make_unique<CSCMRequestGetWorkflow>(); }, {}},
        {"change state", [] { return std::make_unique<CSCMRequestChangeState>(); },
         Cat({U8(0), U8(0)})},
        {"change workflow", [] { return std::make_unique<CSCMRequestChangeWorkflow>(); },
         Cat({U8(0), U8(0)})},
        {"default workflow", [] { return std::make_unique<CSCMRequestChangeDefaultWorkflow>(); },
         U32(1)},
        {"state deleted", [] { return std::make_unique<CSCMRequestSetStateDeleted>(); },
         Cat({U32(0xFFFFFFFF), U8(0)})},
        {"remove workflow", [] { return std::make_unique<CSCMRequestRemoveWorkflow>(); },
         U32(0xFFFFFFFF)},
        {"set state", [] { return std::make_unique<CSCMRequestSetState>(); },
         Cat({Str(""), Str(""), Str(""), U32(1), Str(""), U8(0)})},
        {"state and workflow conflicts",
         [] { return std::make_unique<CSCMRequestConflictingStatesAndWorkflows>(); },
         Cat({U8(1), Str("")})},
        {"state conflict", [] { return std::make_unique<CSCMRequestAddDeleteConflictingState>(); },
         conflict},
        {"workflow conflict",
         [] { return std::make_unique<CSCMRequestAddDeleteConflictingWorkflow>(); }, conflict},
    });
}

TEST(WorkflowMessages, ResetsRestoreTheNumbers) {
    // The value 9 differs from the defaults 1, 0 and 0xFFFFFFFF, so a number that Reset skips is
    // bound to show. The conflict flags are cleared for the same reason, as their default is 1.
    CSCMRequestChangeDefaultWorkflow defaultWorkflow;
    defaultWorkflow.value = 9;
    CSCMRequestRemoveWorkflow remove;
    remove.value = 9;
    CSCMRequestSetState setState;
    setState.value = 9;
    setState.flag = 1;
    setState.firstText = "kept";
    CSCMRequestAddDeleteConflictingWorkflow conflict;
    conflict.flag = 0;
    conflict.value = 9;
    conflict.lastFlag = 0;
    // The addresses have four different types, so the element type has to be named for the list to
    // compile. Calling through the base pointer also shows that Reset reaches the derived classes.
    for (CQMRequest* m :
         std::initializer_list<CQMRequest*>{&defaultWorkflow, &remove, &setState, &conflict}) {
        EXPECT_TRUE(m->Reset());
    }
    EXPECT_EQ(defaultWorkflow.value, 1u);
    EXPECT_EQ(remove.value, 0xFFFFFFFFu);
    EXPECT_EQ(setState.value, 1u);
    EXPECT_EQ(setState.flag, 0);
    // Reset restores the number and the flag of this request but leaves its text, so whoever uses
    // the object again has to overwrite the text.
    EXPECT_STREQ(setState.firstText.GetText(), "kept");
    EXPECT_EQ(Sent(conflict), Cat({Head(0x6A9, 0x400), U8(1), Str(""), U32(0), U8(1)}));
}

TEST(WorkflowMessages, ChangeStateCarriesTheState) {
    CSCMRequestChangeState change;
    // Expected as 2 on the wire: this byte keeps its value and is not reduced to one or zero.
    change.flag = 2;
    auto state = std::make_unique<CSCMState>();
    state->SetId(3);
    state->name = "Open";
    change.record.Own(std::move(state));
    // After the flag and the presence byte comes the state: id 3, two zero bytes, the name and an
    // empty text.
    const Bytes bytes =
        Cat({Head(0x6A0, 0x400), U8(2), U8(1), U32(3), U8(0), U8(0), Str("Open"), Str("")});
    auto back = ExpectRoundTrip(change, bytes);
    ASSERT_TRUE(back);
    ASSERT_NE(back->record.Get(), nullptr);
    EXPECT_STREQ(back->record.Get()->name.GetText(), "Open");
    EXPECT_TRUE(back->record.IsOwned());
}

TEST(WorkflowMessages, WorkflowAnswer) {
    // Two zero presence bytes stand for the two lists, and the date follows at once. These bytes
    // are used again at the end of the test.
    const Bytes none = Cat({Head(0x69F, 0x401), AnswerBase(), U8(0), U8(0), Date(true, 4.0)});
    auto answer = ReceivedAs<CSCMRequestGetWorkflowResp>(none);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->states.Get(), nullptr);
    EXPECT_EQ(answer->workflows.Get(), nullptr);
    EXPECT_TRUE(answer->date.IsValid());
    EXPECT_EQ(Sent(*answer), none);

    // These lists only serve to produce bytes; the answer is read from the bytes and builds lists
    // of its own.
    CSCMStateList states;
    auto* state = new CSCMState;
    state->name = "Done";
    states.Append(state);
    CSCMWorkflowList workflows;
    auto* workflow = new CSCMWorkflow;
    // One state in one workflow is enough to show that the inner list is read too, which the count
    // on WorkflowAt(1) confirms.
    workflow->states.Append(std::make_unique<CSCMWorkflowState>(1));
    workflows.Append(workflow);
    const Bytes full = Cat({Head(0x69F, 0x401), AnswerBase(), U8(1), Written(states), U8(1),
                            Written(workflows), NoDate()});
    auto rich = ReceivedAs<CSCMRequestGetWorkflowResp>(full);
    ASSERT_TRUE(rich);
    ASSERT_NE(rich->workflows.Get(), nullptr);
    EXPECT_EQ(rich->workflows.Get()->WorkflowAt(1)->states.GetCount(), 1u);
    EXPECT_EQ(Sent(*rich), full);
    CheckCutAndDamagedBody(*rich);

    // Read again from a body without lists: the lists read before are gone.
    CQMReqBuffer b;
    CQMBuffer raw;
    // Sized first, because the copy writes straight through Data() and needs room for all the
    // bytes.
    raw.SetSize(uint32_t(none.size()));
    std::copy(none.begin(), none.end(), raw.Data());
    b.LoadReqBufferFromRaw(raw);
    // Reads into the existing object and does not create a new one, so rich still holds both lists
    // from the full body at this point. If reading an absent list merely skipped it, the old lists
    // would pass for part of the new answer.
    RequestFromBuffer(*rich, b);
    EXPECT_EQ(rich->states.Get(), nullptr);
    EXPECT_EQ(rich->workflows.Get(), nullptr);
}

}  // namespace
