#pragma once
// A user's phone numbers and e-mail addresses. Both records have one shape: a number the
// server keeps, the kind, and the number or address. Their owning lists travel in the record
// list form (i32 count, -1 for no list, then each record).

#include <cstdint>

#include "core/protocol/OwnedRecordList.h"
#include "core/text/CQMString.h"

class CQMReqBuffer;

class CContactEntry : public CItemWithDBRecordId {
public:
    // The record header, two u32 and an empty text.
    static constexpr uint32_t kMinWireBytes = kHeaderBytes + 12;

    // The record header, the carried number, the kind, the text.
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    uint32_t value = 0xFFFFFFFFu;  // carried
    uint32_t kind = 1;
    CQMString text;  // the number or the address
};

class CPhoneNumber : public CContactEntry {};

class CEmail : public CContactEntry {
public:
    enum Kind : uint32_t { kInternet = 1, kMapi = 2 };
};

// Read replaces the content; false for the absent count.
class CPhoneNumberList : public OwnedRecordList<CPhoneNumber> {};
class CEmailList : public OwnedRecordList<CEmail> {};
