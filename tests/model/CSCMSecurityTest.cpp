#include <gtest/gtest.h>

#include "model/CSCMSecurity.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;
using Codes = std::vector<SecurityRightCode>;

std::unique_ptr<CGroupSecurity> Group() {
    auto g = std::make_unique<CGroupSecurity>();
    g->groupName = "dev";
    g->rights = {3, 1};
    g->idPairs = {{7, 8}, {}};
    g->namedEntries.push_back({CQMString("n"), 5, 6});
    return g;
}

std::vector<uint8_t> GroupBytes() {
    return Cat({Str("dev"), U32(2), U32(3), U32(1), U32(2), U32(7), U32(8), U32(0xFFFFFFFF),
                U32(0xFFFFFFFF), U32(1), Str("n"), U32(5), U32(6)});
}

TEST(CSCMNewSecurity, GoldenBytesAndRoundTrip) {
    CSCMNewSecurity fresh;
    EXPECT_EQ(Written(fresh), Cat({U32(4), U32(0), U32(0)}));

    CSCMNewSecurity s;
    s.SetRights({14, 1});
    s.groups.Append(Group());
    const auto bytes = Cat({U32(4), U32(2), U32(14), U32(1), U32(1), GroupBytes()});
    EXPECT_EQ(Written(s), bytes);

    CSCMNewSecurity back;
    back.SetRights({99});
    back.groups.Append(Group());
    CQMReqBuffer b;
    Load(b, bytes);
    back.Read(b);
    EXPECT_EQ(Written(back), bytes);
    EXPECT_EQ(back.groups.GetCount(), 1u);

    CSCMSecurity plain;
    plain.SetRights({5});
    EXPECT_EQ(Written(plain), Cat({U32(4), U32(1), U32(5)}));
}

TEST(CSCMNewSecurity, ReadRobustness) {
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        Codes rights;
        uint32_t groups;
    };
    const Case cases[] = {
        {"no bytes", {}, {}, 0},
        {"a foreign element size reads as no codes", Cat({U32(2), U32(1), U16(9), U32(0)}), {}, 0},
        {"huge code count", Cat({U32(4), U32(0x7FFFFFFE), U32(1)}), {}, 0},
        {"group count -1", Cat({U32(4), U32(1), U32(3), U32(0xFFFFFFFF)}), {3}, 0},
        // The 56 bytes of one group could hold three of the smallest (16 bytes): no more are made.
        {"huge group count, one group",
         Cat({U32(4), U32(0), U32(0x10000000), GroupBytes()}),
         {},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQMReqBuffer b;
        Load(b, c.body);
        CSCMNewSecurity s;
        s.Read(b);
        EXPECT_EQ(s.GetRights(), c.rights);
        EXPECT_EQ(s.groups.GetCount(), c.groups);
    }
}

TEST(CSCMSecurity, RightTables) {
    CSCMNewSecurity s;
    s.SetRights({2, 40, 3, 99, 40});
    s.groups.Append(Group());
    s.KeepOnlyTableARights();
    EXPECT_EQ(s.GetRights(), (Codes{3, 40, 40}));
    EXPECT_EQ(s.groups.GetCount(), 0u);

    const Codes tableB{1, 13, 14, 21, 22, 23};
    for (const Codes& start : {Codes{}, Codes{13, 2, 77}}) {
        s.SetRights(start);
        s.groups.Append(Group());
        s.ResetToTableBRights();
        EXPECT_EQ(s.GetRights(), tableB);
        EXPECT_EQ(s.groups.GetCount(), 0u);
    }

    CSCMSecurity plain;
    plain.SetRights({24, 1, 7});
    plain.KeepOnlyTableARights();
    EXPECT_EQ(plain.GetRights(), (Codes{1, 24}));
    plain.ClearRights();
    EXPECT_EQ(plain.GetRights(), Codes{});
}

TEST(CGroupSecurity, ReadingTwiceHoldsTheEntriesOnce) {
    CGroupSecurity g;
    for (int i = 0; i < 2; ++i) {
        CQMReqBuffer b;
        Load(b, GroupBytes());
        g.Read(b);
    }
    EXPECT_EQ(Written(g), GroupBytes());
    // Counts beyond the body read what it holds.
    CQMReqBuffer b;
    Load(b, Cat({Str("g"), U32(0xFFFFFFFF), U32(1)}));
    g.Read(b);
    EXPECT_EQ(g.rights, Codes{1});
    EXPECT_TRUE(g.idPairs.empty());
}

}  // namespace
