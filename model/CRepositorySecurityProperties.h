#pragma once
// The security properties of a repository as the get and set repository security messages
// carry them: a kind, a name, an id, a flag and two named lists of edit items. Their meanings
// stay with the server; the library carries every member unchanged. No record header.

#include <cstdint>

#include "core/text/CQMString.h"
#include "model/WireForms.h"

class CQMReqBuffer;

struct CRepositorySecurityEditItem {
    // Every member at its default.
    static constexpr uint32_t kMinWireBytes = 18;

    // u32, u32, string, u32, then the two flags as bytes 1 or 0.
    void Write(CQMReqBuffer& buffer) const;
    // A flag byte other than 0 reads as true.
    void Read(CQMReqBuffer& buffer);

    uint32_t firstNumber = 0;
    uint32_t id = 0xFFFFFFFFu;
    CQMString name;
    uint32_t secondNumber = 0;
    bool firstFlag = false;
    bool secondFlag = false;
};

class CRepositorySecurityEditItemList : public OwningList<CRepositorySecurityEditItem, LList> {
public:
    // The list name, u32 count, then each item (there is no absent form).
    void Write(CQMReqBuffer& buffer) const;
    // The list name, then the items, which replace those the list held.
    void Read(CQMReqBuffer& buffer);

    CQMString listName;
};

class CRepositorySecurityProperties {
public:
    CRepositorySecurityProperties() = default;
    virtual ~CRepositorySecurityProperties() = default;
    CRepositorySecurityProperties(const CRepositorySecurityProperties&) = delete;
    CRepositorySecurityProperties& operator=(const CRepositorySecurityProperties&) = delete;

    // u32 kind, name, u32 id, the flag as byte 1 or 0, then the two lists.
    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    uint32_t kind = 3;
    CQMString name;
    uint32_t id = 0xFFFFFFFFu;
    bool flag = false;
    CRepositorySecurityEditItemList firstList;
    CRepositorySecurityEditItemList secondList;
};
