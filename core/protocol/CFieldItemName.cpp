/*
 * Serializes a field's named items and copies and indexes the lists that hold them. The main list
 * and its record-id index hold pointers to the same items, so the index is emptied before items
 * are deleted and rebuilt after items are read or copied. Both copy paths start with
 * StartCopyFrom, add items with AppendItem and end with RebuildRecordIdIndex. A separate lookup
 * list at the end owns plain text entries and has no index.
 */
#include "core/protocol/CFieldItemName.h"

#include "core/containers/ListWireForms.h"
#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/SortKeepingArrivalOrder.h"

namespace {

int32_t CompareUnsigned(uint32_t a, uint32_t b) {
    // Comparing instead of subtracting keeps large values in order: 0xFFFFFFFF against 1 gives 1,
    // where a 32-bit difference read as signed would be -2.
    return a < b ? -1 : (a > b ? 1 : 0);
}

const CFieldItemName* ItemOf(uintptr_t p) {
    return reinterpret_cast<const CFieldItemName*>(p);
}

}  // namespace

void CFieldItemName::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU32(key);
    buffer.WriteReqString(name);
    buffer.WriteReqU32(value);
}

void CFieldItemName::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    ReadReqU32(buffer, key);
    ReadReqString(buffer, name);
    ReadReqU32(buffer, value);
}

const char* CFieldItemName::GetName(CQMString& out) const {
    out = name;
    return out.GetText();
}

CFieldItemName* CFieldItemName::CreateCopy() const {
    return CloneThroughBuffer(*this);
}

void CFieldItemNameEditObj::Write(CQMReqBuffer& buffer) const {
    CFieldItemName::Write(buffer);
    buffer.WriteReqU8(flag1);
    buffer.WriteReqU8(flag2);
    buffer.WriteReqU32(number);
    buffer.WriteReqString(text);
}

void CFieldItemNameEditObj::Read(CQMReqBuffer& buffer) {
    CFieldItemName::Read(buffer);
    ReadReqU8(buffer, flag1);
    ReadReqU8(buffer, flag2);
    ReadReqU32(buffer, number);
    ReadReqString(buffer, text);
}

CFieldItemName* CFieldItemNameEditObj::CreateCopy() const {
    return CloneThroughBuffer(*this);
}

CFieldItemNameList::CFieldItemNameListSortedByRecordID::CFieldItemNameListSortedByRecordID()
    : CItemToTrackList(0) {
    SetSort(kRecordIdColumn, kAscending, kNoColumn, kAscending);
    ownsItems = 0;
    wireOwnsItems = 0;
}

int32_t CFieldItemNameList::CFieldItemNameListSortedByRecordID::Compare(uintptr_t a,
                                                                        uintptr_t b) const {
    // Ids are compared as unsigned, so the id -1 counts as 0xFFFFFFFF and sorts last.
    return CompareUnsigned(uint32_t(ItemOf(a)->GetId()), uint32_t(ItemOf(b)->GetId()));
}

CFieldItemNameList::CFieldItemNameList(uint32_t tag, bool keepIndex)
    : CItemToTrackList(tag), keepRecordIdIndex(keepIndex ? 1 : 0) {}

CFieldItemNameList::~CFieldItemNameList() {
    // The index goes first because it points to the items deleted next. The last RemoveAll drops
    // the pointers to items that this list only shares.
    recordIdIndex.RemoveAll();
    CItemToTrackList::DeleteAll();
    RemoveAll();
}

void CFieldItemNameList::RemoveSorted(uintptr_t) {}

// The record is neither stored nor deleted, so it stays with the caller.
void CFieldItemNameList::Add(CItemToTrack*) {}

void CFieldItemNameList::MarkDeleted(CItemToTrack*, bool) {}

int32_t CFieldItemNameList::Compare(uintptr_t a, uintptr_t b) const {
    return CompareUnsigned(ItemOf(a)->key, ItemOf(b)->key);
}

