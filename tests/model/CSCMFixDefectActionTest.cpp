#include "model/CSCMFixDefectAction.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(a.Read(b));
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_EQ(a.recordId, 9u);
    EXPECT_EQ(a.connection.GetConnectionName(), "qa");
    EXPECT_EQ(Written(a), ActionBytes(0, 9));
}

TEST(CSCMFixDefectAction, AnEventThatFollowsCannotBeFramed) {
    CSCMFixDefectAction a;
    CQMString error;
    CQMReqBuffer b;
    Load(b, Cat({ActionBytes(1, 9), U32(0x12345678)}));
    EXPECT_FALSE(a.Read(b, &error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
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
            {"second action with an event",
             Cat({U32(3), ActionBytes(0, 1), ActionBytes(1, 2), ActionBytes(0, 3)}), false, 2,
             true},
        },
        [](CQMReqBuffer& b, CSCMFixDefectActionList& list, CQMString* error) {
            return ReadFixDefectActionList(b, list, error);
        },
        [](CSCMFixDefectActionList& list) {
            list.Append(std::make_unique<CSCMFixDefectAction>());
        });
}

}  // namespace
