#pragma once
// A record list whose wire form has no absent form: u32 count, then each record. Its reader
// replaces the content with new records of the list's NewItem, the count bounded by the bytes
// left.

#include <cstdint>

#include "core/containers/CItemWithDBRecordIdList.h"

class CQMReqBuffer;

class PlainCountRecordList : public CItemWithDBRecordIdList {
public:
    // True.
    bool Read(CQMReqBuffer& buffer) override;
    // The count of the records held, then each one. True.
    bool Write(CQMReqBuffer& buffer) const override;

protected:
    // The fewest bytes one record takes on the wire.
    virtual uint32_t MinItemBytes() const = 0;
};
