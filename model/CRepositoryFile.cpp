/*
 * Moves file records between memory and the request buffer, and puts lists of them in order. Write
 * and Read go through the members in the same order, so a member added to one needs the same place
 * in the other. A list reads its head first, then lets each record read itself, and keeps the wire
 * order. Sorting is separate: Compare picks the columns from the list's settings and leaves each
 * key to CompareRepositoryFileColumn, which uses the list's case mode for names.
 */
#include "model/CRepositoryFile.h"

#include "core/protocol/CQMReqBuffer.h"

namespace {

// The moment of a file that was never renamed.
const COVDateTime kNoDate;

// Compares instead of subtracting, so unsigned values cannot wrap: for sizes 0 and 0xFFFFFFFF the
// difference would come out as 1, while this gives -1.
template <class T>
int32_t Order(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

void CRepositoryFile::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU32(flags);
    buffer.WriteReqString(name);
    buffer.WriteReqU8(fileType);
    buffer.WriteReqU8(uint8_t(keywordExpansion));
    buffer.WriteReqU32(size);
    lastModified.Write(buffer);
    lastCheckin.Write(buffer);
    buffer.WriteReqString(currentVersion);
    WriteOptional(buffer, checkouts,
                  [](CQMReqBuffer& b, const CSCMCheckoutInfoList& l) { l.Write(b); });
    WriteVersionInfoList(buffer, &versions);
    WriteOptional(buffer, events,
                  [](CQMReqBuffer& b, const CSCMEventList& l) { WriteEventList(&l, b); });
    // The byte depends on the count as well as the pointer: a list that is held but counts 0 is
    // written as 0, and reads back as a null pointer.
    const bool hasSharePaths = sharePaths && sharePaths->CountPresent() > 0;
    buffer.WriteReqU8(hasSharePaths ? 1 : 0);
    if (hasSharePaths) CQMStringList::Write(buffer, sharePaths.get());
    WriteOptional(buffer, lastRename, [](CQMReqBuffer& b, const RepositoryFileRename& r) {
        b.WriteReqString(r.archiveName);
        r.renamedAt.Write(b);
    });
    WriteOptional(buffer, customFieldValues,
                  [](CQMReqBuffer& b, const CSCMCustomFieldValueList& l) { l.Write(b); });
    buffer.WriteReqU32(firstNumber);
    buffer.WriteReqU32(secondNumber);
}

void CRepositoryFile::Read(CQMReqBuffer& buffer) {
    // Readers of some of these lists append: every optional member starts anew.
    checkouts.reset();
    events.reset();
    sharePaths.reset();
    lastRename.reset();
    customFieldValues.reset();
    CItemWithDBRecordId::Read(buffer);
    ReadReqU32(buffer, flags);
    ReadReqString(buffer, name);
    ReadReqU8(buffer, fileType);
    // The wire has an unsigned byte but the member is signed: 0xFF becomes -1 here, and the cast
    // in Write turns it back into 0xFF.
    uint8_t expansion = 0;
    ReadReqU8(buffer, expansion);
    keywordExpansion = int8_t(expansion);
    ReadReqU32(buffer, size);
    lastModified.Read(buffer);
    lastCheckin.Read(buffer);
    ReadReqString(buffer, currentVersion);
    ReadOptional(buffer, checkouts, [](CQMReqBuffer& b, CSCMCheckoutInfoList& l) { l.Read(b); });
    ReadVersionInfoList(buffer, versions);
    ReadOptional(buffer, events, [](CQMReqBuffer& b, CSCMEventList& l) { ReadEventList(l, b); });
    ReadOptional(buffer, sharePaths,
                 [](CQMReqBuffer& b, CQMStringList& l) { CQMStringList::Read(b, l); });
    ReadOptional(buffer, lastRename, [](CQMReqBuffer& b, RepositoryFileRename& r) {
        ReadReqString(b, r.archiveName);
        r.renamedAt.Read(b);
    });
    ReadOptional(buffer, customFieldValues,
                 [](CQMReqBuffer& b, CSCMCustomFieldValueList& l) { l.Read(b); });
    ReadReqU32(buffer, firstNumber);
    ReadReqU32(buffer, secondNumber);
}

// The reference points into lastRename, which the next Read destroys, or to the shared kNoDate;
// copy the date to keep it longer.
const COVDateTime& CRepositoryFile::GetLastRenamedDate() const {
    return lastRename ? lastRename->renamedAt : kNoDate;
}

// The shared bit decides before the list does: with flags 0x1 the result is null even if paths are
// held, with 0x3 the list is looked at.
const CQMString* CRepositoryFile::GetShareBasePath() const {
    if ((flags & kRepositoryFileShared) == 0 || !sharePaths) return nullptr;
    return sharePaths->StringAt(1);
}

const CQMString& CRepositoryFile::GetArchiveName() const {
    return lastRename ? lastRename->archiveName : name;
}

bool CRepositoryFileList::Write(const CRepositoryFileList* list, CQMReqBuffer& buffer) {
    WriteListWithCaseByte<CRepositoryFile>(buffer, list, list && list->caseSensitive);
    return true;
}

bool CRepositoryFileList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    const ListCount n =
        ReadListHeadWithCaseByte(buffer, CRepositoryFile::kMinWireBytes, caseSensitive);
    // The old files are already deleted, so an absent list leaves this one empty, with its
    // directions as they were.
    if (n.absent) return false;
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto file = std::make_unique<CRepositoryFile>();
        file->Read(buffer);
        Append(std::move(file));
    }
    // 0 is not kDescending, so Compare stops reversing the primary key: a list set to 2 before the
    // read sorts ascending after it. The columns and the secondary direction stay as set.
    if (n.count > 0) primaryDirection = 0;
    return true;
}

