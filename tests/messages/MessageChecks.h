#pragma once
// Checks shared by the catalogue tests, on top of the byte helpers of MessageWire.h: the round
// trip of a message through its bytes, the table of what new requests write, and the reading
// of a class that the factory never builds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/messages/MessageWire.h"

namespace wire {

// The message writes exactly these bytes, the factory builds its class from them, and that
// object writes them again. The rebuilt message, for checks of its fields.
template <class T>
std::unique_ptr<T> ExpectRoundTrip(T& message, const Bytes& bytes) {
    EXPECT_EQ(Sent(message), bytes);
    std::unique_ptr<T> back = ReceivedAs<T>(bytes);
    if (back) {
        EXPECT_EQ(Sent(*back), bytes);
    }
    return back;
}

// One row of a table of new requests: what each writes as constructed, after its header.
struct NewMessageCase {
    const char* what;
    std::function<std::unique_ptr<CQMRequest>()> make;
    Bytes body;
};

inline void CheckNewRequests(const std::vector<NewMessageCase>& cases) {
    for (const NewMessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CQMRequest> m = c.make();
        EXPECT_EQ(Sent(*m), Cat({Head(m->typeId, 0x400), c.body}));
    }
}

// A message of a class the factory does not build (sent, never received), read by its own
// Read from the bytes of a whole message.
template <class T>
std::unique_ptr<T> ReadAs(const Bytes& bytes) {
    CQMBuffer raw;
    raw.SetSize(uint32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), raw.Data());
    CQMReqBuffer b;
    b.LoadReqBufferFromRaw(raw);
    auto made = std::make_unique<T>();
    RequestFromBuffer(*made, b);
    return made;
}

}  // namespace wire
