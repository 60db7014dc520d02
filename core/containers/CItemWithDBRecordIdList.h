#pragma once
// An owning list of records ordered by record id (new records, id -1, first). Its wire form:
// i32 count (-1 for no list), then each record.

#include <cstdint>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/containers/USortedList.h"

class CQMReqBuffer;

class CItemWithDBRecordIdList : public USortedList {
public:
    CItemWithDBRecordIdList() = default;
    ~CItemWithDBRecordIdList() override;

    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    // The copy shares the other list's records and never deletes them.
    void CopyFrom(const LArray& other) override;
    // Scans from position 1 for the first record whose GetKeyId is the key.
    virtual CItemWithDBRecordId* FindById(uint32_t keyId) const;
    virtual CItemWithDBRecordId* NewItem() const;
    virtual void Append(CItemWithDBRecordId* record);
    // A stored record only gets its deleted flag and stays (a later save sends the deletion);
    // a new one leaves the list, is deleted when the list owns it, and the pointer is nulled.
    virtual bool RemoveItem(CItemWithDBRecordId*& record);
    virtual bool RemoveAt(uint32_t position);
    virtual void RemoveAllItems();
    // Removes the first record with the id, stored or not (deleted when the list owns it).
    virtual void DeleteById(int32_t id);
    // Replaces the content; false for the absent count.
    virtual bool Read(CQMReqBuffer& buffer);
    virtual bool Write(CQMReqBuffer& buffer) const;
    virtual uint32_t CountNotDeleted() const;
    virtual uint32_t IndexOfKeyId(uint32_t keyId) const;

    // The absent form for no list.
    static bool WriteList(CQMReqBuffer& buffer, const CItemWithDBRecordIdList* list);

    // Deletes the records when the list owns them, then empties it.
    void DeleteAll();
    CItemWithDBRecordId* RecordAt(uint32_t index) const { return At<CItemWithDBRecordId>(index); }
    bool OwnsItems() const { return ownsItems != 0; }

    using LArray::RemoveItem;

protected:
    uint8_t ownsItems = 1;

private:
    // Takes a record out of the list, deleting it when owned.
    void Discard(uint32_t position);
};
