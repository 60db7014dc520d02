#include "core/protocol/COVEvent.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void COVEvent::WriteEx(CQMReqBuffer& buffer, bool shortForm) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU32(id1);
    buffer.WriteReqU32(id3);
    buffer.WriteReqU32(linkedRecordIdA);
    date.Write(buffer);
    buffer.WriteReqStringNormalized(text1, shortForm);
    if (!shortForm) buffer.WriteReqU16(short1);
    buffer.WriteReqDouble(number1);
    buffer.WriteReqU32(value1);
    buffer.WriteReqU32(id2);
    buffer.WriteReqString(text2);
    buffer.WriteReqU16(short3);
    buffer.WriteReqU32(id4);
    buffer.WriteReqDouble(number2);
    buffer.WriteReqU8(flag2);
    buffer.WriteReqU32(linkedRecordIdB);
    buffer.WriteReqU16(short2);
    WriteReqArray(buffer, linkedRecordIds);
    // The custom values always go whole; only the attachments take the short form.
    customValues.Write(buffer, false);
    attachments.Write(buffer, shortForm);
    buffer.WriteReqU8(flag1);
}

void COVEvent::Read(CQMReqBuffer& buffer) {
    // What a read gives must not depend on what the event held before: the values of an
    // earlier body would otherwise be merged with the new ones.
    attachments.DeleteAll();
    customValues.DeleteAll();
    CItemWithDBRecordId::Read(buffer);
    ReadReqU32(buffer, id1);
    ReadReqU32(buffer, id3);
    ReadReqU32(buffer, linkedRecordIdA);
    date.Read(buffer);
    ReadReqString(buffer, text1);
    ReadReqU16(buffer, short1);
    ReadReqDouble(buffer, number1);
    ReadReqU32(buffer, value1);
    ReadReqU32(buffer, id2);
    ReadReqString(buffer, text2);
    ReadReqU16(buffer, short3);
    ReadReqU32(buffer, id4);
    ReadReqDouble(buffer, number2);
    ReadReqU8(buffer, flag2);
    ReadReqU32(buffer, linkedRecordIdB);
    ReadReqU16(buffer, short2);
    ReadReqArray(buffer, linkedRecordIds);
    customValues.Read(buffer);
    attachments.Read(buffer);
    ReadReqU8(buffer, flag1);
}

bool COVEvent::ReplaceRecordId(uint32_t oldId, uint32_t newId) {
    bool changed = false;
    for (uint32_t* field : {&linkedRecordIdA, &linkedRecordIdB}) {
        if (*field == oldId) {
            *field = newId;
            changed = true;
        }
    }
    for (uint32_t i = 1; i <= linkedRecordIds.GetCount(); ++i) {
        uint32_t listed = 0;
        if (linkedRecordIds.GetItem(i, &listed) && listed == oldId) {
            linkedRecordIds.SetItem(i, &newId);
            return true;
        }
    }
    return changed;
}

void CQMEvent::Read(CQMReqBuffer& buffer) {
    COVEvent::Read(buffer);
    ReadReqU32(buffer, id5);
}

void CQMEvent::WriteEx(CQMReqBuffer& buffer, bool shortForm) const {
    COVEvent::WriteEx(buffer, shortForm);
    buffer.WriteReqU32(id5);
}

CQMEvent* CQMEvent::Clone() const {
    return CloneThroughBuffer(*this);
}
