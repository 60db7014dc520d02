#pragma once
// Wire forms shared by many messages: record lists written by a function, object lists,
// arrays of plain values (u32 element size, u32 count, the items), and the copy of a record or
// an array by a write/read round trip.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/io/SecureWipe.h"
#include "core/protocol/CComputeDetailSizeReqBuffer.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/MessageHeader.h"

class CItemWithDBRecordId;
class CQMString;

// The source writes into a buffer sized by a counting pre-pass (UTF-8 strings), and the
// target reads it back from just past the header: a copy carries exactly the wire form. The
// buffer is wiped afterwards: a record may carry a secret (a tracker password).
template <class T>
void CopyObjectThroughBuffer(const T& source, T& target) {
    CComputeDetailSizeReqBuffer counter;
    source.Write(counter);
    const uint64_t size = uint64_t(counter.GetCount()) + MessageHeader::kSize + 1;
    CQMReqBuffer buffer(size <= UINT32_MAX ? uint32_t(size) : 0);
    source.Write(buffer);
    buffer.SetCursor(MessageHeader::kSize);
    target.Read(buffer);
    WipeBlock(buffer);
}

// Nothing without a target.
void CopyRecordThroughBuffer(CItemWithDBRecordId* target, const CItemWithDBRecordId& source);

template <class T>
T* CloneThroughBuffer(const T& source) {
    T* copy = new T;
    CopyRecordThroughBuffer(copy, source);
    return copy;
}

// Records of the list (pointers to CItemWithDBRecordId): i32 count (-1 for no list), then
// each record. Null entries are left out of count and body, and make the result false.
bool WriteReqRecordList(const LList* list, CQMReqBuffer& buffer);

// u32 count of the non-null items, then each one's Write.
template <class T>
bool WriteObjectList(const LList& list, CQMReqBuffer& buffer) {
    buffer.WriteReqU32(list.CountPresent());
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        if (const T* item = static_cast<const T*>(list.PointerAt(i))) item->Write(buffer);
    }
    return true;
}

void WriteReqArray(CQMReqBuffer& buffer, const LArray& array);
// Replaces the array's content. The element size on the wire must be the array's own; any
// other size, and items that the body cannot hold, read as an empty array (items of a foreign
// size are skipped when the body holds them; items it cannot hold move the cursor to the end).
void ReadReqArray(CQMReqBuffer& buffer, LArray& array);
void CopyArrayThroughBuffer(LArray& target, const LArray& source);
// Appends the items of a 2- or 4-byte array as unsigned decimals, "," or ", " between them.
void FormatArrayAsList(CQMString& out, const LArray& array, bool withBlank);
