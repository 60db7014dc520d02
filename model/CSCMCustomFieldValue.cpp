/*
 * Holds one custom field value in the form its type calls for and moves it, alone or in lists,
 * through the request buffer. The type governs everything: the setters refuse a kind it does not
 * hold, and Read uses it to decide what to take from the buffer. Text, numbers and dates live in a
 * variant, while a check box uses checkState, and ReleaseValue clears both. Bulk values wrap the
 * plain form and append a number and a text. Copies go through Write and Read, so those two define
 * what a copy contains.
 */
#include "model/CSCMCustomFieldValue.h"

#include "core/protocol/CQMReqBuffer.h"

namespace {

constexpr uint32_t kValueFollows = 0;
constexpr uint32_t kNoValue = 0xFFFFFFFFu;
// Type, field id and marker.
constexpr uint32_t kMinValueBytes = 12;
// A bulk value adds a u32 and an empty string at least.
constexpr uint32_t kMinBulkValueBytes = kMinValueBytes + 8;

bool HoldsText(uint32_t type) {
    return type == kCustomFieldText || type == kCustomFieldList || type == kCustomFieldSCMUser;
}

}  // namespace

void CSCMCustomFieldValue::SetFieldType(uint32_t type) {
    // The three text types can change into each other and keep their text. An int of 5 whose type
    // becomes float is released, not converted.
    const bool fits = (GetText() && HoldsText(type)) || (GetInt() && type == kCustomFieldInt) ||
                      (GetFloat() && type == kCustomFieldFloat) ||
                      (GetDateTime() && type == kCustomFieldDateTime) ||
                      (checkState != 0 && type == kCustomFieldCheckBox);
    if (!fits) ReleaseValue();
    fieldType = type;
}

bool CSCMCustomFieldValue::HasValue() const {
    // The variant stays empty for a check box, so its state has to answer here.
    if (fieldType == kCustomFieldCheckBox) return checkState != 0;
    return !std::holds_alternative<std::monostate>(value);
}

bool CSCMCustomFieldValue::ReplaceValue(const CQMString& text) {
    if (!HoldsText(fieldType)) return false;
    // An empty text is still a value: HasValue looks at the kind held, not at the content.
    value.emplace<CQMString>(text);
    return true;
}

bool CSCMCustomFieldValue::ReplaceValue(int32_t number) {
    if (fieldType != kCustomFieldInt) return false;
    value = number;
    return true;
}

bool CSCMCustomFieldValue::ReplaceValue(double number) {
    if (fieldType != kCustomFieldFloat) return false;
    value = number;
    return true;
}

bool CSCMCustomFieldValue::ReplaceValue(const COVDateTime& moment) {
    if (fieldType != kCustomFieldDateTime) return false;
    value.emplace<COVDateTime>(moment);
    return true;
}

bool CSCMCustomFieldValue::SetCheckState(uint32_t state) {
    if (fieldType != kCustomFieldCheckBox) return false;
    // State 0 is accepted but leaves the box without a value, so Write sends it as the marker for
    // no value.
    checkState = state;
    return true;
}

void CSCMCustomFieldValue::ReleaseValue() {
    value.emplace<std::monostate>();
    checkState = 0;
}

bool CSCMCustomFieldValue::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(fieldType);
    buffer.WriteReqU32(fieldId);
    const bool present = HasValue();
    // A checked box takes 16 bytes: type 7, the field id, marker 0 and the state. An unchecked one
    // stops after 12, with marker 0xFFFFFFFF.
    buffer.WriteReqU32(present ? kValueFollows : kNoValue);
    if (!present) return true;
    // The branch follows the kind held, while Read goes by the type. The setters and SetFieldType
    // keep the two in agreement; a new way to set the value must do so too, or the reader would
    // take the wrong number of bytes.
    if (const CQMString* text = GetText()) {
        buffer.WriteReqString(*text);
    } else if (const int32_t* n = GetInt()) {
        buffer.WriteReqI32(*n);
    } else if (const double* d = GetFloat()) {
        buffer.WriteReqDouble(*d);
    } else if (const COVDateTime* moment = GetDateTime()) {
        moment->Write(buffer);
    } else if (fieldType == kCustomFieldCheckBox) {
        buffer.WriteReqU32(checkState);
    } else {
        return false;
    }
    return true;
}

