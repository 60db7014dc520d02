#pragma once
// The lock that the server reports on a list handed out for editing: three ids, a number and
// the moment of the lock. On the wire the third id comes before the number: u32 ids 1, 2 and
// 3, u32 value, then the moment (u8 valid, double).

#include <cstdint>

#include "core/time/COVDateTime.h"

class CQMReqBuffer;

class CRecordLock {
public:
    CRecordLock() = default;
    virtual ~CRecordLock() = default;

    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    uint32_t id1 = 0xFFFFFFFFu;
    uint32_t id2 = 0xFFFFFFFFu;
    uint32_t value = 0;
    uint32_t id3 = 0xFFFFFFFFu;
    COVDateTime lockTime;
};
