#include <gtest/gtest.h>

#include "model/CSCMCommitChangelistResult.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

constexpr double k1970 = 62167219200.0;

std::vector<uint8_t> FilledResultBytes() {
    return Cat({Str("a"), Str("b"), U16(3), U8(4), Str("c"), U8(1), Date(true, k1970), NoDate(),
                Str("4"), Str("/work/src"), U32(6)});
}

TEST(CSCMCommitChangelistResult, GoldenBytesRoundTripAndCopy) {
    EXPECT_EQ(Written(CSCMCommitChangelistResult()),
              Cat({Str(""), Str(""), U16(0), U8(0), Str(""), U8(0), NoDate(), NoDate(), Str(""),
                   Str(""), U32(0xFFFFFFFF)}));
    CSCMCommitChangelistResult r;
    CQMReqBuffer b;
    Load(b, FilledResultBytes());
    EXPECT_TRUE(r.Read(b));
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_EQ(r.getBack, 1);
    EXPECT_EQ(r.versionText, "4");
    EXPECT_EQ(r.localDirectory, "/work/src");
    EXPECT_EQ(r.branchRepositoryId, 6u);
    EXPECT_EQ(Written(r), FilledResultBytes());

    CSCMCommitChangelistResult copy;
    copy.CopyFrom(r);
    EXPECT_EQ(Written(copy), FilledResultBytes());
    copy.CopyFrom(copy);
    EXPECT_EQ(Written(copy), FilledResultBytes());
}

TEST(CSCMCommitChangelistResultList, WireForm) {
    const auto bytes = Cat({U32(1), FilledResultBytes(), Str("done"), U32(2)});
    CSCMCommitChangelistResultList list;
    list.Append(std::make_unique<CSCMCommitChangelistResult>());  // replaced by the read
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(list.Read(b));
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.listText, "done");
    EXPECT_EQ(Written(list), bytes);

    EXPECT_EQ(Written(CSCMCommitChangelistResultList()), Cat({U32(0), Str(""), U32(0xFFFFFFFF)}));
    CQMReqBuffer none;
    CSCMCommitChangelistResultList::Write(none, nullptr);
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));
}

TEST(CSCMCommitChangelistResultList, ReadRobustness) {
    CheckListReader<CSCMCommitChangelistResultList>(Written(CSCMCommitChangelistResult()), true);
}

}  // namespace
