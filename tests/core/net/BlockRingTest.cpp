#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "core/net/BlockRing.h"

namespace {

// Many more blocks than the ring holds pass in order, each with its size and tag.
TEST(BlockRing, BlocksPassInOrderThroughFewSlots) {
    BlockRing ring(16, 3);
    std::thread filler([&ring] {
        for (uint32_t k = 0; k < 1000; ++k) {
            uint8_t* block = ring.TakeFree();
            ASSERT_NE(block, nullptr);
            std::memset(block, int(k & 0xFF), 16);
            ring.Hand(1 + k % 16, k);
        }
        ring.Close();
    });
    BlockRing::Block block;
    uint32_t next = 0;
    while (ring.TakeFilled(block)) {
        ASSERT_EQ(block.tag, next);
        ASSERT_EQ(block.size, 1 + next % 16);
        ASSERT_EQ(block.bytes[0], uint8_t(next));
        ring.GiveBack();
        ++next;
    }
    filler.join();
    EXPECT_EQ(next, 1000u);
}

// Either side may be waiting when the taker gives up; neither stays waiting.
TEST(BlockRing, CancelWakesBothSides) {
    BlockRing full(8, 2);
    std::thread filler([&full] {
        while (uint8_t* block = full.TakeFree()) {
            block[0] = 1;
            full.Hand(1, 0);
        }
    });
    BlockRing::Block block;
    ASSERT_TRUE(full.TakeFilled(block));  // the filler soon waits for a free block
    full.Cancel();
    filler.join();
    EXPECT_FALSE(full.TakeFilled(block));

    BlockRing empty(8, 2);
    std::thread taker([&empty] {
        BlockRing::Block none;
        EXPECT_FALSE(empty.TakeFilled(none));
    });
    empty.Cancel();
    taker.join();
}

}  // namespace
