#pragma once
// Requests that name one stored record by its id (0xFFFFFFFF until filled or read), alone or
// followed by a text. Several families share these bodies; each class gives its own id.

#include <cstdint>

#include "core/protocol/CQMRequest.h"
#include "core/text/CQMString.h"

inline constexpr uint32_t kNoRecordId = 0xFFFFFFFFu;

// u32 record id
class RecordIdRequest : public CQMRequest {
public:
    explicit RecordIdRequest(MessageTypeId type) : CQMRequest(type) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t recordId = kNoRecordId;
};

// u32 record id, str text
class RecordIdTextRequest : public CQMRequest {
public:
    explicit RecordIdTextRequest(MessageTypeId type) : CQMRequest(type) {}
    // The id back to none, the text emptied.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t recordId = kNoRecordId;
    CQMString text;
};
