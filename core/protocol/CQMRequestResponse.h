#pragma once
// The base of every response, and the plain answer for a response id without a class of its
// own. Its body starts every derived response's body: u8 status, u32 session id, message text.

#include "core/protocol/CQMRequest.h"
#include "core/text/CQMString.h"

class CQMRequestResponse : public CQMRequest {
public:
    explicit CQMRequestResponse(MessageTypeId type = 0,
                                uint32_t headerFlags = MessageFlags::Response | MessageFlags::Utf8)
        : CQMRequest(type, headerFlags) {}

    const CQMString* GetMessageText() const override { return &messageText; }
    void CopyMessageText(CQMString& out) const override;
    // The text goes out as UTF-8 whatever the UTF-8 flag says; it is read back by the flag.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    // Answering a request: its echo field, type id and session id; the compress flag is added
    // when the request has it (never removed); the UTF-8 flag follows the request both ways.
    virtual void CopyHeaderFromRequest(const CQMRequest& request);
    // A successful answer to the request: response flag set, error flag clear, same type id
    // and echo field (the session ids are not compared).
    virtual bool IsResponseTo(const CQMRequest& request) const;

    uint8_t cmdStat = 0;  // the server's status code for the command; 0 is success
    CQMString messageText;
};
