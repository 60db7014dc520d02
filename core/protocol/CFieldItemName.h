#pragma once
// The named items of a field (a key, a name and a value per record) as the server hands them
// out for editing, and their lists. A list keeps, besides its own order by key, a second list
// of the same items ordered by record id through which it finds items by id; the edit list
// does without that index.
//
// Wire forms: an item is the record header, u32 key, the name, u32 value; the edit item adds
// u8 flag 1, u8 flag 2, u32 number and the text. A list is u32 list value, u8 keep-index,
// then the named-record list form; the edit list puts its u8 edit flag in front.

#include <cstdint>

#include "core/containers/CItemToTrack.h"
#include "core/containers/CItemToTrackList.h"
#include "core/text/CQMString.h"

class CFieldItemName : public CItemToTrack {
public:
    ~CFieldItemName() override = default;

    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    const char* GetName(CQMString& out) const override;
    const CQMString* GetNameString() const override { return &name; }
    // A new item of this class, filled through the wire form (record id and flags included).
    virtual CFieldItemName* CreateCopy() const;

    CQMString name;
    uint32_t key = 0;
    uint32_t value = 0;
};

class CFieldItemNameEditObj : public CFieldItemName {
public:
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CFieldItemName* CreateCopy() const override;

    uint8_t flag1 = 0;
    uint8_t flag2 = 0;
    uint32_t number = 0;
    CQMString text;
};

class CFieldItemNameList : public CItemToTrackList {
public:
    // The record-id index: the list's own items by ascending record id; it never deletes them.
    class CFieldItemNameListSortedByRecordID : public CItemToTrackList {
    public:
        CFieldItemNameListSortedByRecordID();
        int32_t Compare(uintptr_t a, uintptr_t b) const override;
        CItemToTrack* NewItem() const override { return nullptr; }
    };

    explicit CFieldItemNameList(uint32_t listTypeTag = 0, bool keepRecordIdIndex = true);
    ~CFieldItemNameList() override;

    // Items stay where they are: the list is edited through CopyTo and CopyFrom only.
    void RemoveSorted(uintptr_t item) override;
    void Add(CItemToTrack* record) override;
    void MarkDeleted(CItemToTrack* record, bool keepInList) override;
    // By key, ascending, unsigned.
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    // Empties the index too; a list that shared another's items is emptied as well.
    void DeleteAll() override;
    CItemToTrack* NewItem() const override;
    CItemToTrackList* NewEmptyList() const override;
    // Through the index only (its position): nothing when the index is not kept.
    CItemToTrack* FindByIdWithPosition(int32_t id, uint32_t* position) const override;
    CItemToTrack* FindById(int32_t id) const override;
    // A deep copy, deleted items included (the index must never miss an item).
    void CopyFrom(const LArray& other) override;
    bool Write(CQMReqBuffer& buffer) const override;
    // Appends the items read; false for the absent count. The index is rebuilt either way.
    bool Read(CQMReqBuffer& buffer) override;

    // The target takes this list's sort column, direction and list value, and copies of the
    // items (of their own class), deleted ones only when asked.
    virtual void CopyTo(CFieldItemNameList& target, bool includeDeleted) const;
    void CopyFrom(const CFieldItemNameList& source, bool includeDeleted) {
        CopyFrom(source, includeDeleted, false);
    }
    // Items of this list's own class made from the source's name fields and record flags.
    void CopyFrom(const CFieldItemNameList& source, bool includeDeleted, bool clearModified);

    CFieldItemName* NameItemAt(uint32_t index) const { return At<CFieldItemName>(index); }
    bool KeepsRecordIdIndex() const { return keepRecordIdIndex != 0; }
    const CFieldItemNameListSortedByRecordID& GetRecordIdIndex() const { return recordIdIndex; }

    uint32_t listValue = 0;

protected:
    // Adds a new item at the end; the copies rebuild the index once they are done.
    void AppendItem(CFieldItemName* item);
    // Empties this list and takes the other's sort column, direction and list value.
    void StartCopyFrom(const CFieldItemNameList& source);
    void RebuildRecordIdIndex();

    uint8_t keepRecordIdIndex = 1;
    CFieldItemNameListSortedByRecordID recordIdIndex;
};

class CFieldItemNameEditObjList : public CFieldItemNameList {
public:
    explicit CFieldItemNameEditObjList(uint32_t tag = 0) : CFieldItemNameList(tag, false) {}

    CItemToTrack* NewItem() const override;
    CItemToTrackList* NewEmptyList() const override;
    bool Write(CQMReqBuffer& buffer) const override;
    bool Read(CQMReqBuffer& buffer) override;
    // An edit list as target also takes the edit flag and the edit value.
    void CopyTo(CFieldItemNameList& target, bool includeDeleted) const override;

    uint8_t editFlag = 1;
    uint16_t editValue = 0;  // not on the wire
};

// Plain (text, text, value) entries in the order they were added.
struct CFieldDisplayNameLookupEntry {
    CQMString text1;
    CQMString text2;
    uint32_t value = 0;
};

class CFieldDisplayNameLookupList : public USortedList {
public:
    CFieldDisplayNameLookupList() = default;
    ~CFieldDisplayNameLookupList() override;

    void Append(const CQMString& text1, const CQMString& text2, uint32_t value);
    const CFieldDisplayNameLookupEntry* EntryAt(uint32_t index) const {
        return At<CFieldDisplayNameLookupEntry>(index);
    }
    void DeleteAll();
    // u32 count, then per entry the two texts and the u32 value.
    void Write(CQMReqBuffer& buffer) const;
    // Appends what it reads; no more entries than the bytes left can hold.
    void Read(CQMReqBuffer& buffer);
};
