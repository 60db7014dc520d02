#include "core/net/BodyBlocks.h"

#include <algorithm>
#include <system_error>

#include "core/io/CQMFile.h"
#include "core/io/Crc32.h"

namespace {

// Blocks between the two threads: enough that neither waits for the other's every step.
constexpr uint32_t kRingDepth = 4;

}  // namespace

BodyBlockSink::BodyBlockSink(CQMFile* target, uint32_t blockSize, uint32_t size) : file(target) {
    blockSize = std::min(blockSize, size);
    if (file && size >= kThreadedBodyFrom) {
        ring = std::make_unique<BlockRing>(blockSize, kRingDepth);
        try {
            writer = std::thread([this] { Drain(); });
        } catch (const std::system_error&) {
            ring.reset();  // no thread to be had: the caller's does the work
        }
    }
    if (!ring) own.resize(blockSize);
}

BodyBlockSink::~BodyBlockSink() {
    if (!writer.joinable()) return;
    ring->Cancel();
    writer.join();
}

uint8_t* BodyBlockSink::Current() {
    if (!current) current = ring ? ring->TakeFree() : own.data();
    return current;
}

void BodyBlockSink::Put(uint32_t n) {
    if (!current) return;
    current = nullptr;
    if (ring) {
        ring->Hand(n, 0);
    } else {
        Store(own.data(), n);
    }
}

void BodyBlockSink::Store(const uint8_t* bytes, uint32_t n) {
    if (!file || refused.load()) return;
    crc = UpdateCrc32(bytes, n, crc);
    if (file->Write(bytes, n) == int32_t(n)) {
        stored += n;
    } else {
        refused.store(true);
    }
}

void BodyBlockSink::Drain() {
    BlockRing::Block block;
    while (ring->TakeFilled(block)) {
        Store(block.bytes, block.size);
        ring->GiveBack();
    }
}

uint32_t BodyBlockSink::Finish(uint32_t& crcOut) {
    if (writer.joinable()) {
        ring->Close();
        writer.join();
    }
    crcOut = crc;
    return stored;
}

BodyBlockSource::BodyBlockSource(CQMFile* source, uint32_t blockBytes, uint32_t size)
    : file(source), blockSize(std::min(blockBytes, size)), left(size) {
    if (file && size >= kThreadedBodyFrom) {
        ring = std::make_unique<BlockRing>(blockSize, kRingDepth);
        try {
            reader = std::thread([this] {
                for (;;) {
                    uint8_t* block = ring->TakeFree();
                    if (!block) return;
                    uint32_t n = 0;
                    uint32_t crcToHere = 0;
                    const bool more = ReadBlock(block, n, crcToHere);
                    if (n || more) ring->Hand(n, crcToHere);
                    if (!more) break;
                }
                ring->Close();
            });
        } catch (const std::system_error&) {
            ring.reset();  // no thread to be had: the caller's does the work
        }
    }
    if (!ring) own.resize(blockSize);
}

BodyBlockSource::~BodyBlockSource() {
    if (!reader.joinable()) return;
    ring->Cancel();
    reader.join();
}

bool BodyBlockSource::ReadBlock(uint8_t* bytes, uint32_t& n, uint32_t& crcToHere) {
    n = 0;
    if (ended || left == 0) return false;
    const uint32_t want = std::min(left, blockSize);
    const int32_t got = file ? file->Read(bytes, want) : -1;
    n = got > 0 ? uint32_t(got) : 0;
    crc = UpdateCrc32(bytes, n, crc);
    crcToHere = crc;
    left -= want;
    ended = n < want;
    return !ended;
}

bool BodyBlockSource::Next(uint8_t*& bytes, uint32_t& n, uint32_t& crcToHere) {
    if (!ring) {
        if (!ReadBlock(own.data(), n, crcToHere) && n == 0) return false;
        bytes = own.data();
        return true;
    }
    if (holding) ring->GiveBack();
    BlockRing::Block block;
    holding = ring->TakeFilled(block);
    if (!holding) return false;
    bytes = block.bytes;
    n = block.size;
    crcToHere = block.tag;
    return true;
}
