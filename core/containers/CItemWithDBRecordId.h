#pragma once
// The base of every record that the server stores or a message carries: the database record
// id (-1 until the server assigns one) and two change flags. Every record's wire form begins
// with these six bytes: u32 id (0xFFFFFFFF for a new record), u8 modified, u8 deleted.

#include <cstdint>

class CQMReqBuffer;

class CItemWithDBRecordId {
public:
    static constexpr int32_t kNewId = -1;
    static constexpr uint32_t kHeaderBytes = 6;

    CItemWithDBRecordId() = default;
    virtual ~CItemWithDBRecordId() = default;

    // Back to a new record with both flags clear; false.
    virtual bool Reset();
    virtual int32_t GetId() const { return id; }
    virtual bool IsNew() const { return id == kNewId; }
    // The id FindById looks for; the record id unless a record has a number of its own.
    virtual uint32_t GetKeyId() const { return uint32_t(GetId()); }
    virtual bool IsChanged() const { return modified || deleted || IsNew(); }
    virtual void Write(CQMReqBuffer& buffer) const;
    // A field the body no longer holds reads as 0.
    virtual void Read(CQMReqBuffer& buffer);

    void SetId(int32_t value) { id = value; }
    bool IsModified() const { return modified != 0; }
    bool IsDeleted() const { return deleted != 0; }
    void SetModified(bool on) { modified = on ? 1 : 0; }
    void SetDeleted(bool on) { deleted = on ? 1 : 0; }

protected:
    int32_t id = kNewId;
    uint8_t modified = 0;
    uint8_t deleted = 0;
};
