#pragma once
// One entry of a user's password history: an earlier password in the form the server sends it,
// and a moment. The text is a secret: it is never logged or shown, and it is wiped when the
// entry goes. The owning list travels in the record list form (i32 count, -1 for no list).

#include <cstdint>

#include "core/protocol/OwnedRecordList.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

class CQMReqBuffer;

class COldPassword : public CItemWithDBRecordId {
public:
    COldPassword() = default;
    ~COldPassword() override;
    COldPassword(const COldPassword&) = delete;
    COldPassword& operator=(const COldPassword&) = delete;

    // The record header, the carried number, the password text, the moment.
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    uint32_t value = 0xFFFFFFFFu;  // carried
    CQMString password;
    COVDateTime changed;
};

// Read replaces the content; false for the absent count.
class COldPasswordList : public OwnedRecordList<COldPassword> {};
