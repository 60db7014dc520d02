#pragma once
// A bounded queue of byte blocks between two threads, in order: one side takes free blocks,
// fills them and hands them on; the other takes them filled and gives them back. No more than
// `depth` blocks ever exist, so memory stays flat however many bytes pass. The filling side
// ends the stream by closing it; the taking side stops the filling side by cancelling (what
// was handed on and not taken is dropped).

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

    BlockRing(uint32_t blockSize, uint32_t depth);
    BlockRing(const BlockRing&) = delete;
    BlockRing& operator=(const BlockRing&) = delete;

    uint32_t GetBlockSize() const { return blockSize; }

    // The filling side: the next free block of GetBlockSize bytes, waiting while every block is
    // on its way; null once cancelled.
    uint8_t* TakeFree();
    // Hands the block TakeFree gave on, with n bytes filled.
    void Hand(uint32_t n, uint32_t tag);
    // No block follows.
    void Close();

    // The taking side: the next filled block, waiting for it; false when the ring was closed and
    // every block taken, or cancelled. The block stays the taker's until GiveBack.
    bool TakeFilled(Block& block);
    void GiveBack();
    void Cancel();

private:
    const uint32_t blockSize;
    std::vector<std::unique_ptr<uint8_t[]>> storage;
    std::vector<Block> blocks;
    std::mutex mutex;
    std::condition_variable changed;
    uint32_t nextFree = 0;    // the slot TakeFree gives next
    uint32_t nextFilled = 0;  // the slot TakeFilled gives next
    uint32_t ready = 0;       // handed on, not yet taken
    uint32_t inUse = 0;       // handed on, not yet given back
    bool closed = false;
    bool cancelled = false;
};
