#pragma once
// A request whose whole body is one recorded operation: the same event object that a command
// would add to a pending changelist instead of sending the request (rename, create
// repository, remove, copy). The body is the event's own wire form.

#include "core/protocol/CQMRequest.h"

template <class Event>
class OneEventRequest : public CQMRequest {
public:
    explicit OneEventRequest(MessageTypeId type) : CQMRequest(type) {}

    bool Write(CQMReqBuffer& buffer) override {
        event.WriteEvent(buffer);
        return true;
    }
    bool Read(CQMReqBuffer& buffer) override {
        event.ReadEvent(buffer);
        return true;
    }

    Event event;
};
