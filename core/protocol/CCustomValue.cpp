/*
 * Sends custom field values through a buffer and merges received ones into an owning list. Read
 * builds each value on its own and passes it to AddOrReplace, which uses Find to choose between
 * replacing and appending. Write and Read must keep the same field order, since nothing on the
 * wire marks a field.
 */
#include "core/protocol/CCustomValue.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"

void CCustomValue::WriteEx(CQMReqBuffer& buffer, bool shortForm) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU32(fieldId);
    value.Write(buffer, shortForm);
    buffer.WriteReqU16(kind);
    buffer.WriteReqBool(flag);
}

void CCustomValue::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqU32(buffer, fieldId);
    value.Read(buffer);
    ReadReqU16(buffer, kind);
    uint8_t byte = 0;
    ReadReqU8(buffer, byte);
    flag = byte != 0;
}

void CCustomValue::CopyTo(CCustomValue& target) const {
    if (&target != this) CopyRecordThroughBuffer(&target, *this);
}

bool CCustomValueList::Write(CQMReqBuffer& buffer, bool shortForm) const {
    // The count goes out ahead of the values, so it must leave out the same nulls as the loop: 3
    // slots with one null send the count 2 and return false.
    const uint32_t present = CountPresent();
    buffer.WriteReqU32(present);
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (const CCustomValue* v = At(i)) v->WriteEx(buffer, shortForm);
    }
    return present == GetCount();
}

bool CCustomValueList::WriteList(CQMReqBuffer& buffer, const CCustomValueList* list,
                                 bool shortForm) {
    if (list) return list->Write(buffer, shortForm);
    buffer.WriteReqU32(kAbsent);
    return true;
}

bool CCustomValueList::Read(CQMReqBuffer& buffer) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    if (wireCount == kAbsent) return false;
    if (wireCount > 0x7FFFFFFF) return true;
    wireCount = BoundWireCount(buffer, wireCount, CCustomValue::kMinWireBytes);
    for (uint32_t i = 0; i < wireCount; ++i) {
        auto v = std::make_unique<CCustomValue>();
        v->Read(buffer);
        AddOrReplace(std::move(v));
    }
    return true;
}

bool CCustomValueList::AddOrReplace(std::unique_ptr<CCustomValue> value) {
    if (!value || value->fieldId == CCustomValue::kNoField) return false;
    uint32_t index = 0;
    // Only a held entry of kind 0 gives way, whatever kind arrives. If field 7 is held with kind
    // 3, a new value for field 7 is appended beside it.
    if (CCustomValue* old = Find(value->fieldId, &index, 0)) {
        SetAt(index, reinterpret_cast<uintptr_t>(value.release()));
        delete old;
        return true;
    }
    Append(value.get());
    value.release();
    return true;
}

CCustomValue* CCustomValueList::Find(uint32_t fieldId, uint32_t* outIndex, uint16_t kind) const {
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        CCustomValue* v = At(i);
        // Since 5 matches any kind, values of kind 5 cannot be searched for on their own.
        if (v && v->fieldId == fieldId && (kind == kAnyKind || v->kind == kind)) {
            if (outIndex) *outIndex = i;
            return v;
        }
    }
    if (outIndex) *outIndex = 0;
    return nullptr;
}
