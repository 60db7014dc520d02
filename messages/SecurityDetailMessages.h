#pragma once
// The detail of one security group (read and save), the security properties of a repository
// (read, set, reset to the mainline's) and a new, empty security object. The client never
// sends these; the factory builds each one when it arrives. Every record travels behind a
// presence byte; what a Read made the message owns.

#include <cstdint>

#include "core/protocol/CQMRequestResponse.h"
#include "messages/DatedOptionalAnswer.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"
#include "messages/RecordIdRequests.h"
#include "messages/TextRequests.h"
#include "messages/ThreeTextRequest.h"
#include "model/CRepositorySecurityProperties.h"
#include "model/CSCMSecurity.h"
#include "model/CSCMSecurityGroup.h"

// A request whose body is one record behind a presence byte.
template <class T>
class OptionalRecordRequest : public CQMRequest {
public:
    explicit OptionalRecordRequest(MessageTypeId type) : CQMRequest(type) {}
    bool Write(CQMReqBuffer& buffer) override {
        record.WriteTo(buffer, &MemberBody<T>::Write);
        return true;
    }
    bool Read(CQMReqBuffer& buffer) override {
        record.ReadFrom(buffer, &MemberBody<T>::Read);
        return true;
    }

    OptionalMember<T> record;
};

// u32 value (0 here, not the record-id default), str text: the server's names for the group
class CSCMRequestGetSecurityGroupDetail : public RecordIdTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x644;
    CSCMRequestGetSecurityGroupDetail() : RecordIdTextRequest(kTypeId) { recordId = 0; }
    bool Reset() override {
        RecordIdTextRequest::Reset();
        recordId = 0;
        return true;
    }
};

// opt group detail, opt branches with security of their own
class CSCMRequestGetSecurityGroupDetailResp : public CQMRequestResponse {
public:
    CSCMRequestGetSecurityGroupDetailResp()
        : CQMRequestResponse(CSCMRequestGetSecurityGroupDetail::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMSecurityGroupDetail> detail;
    OptionalMember<CSCMBranchesWithSpecificSecurity> branches;
};

// opt group detail: the group to store
class CSCMRequestSaveSecurityGroupDetail : public OptionalRecordRequest<CSCMSecurityGroupDetail> {
public:
    static constexpr MessageTypeId kTypeId = 0x645;
    CSCMRequestSaveSecurityGroupDetail() : OptionalRecordRequest(kTypeId) {}
};

// str first text, str second text, str third text: the server's names for the repository
class CSCMRequestGetRepositorySecurityProperties : public ThreeTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x648;
    CSCMRequestGetRepositorySecurityProperties() : ThreeTextRequest(kTypeId) {}
};

// opt repository security properties
class CSCMRequestGetRepositorySecurityPropertiesResp
    : public OptionalListAnswer<CRepositorySecurityProperties> {
public:
    CSCMRequestGetRepositorySecurityPropertiesResp()
        : OptionalListAnswer(CSCMRequestGetRepositorySecurityProperties::kTypeId) {}
};

// opt repository security properties
class CSCMRequestSetRepositorySecurityProperties
    : public OptionalRecordRequest<CRepositorySecurityProperties> {
public:
    static constexpr MessageTypeId kTypeId = 0x649;
    CSCMRequestSetRepositorySecurityProperties() : OptionalRecordRequest(kTypeId) {}
};

// No body.
class CSCMRequestGetNewSecurityObject : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x64A;
    CSCMRequestGetNewSecurityObject() : CQMRequest(kTypeId) {}
};

// opt security object (rights and group rights), date
class CSCMRequestGetNewSecurityObjectResp : public DatedOptionalAnswer<CSCMNewSecurity> {
public:
    CSCMRequestGetNewSecurityObjectResp()
        : DatedOptionalAnswer(CSCMRequestGetNewSecurityObject::kTypeId) {}
};

// str text: the server's name for the repository
class CSCMRequestResetSecurityForBaseRepo : public OneTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x64B;
    CSCMRequestResetSecurityForBaseRepo() : OneTextRequest(kTypeId) {}
};

bool RegisterSecurityDetailMessages();
