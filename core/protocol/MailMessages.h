#pragma once
// The shared library's mail messages: the server's mail queue, processing queued mail,
// sending one message, and fetching and saving the e-mail templates with the lock the server
// holds on them while they are edited. The system sends none of them (and never sends mail);
// the factory builds them when one arrives. Presence fields are u8 unless said.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"
#include "core/protocol/CEmailTemplate.h"
#include "core/protocol/CQMMailMessage.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CRecordLock.h"

// Adds them to the message factory.
bool RegisterMailMessages();

class CQMRequestMailList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x5B;
    CQMRequestMailList() : CQMRequest(kTypeId) {}
};

// u16 presence, then the mail messages in the record-list form.
class CQMRequestMailListResp : public CQMRequestResponse {
public:
    CQMRequestMailListResp() : CQMRequestResponse(CQMRequestMailList::kTypeId) {}
    bool Reset() override {
        messages.reset();
        return true;
    }
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<CQMMailMessageList> messages;
};

// u16 presence and the ids as an array, then u8 flag.
class CQMRequestMailProcess : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x5C;
    CQMRequestMailProcess() : CQMRequest(kTypeId) {}
    bool Reset() override {
        ids.reset();
        flag = 0;
        return true;
    }
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<CAdvDynamicArray> ids;
    uint8_t flag = 0;
};

// One optional mail message.
class CQMRequestSendEmail : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x5F;
    CQMRequestSendEmail() : CQMRequest(kTypeId) {}
    bool Reset() override {
        message.reset();
        return true;
    }
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<CQMMailMessage> message;
};

class CQMRequestGetEmailTemplateList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x60;
    CQMRequestGetEmailTemplateList() : CQMRequest(kTypeId) {}
};

// Optional template list, optional lock, u8 flag.
class CQMRequestGetEmailTemplateListResp : public CQMRequestResponse {
public:
    CQMRequestGetEmailTemplateListResp()
        : CQMRequestResponse(CQMRequestGetEmailTemplateList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<CEmailTemplateList> templates;
    std::unique_ptr<CRecordLock> lock;
    uint8_t flag = 0;
};

// Optional template list.
class CQMRequestSaveEmailTemplateList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x61;
    CQMRequestSaveEmailTemplateList() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    std::unique_ptr<CEmailTemplateList> templates;
};
