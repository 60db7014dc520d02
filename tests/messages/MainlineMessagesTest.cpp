#include <gtest/gtest.h>

#include "messages/MainlineMessages.h"
#include "tests/messages/MessageWire.h"

namespace {

using namespace wire;

TEST(MainlineMessages, GoldenRequests) {
    CSCMRequestGetBaseRepositoryList list;
    list.includeInactive = 1;
    EXPECT_EQ(Sent(list), Cat({Head(0x60A, 0x400), U8(1)}));

    CSCMRequestGetSCMOptions options;
    EXPECT_EQ(Sent(options), Cat({Head(0x610, 0x400), U8(0)}));

    CSCMRequestDestroyMainline destroy;
    destroy.text = "Main";
    EXPECT_EQ(Sent(destroy), Cat({Head(0x6DB, 0x400), U32(0xFFFFFFFF), Str("Main")}));
    destroy.value = 4;
    EXPECT_TRUE(destroy.Reset());
    EXPECT_EQ(destroy.value, 0xFFFFFFFFu);
    EXPECT_STREQ(destroy.text.GetText(), "Main");
}

TEST(MainlineMessages, MainlineNamesAnswer) {
    const Bytes bytes = Cat({Head(0x60A, 0x401), AnswerBase(), U8(1), U32(2), Str("Main"),
                             Str("Web"), U8(0), Date(true, 1.5)});
    auto answer = ReceivedAs<CSCMRequestGetBaseRepositoryListResp>(bytes);
    ASSERT_TRUE(answer);
    ASSERT_NE(answer->names.Get(), nullptr);
    ASSERT_EQ(answer->names.Get()->GetCount(), 2u);
    EXPECT_TRUE(answer->names.IsOwned());
    EXPECT_EQ(answer->dates.Get(), nullptr);
    EXPECT_EQ(Sent(*answer), bytes);

    // Presence 1 with an empty list is a list without names, not a missing one.
    auto empty = ReceivedAs<CSCMRequestGetBaseRepositoryListResp>(
        Cat({Head(0x60A, 0x401), AnswerBase(), U8(1), U32(0)}));
    ASSERT_TRUE(empty);
    ASSERT_NE(empty->names.Get(), nullptr);
    EXPECT_EQ(empty->names.Get()->GetCount(), 0u);
}

TEST(MainlineMessages, OptionsAnswerHandsItsRecordOver) {
    CSCMOptions fresh;
    const Bytes bytes = Cat(
        {Head(0x610, 0x401), AnswerBase(), U8(1), Written(fresh), U32(7), U8(0), U16(2), NoDate()});
    auto answer = ReceivedAs<CSCMRequestGetSCMOptionsResp>(bytes);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->value, 7u);
    EXPECT_EQ(answer->shortValue, 2u);
    EXPECT_EQ(Sent(*answer), bytes);
    CheckCutAndDamagedBody(*answer);

    // The command keeps the record; deleting the answer leaves it alive.
    std::unique_ptr<CSCMOptions> kept = answer->options.Release();
    ASSERT_NE(kept, nullptr);
    answer.reset();
    EXPECT_EQ(Written(*kept), Written(fresh));

    // A body that ends after the response base: no record, the numbers 0.
    auto cut = ReceivedAs<CSCMRequestGetSCMOptionsResp>(Cat({Head(0x610, 0x401), AnswerBase()}));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->options.Get(), nullptr);
    EXPECT_EQ(cut->options.Release(), nullptr);

    auto set = ReceivedAs<CSCMRequestSetSCMOptions>(Cat({Head(0x611, 0x400), U8(0)}));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->options.Get(), nullptr);
}

TEST(MainlineMessages, NewMainlineAnswerCarriesFieldsStatesAndWorkflows) {
    CSCMRequestAddBaseRepositoryResp answer;
    auto states = std::make_unique<CSCMStateList>();
    auto* state = new CSCMState;
    state->SetId(3);
    state->name = "Open";
    states->Append(state);
    answer.states.Own(std::move(states));
    auto workflows = std::make_unique<CSCMWorkflowList>();
    auto* workflow = new CSCMWorkflow;
    workflow->name = "Flow";
    workflow->states.Append(std::make_unique<CSCMWorkflowState>(3));
    workflows->Append(workflow);
    answer.workflows.Own(std::move(workflows));
    answer.text = "done";

    const Bytes bytes = Sent(answer);
    EXPECT_EQ(bytes, Cat({Head(0x60B, 0x401),
                          AnswerBase(),
                          U8(0),
                          U8(1),
                          U32(1),
                          U32(3),
                          U8(0),
                          U8(0),
                          Str("Open"),
                          Str(""),
                          U8(1),
                          U32(1),
                          NewRecordHeader(),
                          Str("Flow"),
                          Str(""),
                          U32(1),
                          U8(0),
                          U32(4),
                          U32(0),
                          U32(1),
                          U32(0),
                          U32(1),
                          U32(3),
                          U32(1),
                          U32(1),
                          Str("done")}));
    auto back = ReceivedAs<CSCMRequestAddBaseRepositoryResp>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->customFields.Get(), nullptr);
    ASSERT_NE(back->workflows.Get(), nullptr);
    EXPECT_EQ(back->workflows.Get()->WorkflowAt(1)->states.Entry(1)->stateId, 3u);
    EXPECT_EQ(Sent(*back), bytes);
    CheckCutAndDamagedBody(answer);
}

}  // namespace
