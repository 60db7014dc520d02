#include "messages/BranchOwnerFields.h"

void BranchOwnerFields::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU8(hasOwnerId);
    if (hasOwnerId) buffer.WriteReqU32(ownerId);
    buffer.WriteReqU8(hasOwnerName);
    if (hasOwnerName) buffer.WriteReqString(ownerName);
}

void BranchOwnerFields::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, hasOwnerId);
    if (hasOwnerId) ReadReqU32(buffer, ownerId);
    ReadReqU8(buffer, hasOwnerName);
    if (hasOwnerName) ReadReqString(buffer, ownerName);
}

void BranchOwnerFields::Reset() {
    hasOwnerId = 0;
    ownerId = 0xFFFFFFFFu;
    hasOwnerName = 0;
}
