#include <gtest/gtest.h>

#include "model/CSCMFixDefectAction.h"
#include "tests/model/TrackerWire.h"

namespace {

using namespace wire;

std::vector<uint8_t> ActionBytes(uint16_t eventPresent, uint32_t recordId) {
    return Cat({U32(1), U32(2), ConnectionBytes("qa"), Str("x"), Str("y"), U16(eventPresent),
                U32(recordId)});
}

TEST(CSCMFixDefectAction, GoldenBytesAndRoundTrip) {
    const auto fresh = Written(CSCMFixDefectAction());
    EXPECT_EQ(fresh,
              Cat({U32(0), U32(0), ConnectionBytes(), Str(""), Str(""), U16(0), U32(0xFFFFFFFF)}));
    CSCMFixDefectAction a;
    CQMReqBuffer b;
    Load(b, ActionBytes(0, 9));
    a.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_EQ(a.recordId, 9u);
    EXPECT_EQ(a.connection.GetConnectionName(), "qa");
    EXPECT_EQ(Written(a), ActionBytes(0, 9));
}

TEST(CSCMFixDefectAction, TheWorkflowEventTravelsAndAZeroWordDropsIt) {
    CSCMFixDefectAction a;
    a.recordId = 9;
    a.event = std::make_unique<CQMEvent>();
    a.event->text1 = "move to fixed";
    a.event->id5 = 7;
    CQMEvent alone;
    alone.text1 = "move to fixed";
    alone.id5 = 7;
    const auto bytes = Written(a);
    // The presence word 1, then the event in its own form, then the record id.
    EXPECT_EQ(bytes, Cat({U32(0), U32(0), ConnectionBytes(), Str(""), Str(""), U16(1),
                          Written(alone), U32(9)}));

    CSCMFixDefectAction read;
    CQMReqBuffer b;
    Load(b, bytes);
    read.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    ASSERT_NE(read.event, nullptr);
    EXPECT_EQ(read.event->id5, 7u);
    EXPECT_EQ(Written(read), bytes);

    CQMReqBuffer none;
    Load(none, ActionBytes(0, 4));
    read.Read(none);
    EXPECT_EQ(read.event, nullptr);
    EXPECT_EQ(read.recordId, 4u);
}

TEST(CSCMFixDefectActionList, WireForms) {
    CQMReqBuffer none;
    WriteFixDefectActionList(none, nullptr);
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));

    CSCMFixDefectActionList list;
    list.Append(std::make_unique<CSCMFixDefectAction>());
    CQMReqBuffer b;
    Load(b, Cat({U32(1), ActionBytes(0, 4)}));
    EXPECT_TRUE(ReadFixDefectActionList(b, list));
    ASSERT_EQ(list.GetCount(), 2u);  // appended behind the one held
    CQMReqBuffer out;
    WriteFixDefectActionList(out, &list);
    EXPECT_EQ(BodyOf(out), Cat({U32(2), Written(CSCMFixDefectAction()), ActionBytes(0, 4)}));
}

TEST(CSCMFixDefectActionList, ReadRobustness) {
    CheckStoppingReads<CSCMFixDefectActionList>(
        {
            {"count -1", U32(0xFFFFFFFF), false, 1, false},
            {"no bytes", {}, true, 1, false},
            {"huge count, one action", Cat({U32(0x7FFFFFFE), ActionBytes(0, 1)}), true, 2, false},
        },
        [](CQMReqBuffer& b, CSCMFixDefectActionList& list, CQMString*) {
            return ReadFixDefectActionList(b, list);
        },
        [](CSCMFixDefectActionList& list) {
            list.Append(std::make_unique<CSCMFixDefectAction>());
        });
}

}  // namespace
