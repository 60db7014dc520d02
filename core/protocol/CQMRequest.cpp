/*
 * Turns a message into a serialization buffer and back, and supplies the defaults for messages
 * without a body or text. Sending writes header, session id and the virtual body; receiving takes
 * them in the same order.
 */
#include "core/protocol/CQMRequest.h"

#include <new>

#include "core/protocol/CComputeDetailSizeReqBuffer.h"

CQMRequest::~CQMRequest() = default;

// Leaves the caller's string untouched.
void CQMRequest::CopyMessageText(CQMString&) const {}

bool CQMRequest::Write(CQMReqBuffer&) {
    return true;
}

bool CQMRequest::Read(CQMReqBuffer&) {
    return true;
}

bool CQMRequest::MarkPrepared() {
    // Cleared first, so a flag from an earlier success does not survive a failing Prepare.
    SetFlag(MessageFlags::Prepared, false);
    if (typeId == 0) return false;
    const bool prepared = Prepare();
    if (prepared) SetFlag(MessageFlags::Prepared, true);
    return prepared;
}

bool RequestToBuffer(CQMRequest& message, std::unique_ptr<CQMReqBuffer>* out) {
    if (!out) return true;
    *out = std::make_unique<CQMReqBuffer>();
    CQMReqBuffer& buffer = **out;
    buffer.SetHeader(message.echoField, message.typeId, message.flags);
    buffer.SetCursor(MessageHeader::kSize);
    buffer.WriteReqU32(message.sessionId);

    // The counter carries the same flags, so strings count in the encoding they will have.
    CComputeDetailSizeReqBuffer counter;
    counter.SetHeader(message.echoField, message.typeId, message.flags);
    counter.WriteReqU32(message.sessionId);
    // Write runs twice, here and on the real buffer, so an override must produce the same bytes
    // both times and must not use up its state.
    message.Write(counter);
    // A body of 1000 bytes and the 4-byte session id count 1004; header and spare byte make 1016.
    const uint64_t wanted = uint64_t(counter.GetCount()) + MessageHeader::kSize + 1;
    if (wanted > UINT32_MAX) throw std::bad_alloc();
    buffer.EnsureSize(uint32_t(wanted), true);

    return message.Write(buffer);
}

bool RequestFromBuffer(CQMRequest& message, CQMReqBuffer& buffer) {
    message.echoField = buffer.GetHeaderEcho();
    message.typeId = buffer.GetHeaderTypeId();
    message.flags = buffer.GetHeaderFlags();
    buffer.SetCursor(MessageHeader::kSize);
    // A buffer that ends before the session id sets it to 0, not to kNoSessionId.
    ReadReqU32(buffer, message.sessionId);
    return message.Read(buffer);
}
