/*
 * Moves label records to and from the request buffer and keeps them in sorted lists. Reading a
 * list empties it, fills each new label from the buffer and only then inserts it, because the
 * insertion place depends on the label's fields. Compare settles that place with CompareByColumn,
 * first on the primary column and then on a tie-break column. A label's Write and Read must name
 * the same fields in the same order.
 */
#include "model/CSCMEnhancedLabel.h"

#include "core/containers/FieldComparisons.h"
#include "core/containers/ListWireForms.h"

void CSCMEnhancedLabel::Write(CQMReqBuffer& buffer) const {
    CItemToTrack::Write(buffer);
    buffer.WriteReqU32(firstId);
    buffer.WriteReqString(firstText);
    buffer.WriteReqU32(branchId);
    buffer.WriteReqString(branchName);
    buffer.WriteReqU8(hidden ? 1 : 0);
    buffer.WriteReqString(name);
    buffer.WriteReqString(description);
    buffer.WriteReqU32(secondId);
    buffer.WriteReqString(owner);
    created.Write(buffer);
    buffer.WriteReqU32(lastValue);
}

void CSCMEnhancedLabel::Read(CQMReqBuffer& buffer) {
    CItemToTrack::Read(buffer);
    ReadReqU32(buffer, firstId);
    ReadReqString(buffer, firstText);
    ReadReqU32(buffer, branchId);
    ReadReqString(buffer, branchName);
    uint8_t b = 0;
    ReadReqU8(buffer, b);
    // Any nonzero byte becomes 1, so a 5 on the wire is held, and written again, as 1.
    hidden = b ? 1 : 0;
    ReadReqString(buffer, name);
    ReadReqString(buffer, description);
    ReadReqU32(buffer, secondId);
    ReadReqString(buffer, owner);
    created.Read(buffer);
    ReadReqU32(buffer, lastValue);
}

CSCMEnhancedLabel* CSCMEnhancedLabel::Clone() const {
    // The copy goes through the buffer form, so a member missing from Write and Read would not
    // reach the clone.
    return CloneThroughBuffer(*this);
}

const char* CSCMEnhancedLabel::GetName(CQMString& out) const {
    out = name;
    return out.GetText();
}

bool CSCMEnhancedLabel::IsGlobal() const {
    return branchId == 0xFFFFFFFFu ||
           branchName.StartsWith(CQMString("Global for mainline"), false);
}

CSCMEnhancedLabelList::CSCMEnhancedLabelList()
    : CSCMItemToTrackList(CItemToTrack::FourCC('s', 'c', 'l', 'b')) {
    SetSort(kColumnName, kAscending, kNoColumn, kAscending);
}

namespace {

int32_t Order(uint32_t a, uint32_t b) {
    // Compares rather than subtracts, since an unsigned difference wraps: 1 - 0xFFFFFFFF gives 2,
    // which would rank 1 as the larger.
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

int32_t CSCMEnhancedLabelList::CompareByColumn(uint32_t column, const CItemToTrack* a,
                                               const CItemToTrack* b) const {
    const auto* x = static_cast<const CSCMEnhancedLabel*>(a);
    const auto* y = static_cast<const CSCMEnhancedLabel*>(b);
    // A missing record ranks equal to everything, which leaves the order of such a pair undecided.
    if (!x || !y) return 0;
    switch (column) {
        case kColumnName:
            return x->name.Compare(y->name, true);
        case kColumnSecondId:
            return Order(x->secondId, y->secondId);
        case kColumnCreated:
            return CompareDateTimeFields(&x->created, &y->created, true);
        case kColumnDescription:
            return x->description.Compare(y->description, true);
        case kColumnBranchId:
            // Unsigned order puts the id 0xFFFFFFFF, a mainline-global label, after every other
            // branch id when ascending.
            return Order(x->branchId, y->branchId);
        case kColumnFirstText:
            return x->firstText.Compare(y->firstText, true);
        case kRecordIdColumn:
            return Order(uint32_t(x->GetId()), uint32_t(y->GetId()));
        default:
            return 0;
    }
}

int32_t CSCMEnhancedLabelList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const CItemToTrack*>(a);
    const auto* y = reinterpret_cast<const CItemToTrack*>(b);
    int32_t c = 0;
    if (primaryColumn <= kRecordIdColumn) c = CompareByColumn(primaryColumn, x, y);
    if (c == 0) {
        // With no secondary column the name breaks ties, unless the name was the primary column
        // and has already tied.
        if (secondaryColumn != kNoColumn) {
            if (secondaryColumn <= kRecordIdColumn) c = CompareByColumn(secondaryColumn, x, y);
        } else if (primaryColumn != kColumnName) {
            c = CompareByColumn(kColumnName, x, y);
        }
    }
    // The primary direction turns the whole result, tie-break included: descending by creation
    // date, labels of equal date also run backwards by name.
    return primaryDirection == kDescending ? -c : c;
}

bool CSCMEnhancedLabelList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    const ListCount n = ReadListCount(buffer, CSCMEnhancedLabel::kMinWireBytes);
    // An absent count differs from a count of 0, which returns true; the list has been emptied in
    // both cases.
    if (n.absent) return false;
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto label = std::make_unique<CSCMEnhancedLabel>();
        label->Read(buffer);
        // Ownership passes to the list here. The cast to CItemToTrack comes first because Compare
        // turns the stored number back into a pointer of exactly that type.
        AddSorted(reinterpret_cast<uintptr_t>(static_cast<CItemToTrack*>(label.release())));
    }
    return true;
}

bool CSCMEnhancedLabelListList::Write(CQMReqBuffer& buffer,
                                      const CSCMEnhancedLabelListList* lists) {
    return WriteListOfLists<CSCMEnhancedLabelList>(buffer, lists);
}

bool CSCMEnhancedLabelListList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    return ReadNewItems<CSCMEnhancedLabelList>(buffer, *this, 4, true);
}
