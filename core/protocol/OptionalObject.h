#pragma once
// An optional object inside a generic message body: a presence field (u8, or u16 in two mail
// messages; any value but 0 counts as present), then the object's own form. The message owns
// what it reads; a read replaces what it held before.

#include <cstdint>
#include <memory>

#include "core/protocol/CQMReqBuffer.h"

template <class Presence = uint8_t, class T, class WriteFn>
void WriteOptionalObject(CQMReqBuffer& buffer, const std::unique_ptr<T>& object, WriteFn write) {
    const Presence present = object ? 1 : 0;
    buffer.WriteReqBytes(&present, sizeof present);
    if (object) write(buffer, *object);
}

// make() gives the new object (so that lists get their settings), read(buffer, object) fills it.
template <class Presence = uint8_t, class T, class MakeFn, class ReadFn>
void ReadOptionalObject(CQMReqBuffer& buffer, std::unique_ptr<T>& object, MakeFn make,
                        ReadFn read) {
    object.reset();
    Presence present = 0;
    ReadReqBytes(buffer, &present, sizeof present);
    if (!present) return;
    object = make();
    read(buffer, *object);
}

template <class Presence = uint8_t, class T, class ReadFn>
void ReadOptionalObject(CQMReqBuffer& buffer, std::unique_ptr<T>& object, ReadFn read) {
    ReadOptionalObject<Presence>(
        buffer, object, [] { return std::make_unique<T>(); }, read);
}
