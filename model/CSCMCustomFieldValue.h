#pragma once
// The value of one custom field (the fields an administrator defines for files): the field's
// type, the field's id and the value in the representation of the type. Values travel in
// lists: the add request's options, the custom-field-changed history event, the bulk set
// request.

#include <cstdint>
#include <memory>
#include <variant>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/WireForms.h"

class CQMReqBuffer;

enum CustomFieldType : uint32_t {
    kCustomFieldText = 1,
    kCustomFieldInt = 2,
    kCustomFieldFloat = 3,
    kCustomFieldList = 4,     // the chosen item, as text
    kCustomFieldSCMUser = 5,  // the user name
    kCustomFieldDateTime = 6,
    kCustomFieldCheckBox = 7,
};

// Field id of a value that names no field yet.
inline constexpr uint32_t kNoCustomFieldId = 0xFFFFFFFFu;

class CSCMCustomFieldValue {
public:
    CSCMCustomFieldValue() = default;
    CSCMCustomFieldValue(uint32_t type, uint32_t id) : fieldType(type), fieldId(id) {}
    virtual ~CSCMCustomFieldValue() = default;
    CSCMCustomFieldValue(const CSCMCustomFieldValue&) = delete;
    CSCMCustomFieldValue& operator=(const CSCMCustomFieldValue&) = delete;

    // Type, field id, then the marker 0 and the value, or the marker 0xFFFFFFFF alone when
    // there is no value. False only for a value the type cannot carry.
    virtual bool Write(CQMReqBuffer& buffer) const;
    // Releases the value held (by its old type) first, then reads type, id and marker. False
    // when the marker says no value follows or the type is unknown; the value is then none.
    virtual bool Read(CQMReqBuffer& buffer);
    // A copy through the wire form.
    virtual std::unique_ptr<CSCMCustomFieldValue> Clone() const;

    uint32_t GetFieldType() const { return fieldType; }
    // A value that the new type does not hold is released.
    void SetFieldType(uint32_t type);
    uint32_t GetFieldId() const { return fieldId; }
    void SetFieldId(uint32_t id) { fieldId = id; }

    // For a check box: whether it is checked; otherwise whether a value is held.
    bool HasValue() const;
    // The value by kind; null when the value holds another kind or none.
    const CQMString* GetText() const { return std::get_if<CQMString>(&value); }  // 1, 4, 5
    const int32_t* GetInt() const { return std::get_if<int32_t>(&value); }
    const double* GetFloat() const { return std::get_if<double>(&value); }
    const COVDateTime* GetDateTime() const { return std::get_if<COVDateTime>(&value); }
    COVDateTime* GetDateTime() { return std::get_if<COVDateTime>(&value); }
    // A check box's state: non-zero is checked. 0 for other types.
    uint32_t GetCheckState() const { return checkState; }

    // Each releases the value held and takes the new one; false, changing nothing, when the
    // field type does not hold that kind of value.
    bool ReplaceValue(const CQMString& text);
    bool ReplaceValue(int32_t number);
    bool ReplaceValue(double number);
    bool ReplaceValue(const COVDateTime& moment);
    bool SetCheckState(uint32_t state);
    // No value (a check box becomes unchecked).
    void ReleaseValue();

private:
    uint32_t fieldType = 0;
    uint32_t fieldId = kNoCustomFieldId;
    std::variant<std::monostate, CQMString, int32_t, double, COVDateTime> value;
    uint32_t checkState = 0;
};

// A value of the bulk set request, with a number and a text that travel after the value.
class CSCMBulkCustomFieldValue : public CSCMCustomFieldValue {
public:
    using CSCMCustomFieldValue::CSCMCustomFieldValue;

    bool Write(CQMReqBuffer& buffer) const override;  // always true
    bool Read(CQMReqBuffer& buffer) override;         // always true
    std::unique_ptr<CSCMCustomFieldValue> Clone() const override;
    void CopyFrom(const CSCMBulkCustomFieldValue& other);

    uint32_t extraNumber = 0;
    CQMString extraText;
};

// The owned values of one file or one change, in insertion order.
class CSCMCustomFieldValueList : public OwningList<CSCMCustomFieldValue> {
public:
    // Empties the list, then appends every value of the count (also one whose Read said no
    // value). True.
    bool Read(CQMReqBuffer& buffer);
    // u32 count, then each value. True.
    bool Write(CQMReqBuffer& buffer) const;
    // Makes this list hold clones of the source's values, in order; nothing for a source
    // that is not a value list or is this list.
    void CopyFrom(const LArray& source) override;
    // The first value of that field id, or null.
    CSCMCustomFieldValue* FindByFieldId(uint32_t fieldId) const;
};

class CSCMBulkCustomFieldValueList : public OwningList<CSCMBulkCustomFieldValue> {
public:
    bool Read(CQMReqBuffer& buffer);
    bool Write(CQMReqBuffer& buffer) const;
};
