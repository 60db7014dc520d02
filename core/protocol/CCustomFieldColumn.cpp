/*
 * Moves a table cell's two numbers and text to and from a buffer in one fixed order that Write and
 * Read must share.
 */
#include "core/protocol/CCustomFieldColumn.h"

#include "core/protocol/CQMReqBuffer.h"

bool CCustomFieldColumn::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(value1);
    buffer.WriteReqU32(value2);
    buffer.WriteReqString(text);
    return true;
}

bool CCustomFieldColumn::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, value1);
    ReadReqU32(buffer, value2);
    ReadReqString(buffer, text);
    return true;
}
