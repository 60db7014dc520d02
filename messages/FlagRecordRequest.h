#pragma once
// The change requests whose body is a u8 and one record behind a presence byte (a state, a
// workflow): u8 flag, presence byte, then the record's own Write. Read makes the record after
// a non-zero presence byte and owns it.

#include <cstdint>

#include "core/protocol/CQMRequest.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"

template <class Record>
class FlagRecordRequest : public CQMRequest {
public:
    explicit FlagRecordRequest(MessageTypeId type) : CQMRequest(type) {}

    bool Write(CQMReqBuffer& buffer) override {
        buffer.WriteReqU8(flag);
        record.WriteTo(buffer, &MemberBody<Record>::Write);
        return true;
    }
    bool Read(CQMReqBuffer& buffer) override {
        ReadReqU8(buffer, flag);
        record.ReadFrom(buffer, &MemberBody<Record>::Read);
        return true;
    }

    uint8_t flag = 0;
    OptionalMember<Record> record;
};
