#pragma once
// Test helpers for the requests that carry a recorded operation: the bytes of the event part
// that comes before the options, and of the options' base.

#include <cstdint>

#include "tests/messages/MessageWire.h"

namespace wire {

// Five texts (the version empty), no attach actions, the two carried ids -1 and the carried 0.
inline Bytes EventPart(const char* branch, const char* repository, const char* name,
                       const char* command) {
    return Cat({Str(branch), Str(repository), Str(name), Str(command), Str(""), U8(0),
                U32(0xFFFFFFFFu), U32(0xFFFFFFFFu), U32(0)});
}

// u16 operation, str comment.
inline Bytes OptionsBase(uint16_t operation, const char* comment) {
    return Cat({U16(operation), Str(comment)});
}

}  // namespace wire
