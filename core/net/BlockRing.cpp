#include "core/net/BlockRing.h"

BlockRing::BlockRing(uint32_t size, uint32_t depth) : blockSize(size), blocks(depth ? depth : 1) {
    for (Block& block : blocks) {
        storage.push_back(std::make_unique<uint8_t[]>(blockSize));
        block.bytes = storage.back().get();
    }
}

uint8_t* BlockRing::TakeFree() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return cancelled || inUse < blocks.size(); });
    if (cancelled) return nullptr;
    return blocks[nextFree].bytes;
}

void BlockRing::Hand(uint32_t n, uint32_t tag) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (cancelled) return;
        blocks[nextFree].size = n;
        blocks[nextFree].tag = tag;
        nextFree = (nextFree + 1) % uint32_t(blocks.size());
        ++ready;
        ++inUse;
    }
    changed.notify_all();
}

void BlockRing::Close() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        closed = true;
    }
    changed.notify_all();
}

bool BlockRing::TakeFilled(Block& block) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return cancelled || ready > 0 || closed; });
    if (cancelled || ready == 0) return false;
    block = blocks[nextFilled];
    --ready;
    return true;
}

void BlockRing::GiveBack() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        nextFilled = (nextFilled + 1) % uint32_t(blocks.size());
        --inUse;
    }
    changed.notify_all();
}

void BlockRing::Cancel() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        cancelled = true;
    }
    changed.notify_all();
}
