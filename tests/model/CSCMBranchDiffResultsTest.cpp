#include <gtest/gtest.h>

#include "model/CSCMBranchDiffResults.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

TEST(CSCMBranchDiffResults, OptionalEntriesTravelBehindPresenceBytes) {
    CSCMBranchDiffResultsObj only;
    only.code = 4;
    only.second = std::make_unique<CSCMFileListObj>();
    only.second->name = "f";
    const auto bytes = Cat({U32(4), U8(0), U8(1), Written(*only.second)});
    EXPECT_EQ(Written(only), bytes);

    // Reading over an entry that has both parts drops the first and refills the second.
    CSCMBranchDiffResultsObj back;
    back.first = std::make_unique<CSCMFileListObj>();
    back.second = std::make_unique<CSCMFileListObj>();
    CQMReqBuffer b;
    Load(b, bytes);
    back.Read(b);
    EXPECT_EQ(back.first, nullptr);
    ASSERT_NE(back.second, nullptr);
    EXPECT_EQ(back.second->name, "f");
}

TEST(CSCMBranchDiffResultsList, AbsentEmptyAndHugeCounts) {
    CQMReqBuffer b;
    EXPECT_TRUE(CSCMBranchDiffResultsList::Write(b, nullptr));
    EXPECT_EQ(BodyOf(b), U32(0xFFFFFFFF));

    CheckListReader<CSCMBranchDiffResultsList>(Cat({U32(1), U8(0), U8(0)}), true);

    CSCMBranchDiffResultsList list;
    list.Append(std::make_unique<CSCMBranchDiffResultsObj>());
    CQMReqBuffer out;
    EXPECT_TRUE(CSCMBranchDiffResultsList::Write(out, &list));
    EXPECT_EQ(BodyOf(out), Cat({U32(1), U32(0), U8(0), U8(0)}));
}

}  // namespace
