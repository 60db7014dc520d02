#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "core/net/BlockRing.h"

namespace {

// Many more blocks than the ring holds pass in order through every stage, each stage seeing
// what the one before it did to the block.
TEST(BlockRing, BlocksPassInOrderThroughEveryStage) {
    for (uint32_t stages : {1u, 2u, 3u}) {
        SCOPED_TRACE(stages);
        BlockRing ring(16, 3, stages);
        std::thread filler([&ring] {
            for (uint32_t k = 0; k < 1000; ++k) {
                uint8_t* block = ring.TakeFree();
                ASSERT_NE(block, nullptr);
                std::memset(block, int(k & 0xFF), 16);
                ring.Hand(1 + k % 16, k);
            }
            ring.Close();
        });
        std::vector<std::thread> middle;
        for (uint32_t stage = 1; stage < stages; ++stage) {
            middle.emplace_back([&ring, stage] {
                BlockRing::Block block;
                while (ring.TakeFilled(block, stage)) {
                    ++block.bytes[0];
                    ring.Pass(block, stage);
                }
            });
        }
        BlockRing::Block block;
        uint32_t next = 0;
        while (ring.TakeFilled(block, stages)) {
            ASSERT_EQ(block.tag, next);
            ASSERT_EQ(block.size, 1 + next % 16);
            ASSERT_EQ(block.bytes[0], uint8_t(next + stages - 1));
            ASSERT_EQ(block.bytes[1], uint8_t(next));
            ring.Pass(block, stages);
            ++next;
        }
        filler.join();
        for (std::thread& t : middle) t.join();
        EXPECT_EQ(next, 1000u);
    }
}

// The filler can wait until a stage has caught up with everything it handed on.
TEST(BlockRing, WaitForStageReturnsOnceTheStageCaughtUp) {
    BlockRing ring(8, 4, 2);
    std::atomic<int> done{0};
    std::thread stage([&] {
        BlockRing::Block block;
        while (ring.TakeFilled(block, 1)) {
            block.bytes[0] = 'x';
            ++done;  // before the pass, which is what the wait sees
            ring.Pass(block, 1);
        }
    });
    for (int k = 0; k < 3; ++k) {
        ring.TakeFree()[0] = 'a';
        ring.Hand(1, 0);
    }
    ring.WaitForStage(1);
    EXPECT_EQ(done.load(), 3);
    ring.Close();
    stage.join();
}

// Any side may be waiting when another gives up; none stays waiting.
TEST(BlockRing, CancelWakesEverySide) {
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

    // A block waits for a first stage that never comes: the second stage and a wait for the
    // first stay waiting until the cancel.
    BlockRing stuck(8, 2, 2);
    stuck.TakeFree();
    stuck.Hand(1, 0);
    std::thread taker([&stuck] {
        BlockRing::Block none;
        EXPECT_FALSE(stuck.TakeFilled(none, 2));
    });
    std::thread waiter([&stuck] { stuck.WaitForStage(1); });
    stuck.Cancel();
    taker.join();
    waiter.join();
}

}  // namespace
