/*
 * Moves blocks through the stages by counting: stage s may take block number passed[s] once
 * passed[s - 1] is larger, and the filler may reuse a slot once the last stage has passed it. One
 * mutex guards the counts and flags. Each change wakes all waiters, because threads wait for
 * different conditions on the same variable.
 */
#include "core/net/BlockRing.h"

BlockRing::BlockRing(uint32_t size, uint32_t depth, uint32_t stages)
    : blockSize(size), blocks(depth ? depth : 1), passed(stages + 1, 0), ended(stages + 1, false) {
    for (Block& block : blocks) {
        storage.push_back(std::make_unique<uint8_t[]>(blockSize));
        block.bytes = storage.back().get();
    }
}

uint8_t* BlockRing::TakeFree() {
    std::unique_lock<std::mutex> lock(mutex);
    // With 16 blocks, 20 handed on and 4 passed by the last stage, the difference is 16 and the
    // filler waits.
    changed.wait(lock,
                 [this] { return cancelled || passed.front() - passed.back() < blocks.size(); });
    if (cancelled) return nullptr;
    return Slot(passed.front()).bytes;
}

void BlockRing::Hand(uint32_t n, uint32_t tag) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (cancelled) return;
        Block& block = Slot(passed.front());
        block.size = n;
        block.tag = tag;
        ++passed.front();
    }
    changed.notify_all();
}

void BlockRing::Close() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        ended.front() = true;
    }
    changed.notify_all();
}

bool BlockRing::TakeFilled(Block& block, uint32_t stage) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this, stage] {
        return cancelled || passed[stage - 1] > passed[stage] || ended[stage - 1];
    });
    if (cancelled || passed[stage - 1] == passed[stage]) {
        // This stage ends too, which lets the next stage's wait finish, so the end travels down
        // the line.
        ended[stage] = true;
        lock.unlock();
        changed.notify_all();
        return false;
    }
    // The count moves only in Pass, so until then the filler cannot reuse this slot.
    block = Slot(passed[stage]);
    return true;
}

void BlockRing::Pass(const Block& block, uint32_t stage) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        Block& slot = Slot(passed[stage]);
        slot.size = block.size;
        slot.tag = block.tag;
        ++passed[stage];
    }
    changed.notify_all();
}

void BlockRing::WaitForStage(uint32_t stage) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this, stage] { return cancelled || passed[stage] == passed.front(); });
}

void BlockRing::Cancel() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        cancelled = true;
    }
    changed.notify_all();
}
