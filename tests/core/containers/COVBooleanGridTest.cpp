/*
 * Checks a grid made of two arrays, four-byte values and one-byte cells, which travel one after
 * the other as element size, count and items. Literal bytes fix the written form, a clone is
 * compared by storage and by output, and damaged bodies show what a read leaves in the two arrays.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/containers/COVBooleanGrid.h"
#include "tests/core/containers/WireBytes.h"

namespace {

// Even with no items both arrays write their element size, so an empty grid takes 16 bytes.
TEST(COVBooleanGrid, EmptyGridWireForm) {
    COVBooleanGrid grid;
    CQMReqBuffer b;
    grid.Write(b);
    EXPECT_EQ(wire::BodyOf(b), wire::Cat({wire::U32(4), wire::U32(0), wire::U32(1), wire::U32(0)}));
}

TEST(COVBooleanGrid, RoundTripAndCloneShareNothing) {
    COVBooleanGrid grid;
    for (uint32_t v : {10u, 20u}) grid.GetValues().Insert(1, LArray::kLast, &v, 0);
    // Insert gets a bare pointer, so the loop variable must have the array's element size: one
    // byte here, four for the values above.
    for (uint8_t c : {1, 0, 0, 1}) grid.GetCells().Insert(1, LArray::kLast, &c, 0);
    CQMReqBuffer b;
    grid.Write(b);
    const std::vector<uint8_t> golden = wire::Cat({wire::U32(4),
                                                   wire::U32(2),
                                                   wire::U32(10),
                                                   wire::U32(20),
                                                   wire::U32(1),
                                                   wire::U32(4),
                                                   {1, 0, 0, 1}});
    EXPECT_EQ(wire::BodyOf(b), golden);

    std::unique_ptr<COVBooleanGrid> clone(grid.Clone());
    ASSERT_EQ(clone->GetValues().GetCount(), 2u);
    ASSERT_EQ(clone->GetCells().GetCount(), 4u);
    // Equal contents at different addresses show that the clone has its own storage.
    EXPECT_NE(clone->GetValues().GetData(), grid.GetValues().GetData());
    EXPECT_NE(clone->GetCells().GetData(), grid.GetCells().GetData());
    EXPECT_EQ(0, std::memcmp(clone->GetCells().GetData(), grid.GetCells().GetData(), 4));
    CQMReqBuffer again;
    clone->Write(again);
    EXPECT_EQ(wire::BodyOf(again), golden);
}

TEST(COVBooleanGrid, ReaderRobustness) {
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        uint32_t values, cells;
    };
    const Case cases[] = {
        {"no body", {}, 0, 0},
        {"cells end early",
         wire::Cat({wire::U32(4), wire::U32(1), wire::U32(7), wire::U32(1), wire::U32(9), {1}}), 1,
         0},
        // Element sizes swapped: neither array takes items of a size it does not hold.
        {"foreign sizes",
         wire::Cat({wire::U32(1), wire::U32(1), {1}, wire::U32(4), wire::U32(1), wire::U32(7)}), 0,
         0},
        {"huge counts",
         wire::Cat({wire::U32(4), wire::U32(0x7FFFFFFE), wire::U32(1), wire::U32(0xFFFFFFFF)}), 0,
         0},
    };
    // An array whose items do not all arrive stays empty: nine cells announced with one byte
    // present gives 0, while the value read before them is kept.
    for (const Case& c : cases) {
        CQMReqBuffer b;
        wire::Load(b, c.body);
        COVBooleanGrid grid;
        grid.Read(b);
        EXPECT_EQ(grid.GetValues().GetCount(), c.values) << c.what;
        EXPECT_EQ(grid.GetCells().GetCount(), c.cells) << c.what;
        // The sizes 4 and 1 must survive the read, even where the body named others.
        EXPECT_EQ(grid.GetValues().GetElementSize(0), 4u);
        EXPECT_EQ(grid.GetCells().GetElementSize(0), 1u);
    }
}

}  // namespace
