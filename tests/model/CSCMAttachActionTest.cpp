#include <gtest/gtest.h>

#include "model/CSCMAttachAction.h"
#include "tests/model/TrackerWire.h"

namespace {

using namespace wire;

TEST(CSCMAttachAction, GoldenBytesAndRoundTrip) {
    EXPECT_EQ(Written(CSCMAttachAction()), NewAttachActionBytes());
    auto filled = FilledAttachAction();
    EXPECT_EQ(Written(*filled), FilledAttachActionBytes());

    CSCMAttachAction read;
    CQMReqBuffer b;
    Load(b, FilledAttachActionBytes());
    read.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_EQ(Written(read), FilledAttachActionBytes());
    EXPECT_EQ(read.GetTrackerPassword(), "p");
}

TEST(CSCMAttachAction, CopyFromTakesEveryMemberAndLeavesItselfAlone) {
    auto source = FilledAttachAction();
    CSCMAttachAction copy;
    copy.SetTrackerPassword("old");
    copy.CopyFrom(*source);
    EXPECT_EQ(Written(copy), FilledAttachActionBytes());

    copy.CopyFrom(copy);
    EXPECT_EQ(Written(copy), FilledAttachActionBytes());
    copy.SetTrackerPassword(copy.GetTrackerPassword());
    EXPECT_EQ(copy.GetTrackerPassword(), "p");
}

TEST(CSCMAttachActionList, WireForms) {
    EXPECT_EQ(Written(CSCMAttachActionList()), U32(0));
    CQMReqBuffer none;
    CSCMAttachActionList::Write(none, nullptr);
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));

    // The reader appends behind what the list holds.
    CSCMAttachActionList list;
    list.Append(std::make_unique<CSCMAttachAction>());
    CQMReqBuffer b;
    Load(b, Cat({U32(1), FilledAttachActionBytes()}));
    EXPECT_TRUE(list.Read(b));
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.ActionAt(2)->itemNumber, 3u);
    EXPECT_EQ(Written(list), Cat({U32(2), NewAttachActionBytes(), FilledAttachActionBytes()}));
}

TEST(CSCMAttachActionList, ReadRobustness) {
    CheckListReader<CSCMAttachActionList>(NewAttachActionBytes(), true);
}

}  // namespace
