#pragma once
// The owner of a workspace branch as the remove and restore requests name it: by user id, by
// user name, or not at all. Each part travels behind its own presence byte and only when that
// byte is not 0, so a request without an owner carries two zero bytes.

#include <cstdint>

#include "core/protocol/CQMReqBuffer.h"
#include "core/text/CQMString.h"

struct BranchOwnerFields {
    // u8 has owner id, [u32 owner id], u8 has owner name, [str owner name]
    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);
    // Both presence bytes 0 and the id -1; the name stays.
    void Reset();

    uint8_t hasOwnerId = 0;
    uint32_t ownerId = 0xFFFFFFFFu;  // user id
    uint8_t hasOwnerName = 0;
    CQMString ownerName;  // user name
};
