#pragma once
// Custom field definitions: the fields an administrator adds to the files of a mainline, with
// their type, name, default value and the limits or choices of their type. The server sends
// them in a CSCMCustomFieldList; each can make its default value.

#include <cstdint>
#include <memory>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/containers/CItemWithDBRecordIdList.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "model/CSCMCustomFieldValue.h"
#include "model/CSCMDateTimeMediator.h"
#include "model/WireForms.h"

class CQMReqBuffer;

// The record id is the field id that values refer to.
class CSCMCustomField : public CItemWithDBRecordId {
public:
    ~CSCMCustomField() override = default;
    CSCMCustomField(const CSCMCustomField&) = delete;
    CSCMCustomField& operator=(const CSCMCustomField&) = delete;

    // Record header, u32 field type, name, second text, u32 last value, then the type's own
    // members. The class decides the type: the u32 read is not taken over.
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    // A definition of the same class filled through the wire form.
    virtual std::unique_ptr<CSCMCustomField> Clone() const;
    virtual bool HasDefaultValue() const = 0;
    virtual void SetNoDefaultValue(bool noDefault) = 0;
    // A new value of the field's type and id holding the default; null when there is none.
    virtual std::unique_ptr<CSCMCustomFieldValue> CreateDefaultValue() const = 0;
    // The type's settings as one text (limits, choices); nothing for types without any.
    virtual void SetSettingsFromText(const CQMString& text);
    virtual CQMString GetSettingsText() const;

    uint32_t GetFieldType() const { return fieldType; }

    CQMString name;          // printed as the field's name
    CQMString secondText;    // carried
    uint32_t lastValue = 0;  // carried

protected:
    explicit CSCMCustomField(uint32_t type) : fieldType(type) {}
    std::unique_ptr<CSCMCustomFieldValue> NewValue() const;

private:
    const uint32_t fieldType;
};

// The types whose default is a text (text, list choice, user): the text comes first on the
// wire after the base.
class CSCMCustomTextDefaultField : public CSCMCustomField {
public:
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    bool HasDefaultValue() const override { return !defaultText.IsEmpty(); }
    // Emptied when noDefault.
    void SetNoDefaultValue(bool noDefault) override;
    std::unique_ptr<CSCMCustomFieldValue> CreateDefaultValue() const override;

    // The default text, choice or user name.
    CQMString defaultText;

protected:
    using CSCMCustomField::CSCMCustomField;
};

class CSCMCustomTextField : public CSCMCustomTextDefaultField {
public:
    CSCMCustomTextField() : CSCMCustomTextDefaultField(kCustomFieldText) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    // The maximum length in decimal.
    void SetSettingsFromText(const CQMString& text) override;
    CQMString GetSettingsText() const override;

    uint32_t maximumLength = 255;
};

class CSCMCustomListField : public CSCMCustomTextDefaultField {
public:
    CSCMCustomListField() : CSCMCustomTextDefaultField(kCustomFieldList) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    // "red,green,;green;": each choice followed by ",", then ";", then the default choice and
    // ";" when there is one; empty without choices. Setting appends the choices it names.
    void SetSettingsFromText(const CQMString& text) override;
    CQMString GetSettingsText() const override;

    CQMStringList choices;
};

class CSCMCustomSCMUserField : public CSCMCustomTextDefaultField {
public:
    CSCMCustomSCMUserField() : CSCMCustomTextDefaultField(kCustomFieldSCMUser) {}
};

// Integer and floating-point fields: a default, limits and a no-default flag.
template <class Number>
class CSCMCustomNumberField : public CSCMCustomField {
public:
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    bool HasDefaultValue() const override { return noDefault == 0; }
    void SetNoDefaultValue(bool b) override { noDefault = b ? 1 : 0; }
    std::unique_ptr<CSCMCustomFieldValue> CreateDefaultValue() const override;
    // "minimum;maximum;"; a piece not followed by ";" is not taken.
    void SetSettingsFromText(const CQMString& text) override;
    CQMString GetSettingsText() const override;

    Number defaultValue = 0;
    Number minimum;
    Number maximum;
    uint8_t noDefault = 1;  // kept as read

protected:
    CSCMCustomNumberField(uint32_t type, Number min, Number max)
        : CSCMCustomField(type), minimum(min), maximum(max) {}
};

// The limits leave out the lowest 32-bit value.
class CSCMCustomIntField : public CSCMCustomNumberField<int32_t> {
public:
    CSCMCustomIntField() : CSCMCustomNumberField(kCustomFieldInt, -2147483647, 2147483647) {}
};

class CSCMCustomFloatField : public CSCMCustomNumberField<double> {
public:
    CSCMCustomFloatField() : CSCMCustomNumberField(kCustomFieldFloat, -1.7e308, 1.7e308) {}
};

class CSCMCustomDateTimeField : public CSCMCustomField {
public:
    CSCMCustomDateTimeField() : CSCMCustomField(kCustomFieldDateTime) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    bool HasDefaultValue() const override { return defaultRule.storedDate.IsValid(); }
    // noDefault makes the stored date invalid.
    void SetNoDefaultValue(bool noDefault) override;
    // The rule's date at the current time (possibly invalid); null when it yields none.
    std::unique_ptr<CSCMCustomFieldValue> CreateDefaultValue() const override;

    uint8_t flag = 0;  // carried
    CSCMDateTimeMediator defaultRule;
};

class CSCMCustomCheckBoxField : public CSCMCustomField {
public:
    CSCMCustomCheckBoxField() : CSCMCustomField(kCustomFieldCheckBox) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    bool HasDefaultValue() const override { return checkedByDefault != 0; }
    void SetNoDefaultValue(bool noDefault) override { checkedByDefault = noDefault ? 0 : 1; }
    std::unique_ptr<CSCMCustomFieldValue> CreateDefaultValue() const override;

    uint8_t checkedByDefault = 0;
};

// A new definition of the type 1 to 7; null for any other type.
std::unique_ptr<CSCMCustomField> CreateCustomFieldFromType(uint32_t type);

// The owned definitions in wire order. On the wire: u32 count, then per definition its u32 type
// and the definition (whose body repeats the type).
class CSCMCustomFieldList : public CItemWithDBRecordIdList {
public:
    // Replaces the content. An entry of an unknown type consumes only its type. True.
    bool Read(CQMReqBuffer& buffer) override;
    bool Write(CQMReqBuffer& buffer) const override;

    CSCMCustomField* FieldAt(uint32_t index) const {
        return static_cast<CSCMCustomField*>(RecordAt(index));
    }
};
