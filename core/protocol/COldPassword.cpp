#include "core/protocol/COldPassword.h"

#include <string.h>  // explicit_bzero

#include "core/protocol/CQMReqBuffer.h"

namespace {

void Wipe(CQMString& text) {
    if (text.Data()) explicit_bzero(text.Data(), text.BlockSize());
}

}  // namespace

COldPassword::~COldPassword() {
    Wipe(password);
}

void COldPassword::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU32(value);
    buffer.WriteReqString(password);
    changed.Write(buffer);
}

void COldPassword::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqU32(buffer, value);
    Wipe(password);
    ReadReqString(buffer, password);
    changed.Read(buffer);
}
