/*
 * Moves custom field definitions to and from the wire, builds them from a type number and makes
 * their default values. In the definition classes Write and Read call the base class first and
 * then handle their own members, so the two must keep the same order. CSCMCustomFieldList reads a
 * type ahead of each definition, lets CreateCustomFieldFromType pick the class and has the new
 * object read its body. Clone uses the same factory with the object's own type. Default values
 * start in NewValue and are then filled by the class that knows the kind of value.
 */
#include "model/CSCMCustomField.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMCustomField::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU32(fieldType);
    buffer.WriteReqString(name);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU32(lastValue);
}

void CSCMCustomField::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    uint32_t typeOnWire = 0;
    // The number must be consumed to reach the name, but it is dropped: fieldType is const and was
    // fixed when the object was constructed.
    ReadReqU32(buffer, typeOnWire);
    ReadReqString(buffer, name);
    ReadReqString(buffer, secondText);
    ReadReqU32(buffer, lastValue);
}

std::unique_ptr<CSCMCustomField> CSCMCustomField::Clone() const {
    std::unique_ptr<CSCMCustomField> copy = CreateCustomFieldFromType(fieldType);
    // The copy holds only what Write and Read carry, so a new member has to be added to both or
    // clones lose it. A type the factory does not know gives a null clone.
    if (copy) CopyRecordThroughBuffer(copy.get(), *this);
    return copy;
}

void CSCMCustomField::SetSettingsFromText(const CQMString&) {}

CQMString CSCMCustomField::GetSettingsText() const {
    return CQMString();
}

std::unique_ptr<CSCMCustomFieldValue> CSCMCustomField::NewValue() const {
    // The type has to be in place from the start, because ReplaceValue and SetCheckState refuse a
    // value that the type does not hold.
    return std::make_unique<CSCMCustomFieldValue>(fieldType, uint32_t(GetId()));
}

void CSCMCustomTextDefaultField::Write(CQMReqBuffer& buffer) const {
    CSCMCustomField::Write(buffer);
    buffer.WriteReqString(defaultText);
}

void CSCMCustomTextDefaultField::Read(CQMReqBuffer& buffer) {
    CSCMCustomField::Read(buffer);
    ReadReqString(buffer, defaultText);
}

void CSCMCustomTextDefaultField::SetNoDefaultValue(bool noDefault) {
    // Passing false changes nothing: a default comes into being only when defaultText is given
    // some text.
    if (noDefault) defaultText.Clear();
}

std::unique_ptr<CSCMCustomFieldValue> CSCMCustomTextDefaultField::CreateDefaultValue() const {
    if (defaultText.IsEmpty()) return nullptr;
    auto value = NewValue();
    // The classes built on this one have the types text, list and user, which all accept a text,
    // so the result needs no check.
    value->ReplaceValue(defaultText);
    return value;
}

void CSCMCustomTextField::Write(CQMReqBuffer& buffer) const {
    CSCMCustomTextDefaultField::Write(buffer);
    buffer.WriteReqU32(maximumLength);
}

void CSCMCustomTextField::Read(CQMReqBuffer& buffer) {
    CSCMCustomTextDefaultField::Read(buffer);
    ReadReqU32(buffer, maximumLength);
}

void CSCMCustomTextField::SetSettingsFromText(const CQMString& text) {
    maximumLength = uint32_t(CQMString::ToInt(&text));
}

CQMString CSCMCustomTextField::GetSettingsText() const {
    CQMString text;
    // Printed as signed to match ToInt on the way back: a maximum of 0xFFFFFFFF appears as "-1".
    text.Format("%d", int32_t(maximumLength));
    return text;
}

void CSCMCustomListField::Write(CQMReqBuffer& buffer) const {
    CSCMCustomTextDefaultField::Write(buffer);
    CQMStringList::Write(buffer, &choices);
}

void CSCMCustomListField::Read(CQMReqBuffer& buffer) {
    CSCMCustomTextDefaultField::Read(buffer);
    // The string list's reader appends: a definition read again must not double its choices.
    choices.DeleteAll();
    CQMStringList::Read(buffer, choices);
}