void CFieldItemNameList::DeleteAll() {
    recordIdIndex.RemoveAll();
    CItemToTrackList::DeleteAll();
    // Shared items are not this list's to delete, but it must not keep them either.
    RemoveAll();
}

CItemToTrack* CFieldItemNameList::NewItem() const {
    return new CFieldItemName;
}

CItemToTrackList* CFieldItemNameList::NewEmptyList() const {
    return new CFieldItemNameList(listTypeTag);
}

CItemToTrack* CFieldItemNameList::FindByIdWithPosition(int32_t id, uint32_t* position) const {
    // The position belongs to the index, not to this list: with the ids 30, 10 in list order, id
    // 10 is found at position 1, while NameItemAt(1) is the item with id 30.
    return recordIdIndex.FindByIdWithPosition(id, position);
}

CItemToTrack* CFieldItemNameList::FindById(int32_t id) const {
    return FindByIdWithPosition(id, nullptr);
}

void CFieldItemNameList::CopyFrom(const LArray& other) {
    if (&other == this) return;
    if (const auto* list = dynamic_cast<const CFieldItemNameList*>(&other)) {
        // Deleted items come along, and each copy has the class of its source item. A list of any
        // other kind only empties this one.
        list->CopyTo(*this, true);
    } else {
        DeleteAll();
    }
}

bool CFieldItemNameList::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(listValue);
    buffer.WriteReqU8(keepRecordIdIndex ? 1 : 0);
    return CItemToTrackList::Write(buffer);
}

bool CFieldItemNameList::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, listValue);
    uint8_t keep = 0;
    ReadReqU8(buffer, keep);
    // The sender's choice replaces the one made at construction, and any nonzero byte counts as 1.
    keepRecordIdIndex = keep ? 1 : 0;
    const bool present = CItemToTrackList::Read(buffer);
    RebuildRecordIdIndex();
    return present;
}

void CFieldItemNameList::RebuildRecordIdIndex() {
    // Emptied before the flag is tested, so that a list which no longer keeps the index holds no
    // old pointers in it.
    recordIdIndex.RemoveAll();
    if (!keepRecordIdIndex) return;
    recordIdIndex.Reserve(count);
    for (uint32_t i = 1; i <= count; ++i) {
        CFieldItemName* item = NameItemAt(i);
        if (item) recordIdIndex.Insert(1, kLast, &item, 0);
    }
    // Items are added at the end and sorted once. Equal ids stay in list order: 7, 3, 7 becomes 3,
    // the first 7, the second 7.
    SortKeepingArrivalOrder(recordIdIndex);
}

void CFieldItemNameList::AppendItem(CFieldItemName* item) {
    // Insert takes the address of the pointer, as the list stores pointers. The item goes last
    // whatever its key, so a copy keeps the order of its source.
    Insert(1, kLast, &item, 0);
}

void CFieldItemNameList::StartCopyFrom(const CFieldItemNameList& source) {
    primaryColumn = source.primaryColumn;
    primaryDirection = source.primaryDirection;
    listValue = source.listValue;
    DeleteAll();
    // Set only after DeleteAll, which must still see whether the old items were shared. The copies
    // that follow belong to this list. Its own keep-index choice is left as it was.
    ownsItems = 1;
}

void CFieldItemNameList::CopyTo(CFieldItemNameList& target, bool includeDeleted) const {
    if (&target == this) return;
    target.StartCopyFrom(*this);
    for (uint32_t i = 1; i <= count; ++i) {
        const CFieldItemName* item = NameItemAt(i);
        if (!item || (item->IsDeleted() && !includeDeleted)) continue;
        target.AppendItem(item->CreateCopy());
    }
    target.RebuildRecordIdIndex();
}

