/*
 * Moves server log entries to and from their wire form and orders the filtered list. Write and
 * Read of an entry must keep the same field order, as both go purely by position. Sorting goes
 * through Compare, which asks CompareByKey for the chosen key and settles ties by record id.
 */
#include "model/CQMLogMessage.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

namespace {

template <class T>
int32_t Order(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

int32_t CompareByKey(uint32_t key, const CQMLogMessage& a, const CQMLogMessage& b) {
    switch (key) {
        case CQMLogMessageFilteredList::kSortTime:
            return COVBaseDateTime::Compare(a.time, b.time, true);
        case CQMLogMessageFilteredList::kSortKind:
            return Order(a.kind, b.kind);
        case CQMLogMessageFilteredList::kSortValue:
            // Compared as signed numbers, so 0xFFFFFFFF counts as -1 and comes before 0, though
            // the field itself is unsigned.
            return Order(int32_t(a.value), int32_t(b.value));
        case CQMLogMessageFilteredList::kSortText:
            return a.text.Compare(b.text, true);
        case CQMLogMessageFilteredList::kSortSecondText:
            return a.secondText.Compare(b.secondText, true);
        case CQMLogMessageFilteredList::kSortThirdText:
            return a.thirdText.Compare(b.thirdText, true);
        default:
            // An unknown key, such as the default sortKey 0, makes all entries tie, which leaves
            // Compare to order them by record id alone.
            return 0;
    }
}

}  // namespace

void CQMLogMessage::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    time.Write(buffer);
    buffer.WriteReqU16(uint16_t(kind));
    buffer.WriteReqString(text);
    buffer.WriteReqU32(value);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
}

void CQMLogMessage::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    time.Read(buffer);
    ReadReqI16(buffer, kind);
    ReadReqString(buffer, text);
    ReadReqU32(buffer, value);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
}

bool CQMLogMessageList::Read(CQMReqBuffer& buffer) {
    return ReadNewItems<CQMLogMessage>(buffer, *this, CQMLogMessage::kMinWireBytes, true);
}

bool CQMLogMessageList::WriteList(CQMReqBuffer& buffer, const CQMLogMessageList* list) {
    return WriteReqRecordList(list, buffer);
}

int32_t CQMLogMessageFilteredList::Compare(uintptr_t a, uintptr_t b) const {
    const auto& x = *reinterpret_cast<const CQMLogMessage*>(a);
    const auto& y = *reinterpret_cast<const CQMLogMessage*>(b);
    int32_t c = CompareByKey(sortKey, x, y);
    if (c == 0) c = uint32_t(x.GetId()) > uint32_t(y.GetId()) ? 1 : -1;
    // The tie-break is reversed too: with equal keys, ids 5 and 9 stand as 9, 5 when not
    // ascending.
    return ascending ? c : -c;
}
