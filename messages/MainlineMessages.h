#pragma once
// The mainline and server option messages. The client sends two: GetBaseRepositoryList
// (0x60A) lists the mainlines, GetSCMOptions (0x610) fetches the server options record that
// a command keeps for its lifetime. The others (add, remove and destroy a mainline, change
// the options) are built by the message factory when they arrive and carry their bodies
// unchanged.

#include <cstdint>

#include "core/protocol/CQMDropdownData.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "messages/OptionalMember.h"
#include "messages/TextRequests.h"
#include "model/CSCMCustomField.h"
#include "model/CSCMOptions.h"
#include "model/CSCMState.h"
#include "model/CSCMWorkflow.h"

class CSCMRequestGetBaseRepositoryList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x60A;

    CSCMRequestGetBaseRepositoryList() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t includeInactive = 0;  // 1: inactive mainlines too
};

class CSCMRequestGetBaseRepositoryListResp : public CQMRequestResponse {
public:
    CSCMRequestGetBaseRepositoryListResp()
        : CQMRequestResponse(CSCMRequestGetBaseRepositoryList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CQMStringList> names;    // the mainline names
    OptionalMember<COVDateTimeList> dates;  // carried
    COVDateTime date;                       // carried
};

// Never sent by the client; its fields are the server's.
class CSCMRequestAddBaseRepository : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x60B;

    CSCMRequestAddBaseRepository() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString a1;
    CQMString a2;
    CQMString a3;
    uint8_t a4 = 0;
    uint32_t a5 = 0;
    CQMString a6;
    uint8_t a7 = 0;
};

class CSCMRequestAddBaseRepositoryResp : public CQMRequestResponse {
public:
    CSCMRequestAddBaseRepositoryResp()
        : CQMRequestResponse(CSCMRequestAddBaseRepository::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMCustomFieldList> customFields;
    OptionalMember<CSCMStateList> states;
    OptionalMember<CSCMWorkflowList> workflows;
    CQMString text;
};

// Two texts.
class CSCMRequestRemoveBaseRepository : public TwoTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x60C;

    CSCMRequestRemoveBaseRepository() : TwoTextRequest(kTypeId) {}
};

class CSCMRequestDestroyMainline : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6DB;

    CSCMRequestDestroyMainline() : CQMRequest(kTypeId) { CSCMRequestDestroyMainline::Reset(); }
    // The number back to 0xFFFFFFFF; the text stays.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t value = 0xFFFFFFFFu;
    CQMString text;
};

class CSCMRequestGetSCMOptions : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x610;

    CSCMRequestGetSCMOptions() : CQMRequest(kTypeId) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t optionByte = 0;  // 0 from the command base
};

class CSCMRequestGetSCMOptionsResp : public CQMRequestResponse {
public:
    CSCMRequestGetSCMOptionsResp() : CQMRequestResponse(CSCMRequestGetSCMOptions::kTypeId) {}
    // Zeroes the two numbers; the objects and the date stay.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    // A command keeps the record with options.Release(), so deleting the answer leaves it.
    OptionalMember<CSCMOptions> options;
    OptionalMember<CQMDropdownData> dropdown;  // carried
    uint16_t shortValue = 0;                   // carried
    uint32_t value = 0;                        // carried
    COVDateTime date;                          // carried
};

class CSCMRequestSetSCMOptions : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x611;

    CSCMRequestSetSCMOptions() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMOptions> options;
};

// Adds the mainline and server option family to the message factory.
bool RegisterMainlineMessages();