void CFieldItemNameList::CopyFrom(const CFieldItemNameList& source, bool includeDeleted,
                                  bool clearModified) {
    if (&source == this) return;
    StartCopyFrom(source);
    for (uint32_t i = 1; i <= source.count; ++i) {
        const CFieldItemName* from = source.NameItemAt(i);
        if (!from || (from->IsDeleted() && !includeDeleted)) continue;
        // Unlike CopyTo, the class comes from this list and not from the source item. An edit item
        // made here therefore keeps the defaults of its flags, number and text, even when the
        // source item is an edit item too.
        CItemToTrack* made = NewItem();
        auto* item = dynamic_cast<CFieldItemName*>(made);
        if (!item) {
            delete made;
            continue;
        }
        // The modified mark survives only if the source has it and the caller did not ask to clear
        // it; the deleted mark is always taken over.
        item->SetModified(!clearModified && from->IsModified());
        item->SetDeleted(from->IsDeleted());
        item->name = from->name;
        item->key = from->key;
        item->SetId(from->GetId());
        item->value = from->value;
        AppendItem(item);
    }
    RebuildRecordIdIndex();
}

CItemToTrack* CFieldItemNameEditObjList::NewItem() const {
    return new CFieldItemNameEditObj;
}

CItemToTrackList* CFieldItemNameEditObjList::NewEmptyList() const {
    return new CFieldItemNameEditObjList(listTypeTag);
}

bool CFieldItemNameEditObjList::Write(CQMReqBuffer& buffer) const {
    // The edit flag precedes everything the base list writes, so Read must take it before calling
    // the base.
    buffer.WriteReqU8(editFlag);
    return CFieldItemNameList::Write(buffer);
}

bool CFieldItemNameEditObjList::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, editFlag);
    return CFieldItemNameList::Read(buffer);
}

void CFieldItemNameEditObjList::CopyTo(CFieldItemNameList& target, bool includeDeleted) const {
    // A plain list as target has no place for these two values, but it still receives edit items,
    // because CreateCopy keeps their class.
    if (auto* edit = dynamic_cast<CFieldItemNameEditObjList*>(&target)) {
        edit->editFlag = editFlag;
        edit->editValue = editValue;
    }
    CFieldItemNameList::CopyTo(target, includeDeleted);
}

CFieldDisplayNameLookupList::~CFieldDisplayNameLookupList() {
    DeleteAll();
}

void CFieldDisplayNameLookupList::DeleteAll() {
    DeleteListItemsUnchecked<CFieldDisplayNameLookupEntry>(*this);
}

void CFieldDisplayNameLookupList::Append(const CQMString& text1, const CQMString& text2,
                                         uint32_t value) {
    auto* entry = new CFieldDisplayNameLookupEntry{text1, text2, value};
    Insert(1, kLast, &entry, 0);
}

void CFieldDisplayNameLookupList::Write(CQMReqBuffer& buffer) const {
    // Null entries are left out of the count and of the loop alike, so the reader finds as many
    // entries as announced.
    buffer.WriteReqU32(CountPresent());
    for (uint32_t i = 1; i <= count; ++i) {
        if (const CFieldDisplayNameLookupEntry* entry = EntryAt(i)) {
            buffer.WriteReqString(entry->text1);
            buffer.WriteReqString(entry->text2);
            buffer.WriteReqU32(entry->value);
        }
    }
}

void CFieldDisplayNameLookupList::Read(CQMReqBuffer& buffer) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    // Two empty texts and the value: 12 bytes at least per entry.
    const uint32_t n = BoundWireCount(buffer, wireCount, 12);
    // Room for the entries already held plus the new ones. With 30 bytes left and a count of 1000,
    // n is 2.
    Reserve(count + n);
    for (uint32_t i = 0; i < n; ++i) {
        CQMString text1, text2;
        uint32_t value = 0;
        ReadReqString(buffer, text1);
        ReadReqString(buffer, text2);
        ReadReqU32(buffer, value);
        Append(text1, text2, value);
    }
}
