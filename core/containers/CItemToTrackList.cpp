/*
 * Holds records by pointer, ordered by a primary and an optional secondary column, and carries
 * them to and from a request buffer. Subclasses give the columns meaning through CompareByColumn,
 * which Compare calls for sorted insertion and search. The ownsItems flag decides whether the list
 * deletes its records; a copied list shares them and does not. Lists read from a buffer keep the
 * sender's order, so searches that rely on sorting fall back to a scan.
 */
#include "core/containers/CItemToTrackList.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/text/CQMString.h"

namespace {

const CItemToTrack* RecordOf(uintptr_t item) {
    return reinterpret_cast<const CItemToTrack*>(item);
}

// Descending order turns "after" into "before" and "before" into "after"; equal stays equal.
int32_t Directed(int32_t c, uint16_t direction) {
    // Expects exactly -1, 0 or 1: when descending, a 2 would come out as 1 and not be reversed.
    if (direction != CItemToTrackList::kDescending || c == 0) return c;
    return c == 1 ? -1 : 1;
}

int32_t CompareIds(const CItemToTrack* a, const CItemToTrack* b) {
    // Ids compare as unsigned, so -1 sorts after all positive ids. The binary search in
    // FindByIdWithPosition relies on the same order.
    const uint32_t ia = uint32_t(a->GetId()), ib = uint32_t(b->GetId());
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

}  // namespace

CItemToTrackList::CItemToTrackList(uint32_t tag) : listTypeTag(tag) {}

CItemToTrackList::~CItemToTrackList() {
    DeleteAll();
}

// Only stores the settings; records already in the list are not moved.
void CItemToTrackList::SetSort(uint32_t primary, uint16_t primaryDir, uint32_t secondary,
                               uint16_t secondaryDir) {
    primaryColumn = primary;
    primaryDirection = primaryDir;
    secondaryColumn = secondary;
    secondaryDirection = secondaryDir;
}

int32_t CItemToTrackList::Compare(uintptr_t x, uintptr_t y) const {
    const CItemToTrack* a = RecordOf(x);
    const CItemToTrack* b = RecordOf(y);
    const int32_t c = CompareByColumn(primaryColumn, a, b);
    if (c != 0) return Directed(c, primaryDirection);
    // The id settles a tie, so two records compare equal only if their ids match. For ids 5 and 9
    // in descending order, CompareIds gives -1, Directed makes it 1, and 9 comes first.
    if (secondaryColumn == kNoColumn) return Directed(CompareIds(a, b), primaryDirection);
    int32_t s = CompareByColumn(secondaryColumn, a, b);
    if (s == 0) s = CompareIds(a, b);
    return Directed(s, secondaryDirection);
}

// Unlike Compare, this breaks ties by column 1 rather than by id, so it can return 0 for different
// records, and the primary direction applies even when another column decided.
int32_t CItemToTrackList::CompareWithNameFallback(const CItemToTrack* a,
                                                  const CItemToTrack* b) const {
    int32_t c = CompareByColumn(primaryColumn, a, b);
    if (c == 0) {
        if (secondaryColumn != kNoColumn) {
            c = CompareByColumn(secondaryColumn, a, b);
        } else if (primaryColumn != 1) {
            c = CompareByColumn(1, a, b);
        }
    }
    return Directed(c, primaryDirection);
}

void CItemToTrackList::CopyFrom(const LArray& other) {
    // DeleteAll would destroy the very records about to be copied.
    if (&other == this) return;
    DeleteAll();
    LArray::CopyFrom(other);
    if (auto* list = dynamic_cast<const CItemToTrackList*>(&other)) {
        listTypeTag = list->listTypeTag;
        SetSort(list->primaryColumn, list->primaryDirection, list->secondaryColumn,
                list->secondaryDirection);
    }
    // The pointers are now shared with the other list, so this one must not delete them. Cleared
    // only here because DeleteAll above still needs the old flag for the old records.
    ownsItems = 0;
    wireOwnsItems = 0;
}

void CItemToTrackList::DeleteAll() {
    // A list that shares its records leaves both them and its own entries alone.
    if (!ownsItems) return;
    DeleteListItemsUnchecked<CItemToTrack>(*this);
}

void CItemToTrackList::Add(CItemToTrack* record) {
    AddSorted(reinterpret_cast<uintptr_t>(record));
}

void CItemToTrackList::MarkDeleted(CItemToTrack* record, bool keepInList) {
    if (!record) return;
    record->SetDeleted(true);
    if (keepInList) return;
    // The sorted search may meet another record that compares equal, or miss in a list read
    // in wire order: only this very record may leave.
    uint32_t position = FindSorted(reinterpret_cast<uintptr_t>(record));
    if (RecordAt(position) != record) position = IndexOfPointer(record);
    if (position) Remove(1, position);
}

CItemToTrackList* CItemToTrackList::NewEmptyList() const {
    return new CItemToTrackList(listTypeTag);
}

// Every column ties here, so without an override Compare orders by id alone.
int32_t CItemToTrackList::CompareByColumn(uint32_t, const CItemToTrack*,
                                          const CItemToTrack*) const {
    return 0;
}

CItemToTrack* CItemToTrackList::ScanForId(int32_t id, uint32_t* position) const {
    for (uint32_t i = 1; i <= count; ++i) {
        CItemToTrack* record = RecordAt(i);
        if (record && record->GetId() == id) {
            if (position) *position = i;
            return record;
        }
    }
    // Positions count from 1, so 0 means not found.
    if (position) *position = 0;
    return nullptr;
}

CItemToTrack* CItemToTrackList::FindByIdWithPosition(int32_t id, uint32_t* position) const {
    if (primaryColumn == kRecordIdColumn) {
        // Both bounds lie outside the range still searched. With 5 records and the match at 4: low
        // 0 and high 6 give 3, whose id is smaller, so low becomes 3 and the next middle is 4. An
        // empty list skips the loop.
        uint32_t low = 0, high = count + 1;
        while (low < high - 1) {
            const uint32_t middle = low + (high - low) / 2;
            CItemToTrack* record = RecordAt(middle);
            if (!record) break;
            if (record->GetId() == id) {
                if (position) *position = middle;
                return record;
            }
            if (uint32_t(record->GetId()) > uint32_t(id)) {
                high = middle;
            } else {
                low = middle;
            }
        }
    }
    // Also after a miss: a list sorted otherwise, or read in wire order, still holds it.
    return ScanForId(id, position);
}

CItemToTrack* CItemToTrackList::FindById(int32_t id) const {
    return FindByIdWithPosition(id, nullptr);
}

CItemToTrack* CItemToTrackList::FindByName(const CQMString& name, bool collapse) const {
    CQMString recordName;
    for (uint32_t i = 1; i <= count; ++i) {
        CItemToTrack* record = RecordAt(i);
        if (!record) continue;
        record->GetName(recordName);
        // Only the record's name is collapsed; the caller has to pass a name that is collapsed
        // already.
        if (collapse) recordName.CollapseWhitespace();
        if (CQMString::Equals(&recordName, &name)) return record;
    }
    return nullptr;
}

bool CItemToTrackList::Write(CQMReqBuffer& buffer) const {
    // The reader makes as many records as this says, so it has to agree with the loop below, which
    // skips null entries.
    buffer.WriteReqU32(CountPresent());
    buffer.WriteReqU16(primaryDirection);
    buffer.WriteReqU32(primaryColumn);
    buffer.WriteReqU32(secondaryColumn);
    buffer.WriteReqU32(listTypeTag);
    buffer.WriteReqU8(wireOwnsItems);
    buffer.WriteReqU16(secondaryDirection);
    for (uint32_t i = 1; i <= count; ++i) {
        if (const CItemToTrack* record = RecordAt(i)) record->Write(buffer);
    }
    return true;
}

bool CItemToTrackList::WriteList(CQMReqBuffer& buffer, const CItemToTrackList* list) {
    if (list) return list->Write(buffer);
    // This count stands for a null list; Read returns false on it and leaves the list as it was.
    buffer.WriteReqU32(0xFFFFFFFF);
    return true;
}

bool CItemToTrackList::Read(CQMReqBuffer& buffer) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    if (wireCount == 0xFFFFFFFF) return false;
    // The fields must be read in the order and widths Write uses.
    ReadReqU16(buffer, primaryDirection);
    ReadReqU32(buffer, primaryColumn);
    ReadReqU32(buffer, secondaryColumn);
    ReadReqU32(buffer, listTypeTag);
    // Kept apart from ownsItems, which alone decides deletion on this side.
    ReadReqU8(buffer, wireOwnsItems);
    ReadReqU16(buffer, secondaryDirection);
    // The count comes from the buffer and sizes the Reserve below, so it is bounded first.
    const uint32_t n = BoundWireCount(buffer, wireCount, CItemWithDBRecordId::kHeaderBytes);
    // An empty list that shared another's records owns the ones it makes now.
    if (count == 0) ownsItems = 1;
    Reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        CItemToTrack* record = NewItem();
        if (!record) continue;
        // Wire order is kept: appended, not sorted in.
        Insert(1, kLast, &record, 0);
        // Read after insertion, so the list already holds the record if reading throws.
        record->Read(buffer);
    }
    return true;
}
