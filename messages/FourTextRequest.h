/*
 * Carries four texts between the members and the buffer in one fixed order, so a derived request
 * need not repeat the body code.
 */
#pragma once
// Requests whose body is four texts in a row.

#include "core/protocol/CQMRequest.h"
#include "core/text/CQMString.h"

class FourTextRequest : public CQMRequest {
public:
    explicit FourTextRequest(MessageTypeId type) : CQMRequest(type) {}
    bool Write(CQMReqBuffer& buffer) override {
        for (const CQMString* text : {&firstText, &secondText, &thirdText, &fourthText}) {
            buffer.WriteReqString(*text);
        }
        return true;
    }
    bool Read(CQMReqBuffer& buffer) override {
        // Pointers let the loop fill the members themselves; Write must list them in this same
        // order.
        for (CQMString* text : {&firstText, &secondText, &thirdText, &fourthText}) {
            ReadReqString(buffer, *text);
        }
        return true;
    }

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    CQMString fourthText;
};
