#pragma once
// The disk side of a file body, a block of pieces at a time, with the CRC-32 of the plain bytes.
// A large body's blocks are written (or read) and counted on a thread of their own and
// enciphered on another, while the caller's thread runs the socket, with a few blocks between
// them; a small body's on the caller's thread, where new threads would cost more than they
// save (the caller then runs the cipher too). The bytes, their order and the CRC are the same
// either way. A thread that fails (it threw: only a failed allocation throws) stops the others
// and fails the body, never the process: a received one is read on and dropped, as after a
// block the file refused; a sent one ends short. Nothing here touches the connection.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "core/net/BlockRing.h"

class COVCrypt;
class CQMFile;

// Bodies of at least this many bytes have a thread of their own.
inline constexpr uint32_t kThreadedBodyFrom = 1u << 20;

// The blocks of a received body on their way into a file.
class BodyBlockSink {
public:
    // For a body of `size` bytes in blocks of at most blockSize; a null file drops the blocks.
    // A cipher given is the body's, with its keystream still to start.
    BodyBlockSink(CQMFile* file, uint32_t blockSize, uint32_t size, COVCrypt* cipher);
    // Drops what has not been written.
    ~BodyBlockSink();
    BodyBlockSink(const BodyBlockSink&) = delete;
    BodyBlockSink& operator=(const BodyBlockSink&) = delete;

    // The block to fill next, of at most blockSize bytes; it keeps its bytes until it is handed
    // out again, at least one block later.
    uint8_t* Current();
    // The current block goes to the file with its first n bytes.
    void Put(uint32_t n);
    // Whether the file refused a block or a thread failed; every later block is then dropped.
    bool Refused() const { return refused.load(); }
    // Waits for every block put; the bytes the file took and their CRC.
    uint32_t Finish(uint32_t& crc);
    bool IsThreaded() const { return ring != nullptr; }
    // Whether blocks put are deciphered here; if not, the caller puts plain bytes.
    bool Deciphers() const { return cipher != nullptr; }
    // Waits until every block put is deciphered, so the caller may read it plain.
    void WaitDeciphered();

private:
    void Store(const uint8_t* bytes, uint32_t n);

    CQMFile* file;
    COVCrypt* cipher = nullptr;
    std::vector<uint8_t> own;  // the block without a thread
    std::unique_ptr<BlockRing> ring;
    std::vector<std::thread> threads;
    uint8_t* current = nullptr;
    std::atomic<bool> refused{false};
    uint32_t stored = 0;
    uint32_t crc = 0;
};

// The blocks of a body read from a file for sending.
class BodyBlockSource {
public:
    // Reads `size` bytes from the file's position in blocks of at most blockSize. A cipher given
    // is the body's, with its keystream still to start.
    BodyBlockSource(CQMFile* file, uint32_t blockSize, uint32_t size, COVCrypt* cipher);
    // Stops the reading; the file is the caller's again.
    ~BodyBlockSource();
    BodyBlockSource(const BodyBlockSource&) = delete;
    BodyBlockSource& operator=(const BodyBlockSource&) = delete;

    // The next block: its bytes, which the caller may change, their count (fewer than asked
    // when the file fell short) and the CRC of the body up to its end. False when every block
    // was given, or the file could not give the next one.
    bool Next(uint8_t*& bytes, uint32_t& n, uint32_t& crcToHere);
    bool IsThreaded() const { return ring != nullptr; }
    // Whether the blocks come enciphered; if not, the caller enciphers them.
    bool Enciphers() const { return cipher != nullptr; }

private:
    // Reads the next block into bytes; false after the file fell short or the body ended.
    bool ReadBlock(uint8_t* bytes, uint32_t& n, uint32_t& crcToHere);
    void Read();

    CQMFile* file;
    COVCrypt* cipher = nullptr;
    const uint32_t blockSize;
    uint32_t left;
    uint32_t crc = 0;
    bool ended = false;
    std::vector<uint8_t> own;  // the block without a thread
    std::unique_ptr<BlockRing> ring;
    std::vector<std::thread> threads;
    uint32_t lastStage = 1;
    BlockRing::Block held;  // the ring's block the caller has
    bool holding = false;
};
