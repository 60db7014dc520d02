#pragma once
// The base of the named records (branches, labels, changelists, users, filters, groups, proxy
// servers, tracker connections, field item names): a four-character type code and the
// operations for names, copies and validation. Names are members of the subclasses.

#include <cstdint>

#include "core/containers/CItemWithDBRecordId.h"

class CQMString;

class CItemToTrack : public CItemWithDBRecordId {
public:
    // Type codes read from the most significant byte down: 'scbr' and the like.
    static constexpr uint32_t FourCC(char a, char b, char c, char d) {
        return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 |
               uint32_t(uint8_t(d));
    }

    virtual uint32_t GetTypeCode() const { return typeCode; }
    virtual uint32_t SetTypeCode(uint32_t code) { return typeCode = code; }
    // The options are for records that write differently by context; by default Write.
    virtual void WriteWithOptions(CQMReqBuffer& buffer, uint32_t option1, uint32_t option2) const;
    // A copy made by a write/read round trip (CopyRecordThroughBuffer); none by default.
    virtual CItemToTrack* Clone() const { return nullptr; }
    virtual bool Validate(CQMString& error, uint32_t a, uint32_t b, uint32_t c) const;
    virtual const char* GetDisplayName(CQMString& out, uint32_t option) const;
    // Copies the record's name into out and returns its text; "" by default.
    virtual const char* GetName(CQMString& out) const;
    virtual const CQMString* GetNameString() const { return nullptr; }

protected:
    CItemToTrack() = default;

    uint32_t typeCode = 0;
};
