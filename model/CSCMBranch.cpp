/*
 * Holds the branch record, its sortable list and the list of such lists, with their wire forms.
 * Branches are stored as CItemToTrack pointers: AddBranch converts them on the way in, and the
 * compare methods cast them back. Sorting starts in Compare, which leaves the choice of columns to
 * the base class, while CompareByColumn judges a single column. Reading appends in wire order and
 * does not sort.
 */
#include "model/CSCMBranch.h"

#include "core/containers/FieldComparisons.h"
#include "core/containers/ListWireForms.h"

void CSCMBranch::Write(CQMReqBuffer& buffer) const {
    CItemToTrack::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqU16(type);
    buffer.WriteReqU32(owner);
    buffer.WriteReqU32(parent);
    buffer.WriteReqString(createdFromPath);
    created.Write(buffer);
    lastModified.Write(buffer);
    buffer.WriteReqString(comment);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU32(furtherId);
    buffer.WriteReqU32(attributes);
}

void CSCMBranch::Read(CQMReqBuffer& buffer) {
    CItemToTrack::Read(buffer);
    ReadReqString(buffer, name);
    ReadReqU16(buffer, type);
    ReadReqU32(buffer, owner);
    ReadReqU32(buffer, parent);
    ReadReqString(buffer, createdFromPath);
    created.Read(buffer);
    lastModified.Read(buffer);
    ReadReqString(buffer, comment);
    ReadReqString(buffer, secondText);
    ReadReqU32(buffer, furtherId);
    ReadReqU32(buffer, attributes);
}

CSCMBranch* CSCMBranch::Clone() const {
    // The copy is made through the wire form, so a member has to be in both Write and Read to
    // reach it.
    return CloneThroughBuffer(*this);
}

const char* CSCMBranch::GetName(CQMString& out) const {
    out = name;
    // The returned text belongs to the caller's string and lasts only as long as that string is
    // alive and unchanged.
    return out.GetText();
}

CSCMBranchList::CSCMBranchList() : CSCMItemToTrackList(CItemToTrack::FourCC('s', 'c', 'b', 'r')) {
    SetSort(kColumnName, kAscending, kNoColumn, kAscending);
}

void CSCMBranchList::AddBranch(std::unique_ptr<CSCMBranch> branch) {
    // The list takes over the branch, and a null one is ignored. The cast matters because Compare
    // turns the stored value straight back into a CItemToTrack pointer.
    if (branch) AppendPointer(static_cast<CItemToTrack*>(branch.release()));
}

namespace {

template <class T>
int32_t Order(T a, T b) {
    // Comparing avoids the wraparound of a subtraction: for the u32 values 0 and 0xFFFFFFFF this
    // gives -1, while their difference would wrap to 1.
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

int32_t CSCMBranchList::CompareByColumn(uint32_t column, const CItemToTrack* a,
                                        const CItemToTrack* b) const {
    const auto* x = static_cast<const CSCMBranch*>(a);
    const auto* y = static_cast<const CSCMBranch*>(b);
    if (!x || !y) return 0;
    switch (column) {
        case kColumnName:
            return x->name.Compare(y->name, true);
        case kColumnType:
            // The type is ordered as a signed number, so 0xFFFF counts as -1 and sorts before a
            // workspace, which is 0.
            return Order(int16_t(x->type), int16_t(y->type));
        case kColumnOwner:
            return Order(x->owner, y->owner);
        case kColumnCreated:
            return CompareDateTimeFields(&x->created, &y->created, true);
        case kColumnLastModified:
            return CompareDateTimeFields(&x->lastModified, &y->lastModified, true);
        case kColumnComment:
            return x->comment.Compare(y->comment, true);
        case kRecordIdColumn:
            // Record ids are ordered as unsigned numbers, which puts the mainline, id 0, first in
            // ascending order.
            return Order(uint32_t(x->GetId()), uint32_t(y->GetId()));
        default:
            return 0;
    }
}

int32_t CSCMBranchList::Compare(uintptr_t a, uintptr_t b) const {
    return CompareWithNameFallback(reinterpret_cast<const CItemToTrack*>(a),
                                   reinterpret_cast<const CItemToTrack*>(b));
}

bool CSCMBranchList::Write(CQMReqBuffer& buffer) const {
    // Only entries that are present are counted. A list of three slots with one empty sends a
    // count of 2, and the method then returns false.
    buffer.WriteReqU32(CountPresent());
    buffer.WriteReqString(listText);
    WriteEachItem<CItemToTrack>(buffer, *this);
    return CountPresent() == GetCount();
}

bool CSCMBranchList::Read(CQMReqBuffer& buffer) {
    const ListCount n = ReadListCount(buffer, CSCMBranch::kMinWireBytes);
    if (n.absent) return false;
    // The list text sits between the count and the branches, so it has to be read before the loop
    // even when the count is 0.
    ReadReqString(buffer, listText);
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto branch = std::make_unique<CSCMBranch>();
        branch->Read(buffer);
        AddBranch(std::move(branch));
    }
    return true;
}

bool CSCMBranchListList::Write(CQMReqBuffer& buffer, const CSCMBranchListList* lists) {
    return WriteListOfLists<CSCMBranchList>(buffer, lists);
}

bool CSCMBranchListList::Read(CQMReqBuffer& buffer) {
    // An inner list takes its count at least.
    return ReadNewItems<CSCMBranchList>(buffer, *this, 4, true);
}
