#pragma once
// Requests whose bodies hold only texts, or texts around one number. Several families share
// these bodies: each class gives its own id and defaults, the body is written and read here.

#include <cstdint>

#include "core/protocol/CQMRequest.h"
#include "core/text/CQMString.h"

// str first text
class OneTextRequest : public CQMRequest {
public:
    explicit OneTextRequest(MessageTypeId type) : CQMRequest(type) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
};

// str first text, str second text
class TwoTextRequest : public CQMRequest {
public:
    explicit TwoTextRequest(MessageTypeId type) : CQMRequest(type) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
};

// str first text, u32 value, str second text, str third text
class TextValueTextsRequest : public CQMRequest {
public:
    TextValueTextsRequest(MessageTypeId type, uint32_t defaultValue)
        : CQMRequest(type), value(defaultValue) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    uint32_t value;
    CQMString secondText;
    CQMString thirdText;
};