bool CSCMCustomFieldValue::Read(CQMReqBuffer& buffer) {
    // Whatever was held belongs to the old type: release it before the type changes.
    ReleaseValue();
    uint32_t marker = 0;
    ReadReqU32(buffer, fieldType);
    ReadReqU32(buffer, fieldId);
    ReadReqU32(buffer, marker);
    // Any marker other than 0xFFFFFFFF is taken to mean that a value follows. Type and id are
    // already stored at this point, so a value without content still names its field.
    if (marker == kNoValue) return false;
    switch (fieldType) {
        case kCustomFieldText:
        case kCustomFieldList:
        case kCustomFieldSCMUser:
            // The variant is switched to the right kind first and then filled in place, so the
            // value counts as present even if the text is empty.
            ReadReqString(buffer, value.emplace<CQMString>());
            return true;
        case kCustomFieldInt:
            ReadReqI32(buffer, value.emplace<int32_t>());
            return true;
        case kCustomFieldFloat:
            ReadReqDouble(buffer, value.emplace<double>());
            return true;
        case kCustomFieldDateTime:
            value.emplace<COVDateTime>().Read(buffer);
            return true;
        case kCustomFieldCheckBox:
            // A state of 0 after a value marker returns true here, although HasValue then says
            // false.
            ReadReqU32(buffer, checkState);
            return true;
        default:
            // The size of an unknown type's value cannot be known, so nothing after the marker is
            // consumed.
            return false;
    }
}

std::unique_ptr<CSCMCustomFieldValue> CSCMCustomFieldValue::Clone() const {
    auto copy = std::make_unique<CSCMCustomFieldValue>();
    CopyObjectThroughBuffer<CSCMCustomFieldValue>(*this, *copy);
    return copy;
}

bool CSCMBulkCustomFieldValue::Write(CQMReqBuffer& buffer) const {
    // The result is not used because the number and the text follow even when there is no value.
    CSCMCustomFieldValue::Write(buffer);
    buffer.WriteReqU32(extraNumber);
    buffer.WriteReqString(extraText);
    return true;
}

bool CSCMBulkCustomFieldValue::Read(CQMReqBuffer& buffer) {
    // False only means that no value was held. The two extra members are still in the buffer and
    // must be consumed, or the next value in a list would start in the wrong place.
    CSCMCustomFieldValue::Read(buffer);
    ReadReqU32(buffer, extraNumber);
    ReadReqString(buffer, extraText);
    return true;
}

std::unique_ptr<CSCMCustomFieldValue> CSCMBulkCustomFieldValue::Clone() const {
    // Without this override a clone would be a plain value and lose extraNumber and extraText.
    auto copy = std::make_unique<CSCMBulkCustomFieldValue>();
    copy->CopyFrom(*this);
    return copy;
}

void CSCMBulkCustomFieldValue::CopyFrom(const CSCMBulkCustomFieldValue& other) {
    if (&other != this) CopyObjectThroughBuffer<CSCMBulkCustomFieldValue>(other, *this);
}

namespace {

// A value whose Read said "no value" is kept too.
template <class T, class List>
bool ReadValues(List& list, CQMReqBuffer& buffer, uint32_t minBytes) {
    list.DeleteAll();
    return ReadNewItems<T>(buffer, list, minBytes, false);
}

}  // namespace

bool CSCMCustomFieldValueList::Read(CQMReqBuffer& buffer) {
    return ReadValues<CSCMCustomFieldValue>(*this, buffer, kMinValueBytes);
}

bool CSCMCustomFieldValueList::Write(CQMReqBuffer& buffer) const {
    WriteObjectList<CSCMCustomFieldValue>(*this, buffer);
    return true;
}

void CSCMCustomFieldValueList::CopyFrom(const LArray& source) {
    const auto* values = dynamic_cast<const CSCMCustomFieldValueList*>(&source);
    // The cast gives null for a list of another class. A list copied onto itself must stop here,
    // since DeleteAll would destroy the values before they are cloned.
    if (!values || values == this) return;
    DeleteAll();
    for (uint32_t i = 1; i <= values->GetCount(); ++i) {
        // Null entries are skipped, so later values can move to a lower position than in the
        // source.
        if (const CSCMCustomFieldValue* v = values->Entry(i)) Append(v->Clone());
    }
}

CSCMCustomFieldValue* CSCMCustomFieldValueList::FindByFieldId(uint32_t fieldId) const {
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        CSCMCustomFieldValue* v = Entry(i);
        // With duplicate ids the first in insertion order wins.
        if (v && v->GetFieldId() == fieldId) return v;
    }
    return nullptr;
}

bool CSCMBulkCustomFieldValueList::Read(CQMReqBuffer& buffer) {
    // The bulk class has to be named here so that each item also takes its number and text from
    // the buffer.
    return ReadValues<CSCMBulkCustomFieldValue>(*this, buffer, kMinBulkValueBytes);
}

bool CSCMBulkCustomFieldValueList::Write(CQMReqBuffer& buffer) const {
    WriteObjectList<CSCMBulkCustomFieldValue>(*this, buffer);
    return true;
}
