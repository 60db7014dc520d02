#pragma once
// Query and mainline upgrade messages: the labels of a repository, status data for
// source-control integrations, whether a working directory maps below a repository, the
// details of a difference, the common ancestor of two versions, and the upgrade of a mainline
// with custom fields, states and workflows. The client never sends them: the message factory
// builds them when they arrive and their bodies are carried unchanged.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CQMServerRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "messages/FourTextRequest.h"
#include "messages/OptionalMember.h"
#include "messages/TextRequests.h"
#include "model/CSCMCustomField.h"
#include "model/CSCMLabel.h"
#include "model/CSCMState.h"
#include "model/CSCMWorkflow.h"

class CSCMRequestGetLabelList : public OneTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x633;
    CSCMRequestGetLabelList() : OneTextRequest(kTypeId) {}
};

class CSCMRequestGetLabelListResp : public CQMRequestResponse {
public:
    CSCMRequestGetLabelListResp() : CQMRequestResponse(CSCMRequestGetLabelList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    // Any of the three may be absent.
    OptionalMember<CSCMLabelList> labels;
    OptionalMember<CQMStringList> names;
    OptionalMember<CSCMLabelListList> labelLists;
};

class CSCMRequestGetSCCIQueryInfoData : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x636;
    CSCMRequestGetSCCIQueryInfoData() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CAdvDynamicArray numbers;  // u32
    CQMStringList firstList;
    CQMStringList secondList;
    CQMStringList thirdList;
};

class CSCMRequestGetSCCIQueryInfoDataResp : public CQMRequestResponse {
public:
    CSCMRequestGetSCCIQueryInfoDataResp()
        : CQMRequestResponse(CSCMRequestGetSCCIQueryInfoData::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CAdvDynamicArray firstArray;  // u32 each
    CAdvDynamicArray secondArray;
    CAdvDynamicArray thirdArray;
};

class CSCMRequestDoesWorkingDirMapToChildOfRepository : public FourTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x637;
    CSCMRequestDoesWorkingDirMapToChildOfRepository() : FourTextRequest(kTypeId) {}
};

class CSCMRequestDoesWorkingDirMapToChildOfRepositoryResp : public CQMRequestResponse {
public:
    CSCMRequestDoesWorkingDirMapToChildOfRepositoryResp()
        : CQMRequestResponse(CSCMRequestDoesWorkingDirMapToChildOfRepository::kTypeId) {}
    // Flag 0, text empty.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t mapsToChild = 0;
    CQMString text;
};

class CSCMRequestDiffDetails : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x63D;
    CSCMRequestDiffDetails() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    uint8_t flag = 1;
};

class CSCMRequestDiffDetailsResp : public CQMRequestResponse {
public:
    CSCMRequestDiffDetailsResp() : CQMRequestResponse(CSCMRequestDiffDetails::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CQMStringList lists[4];
};

// Six texts in a row.
class CSCMRequestGetCommonAncestor : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x640;
    CSCMRequestGetCommonAncestor() : CQMRequest(kTypeId) {}
    // Empties the six texts.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString texts[6];
};

// Five texts in a row.
class CSCMRequestGetCommonAncestorResp : public CQMRequestResponse {
public:
    CSCMRequestGetCommonAncestorResp()
        : CQMRequestResponse(CSCMRequestGetCommonAncestor::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString texts[5];
};

class CSCMRequestUpgradeMainline : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x642;
    CSCMRequestUpgradeMainline() : CQMRequest(kTypeId) {}
    // Empties the texts, clears flag and value, drops the three lists.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    uint8_t flag = 0;
    OptionalMember<CSCMCustomFieldList> customFields;
    OptionalMember<CSCMStateList> states;
    OptionalMember<CSCMWorkflowList> workflows;
    uint32_t value = 0;
};

// The u32 result after the response base; 0 on a new answer.
class CSCMRequestUpgradeMainlineResp : public CQMServerRequestResponse {
public:
    CSCMRequestUpgradeMainlineResp()
        : CQMServerRequestResponse(CSCMRequestUpgradeMainline::kTypeId) {
        CSCMRequestUpgradeMainlineResp::Reset();
    }
    bool Reset() override {
        resultValue = 0;
        return true;
    }
};

// Adds the query and mainline upgrade family to the message factory.
bool RegisterQueryMessages();
