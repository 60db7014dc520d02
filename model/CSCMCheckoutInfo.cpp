/*
 * Keeps the current check-outs of one file and carries them through the request buffer. Entries
 * read from the wire go through AddCheckout like any others, so the rule against duplicates holds
 * for received lists too. That rule rests on the two searches, by check-out id and by user, which
 * walk the list from position 1 until no entry is returned.
 */
#include "model/CSCMCheckoutInfo.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMCheckoutInfo::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqString(user);
    checkedOutAt.Write(buffer);
    buffer.WriteReqString(comment);
    buffer.WriteReqString(directory);
    buffer.WriteReqString(computer);
    buffer.WriteReqString(version);
    buffer.WriteReqU8(flags);
    buffer.WriteReqU32(firstNumber);
    buffer.WriteReqString(text);
    buffer.WriteReqU32(checkoutId);
}

void CSCMCheckoutInfo::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqString(buffer, user);
    checkedOutAt.Read(buffer);
    ReadReqString(buffer, comment);
    ReadReqString(buffer, directory);
    ReadReqString(buffer, computer);
    ReadReqString(buffer, version);
    ReadReqU8(buffer, flags);
    ReadReqU32(buffer, firstNumber);
    ReadReqString(buffer, text);
    ReadReqU32(buffer, checkoutId);
}

bool CSCMCheckoutInfoList::Write(CQMReqBuffer& buffer) const {
    return WriteReqRecordList(this, buffer);
}

bool CSCMCheckoutInfoList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    const ListCount n = ReadListCount(buffer, CSCMCheckoutInfo::kMinWireBytes);
    if (n.absent) return false;
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto entry = std::make_unique<CSCMCheckoutInfo>();
        entry->Read(buffer);
        // A refused duplicate is dropped without affecting the result, so the list can end up
        // shorter than the count: three entries, two of them with id 7, leave two.
        AddCheckout(std::move(entry));
    }
    return true;
}

bool CSCMCheckoutInfoList::AddCheckout(std::unique_ptr<CSCMCheckoutInfo> entry) {
    if (!entry) return false;
    // The user search also sees entries that have an id, so order matters. After an entry with id
    // 7, one without an id for the same user is refused; in the reverse order both are kept, since
    // the entry with the id is checked by id alone.
    const bool known = entry->HasCheckoutId() ? FindById(entry->checkoutId) != nullptr
                                              : FindByUser(entry->user) != nullptr;
    if (known) return false;
    Append(std::move(entry));
    return true;
}

// Searching for kNoCheckoutId returns the first entry that has no id, which is why AddCheckout
// tests HasCheckoutId first.
CSCMCheckoutInfo* CSCMCheckoutInfoList::FindById(uint32_t checkoutId) const {
    for (uint32_t i = 1; CSCMCheckoutInfo* e = Entry(i); ++i) {
        if (e->checkoutId == checkoutId) return e;
    }
    return nullptr;
}

CSCMCheckoutInfo* CSCMCheckoutInfoList::FindByUser(const CQMString& user) const {
    for (uint32_t i = 1; CSCMCheckoutInfo* e = Entry(i); ++i) {
        if (e->user.Compare(user, true) == 0) return e;
    }
    return nullptr;
}
