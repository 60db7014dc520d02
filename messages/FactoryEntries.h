#pragma once
// Rows of a family's factory table: a request class under its own id, an answer class under
// the id of its request.

#include "core/protocol/CQMMessageFactory.h"

template <class T>
constexpr MessageFactoryEntry RequestEntry(const char* className) {
    return {T::kTypeId, false, className, &ConstructMessage<T>};
}

template <class T>
constexpr MessageFactoryEntry AnswerEntry(MessageTypeId requestId, const char* className) {
    return {requestId, true, className, &ConstructMessage<T>};
}
