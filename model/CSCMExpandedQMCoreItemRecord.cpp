/*
 * Carries tracker item records, singly or as a list, through the request buffer, and picks the
 * summary a record shows. Read and Write of a record must keep the same field order. Copying a
 * list uses this wire form too, so a member missing from either one is lost in copies as well as
 * in transit.
 */
#include "model/CSCMExpandedQMCoreItemRecord.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"
#include "model/ObjectListWriter.h"

void CSCMExpandedQMCoreItemRecord::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(itemType);
    buffer.WriteReqU32(itemKey);
    buffer.WriteReqU32(itemNumber);
    CQMStringList::Write(buffer, &summaryTexts);
    buffer.WriteReqU32(summaryIndex);
    buffer.WriteReqString(summary);
    buffer.WriteReqString(description);
    buffer.WriteReqU8(locked);
    buffer.WriteReqU8(secondFlag);
}

void CSCMExpandedQMCoreItemRecord::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, itemType);
    ReadReqU32(buffer, itemKey);
    ReadReqU32(buffer, itemNumber);
    // The text list reader appends; a record read twice must not keep the old texts.
    summaryTexts.DeleteAll();
    CQMStringList::Read(buffer, summaryTexts);
    ReadReqU32(buffer, summaryIndex);
    ReadReqString(buffer, summary);
    ReadReqString(buffer, description);
    ReadReqU8(buffer, locked);
    ReadReqU8(buffer, secondFlag);
}

CQMString CSCMExpandedQMCoreItemRecord::GetSummary() const {
    // With two summary texts, index 0 gives the item's own summary, 2 the second text and 3 an
    // empty text.
    if (summaryIndex == 0) return summary;
    // The array's own 0x7FFFFFFF means its last item; from the wire it names no entry.
    const CQMString* entry =
        summaryIndex <= summaryTexts.GetCount() ? summaryTexts.StringAt(summaryIndex) : nullptr;
    return entry ? *entry : CQMString("");
}

bool CSCMExpandedQMCoreItemRecordList::Write(CQMReqBuffer& buffer,
                                             const CSCMExpandedQMCoreItemRecordList* list) {
    return WriteObjectListOrAbsent<CSCMExpandedQMCoreItemRecord>(buffer, list);
}

bool CSCMExpandedQMCoreItemRecordList::Read(CQMReqBuffer& buffer) {
    // The minimum comes to 12 + 4 + 4 + 8 + 2 = 30 bytes and has to follow any change to the
    // record's fields.
    return ReadNewItems<CSCMExpandedQMCoreItemRecord>(
        buffer, *this, CSCMExpandedQMCoreItemRecord::kMinWireBytes, true);
}

CSCMExpandedQMCoreItemRecord* CSCMExpandedQMCoreItemRecordList::FindByTypeAndNumber(
    uint32_t itemType, uint32_t itemNumber) const {
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        CSCMExpandedQMCoreItemRecord* record = Entry(i);
        // Empty entries are passed over. The record returned still belongs to the list.
        if (record && record->itemType == itemType && record->itemNumber == itemNumber) {
            return record;
        }
    }
    return nullptr;
}

void CSCMExpandedQMCoreItemRecordList::CopyFrom(const CSCMExpandedQMCoreItemRecordList* source) {
    // The test for itself must come before DeleteAll, which would otherwise empty the source. Null
    // leaves the list as it was.
    if (!source || source == this) return;
    DeleteAll();
    CopyObjectThroughBuffer(*source, *this);
}
