#pragma once
// The custom field messages. The client sends one: GetCustomFieldDefinitions (0x697, no body)
// fetches every definition; the add, ls and property commands take defaults, types and names
// from the answer. The others administer definitions and values and are built by the message
// factory when they arrive; their bodies are carried unchanged.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "messages/DatedOptionalAnswer.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"
#include "model/CSCMCustomField.h"
#include "model/CSCMCustomFieldValue.h"

// u8 flag, str text: the conflict queries of custom fields (0x69D) and of states and
// workflows (0x6A7). Reset puts the flag back to 1; the text stays.
class FlagTextRequest : public CQMRequest {
public:
    explicit FlagTextRequest(MessageTypeId type) : CQMRequest(type) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t flag = 1;
    CQMString text;
};

class CSCMRequestGetCustomFieldDefinitions : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x697;
    CSCMRequestGetCustomFieldDefinitions() : CQMRequest(kTypeId) {}
};

// member: every definition; absent or empty, the server has none. The date is carried.
class CSCMRequestGetCustomFieldDefinitionsResp : public DatedOptionalAnswer<CSCMCustomFieldList> {
public:
    CSCMRequestGetCustomFieldDefinitionsResp()
        : DatedOptionalAnswer(CSCMRequestGetCustomFieldDefinitions::kTypeId) {}
};

// u8, then the definition behind a presence byte as its u32 type and its own body.
class CSCMRequestChangeCustomFieldDefinition : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x698;
    CSCMRequestChangeCustomFieldDefinition() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    // A type that no definition class has leaves the definition absent.
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t flag = 0;
    OptionalMember<CSCMCustomField> definition;
};

class CSCMRequestSetCustomFieldDeleted : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x699;
    CSCMRequestSetCustomFieldDeleted() : CQMRequest(kTypeId) {}
    // No ids, flag 0.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CAdvDynamicArray fieldIds;  // u32 record ids of the definitions
    uint8_t flag = 0;
};

class CSCMRequestSetCustomFieldDefinitionsOrder : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x69A;
    CSCMRequestSetCustomFieldDefinitionsOrder() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMCustomFieldList> definitions;  // in their new order
};

class CSCMRequestSetCustomFieldValues : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x69B;
    CSCMRequestSetCustomFieldValues() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
    CQMStringList items;
    uint8_t firstFlag = 0;
    uint8_t secondFlag = 0;
    OptionalMember<CSCMCustomFieldValueList> values;
    OptionalMember<CSCMBulkCustomFieldValueList> bulkValues;
};

class CSCMRequestConflictingCustomFields : public FlagTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x69D;
    CSCMRequestConflictingCustomFields() : FlagTextRequest(kTypeId) {}
};

class CSCMRequestConflictingCustomFieldsResp : public OptionalListAnswer<CSCMCustomFieldList> {
public:
    CSCMRequestConflictingCustomFieldsResp()
        : OptionalListAnswer(CSCMRequestConflictingCustomFields::kTypeId) {}
};

// Adds the custom field family to the message factory.
bool RegisterCustomFieldMessages();
