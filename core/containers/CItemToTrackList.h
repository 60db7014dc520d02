#pragma once
// The owning list of named records, sorted by a primary and an optional secondary column with
// a direction each (the user interface and the command layer change them); column 23456 is
// the record id. Its wire form is a 21-byte header (count, primary direction, primary column,
// secondary column, list type tag, owns-items byte, secondary direction), then the records.

#include <cstdint>

#include "core/containers/CItemToTrack.h"
#include "core/containers/USortedList.h"

class CQMReqBuffer;
class CQMString;

class CItemToTrackList : public USortedList {
public:
    static constexpr uint32_t kRecordIdColumn = 23456;
    static constexpr uint32_t kNoColumn = 0xFFFFFFFF;
    static constexpr uint16_t kAscending = 1;
    static constexpr uint16_t kDescending = 2;
    static constexpr uint32_t kHeaderBytes = 21;

    explicit CItemToTrackList(uint32_t listTypeTag = 0);
    ~CItemToTrackList() override;

    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    // Shares the other list's records (never deletes them) and takes its sort settings.
    void CopyFrom(const LArray& other) override;
    // Deletes and removes the records of a list that owns them; leaves any other list alone.
    virtual void DeleteAll();
    virtual void Add(CItemToTrack* record);
    // Sets the deleted flag; unless kept, the record (not deleted) leaves the list.
    virtual void MarkDeleted(CItemToTrack* record, bool keepInList);
    virtual CItemToTrack* NewItem() const { return nullptr; }
    // An empty list of the same kind: ascending, primary column 0, no secondary column.
    virtual CItemToTrackList* NewEmptyList() const;
    virtual int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                                    const CItemToTrack* b) const;
    // By halving on ascending ids when sorted by record id, else (and on a miss) a scan.
    virtual CItemToTrack* FindByIdWithPosition(int32_t id, uint32_t* position) const;
    virtual CItemToTrack* FindById(int32_t id) const;
    // Byte-for-byte name match; with collapse, runs of white space in the record's name are
    // reduced to their last character first.
    virtual CItemToTrack* FindByName(const CQMString& name, bool collapseWhiteSpace) const;
    // Appends what it reads in wire order; existing entries stay. False for the absent count.
    virtual bool Write(CQMReqBuffer& buffer) const;
    virtual bool Read(CQMReqBuffer& buffer);

    static bool WriteList(CQMReqBuffer& buffer, const CItemToTrackList* list);

    CItemToTrack* RecordAt(uint32_t index) const { return At<CItemToTrack>(index); }
    void SetSort(uint32_t primary, uint16_t primaryDir, uint32_t secondary, uint16_t secondaryDir);
    uint16_t GetPrimaryDirection() const { return primaryDirection; }
    uint32_t GetPrimaryColumn() const { return primaryColumn; }
    uint16_t GetSecondaryDirection() const { return secondaryDirection; }
    uint32_t GetSecondaryColumn() const { return secondaryColumn; }
    uint32_t GetListTypeTag() const { return listTypeTag; }
    bool OwnsItems() const { return ownsItems != 0; }
    // The owns-items byte as the wire carried it; it never decides what this list deletes.
    uint8_t GetWireOwnsItems() const { return wireOwnsItems; }

protected:
    // The order of the branch, proxy server, security group and user lists: primary column,
    // then the secondary column or else the name (column 1); only the primary direction
    // counts and there is no record-id tie-break.
    int32_t CompareWithNameFallback(const CItemToTrack* a, const CItemToTrack* b) const;

    uint16_t primaryDirection = kAscending;
    uint32_t primaryColumn = 0;
    uint16_t secondaryDirection = kAscending;
    uint32_t secondaryColumn = kNoColumn;
    uint32_t listTypeTag;
    uint8_t ownsItems = 1;
    uint8_t wireOwnsItems = 1;

private:
    CItemToTrack* ScanForId(int32_t id, uint32_t* position) const;
};
