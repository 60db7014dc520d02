#pragma once
// The base of every message: the header fields, the virtual body, and the turning of a message
// into a serialization buffer and back. A request this library sends carries echo field 0 and
// session id -1 until the session stamps it.

#include <cstdint>
#include <memory>

#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/MessageHeader.h"

class CQMString;

class CQMRequest {
public:
    explicit CQMRequest(MessageTypeId type, uint32_t headerFlags = MessageFlags::Utf8)
        : flags(headerFlags), typeId(type) {}
    virtual ~CQMRequest();
    CQMRequest(const CQMRequest&) = delete;
    CQMRequest& operator=(const CQMRequest&) = delete;

    // The server's text of a response; a request has none.
    virtual const CQMString* GetMessageText() const { return nullptr; }
    virtual void CopyMessageText(CQMString& out) const;
    // Restores the class's own fields to their defaults.
    virtual bool Reset() { return true; }
    // The last step before sending (open a file, count sub-requests).
    virtual bool Prepare() { return true; }
    // The body after the session id; Read takes it in Write's order. Callers use neither
    // result: a short body simply leaves fields at their defaults.
    virtual bool Write(CQMReqBuffer& buffer);
    virtual bool Read(CQMReqBuffer& buffer);

    // Clears the prepared flag, then sets it when Prepare succeeds; a message without a type id
    // is never prepared (Prepare is not called).
    bool MarkPrepared();

    bool HasFlag(uint32_t bit) const { return (flags & bit) != 0; }
    void SetFlag(uint32_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; }

    uint32_t flags;
    uint32_t echoField = 0;
    MessageTypeId typeId;
    uint32_t sessionId = kNoSessionId;
    // The serialized form kept with the message; nothing fills it yet.
    std::unique_ptr<CQMReqBuffer> preparedBuffer;
};

// Builds the message's buffer: header, session id, body (sized by a counting pass first, so
// the buffer grows once at most). With no out pointer nothing is built. Returns Write's result.
bool RequestToBuffer(CQMRequest& message, std::unique_ptr<CQMReqBuffer>* out);
// Takes header fields, session id and body from the buffer; the buffer's type id and flags
// replace the ones the constructor set. Returns Read's result.
bool RequestFromBuffer(CQMRequest& message, CQMReqBuffer& buffer);
