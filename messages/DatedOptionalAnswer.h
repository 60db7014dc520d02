#pragma once
// The answers whose body, after the response base, is one record or list behind a presence
// byte followed by a date that is written whether or not the member is present. The answer
// owns what its Read created; a caller that keeps the member takes it with member.Release().

#include "core/protocol/CQMRequestResponse.h"
#include "core/time/COVDateTime.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"

template <class T>
class DatedOptionalAnswer : public CQMRequestResponse {
public:
    explicit DatedOptionalAnswer(MessageTypeId type) : CQMRequestResponse(type) {}

    // The member goes (deleted when owned), the date becomes unset.
    bool Reset() override {
        member.Drop();
        date.Invalidate();
        return true;
    }
    bool Write(CQMReqBuffer& buffer) override {
        CQMRequestResponse::Write(buffer);
        member.WriteTo(buffer, &MemberBody<T>::Write);
        date.Write(buffer);
        return true;
    }
    bool Read(CQMReqBuffer& buffer) override {
        CQMRequestResponse::Read(buffer);
        member.ReadFrom(buffer, &MemberBody<T>::Read);
        date.Read(buffer);
        return true;
    }

    OptionalMember<T> member;
    COVDateTime date;  // the server's
};
