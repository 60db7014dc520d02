#pragma once
// Test helpers for the generic messages: a request's body (after the session id), an answer's
// body after the response body (status, session id and an empty text), and a write/read trip
// through the message's own buffer.

#include <memory>
#include <vector>

#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestResponse.h"
#include "tests/core/containers/WireBytes.h"

namespace wire {

inline std::vector<uint8_t> RequestBody(CQMRequest& m) {
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(m, &b);
    return std::vector<uint8_t>(b->Data() + MessageHeader::kSize + 4, b->Data() + b->GetEnd());
}

inline std::vector<uint8_t> AnswerBody(CQMRequestResponse& m) {
    const std::vector<uint8_t> body = RequestBody(m);
    return std::vector<uint8_t>(body.begin() + 9, body.end());
}

inline void RoundTrip(CQMRequest& sent, CQMRequest& got) {
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(sent, &b);
    RequestFromBuffer(got, *b);
}

// Reads the bytes as the request's body.
inline void ReadRequestBody(CQMRequest& m, const std::vector<uint8_t>& body) {
    CQMReqBuffer b;
    b.SetHeader(0, m.typeId, m.flags);
    b.WriteReqU32(kNoSessionId);
    if (!body.empty()) b.WriteReqBytes(body.data(), uint32_t(body.size()));
    b.SetCursor(MessageHeader::kSize);
    RequestFromBuffer(m, b);
}

// What the factory builds for a message of that id and flags with an empty body.
inline std::unique_ptr<CQMRequest> BuildFromHeader(MessageTypeId id, uint32_t flags) {
    CQMReqBuffer b;
    b.SetHeader(0, id, flags);
    b.WriteReqU32(kNoSessionId);
    return CreateMessageFromBuffer(b);
}

}  // namespace wire
