#pragma once
// The field security settings a session receives with its security lists: entries of two ids
// and two settings, and per-subtype groups of entries kept in the order of their two keys.
// The library only carries them.
//
// Wire forms: an entry is u32 id 1, u32 id 2, u16 setting 1, u16 setting 2. An entry list is a
// u32 count (0 also for no list), then per entry u8 1 and the entry (a u8 0 stands for an entry
// the sender did not have; it is read as nothing). A subtype group is the record header, u32
// key 1, u32 key 2 and its entry list; the whole is the entry list and the subtype groups in
// the record-list form.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"
#include "core/protocol/OwnedRecordList.h"

class CQMReqBuffer;

class CFieldSecurity {
public:
    static constexpr uint32_t kWireBytes = 12;

    virtual ~CFieldSecurity() = default;

    bool Write(CQMReqBuffer& buffer) const;  // true
    bool Read(CQMReqBuffer& buffer);         // true

    uint32_t id1 = 0;
    uint32_t id2 = 0;
    uint16_t setting1 = 0;
    uint16_t setting2 = 0;
};

// Owned entries, never null.
class CFieldSecurityEntryList : public LList {
public:
    CFieldSecurityEntryList() = default;
    ~CFieldSecurityEntryList() override { DeleteAll(); }

    CFieldSecurity* EntryAt(uint32_t index) const {
        return static_cast<CFieldSecurity*>(PointerAt(index));
    }
    void Append(std::unique_ptr<CFieldSecurity> entry);
    void DeleteAll() { DeleteListItemsUnchecked<CFieldSecurity>(*this); }

    // The form for no list is the count 0.
    static void WriteList(CQMReqBuffer& buffer, const CFieldSecurityEntryList* list);
    // Appends behind the entries held. The count is cut to what the bytes left can hold.
    void Read(CQMReqBuffer& buffer, uint32_t wireCount);
};

class CSubtypeFieldSecurity : public CItemWithDBRecordId {
public:
    void Write(CQMReqBuffer& buffer) const override;
    // Appends the entries read behind those held.
    void Read(CQMReqBuffer& buffer) override;

    uint32_t key1 = 0xFFFFFFFFu;
    uint32_t key2 = 0;
    CFieldSecurityEntryList entries;
};

// Always in the order of (key 1, key 2), unsigned; items of equal keys keep their arrival.
class CSubtypeFieldSecurityList : public OwnedRecordList<CSubtypeFieldSecurity> {
public:
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    // At its sorted place.
    void Append(CItemWithDBRecordId* record) override;
    // Replaces the content; each group is placed once its keys are read. False for the
    // absent count.
    bool Read(CQMReqBuffer& buffer) override;
};

class CFieldSecurityList {
public:
    CFieldSecurityList() = default;
    virtual ~CFieldSecurityList() = default;

    bool Write(CQMReqBuffer& buffer) const;  // true
    // Entries are appended (the list is made when the body has some); the subtype groups are
    // replaced. True.
    bool Read(CQMReqBuffer& buffer);

    CSubtypeFieldSecurityList subtypes;
    std::unique_ptr<CFieldSecurityEntryList> entries;  // none until a read brings some
};
