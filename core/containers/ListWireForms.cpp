#include "core/containers/ListWireForms.h"

#include <cstdio>
#include <cstring>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/text/CQMString.h"

void CopyRecordThroughBuffer(CItemWithDBRecordId* target, const CItemWithDBRecordId& source) {
    if (target) CopyObjectThroughBuffer(source, *target);
}

bool WriteReqRecordList(const LList* list, CQMReqBuffer& buffer) {
    if (!list) {
        buffer.WriteReqI32(-1);
        return true;
    }
    const uint32_t present = list->CountPresent();
    buffer.WriteReqU32(present);
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        if (auto* record = static_cast<const CItemWithDBRecordId*>(list->PointerAt(i))) {
            record->Write(buffer);
        }
    }
    return present == list->GetCount();
}

void WriteReqArray(CQMReqBuffer& buffer, const LArray& array) {
    buffer.WriteReqU32(array.GetElementSize(0));
    buffer.WriteReqU32(array.GetCount());
    if (array.GetUsedBytes()) buffer.WriteReqBytes(array.GetData(), array.GetUsedBytes());
}

void ReadReqArray(CQMReqBuffer& buffer, LArray& array) {
    array.AssignItems(nullptr, 0);
    uint32_t elementSize = 0, count = 0;
    ReadReqU32(buffer, elementSize);
    ReadReqU32(buffer, count);
    const uint64_t bytes = uint64_t(elementSize) * count;
    if (bytes > buffer.GetRemaining()) {
        // The body cannot hold the items: nothing after them can be trusted either.
        buffer.SetCursor(buffer.GetEnd());
        return;
    }
    if (elementSize != array.GetElementSize(0)) {
        buffer.SetCursor(buffer.GetCursor() + uint32_t(bytes));
        return;
    }
    array.AssignItems(nullptr, count);
    if (count) ReadReqBytes(buffer, array.GetItemPointer(1), uint32_t(bytes));
}

void CopyArrayThroughBuffer(LArray& target, const LArray& source) {
    CQMReqBuffer buffer;
    WriteReqArray(buffer, source);
    buffer.SetCursor(MessageHeader::kSize);
    ReadReqArray(buffer, target);
}

void FormatArrayAsList(CQMString& out, const LArray& array, bool withBlank) {
    const uint32_t size = array.GetElementSize(0);
    if ((size != 2 && size != 4) || array.GetCount() == 0) return;
    for (uint32_t i = 1; i <= array.GetCount(); ++i) {
        uint32_t value = 0;
        std::memcpy(&value, array.GetItemPointer(i), size);  // little-endian: low bytes first
        char text[16];
        std::snprintf(text, sizeof text, "%s%u", i == 1 ? "" : (withBlank ? ", " : ","), value);
        out.AppendUtf8(text);
    }
}
