#pragma once
// The custom field values of an event record: each names its field by id and holds the value
// as formatted text. The owning list merges what it reads by field id (see AddOrReplace).
//
// A value on the wire: the record header, u32 field id, the formatted text (whole, or in the
// short form only its rendered text), u16 kind, u8 flag. The list: u32 count (0xFFFFFFFF for no
// list), then each value.

#include <cstdint>
#include <memory>

#include "core/protocol/CQMFormattedString.h"
#include "core/protocol/OwnedRecordList.h"

class CQMReqBuffer;

class CCustomValue : public CItemWithDBRecordId {
public:
    static constexpr uint32_t kNoField = 0xFFFFFFFFu;
    static constexpr uint32_t kMinWireBytes =
        kHeaderBytes + 4 + CQMFormattedString::kMinWireBytes + 3;

    // The full form, the one Read takes back.
    void Write(CQMReqBuffer& buffer) const override { WriteEx(buffer, false); }
    void Read(CQMReqBuffer& buffer) override;
    // The short form sends only the value's rendered text; nothing reads it back.
    virtual void WriteEx(CQMReqBuffer& buffer, bool shortForm) const;
    // The target becomes a copy of this value through the full form.
    virtual void CopyTo(CCustomValue& target) const;

    uint32_t fieldId = kNoField;
    CQMFormattedString value;
    bool flag = false;  // carried
    uint16_t kind = 0;
};

class CCustomValueList : public OwnedRecordList<CCustomValue> {
public:
    // Find with this kind matches a value of any kind.
    static constexpr uint16_t kAnyKind = 5;
    static constexpr uint32_t kAbsent = 0xFFFFFFFFu;

    bool Write(CQMReqBuffer& buffer) const override { return Write(buffer, false); }
    // The count, then each value in the form asked for; null entries are left out of both,
    // and make the result false.
    virtual bool Write(CQMReqBuffer& buffer, bool shortForm) const;
    // No list: the absent count alone.
    static bool WriteList(CQMReqBuffer& buffer, const CCustomValueList* list, bool shortForm);
    // Merges the values read into what the list holds (AddOrReplace). False only for the
    // absent count; other counts from 0x80000000 up read nothing either.
    bool Read(CQMReqBuffer& buffer) override;
    // Takes the value. A value without a field id is refused (false, and deleted). An entry
    // of the same field id and kind 0 is replaced (and deleted); otherwise the value is
    // appended.
    virtual bool AddOrReplace(std::unique_ptr<CCustomValue> value);
    // The first value of the field id and kind (kAnyKind: any kind); its 1-based position in
    // outIndex, 0 when there is none.
    virtual CCustomValue* Find(uint32_t fieldId, uint32_t* outIndex, uint16_t kind) const;
    // The array's search by item bytes stays reachable beside it.
    using OwnedRecordList<CCustomValue>::Find;
};
