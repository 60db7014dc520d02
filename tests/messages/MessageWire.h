#pragma once
// Test helpers for the message families: the bytes a message sends (header, session id,
// body) and the message the factory builds from received bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/protocol/CQMMessageFactory.h"
#include "messages/RegisterAllMessages.h"
#include "tests/model/ModelWire.h"
#include "tests/model/RuleWire.h"

namespace wire {

using Bytes = std::vector<uint8_t>;

// Header ('g', echo 0, type id, flags) and the session id.
inline Bytes Head(uint16_t typeId, uint32_t flags, uint32_t session = 0xFFFFFFFFu) {
    return Cat({U8('g'), U32(0), U16(typeId), U32(flags), U32(session)});
}

// The response base after the header: status, session id, message text.
inline Bytes AnswerBase(uint8_t status = 0, uint32_t session = 0xFFFFFFFFu, const char* text = "") {
    return Cat({U8(status), U32(session), Str(text)});
}

inline Bytes Sent(CQMRequest& message) {
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(message, &b);
    return Bytes(b->Data(), b->Data() + b->GetEnd());
}

// The message the factory builds from the bytes, read as the receive road reads it with that
// reading, as the class T (null, and a failure, when it builds another class).
template <class T>
std::unique_ptr<T> ReceivedAs(const Bytes& bytes, const AnswerReading& reading = {}) {
    EXPECT_TRUE(RegisterAllMessages());
    CQMBuffer raw;
    raw.SetSize(uint32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), raw.Data());
    CQMReqBuffer b;
    b.LoadReqBufferFromRaw(raw);
    b.SetReading(reading);
    std::unique_ptr<CQMRequest> m = CreateMessageFromBuffer(b);
    auto* typed = dynamic_cast<T*>(m.get());
    EXPECT_NE(typed, nullptr);
    if (!typed) return nullptr;
    m.release();
    return std::unique_ptr<T>(typed);
}

// The body the message writes, cut at every length and damaged at every byte, read by a fresh
// object of its class: the reads never pass the end.
template <class T>
void CheckCutAndDamagedBody(T& message) {
    const Bytes sent = Sent(message);
    const size_t afterSessionId = MessageHeader::kSize + 4;
    ASSERT_GE(sent.size(), afterSessionId);
    CheckCutAndDamaged(Bytes(sent.begin() + long(afterSessionId), sent.end()), ReadFresh<T>());
}

}  // namespace wire
