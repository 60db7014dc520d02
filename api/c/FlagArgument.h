#pragma once
// A flag argument of an exported function: any non-zero value is true. C callers pass masks
// (flags & MASK) and -1 as readily as 1, so nothing but 0 may read as false, and a value is
// never narrowed before it is tested (uint8_t(256) would be 0).

#include <cstdint>

inline uint8_t FlagArgument(int value) {
    return value != 0 ? 1 : 0;
}
