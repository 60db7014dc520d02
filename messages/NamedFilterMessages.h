#pragma once
// The server's saved named filters: listing them (0x6B2), fetching one (0x6B3), saving one
// (0x6B4) and deleting some (0x6B5); the last two have the plain answer. The client never
// sends these; the factory builds them when they arrive and the serving side writes the same
// bodies.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/protocol/CQMRequestResponse.h"
#include "messages/DatedOptionalAnswer.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"
#include "messages/RecordIdRequests.h"
#include "model/CSCMNamedFilter.h"

// u8 (0), carried.
class CSCMRequestGetNamedFilterList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6B2;
    CSCMRequestGetNamedFilterList() : CQMRequest(kTypeId) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t value = 0;
};

// opt named filter list, date (unset).
class CSCMRequestGetNamedFilterListResp : public DatedOptionalAnswer<CSCMNamedFilterList> {
public:
    CSCMRequestGetNamedFilterListResp()
        : DatedOptionalAnswer(CSCMRequestGetNamedFilterList::kTypeId) {}
};

// u32 named filter record id, str (carried).
class CSCMRequestGetNamedFilter : public RecordIdTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6B3;
    CSCMRequestGetNamedFilter() : RecordIdTextRequest(kTypeId) {}
};

// opt named filter.
class CSCMRequestGetNamedFilterResp : public CQMRequestResponse {
public:
    CSCMRequestGetNamedFilterResp() : CQMRequestResponse(CSCMRequestGetNamedFilter::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMNamedFilter> filter;
};

// opt named filter: the filter to save.
class CSCMRequestAddEditNamedFilter : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6B4;
    CSCMRequestAddEditNamedFilter() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMNamedFilter> filter;
};

// u32array of the record ids of the filters to delete.
class CSCMRequestDeleteNamedFilter : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6B5;
    CSCMRequestDeleteNamedFilter() : CQMRequest(kTypeId) {}
    // Empties the id array.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CAdvDynamicArray filterIds;
};

// Adds the named filter family to the message factory.
bool RegisterNamedFilterMessages();
