#pragma once
// A tracker item as the server fetches it for attaching (defect, requirement or test case):
// its kind and number, the summary texts and description, and whether it is locked.

#include <cstdint>

#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "model/CSCMAttachAction.h"
#include "model/WireForms.h"

class CQMReqBuffer;

class CSCMExpandedQMCoreItemRecord {
public:
    // Three numbers, an empty text list, the index, two empty texts, two bytes.
    static constexpr uint32_t kMinWireBytes = 3 * 4 + 4 + 4 + 2 * 4 + 2;

    CSCMExpandedQMCoreItemRecord() = default;
    virtual ~CSCMExpandedQMCoreItemRecord() = default;

    void Write(CQMReqBuffer& buffer) const;
    // Replaces every member, the summary texts included.
    void Read(CQMReqBuffer& buffer);
    // The summary text at the 1-based index (empty when there is none such), or the item's
    // own summary for index 0.
    CQMString GetSummary() const;

    uint32_t itemType = kIssueItemDefect;  // IssueItemType
    uint32_t itemKey = 0;                  // carried into attach actions
    uint32_t itemNumber = 0;
    CQMStringList summaryTexts;
    uint32_t summaryIndex = 0;
    CQMString summary;
    CQMString description;
    uint8_t locked = 0;      // locked by another user: nothing may be attached
    uint8_t secondFlag = 0;  // carried
};

// Owned records in wire order.
class CSCMExpandedQMCoreItemRecordList : public OwningList<CSCMExpandedQMCoreItemRecord, LList> {
public:
    // 0xFFFFFFFF for no list; else the count and each record. True.
    static bool Write(CQMReqBuffer& buffer, const CSCMExpandedQMCoreItemRecordList* list);
    bool Write(CQMReqBuffer& buffer) const { return Write(buffer, this); }
    // Appends the records read; false for the absent count.
    bool Read(CQMReqBuffer& buffer);
    // The first record of that kind and number, in list order; null when none.
    CSCMExpandedQMCoreItemRecord* FindByTypeAndNumber(uint32_t itemType, uint32_t itemNumber) const;
    // Becomes a copy of the source through the wire form (nothing for itself or null).
    void CopyFrom(const CSCMExpandedQMCoreItemRecordList* source);
    using OwningList<CSCMExpandedQMCoreItemRecord, LList>::CopyFrom;
};
