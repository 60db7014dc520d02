/*
 * Serializes e-mail templates and deep-copies lists of them. The full template writes and reads
 * the base part first, then its own fields, so a change to the base form shifts both classes.
 */
#include "core/protocol/CEmailTemplate.h"

#include "core/protocol/CQMReqBuffer.h"

void CEmailTemplateBase::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqU32(value);
    buffer.WriteReqU8(flag);
    WriteReqArray(buffer, ids);
}

void CEmailTemplateBase::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqString(buffer, name);
    ReadReqU32(buffer, value);
    ReadReqU8(buffer, flag);
    ReadReqArray(buffer, ids);
}

void CEmailTemplate::Write(CQMReqBuffer& buffer) const {
    CEmailTemplateBase::Write(buffer);
    buffer.WriteReqString(text1);
    buffer.WriteReqString(text2);
    buffer.WriteReqString(text3);
    buffer.WriteReqU8(flag2);
    buffer.WriteReqU8(flag3);
}

void CEmailTemplate::Read(CQMReqBuffer& buffer) {
    CEmailTemplateBase::Read(buffer);
    ReadReqString(buffer, text1);
    ReadReqString(buffer, text2);
    ReadReqString(buffer, text3);
    ReadReqU8(buffer, flag2);
    ReadReqU8(buffer, flag3);
}

void CEmailTemplateBaseList::CopyFrom(const LArray& other) {
    if (&other == this) return;
    DeleteAll();
    ownsItems = 1;
    // A list of another kind leaves this one empty, and records that are not templates are
    // skipped. NewItem decides the class of each copy, so a full template copied into a base list
    // keeps only its base fields.
    const auto* list = dynamic_cast<const CItemWithDBRecordIdList*>(&other);
    if (!list) return;
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        if (const auto* record = dynamic_cast<const CEmailTemplateBase*>(list->RecordAt(i))) {
            CItemWithDBRecordId* copy = NewItem();
            CopyRecordThroughBuffer(copy, *record);
            Append(copy);
        }
    }
}
