#pragma once
// Factory table rows of a request class and of its answer class, keyed by the request's id.

#include "core/protocol/CQMMessageFactory.h"

template <class T>
constexpr MessageFactoryEntry RequestEntry(const char* className) {
    return {T::kTypeId, false, className, &ConstructMessage<T>};
}

template <class Request, class T>
constexpr MessageFactoryEntry AnswerEntry(const char* className) {
    return {Request::kTypeId, true, className, &ConstructMessage<T>};
}
