#pragma once
// The signature block that the duplicate-records request carries: a moment, an id, a text and
// numbers the library carries without reading them.
//
// Wire form: the moment (u8 valid, double), u32 value 1, u32 id, the text, u32 values 2 to 4.

#include <cstdint>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

class CQMReqBuffer;

class CElectronicSignature {
public:
    CElectronicSignature() = default;
    virtual ~CElectronicSignature() = default;

    bool Write(CQMReqBuffer& buffer) const;  // true
    bool Read(CQMReqBuffer& buffer);         // true

    COVDateTime date;
    uint32_t value1 = 0;
    uint32_t id = 0xFFFFFFFFu;
    CQMString text;
    uint32_t value2 = 0, value3 = 0, value4 = 0;
};
