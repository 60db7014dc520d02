#pragma once
// The time limits of a connection, all in seconds of secondMs milliseconds each, so that a test
// can shorten every limit at once (the callers' own limits, such as the 120 seconds a command
// waits for an answer, count in the same seconds).

#include <cstdint>

struct SocketTimeLimits {
    uint32_t secondMs = 1000;
    // A send gives up after this long without progress.
    uint32_t sendStallSeconds = 300;
    // A header read with no limit of its own while bytes are already waiting.
    uint32_t busyHeaderSeconds = 4;
    // Each look and step of the scan for the next frame after a bad header.
    uint32_t resyncSeconds = 2;
    // Establishing a TCP connection.
    uint32_t connectSeconds = 60;

    int64_t ToMs(uint32_t seconds) const { return int64_t(seconds) * secondMs; }
};
