#pragma once
// Entries of the SCM server's own log as the log answers carry them, and the lists they come
// in. The client carries the fields; it only orders the entries of the filtered list.
//
// Entry wire form: record header, date time, u16 kind, str text, u32 value, str second text,
// str third text. List wire form: i32 count (-1 for no list), then each entry.

#include <cstdint>
#include <memory>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/containers/USortedList.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/WireForms.h"

class CQMLogMessage : public CItemWithDBRecordId {
public:
    static constexpr uint32_t kMinWireBytes = kHeaderBytes + 9 + 2 + 4 + 4 + 4 + 4;

    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    COVDateTime time;
    int16_t kind = 0;
    CQMString text;
    uint32_t value = 0;
    CQMString secondText;
    CQMString thirdText;
};

// Owns its entries (every list the answers build does).
class CQMLogMessageList : public OwningList<CQMLogMessage, USortedList> {
public:
    // Appends the entries read behind those the list holds; false for the count -1.
    bool Read(CQMReqBuffer& buffer);
    // The absent form (-1) for no list.
    static bool WriteList(CQMReqBuffer& buffer, const CQMLogMessageList* list);
    CQMLogMessage* EntryAt(uint32_t index) const { return Entry(index); }
};

// The list the filtered-log answers fill, ordered on demand (Sort) by one key.
class CQMLogMessageFilteredList : public CQMLogMessageList {
public:
    enum SortKey : uint32_t {
        kSortTime = 1,
        kSortKind = 2,
        kSortValue = 3,
        kSortText = 4,
        kSortSecondText = 5,
        kSortThirdText = 6,
    };

    // By the sort key (texts ignoring case), then by record id as unsigned numbers; never 0,
    // so entries equal in everything still stand in a fixed order. Reversed when not
    // ascending.
    int32_t Compare(uintptr_t a, uintptr_t b) const override;

    uint32_t sortKey = 0;
    uint8_t ascending = 1;
};