void CSCMCustomListField::SetSettingsFromText(const CQMString& text) {
    CQMStringList pieces;
    text.SplitToList(";", pieces);
    // For "red,green,;green;" piece 1 is "red,green," and adds two choices, and piece 2 is the
    // default "green". Positions count from 1, and a missing piece leaves its member as it was.
    if (const CQMString* items = pieces.StringAt(1)) items->SplitToList(",", choices);
    if (const CQMString* choice = pieces.StringAt(2)) defaultText = *choice;
}

CQMString CSCMCustomListField::GetSettingsText() const {
    CQMString text;
    // Without choices the text stays empty even when defaultText is set.
    if (choices.GetCount() == 0) return text;
    for (uint32_t i = 1; i <= choices.GetCount(); ++i) {
        if (const CQMString* choice = choices.StringAt(i)) text += *choice;
        // The comma ends a choice rather than separating two, so the last choice gets one as well;
        // SetSettingsFromText relies on that form.
        text += ',';
    }
    text += ';';
    if (!defaultText.IsEmpty()) {
        text += defaultText;
        text += ';';
    }
    return text;
}

namespace {

// These overloads let the number template name one function for both number types; the type of the
// argument selects the four-byte integer or the double form.
void WriteNumber(CQMReqBuffer& buffer, int32_t n) {
    buffer.WriteReqI32(n);
}
void WriteNumber(CQMReqBuffer& buffer, double n) {
    buffer.WriteReqDouble(n);
}
void ReadNumber(CQMReqBuffer& buffer, int32_t& n) {
    ReadReqI32(buffer, n);
}
void ReadNumber(CQMReqBuffer& buffer, double& n) {
    ReadReqDouble(buffer, n);
}
void ParseNumber(const CQMString& text, int32_t& n) {
    n = CQMString::ToInt(&text);
}
void ParseNumber(const CQMString& text, double& n) {
    n = CQMString::ToDouble(&text);
}

}  // namespace

template <class Number>
void CSCMCustomNumberField<Number>::Write(CQMReqBuffer& buffer) const {
    CSCMCustomField::Write(buffer);
    WriteNumber(buffer, defaultValue);
    WriteNumber(buffer, minimum);
    WriteNumber(buffer, maximum);
    // Written as held, without reducing it to 0 or 1; HasDefaultValue counts any non-zero byte as
    // no default.
    buffer.WriteReqU8(noDefault);
}

template <class Number>
void CSCMCustomNumberField<Number>::Read(CQMReqBuffer& buffer) {
    CSCMCustomField::Read(buffer);
    ReadNumber(buffer, defaultValue);
    ReadNumber(buffer, minimum);
    ReadNumber(buffer, maximum);
    ReadReqU8(buffer, noDefault);
}

template <class Number>
std::unique_ptr<CSCMCustomFieldValue> CSCMCustomNumberField<Number>::CreateDefaultValue() const {
    // The flag decides, not the number: 0 is a valid default, and defaultValue keeps its content
    // while the flag is set.
    if (noDefault) return nullptr;
    auto value = NewValue();
    value->ReplaceValue(defaultValue);
    return value;
}

template <class Number>
void CSCMCustomNumberField<Number>::SetSettingsFromText(const CQMString& text) {
    CQMStringList pieces;
    text.SplitToList(";", pieces);
    // Each limit is replaced only if its piece is there: "5;" sets the minimum to 5 and leaves the
    // maximum alone.
    if (const CQMString* piece = pieces.StringAt(1)) ParseNumber(*piece, minimum);
    if (const CQMString* piece = pieces.StringAt(2)) ParseNumber(*piece, maximum);
}

template <class Number>
CQMString CSCMCustomNumberField<Number>::GetSettingsText() const {
    CQMString text;
    // The choice is made at compile time because the format must match the argument type. %g keeps
    // six significant digits, so 1234567.0 becomes "1.23457e+06"; the wire form carries the whole
    // double.
    if constexpr (std::is_same_v<Number, double>) {
        text.Format("%g;%g;", minimum, maximum);
    } else {
        text.Format("%d;%d;", minimum, maximum);
    }
    return text;
}

// The member bodies are visible only in this source file, so both number types are instantiated
// here for the rest of the program. A further number type needs its own line here and its own
// overloads above.
template class CSCMCustomNumberField<int32_t>;
template class CSCMCustomNumberField<double>;

