#include "core/net/BodyBlocks.h"

#include <algorithm>
#include <functional>

#include "core/crypto/COVCrypt.h"
#include "core/io/CQMFile.h"
#include "core/io/Crc32.h"

namespace {

// Blocks between the threads: enough that a thread the system sets aside for a moment on a
// busy machine does not hold up the others at once (a 1 MiB to 4 MiB stretch of the body).
constexpr uint32_t kRingDepth = 16;

// Starts each job on a thread of its own; when one cannot be had, stops those started and
// answers false, and the caller's thread does the work. What a job throws (only a failed
// allocation throws) sets failed, if given, and stops the ring: the transfer fails, the
// process goes on.
bool StartThreads(BlockRing& ring, std::vector<std::thread>& threads,
                  std::vector<std::function<void()>> jobs, std::atomic<bool>* failed) {
    try {
        for (std::function<void()>& job : jobs) {
            threads.emplace_back([&ring, failed, job = std::move(job)] {
                try {
                    job();
                } catch (...) {
                    if (failed) failed->store(true);
                    ring.Cancel();
                }
            });
        }
        return true;
    } catch (...) {
        ring.Cancel();
        for (std::thread& thread : threads) thread.join();
        threads.clear();
        return false;
    }
}

void StopThreads(BlockRing* ring, std::vector<std::thread>& threads, bool cancel) {
    if (!ring) return;
    if (cancel) {
        ring->Cancel();
    } else {
        ring->Close();
    }
    for (std::thread& thread : threads) thread.join();
    threads.clear();
}

// The cipher's stage: every block crypted in place, in order, as one keystream.
void RunCipher(BlockRing& ring, COVCrypt& cipher) {
    BlockRing::Block block;
    while (ring.TakeFilled(block, 1)) {
        cipher.Rc4CryptBytes(block.bytes, block.size);
        ring.Pass(block, 1);
    }
}

}  // namespace

BodyBlockSink::BodyBlockSink(CQMFile* target, uint32_t blockSize, uint32_t size,
                             COVCrypt* bodyCipher)
    : file(target) {
    blockSize = std::min(blockSize, size);
    if (file && size >= kThreadedBodyFrom) {
        const bool deciphering = bodyCipher && bodyCipher->Rc4KeySchedule();
        const uint32_t stages = deciphering ? 2 : 1;
        ring = std::make_unique<BlockRing>(blockSize, kRingDepth, stages);
        std::vector<std::function<void()>> jobs;
        if (deciphering) jobs.emplace_back([this, bodyCipher] { RunCipher(*ring, *bodyCipher); });
        jobs.emplace_back([this, stages] {
            BlockRing::Block block;
            while (ring->TakeFilled(block, stages)) {
                Store(block.bytes, block.size);
                ring->Pass(block, stages);
            }
        });
        if (!StartThreads(*ring, threads, std::move(jobs), &refused)) {
            ring.reset();
        } else if (deciphering) {
            cipher = bodyCipher;
        }
    }
    if (!ring) own.resize(blockSize);
}

BodyBlockSink::~BodyBlockSink() {
    StopThreads(ring.get(), threads, true);
}

uint8_t* BodyBlockSink::Current() {
    if (!current && ring) current = ring->TakeFree();
    if (!current) {
        // A ring that a failed thread stopped takes no block: the rest is read here and dropped.
        if (own.empty()) own.resize(ring->GetBlockSize());
        current = own.data();
    }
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

void BodyBlockSink::WaitDeciphered() {
    if (cipher) ring->WaitForStage(1);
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

uint32_t BodyBlockSink::Finish(uint32_t& crcOut) {
    StopThreads(ring.get(), threads, false);
    crcOut = crc;
    return stored;
}

BodyBlockSource::BodyBlockSource(CQMFile* source, uint32_t blockBytes, uint32_t size,
                                 COVCrypt* bodyCipher)
    : file(source), blockSize(std::min(blockBytes, size)), left(size) {
    if (file && size >= kThreadedBodyFrom) {
        const bool enciphering = bodyCipher && bodyCipher->Rc4KeySchedule();
        lastStage = enciphering ? 2 : 1;
        ring = std::make_unique<BlockRing>(blockSize, kRingDepth, lastStage);
        std::vector<std::function<void()>> jobs;
        jobs.emplace_back([this] { Read(); });
        if (enciphering) jobs.emplace_back([this, bodyCipher] { RunCipher(*ring, *bodyCipher); });
        if (!StartThreads(*ring, threads, std::move(jobs), nullptr)) {
            ring.reset();
            lastStage = 1;
        } else if (enciphering) {
            cipher = bodyCipher;
        }
    }
    if (!ring) own.resize(blockSize);
}

BodyBlockSource::~BodyBlockSource() {
    StopThreads(ring.get(), threads, true);
}

void BodyBlockSource::Read() {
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
    if (holding) ring->Pass(held, lastStage);
    holding = ring->TakeFilled(held, lastStage);
    if (!holding) return false;
    bytes = held.bytes;
    n = held.size;
    crcToHere = held.tag;
    return true;
}
