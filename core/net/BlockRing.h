#pragma once
// A bounded queue of byte blocks through a line of threads, in order: the filler takes free
// blocks, fills them and hands them on; each stage after it takes the blocks the stage before
// passed, works on them in place and passes them on; the last stage's pass frees the block. No
// more than `depth` blocks ever exist, so memory stays flat however many bytes pass. The filler
// ends the stream by closing it; any side stops every other by cancelling (what is on its way
// is dropped).

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class BlockRing {
public:
    struct Block {
        uint8_t* bytes = nullptr;
        uint32_t size = 0;  // the bytes filled
        uint32_t tag = 0;   // a value that travels with the block
    };

    // Stages 1..stages take the blocks after the filler.
    BlockRing(uint32_t blockSize, uint32_t depth, uint32_t stages = 1);
    BlockRing(const BlockRing&) = delete;
    BlockRing& operator=(const BlockRing&) = delete;

    uint32_t GetBlockSize() const { return blockSize; }

    // The filler: the next free block of GetBlockSize bytes, waiting while every block is on
    // its way; null once cancelled.
    uint8_t* TakeFree();
    // Hands the block TakeFree gave on, with n bytes filled.
    void Hand(uint32_t n, uint32_t tag);
    // No block follows.
    void Close();

    // A stage: the next block the stage before passed, waiting for it; false when that stage
    // has ended and every block it passed was taken, or when cancelled. The block stays the
    // stage's until Pass, which may change its size and tag.
    bool TakeFilled(Block& block, uint32_t stage = 1);
    void Pass(const Block& block, uint32_t stage = 1);
    // Waits until the stage has passed every block handed so far (or the ring was cancelled).
    void WaitForStage(uint32_t stage);
    void Cancel();

private:
    Block& Slot(uint64_t number) { return blocks[number % blocks.size()]; }

    const uint32_t blockSize;
    std::vector<std::unique_ptr<uint8_t[]>> storage;
    std::vector<Block> blocks;
    std::mutex mutex;
    std::condition_variable changed;
    // passed[s]: the blocks stage s has passed (stage 0 is the filler's hands); ended[s]: stage s
    // passes no more.
    std::vector<uint64_t> passed;
    std::vector<bool> ended;
    bool cancelled = false;
};