void CSCMCustomDateTimeField::Write(CQMReqBuffer& buffer) const {
    CSCMCustomField::Write(buffer);
    buffer.WriteReqU8(flag);
    defaultRule.Write(buffer);
}

void CSCMCustomDateTimeField::Read(CQMReqBuffer& buffer) {
    CSCMCustomField::Read(buffer);
    uint8_t b = 0;
    ReadReqU8(buffer, b);
    // Any non-zero byte is stored as 1, so a 5 that was read is written back as 1.
    flag = b ? 1 : 0;
    defaultRule.Read(buffer);
}

void CSCMCustomDateTimeField::SetNoDefaultValue(bool noDefault) {
    // Only the date is dropped; the mode, base kind, unit, amount and minutes of the rule stay.
    // Passing false does not bring a date back.
    if (noDefault) defaultRule.storedDate.Invalidate();
}

std::unique_ptr<CSCMCustomFieldValue> CSCMCustomDateTimeField::CreateDefaultValue() const {
    // The empty optional means a mode the rule does not know. An invalid date is still a result
    // and ends up inside a value.
    const std::optional<COVDateTime> moment = ComputeMediatedDateTime(defaultRule);
    if (!moment) return nullptr;
    auto value = NewValue();
    value->ReplaceValue(*moment);
    return value;
}

void CSCMCustomCheckBoxField::Write(CQMReqBuffer& buffer) const {
    CSCMCustomField::Write(buffer);
    buffer.WriteReqU8(checkedByDefault);
}

void CSCMCustomCheckBoxField::Read(CQMReqBuffer& buffer) {
    CSCMCustomField::Read(buffer);
    uint8_t b = 0;
    ReadReqU8(buffer, b);
    checkedByDefault = b ? 1 : 0;
}

std::unique_ptr<CSCMCustomFieldValue> CSCMCustomCheckBoxField::CreateDefaultValue() const {
    // An unchecked box counts as having no value, which agrees with
    // CSCMCustomFieldValue::HasValue.
    if (!checkedByDefault) return nullptr;
    auto value = NewValue();
    value->SetCheckState(1);
    return value;
}

// The object comes with the defaults of its class, such as a maximum length of 255 for text, until
// Read or a setter replaces them. A new type needs a case here, or list reading and Clone will not
// produce it.
std::unique_ptr<CSCMCustomField> CreateCustomFieldFromType(uint32_t type) {
    switch (type) {
        case kCustomFieldText:
            return std::make_unique<CSCMCustomTextField>();
        case kCustomFieldInt:
            return std::make_unique<CSCMCustomIntField>();
        case kCustomFieldFloat:
            return std::make_unique<CSCMCustomFloatField>();
        case kCustomFieldList:
            return std::make_unique<CSCMCustomListField>();
        case kCustomFieldSCMUser:
            return std::make_unique<CSCMCustomSCMUserField>();
        case kCustomFieldDateTime:
            return std::make_unique<CSCMCustomDateTimeField>();
        case kCustomFieldCheckBox:
            return std::make_unique<CSCMCustomCheckBoxField>();
        default:
            return nullptr;
    }
}

bool CSCMCustomFieldList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    // An entry of an unknown type is its type alone: four bytes are the least an entry takes.
    const ListCount n = ReadListCount(buffer, 4);
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        uint32_t type = 0;
        ReadReqU32(buffer, type);
        // For an unknown type no body is read, so the next four bytes are taken as the type of the
        // next entry. The list can end up shorter than the count.
        if (std::unique_ptr<CSCMCustomField> field = CreateCustomFieldFromType(type)) {
            field->Read(buffer);
            // Ownership passes to the list, which deletes its entries.
            Append(field.release());
        }
    }
    return true;
}

bool CSCMCustomFieldList::Write(CQMReqBuffer& buffer) const {
    // The count must match the entries written below, which leave out null slots: three slots with
    // one null give a count of 2.
    buffer.WriteReqU32(CountPresent());
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (const CSCMCustomField* field = FieldAt(i)) {
            buffer.WriteReqU32(field->GetFieldType());
            field->Write(buffer);
        }
    }
    return true;
}
