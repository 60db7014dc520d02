/*
 * Reserves slack on growth, by default 612 bytes for 100 asked, or exactly n when the sum passes
 * 32 bits.
 */
#include "core/text/CQMGrowString.h"

#include <new>

CQMGrowString::~CQMGrowString() = default;

bool CQMGrowString::EnsureSize(uint32_t n, bool) {
    if (n > size) {
        const uint64_t grown = uint64_t{n} + m_growBy;
        CQMBuffer::SetSize(grown > UINT32_MAX ? n : static_cast<uint32_t>(grown));
    }
    return data != nullptr;
}
