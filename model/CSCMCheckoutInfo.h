#pragma once
// Who has a file checked out: one entry per current check-out (several users at once, or one
// exclusively), as the repository file record of the property answer carries them.

#include <cstdint>
#include <memory>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/WireForms.h"

class CQMReqBuffer;

// Bits of CSCMCheckoutInfo::flags; other bits are carried unchanged.
enum CheckoutFlags : uint8_t { kCheckoutExclusive = 0x1 };

// The check-out id of an entry that has none.
inline constexpr uint32_t kNoCheckoutId = 0xFFFFFFFFu;

class CSCMCheckoutInfo : public CItemWithDBRecordId {
public:
    // A new entry: the record header and every member at its default.
    static constexpr uint32_t kMinWireBytes = 48;

    CSCMCheckoutInfo() = default;

    // The record header, then the members in order.
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    bool IsExclusive() const { return (flags & kCheckoutExclusive) != 0; }
    bool HasCheckoutId() const { return checkoutId != kNoCheckoutId; }

    CQMString user;
    COVDateTime checkedOutAt;
    CQMString comment;
    // The local directory and the computer of the check-out, as the server reports them:
    // texts to show, never paths this library opens.
    CQMString directory;
    CQMString computer;
    CQMString version;         // decimal text
    uint8_t flags = 0;         // CheckoutFlags
    uint32_t firstNumber = 0;  // carried
    CQMString text;            // carried
    uint32_t checkoutId = kNoCheckoutId;
};

// The check-outs of one file in insertion order: at most one entry per check-out id and,
// among entries without an id, at most one per user.
class CSCMCheckoutInfoList : public OwningList<CSCMCheckoutInfo, LList> {
public:
    // The record-list form: i32 count, then each entry. True.
    bool Write(CQMReqBuffer& buffer) const;
    // Deletes the entries first. False for the absent count (the list stays empty);
    // otherwise each entry read is offered to AddCheckout. True.
    bool Read(CQMReqBuffer& buffer);

    // Appends the entry unless its check-out id is already in the list or, for an entry
    // without an id, an entry of the same user (ignoring case) is. A refused entry is deleted.
    bool AddCheckout(std::unique_ptr<CSCMCheckoutInfo> entry);
    CSCMCheckoutInfo* FindById(uint32_t checkoutId) const;
    // Users compare ignoring case; two empty names are equal.
    CSCMCheckoutInfo* FindByUser(const CQMString& user) const;
};
