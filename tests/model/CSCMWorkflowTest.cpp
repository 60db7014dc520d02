/*
 * Checks the wire forms of workflows, states and the lists holding them, along with cloning and
 * lookup by id. Fill and kFilledWorkflow describe the same workflow, once as an object and once as
 * bytes, so they must be changed together. Several tests read into objects that already hold
 * entries, to show that a read replaces them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/CSCMState.h"
#include "model/CSCMWorkflow.h"
#include "tests/model/ModelWire.h"
#include "tests/model/RuleWire.h"

namespace {

using namespace wire;

// The header that starts a workflow or state record: four bytes of id, then one byte each for
// modified and deleted.
std::vector<uint8_t> Header(uint32_t id, uint8_t modified, uint8_t deleted) {
    return Cat({U32(id), U8(modified), U8(deleted)});
}

// A workflow of two states, the grid of their transitions and the carried values.
void Fill(CSCMWorkflow& w) {
    w.SetId(7);
    w.SetModified(true);
    w.name = "Review";
    w.secondText = "two steps";
    w.value = 3;
    w.flag = 1;
    for (uint32_t v : {2u, 2u}) w.transitions.GetValues().Insert(1, LArray::kLast, &v, 0);
    // Four cells for two states, 2 by 2, stored as single bytes.
    for (uint8_t c : {0, 1, 1, 0}) w.transitions.GetCells().Insert(1, LArray::kLast, &c, 0);
    for (uint32_t id : {11u, 12u}) w.states.Append(std::make_unique<CSCMWorkflowState>(id));
}

// Each array of the grid is written as element size, element count and elements: 4, 2, then 2 and
// 2 for the values; 1, 4, then the four bytes for the cells.
const std::vector<uint8_t> kFilledWorkflow =
    Cat({Header(7, 1, 0),
         Str("Review"),
         Str("two steps"),
         U32(3),
         U8(1),
         // the grid: the values (4-byte elements), then the cells (1-byte elements)
         U32(4),
         U32(2),
         U32(2),
         U32(2),
         U32(1),
         U32(4),
         {0, 1, 1, 0},
         // the state references
         U32(2),
         U32(11),
         U32(12)});

// Empty grid arrays still write their element sizes 4 and 1, each followed by the count 0. The
// last 0 is the count of state references.
const std::vector<uint8_t> kNewWorkflow = Cat(
    {NewRecordHeader(), Str(""), Str(""), U32(1), U8(0), U32(4), U32(0), U32(1), U32(0), U32(0)});

TEST(CSCMWorkflow, GoldenBytesAndRoundTrip) {
    EXPECT_EQ(Written(CSCMWorkflow()), kNewWorkflow);
    EXPECT_EQ(kNewWorkflow.size(), CSCMWorkflow::kMinWireBytes);

    CSCMWorkflow w;
    Fill(w);
    EXPECT_EQ(Written(w), kFilledWorkflow);

    // Read into a workflow that already holds references: only those read remain, in order.
    CSCMWorkflow back;
    back.states.Append(std::make_unique<CSCMWorkflowState>(99));
    CQMReqBuffer b;
    Load(b, kFilledWorkflow);
    back.Read(b);
    EXPECT_EQ(b.GetRemaining(), 0u);
    ASSERT_EQ(back.states.GetCount(), 2u);
    EXPECT_EQ(back.states.Entry(1)->stateId, 11u);
    EXPECT_EQ(back.states.Entry(2)->stateId, 12u);
    EXPECT_EQ(back.transitions.GetCells().GetCount(), 4u);
    EXPECT_EQ(Written(back), kFilledWorkflow);

    // Clones keep record id and flags, and share nothing with the original.
    std::unique_ptr<CSCMWorkflow> clone(w.Clone());
    EXPECT_EQ(Written(*clone), kFilledWorkflow);
    // Equal bytes would also result if both workflows pointed to the same entries, so the
    // addresses are compared too.
    EXPECT_NE(clone->states.Entry(1), w.states.Entry(1));
    std::unique_ptr<CSCMWorkflowState> ref(w.states.Entry(2)->Clone());
    EXPECT_EQ(ref->stateId, 12u);
}

TEST(CSCMWorkflowList, ListValuesFollowTheWorkflows) {
    CSCMWorkflowList list;
    auto* w = new CSCMWorkflow;
    Fill(*w);
    list.Append(w);
    list.firstListValue = 5;
    list.secondListValue = 6;
    const auto bytes = Cat({U32(1), kFilledWorkflow, U32(5), U32(6)});
    EXPECT_EQ(Written(list), bytes);

    CSCMWorkflowList back;
    // This workflow must be gone after the read; otherwise the count written back would be 2
    // instead of 1.
    back.Append(new CSCMWorkflow);
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(Written(back), bytes);

    // A body that ends after the workflows: both list values read as 0.
    Load(b, Cat({U32(1), kFilledWorkflow}));
    // The list still holds 5 and 6 from the read before, so the zeros below show that missing
    // values are overwritten, not skipped.
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(back.GetCount(), 1u);
    EXPECT_EQ(back.firstListValue, 0u);
    EXPECT_EQ(back.secondListValue, 0u);

    CheckCutAndDamaged(bytes, ReadFresh<CSCMWorkflowList>());
    CheckListReader<CSCMWorkflowList>(kNewWorkflow, false);
    // On the wire a state reference is just its four-byte id.
    CheckListReader<CSCMWorkflowStateList>(U32(3), false);
}

TEST(CSCMStateList, ReadReplacesTheStatesAndFindsById) {
    CSCMStateList empty;
    // An empty list is written as the count 0, not as the absent count 0xFFFFFFFF.
    EXPECT_EQ(Written(empty), U32(0));

    const auto first = Cat({Header(4, 0, 1), Str("Open"), Str("")});
    const auto second = Cat({Header(9, 0, 0), Str("Closed"), Str("final")});
    const auto bytes = Cat({U32(2), first, second});

    CSCMStateList list;
    auto* old = new CSCMState;
    old->SetId(1);
    list.Append(old);
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(list.Read(b));
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.FindById(1), nullptr);
    // FindById returns a more general record type, so the cast is needed to reach the name.
    auto* closed = static_cast<CSCMState*>(list.FindById(9));
    ASSERT_NE(closed, nullptr);
    EXPECT_STREQ(closed->name.GetText(), "Closed");
    EXPECT_EQ(Written(list), bytes);

    // The first state has its deleted flag set, so the clone shows that this flag is copied too.
    std::unique_ptr<CSCMState> clone(list.StateAt(1)->Clone());
    EXPECT_EQ(Written(*clone), first);
    EXPECT_TRUE(clone->IsDeleted());

    CheckListReader<CSCMStateList>(Cat({NewRecordHeader(), Str(""), Str("")}), false);
}

}  // namespace
