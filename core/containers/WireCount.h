#pragma once
// Counts that come from the wire are untrusted: a reader never reserves or loops for more
// items than the bytes left in the body could hold.

#include <cstdint>

#include "core/protocol/CQMReqBuffer.h"

// The count, cut to the items of at least smallestItemBytes that the bytes left can hold.
inline uint32_t BoundWireCount(const CQMReqBuffer& buffer, uint32_t count,
                               uint32_t smallestItemBytes) {
    const uint32_t fit = buffer.GetRemaining() / (smallestItemBytes ? smallestItemBytes : 1);
    return count < fit ? count : fit;
}
