#pragma once
// The answers whose body, after the response base, is one list behind a presence byte. The
// answer owns what its Read created; a command that keeps the list takes it with
// list.Release(). A list whose own reader refuses (a count of -1 after a presence byte of 1)
// is dropped, so a present list is always a usable one.

#include <type_traits>

#include "core/protocol/CQMRequestResponse.h"
#include "messages/OptionalMember.h"

// How a member object (a record or a list) is put on the wire and taken from it: by its own
// Write and Read. Read passes on the reader's result (true for a reader that gives none), which
// OptionalMember::ReadFrom takes as "absent" when false.
template <class T>
struct MemberBody {
    static void Write(CQMReqBuffer& buffer, const T& object) { object.Write(buffer); }
    static bool Read(CQMReqBuffer& buffer, T& object) {
        if constexpr (std::is_void_v<decltype(object.Read(buffer))>) {
            object.Read(buffer);
            return true;
        } else {
            return object.Read(buffer);
        }
    }
};

template <class List>
class OptionalListAnswer : public CQMRequestResponse {
public:
    explicit OptionalListAnswer(MessageTypeId type) : CQMRequestResponse(type) {}

    bool Write(CQMReqBuffer& buffer) override {
        CQMRequestResponse::Write(buffer);
        list.WriteTo(buffer, &MemberBody<List>::Write);
        return true;
    }
    bool Read(CQMReqBuffer& buffer) override {
        CQMRequestResponse::Read(buffer);
        list.ReadFrom(buffer, &MemberBody<List>::Read);
        return true;
    }

    OptionalMember<List> list;
};
