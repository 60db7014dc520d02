/*
 * Carries database repository entries between their wire form and a list kept in ascending order
 * number. Write and Read handle the same fields in the same sequence, so a change to one needs the
 * same change in the other. ReadDbRepositoryList fills an entry first and then hands it to
 * InsertByOrder, which needs the order number to find the place.
 */
#include "model/CDbRepository.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CDbRepository::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU16(uint16_t(order));
    buffer.WriteReqU8(flagA);
    buffer.WriteReqU8(flagB);
    buffer.WriteReqU32(valueC);
    buffer.WriteReqU32(valueD);
    buffer.WriteReqString(thirdText);
}

void CDbRepository::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqI16(buffer, order);
    ReadReqU8(buffer, flagA);
    ReadReqU8(buffer, flagB);
    ReadReqU32(buffer, valueC);
    ReadReqU32(buffer, valueD);
    ReadReqString(buffer, thirdText);
}

bool CDbRepositoryList::InsertByOrder(std::unique_ptr<CDbRepository> entry) {
    if (!entry) return false;
    // The list is always in order, so the place is found by halving: the first entry whose
    // order is greater than the new one's.
    uint32_t low = 1, high = GetCount() + 1;
    // With orders 1, 3, 3, 7 and a new 3, low and high start at 1 and 5; middle 3 moves low to 4,
    // middle 4 moves high to 4, and the entry goes in at position 4.
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        const CDbRepository* other = EntryAt(middle);
        if (other && other->order > entry->order) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    CDbRepository* raw = entry.release();
    Insert(1, low, &raw, 0);
    return true;
}

bool CDbRepositoryList::WriteList(CQMReqBuffer& buffer, const CDbRepositoryList* list) {
    return WriteReqRecordList(list, buffer);
}

bool ReadDbRepositoryList(CQMReqBuffer& buffer, CDbRepositoryList& list) {
    const ListCount n = ReadListCount(buffer, CDbRepository::kMinWireBytes);
    // A count of -1 leaves the list untouched; a count of 0 adds nothing either but returns true.
    if (n.absent) return false;
    list.Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto entry = std::make_unique<CDbRepository>();
        entry->Read(buffer);
        list.InsertByOrder(std::move(entry));
    }
    return true;
}
