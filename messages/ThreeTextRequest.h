#pragma once
// The request body of three texts, which several families share; each class gives its own id.

#include "core/protocol/CQMRequest.h"
#include "core/text/CQMString.h"

// str first text, str second text, str third text
class ThreeTextRequest : public CQMRequest {
public:
    explicit ThreeTextRequest(MessageTypeId type) : CQMRequest(type) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
};