int32_t CRepositoryFileList::CompareRepositoryFileColumn(int32_t column, const CRepositoryFile& a,
                                                         const CRepositoryFile& b) const {
    switch (column) {
        case kColumnName:
            return a.name.Compare(b.name, caseSensitive == 0);
        case kColumnFileType:
            // Type codes compare as signed bytes, so 0xFF counts as -1 and sorts before 0.
            return Order(int8_t(a.fileType), int8_t(b.fileType));
        case kColumnSize:
            return Order(a.size, b.size);
        case kColumnVersion:
            return a.currentVersion.Compare(b.currentVersion, false);
        case kColumnLastModified:
            return COVBaseDateTime::Compare(a.lastModified, b.lastModified, true);
        case kColumnLastCheckin:
            return COVBaseDateTime::Compare(a.lastCheckin, b.lastCheckin, true);
        case kColumnRecordId:
        case kColumnRecordIdSort:
            return Order(uint32_t(a.GetId()), uint32_t(b.GetId()));
        case kColumnArchiveName:
            return a.GetArchiveName().Compare(b.GetArchiveName(), caseSensitive == 0);
        default:
            return 0;
    }
}

// Only a tie in the primary column reaches the second one. With size descending, files of 10 and
// 20 bytes compare as -1, returned as 1, so the larger goes first. A null entry ties with whatever
// it meets.
int32_t CRepositoryFileList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const CRepositoryFile*>(a);
    const auto* y = reinterpret_cast<const CRepositoryFile*>(b);
    if (!x || !y) return 0;
    if (int32_t r = CompareRepositoryFileColumn(primaryColumn, *x, *y))
        return primaryDirection == kDescending ? -r : r;
    int32_t column = secondaryColumn;
    // The name breaks ties when no second column is set, and it follows the secondary direction.
    // If the name was the primary key it has already tied, so the result is 0. With no primary
    // column either, the first comparison gives 0 and the name alone decides.
    if (column == kNoColumn) {
        if (primaryColumn == kColumnName) return 0;
        column = kColumnName;
    }
    const int32_t r = CompareRepositoryFileColumn(column, *x, *y);
    return secondaryDirection == kDescending ? -r : r;
}
