#include "messages/CustomFieldMessages.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/FactoryEntries.h"
#include "messages/StringListField.h"

namespace {

const MessageFactoryEntry kCustomFieldMessages[] = {
    RequestEntry<CSCMRequestGetCustomFieldDefinitions>("CSCMRequestGetCustomFieldDefinitions"),
    AnswerEntry<CSCMRequestGetCustomFieldDefinitions, CSCMRequestGetCustomFieldDefinitionsResp>(
        "CSCMRequestGetCustomFieldDefinitionsResp"),
    RequestEntry<CSCMRequestChangeCustomFieldDefinition>("CSCMRequestChangeCustomFieldDefinition"),
    RequestEntry<CSCMRequestSetCustomFieldDeleted>("CSCMRequestSetCustomFieldDeleted"),
    RequestEntry<CSCMRequestSetCustomFieldDefinitionsOrder>(
        "CSCMRequestSetCustomFieldDefinitionsOrder"),
    RequestEntry<CSCMRequestSetCustomFieldValues>("CSCMRequestSetCustomFieldValues"),
    RequestEntry<CSCMRequestConflictingCustomFields>("CSCMRequestConflictingCustomFields"),
    AnswerEntry<CSCMRequestConflictingCustomFields, CSCMRequestConflictingCustomFieldsResp>(
        "CSCMRequestConflictingCustomFieldsResp"),
};

}  // namespace

bool FlagTextRequest::Reset() {
    flag = 1;
    return true;
}

bool FlagTextRequest::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(flag);
    buffer.WriteReqString(text);
    return true;
}

bool FlagTextRequest::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, flag);
    ReadReqString(buffer, text);
    return true;
}

bool CSCMRequestChangeCustomFieldDefinition::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(flag);
    definition.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMCustomField& field) {
        b.WriteReqU32(field.GetFieldType());
        field.Write(b);
    });
    return true;
}

bool CSCMRequestChangeCustomFieldDefinition::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, flag);
    definition.Drop();
    uint8_t present = 0;
    ReadReqU8(buffer, present);
    if (!present) return true;
    uint32_t type = 0;
    ReadReqU32(buffer, type);
    // The definition is the last field: a type without a class has nothing to be read after it.
    if (std::unique_ptr<CSCMCustomField> field = CreateCustomFieldFromType(type)) {
        field->Read(buffer);
        definition.Own(std::move(field));
    }
    return true;
}

bool CSCMRequestSetCustomFieldDeleted::Reset() {
    fieldIds.RemoveAll();
    flag = 0;
    return true;
}

bool CSCMRequestSetCustomFieldDeleted::Write(CQMReqBuffer& buffer) {
    WriteReqArray(buffer, fieldIds);
    buffer.WriteReqU8(flag);
    return true;
}

bool CSCMRequestSetCustomFieldDeleted::Read(CQMReqBuffer& buffer) {
    ReadReqArray(buffer, fieldIds);
    ReadReqU8(buffer, flag);
    return true;
}

bool CSCMRequestSetCustomFieldDefinitionsOrder::Write(CQMReqBuffer& buffer) {
    definitions.WriteTo(buffer, &MemberBody<CSCMCustomFieldList>::Write);
    return true;
}

bool CSCMRequestSetCustomFieldDefinitionsOrder::Read(CQMReqBuffer& buffer) {
    definitions.ReadFrom(buffer, &MemberBody<CSCMCustomFieldList>::Read);
    return true;
}

bool CSCMRequestSetCustomFieldValues::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(text);
    CQMStringList::Write(buffer, &items);
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqU8(secondFlag);
    values.WriteTo(buffer, &MemberBody<CSCMCustomFieldValueList>::Write);
    bulkValues.WriteTo(buffer, &MemberBody<CSCMBulkCustomFieldValueList>::Write);
    return true;
}

bool CSCMRequestSetCustomFieldValues::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, text);
    ReadReplacingStringList(buffer, items);
    ReadReqU8(buffer, firstFlag);
    ReadReqU8(buffer, secondFlag);
    values.ReadFrom(buffer, &MemberBody<CSCMCustomFieldValueList>::Read);
    bulkValues.ReadFrom(buffer, &MemberBody<CSCMBulkCustomFieldValueList>::Read);
    return true;
}

bool RegisterCustomFieldMessages() {
    return CQMMessageFactory::Register(kCustomFieldMessages);
}
