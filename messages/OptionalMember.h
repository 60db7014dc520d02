#pragma once
// An optional member object of a message: a pointer and whether the message owns it. What a
// message's Read creates it owns and deletes; what a sender attaches stays the sender's. A
// command that keeps a received object takes it with Release, so the message no longer
// deletes it. On the wire: a u8 presence byte (1 or 0 written; any non-zero byte read counts as
// present), then the object when present.

#include <cstdint>
#include <memory>

#include "core/protocol/CQMReqBuffer.h"

template <class T>
class OptionalMember {
public:
    OptionalMember() = default;
    ~OptionalMember() { Drop(); }
    OptionalMember(const OptionalMember&) = delete;
    OptionalMember& operator=(const OptionalMember&) = delete;

    T* Get() const { return object; }
    bool IsOwned() const { return owned; }
    // The message carries the object without owning it; the caller keeps it alive.
    void Borrow(T* other) {
        Drop();
        object = other;
    }
    void Own(std::unique_ptr<T> other) {
        Drop();
        object = other.release();
        owned = object != nullptr;
    }
    // Hands an owned object to the caller (null when the message does not own one); the
    // pointer goes too.
    std::unique_ptr<T> Release() {
        T* taken = owned ? object : nullptr;
        object = nullptr;
        owned = false;
        return std::unique_ptr<T>(taken);
    }
    // Deletes an owned object; the member is empty afterwards.
    void Drop() {
        if (owned) delete object;
        object = nullptr;
        owned = false;
    }

    // The presence byte, then write(buffer, object) when there is one.
    template <class WriteFn>
    void WriteTo(CQMReqBuffer& buffer, WriteFn write) const {
        buffer.WriteReqU8(object ? 1 : 0);
        if (object) write(buffer, *object);
    }
    // Replaces the member: a new owned object when the presence byte is set and
    // read(buffer, object) returns true (false: the object said it is absent, as a list count
    // of -1 does), none otherwise.
    template <class ReadFn>
    void ReadFrom(CQMReqBuffer& buffer, ReadFn read) {
        Drop();
        uint8_t present = 0;
        ReadReqU8(buffer, present);
        if (!present) return;
        auto made = std::make_unique<T>();
        if (read(buffer, *made)) Own(std::move(made));
    }

private:
    T* object = nullptr;
    bool owned = false;
};
