#pragma once
// The bytes of a u32array by hand: element size 4, the count, the items.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/model/ModelWire.h"

namespace wire {

inline std::vector<uint8_t> U32Array(std::initializer_list<uint32_t> items) {
    std::vector<uint8_t> out = Cat({U32(4), U32(uint32_t(items.size()))});
    for (uint32_t v : items) out = Cat({out, U32(v)});
    return out;
}

}  // namespace wire
