#pragma once
// A custom field's cell in the record-list table: two numbers and a text.
// Wire form: u32 value 1, u32 value 2, the text.

#include <cstdint>

#include "core/text/CQMString.h"

class CQMReqBuffer;

class CCustomFieldColumn {
public:
    CCustomFieldColumn() = default;
    virtual ~CCustomFieldColumn() = default;

    bool Write(CQMReqBuffer& buffer) const;  // true
    bool Read(CQMReqBuffer& buffer);         // true

    uint32_t value1 = 0;
    uint32_t value2 = 0;
    CQMString text;
};
