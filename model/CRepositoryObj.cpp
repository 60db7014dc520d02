/*
 * Reads, writes and links a tree of repository records. Reading goes down by mutual recursion: a
 * repository reads its own members and hands its sub-repository list a depth one greater, and the
 * list reads its children at that depth. A record with a root marker then calls SetParent, which
 * passes the inherited number and case mode down and sets the back pointers. Until then a newly
 * read record has no ancestors for GetEffectiveQMProIntegration to follow. FindByName may search
 * by halving, so changing a name or a list's case mode calls for a new sort.
 */
#include "model/CRepositoryObj.h"

#include "core/protocol/CQMReqBuffer.h"

namespace {

// The file list as CRepositoryFileList::Read reads it, every record into one scratch record
// that the next one overwrites: the same bytes are taken, and the list stays empty.
void ReadFilesWithoutKeeping(CQMReqBuffer& buffer, CRepositoryFileList& files) {
    files.DeleteAll();
    const ListCount n =
        ReadListHeadWithCaseByte(buffer, CRepositoryFile::kMinWireBytes, files.caseSensitive);
    if (n.absent) return;
    // One record can serve for the whole list because CRepositoryFile::Read resets its optional
    // members before it reads, so they do not pile up from file to file.
    CRepositoryFile scratch;
    for (uint32_t i = 0; i < n.count; ++i) scratch.Read(buffer);
    // Sets the direction as CRepositoryFileList::Read does, so it ends up the same whether the
    // files are kept or dropped.
    if (n.count > 0) files.primaryDirection = 0;
}

}  // namespace

bool CRepositoryObjList::Write(const CRepositoryObjList* list, CQMReqBuffer& buffer) {
    WriteListWithCaseByte<CRepositoryObj>(buffer, list, list && list->caseSensitive);
    return true;
}

bool CRepositoryObjList::Read(CQMReqBuffer& buffer) {
    return ReadAtDepth(buffer, 1, RepositoryFileRecords::Kept);
}

bool CRepositoryObjList::ReadAtDepth(CQMReqBuffer& buffer, uint32_t depth,
                                     RepositoryFileRecords files) {
    DeleteAll();
    const ListCount n =
        ReadListHeadWithCaseByte(buffer, CRepositoryObj::kMinWireBytes, caseSensitive);
    if (n.absent) return false;
    // The root's own list has depth 1, so lists down to depth 64 are read. At 65 a list with
    // entries moves the cursor to the end, which leaves no bytes for the rest of the enclosing
    // records; an empty one is accepted, since it leads no deeper.
    if (n.count > 0 && depth > kMaxDepth) {
        buffer.SetCursor(buffer.GetEnd());
        return true;
    }
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto repository = std::make_unique<CRepositoryObj>();
        repository->ReadAtDepth(buffer, depth, files);
        // The record is read in full before this test, so its bytes are consumed even when it is
        // dropped, and the unique_ptr then frees it. The first of two equal names stays: in case
        // mode 0, "SRC" after "src" is dropped.
        if (FindByName(repository->name)) continue;
        // The list owns the record from here on. Its name must already be read, because the name
        // decides its place.
        AddSorted(reinterpret_cast<uintptr_t>(repository.release()));
    }
    return true;
}

CRepositoryObj* CRepositoryObjList::FindByName(const CQMString& name) const {
    const bool ignoreCase = caseSensitive == 0;
    const uint32_t n = GetCount();
    // Halving relies on ascending order and on entries numbered from 1. With 11 names the first
    // probe is 6, and if that name is too small the next is 9. Direction 0 sorts ascending too but
    // takes the walk below.
    if (direction == 1 && n > 10) {
        uint32_t low = 1, high = n;
        while (low <= high) {
            const uint32_t middle = low + (high - low) / 2;
            CRepositoryObj* r = Entry(middle);
            const int32_t c = r->name.Compare(name, ignoreCase);
            if (c == 0) return r;
            if (c < 0) {
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        return nullptr;
    }
    for (uint32_t i = 1; CRepositoryObj* r = Entry(i); ++i) {
        if (r->name.Compare(name, ignoreCase) == 0) return r;
    }
    return nullptr;
}

// Compares names in the same case mode as FindByName; if the two differed, halving could miss a
// name that is in the list.
int32_t CRepositoryObjList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const CRepositoryObj*>(a);
    const auto* y = reinterpret_cast<const CRepositoryObj*>(b);
    if (!x || !y) return 0;
    const int32_t r = x->name.Compare(y->name, caseSensitive == 0);
    return direction == kDescending ? -r : r;
}

void CRepositoryObj::Write(CQMReqBuffer& buffer) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqU32(inheritedNumber);
    buffer.WriteReqString(archiveDirectory);
    buffer.WriteReqU32(furtherNumber);
    buffer.WriteReqString(comment);
    buffer.WriteReqU32(attributes);
    CRepositoryFileList::Write(&files, buffer);
    CRepositoryObjList::Write(&subRepositories, buffer);
    // Tells the reader where to link: in a linked tree the sub-repositories get 0, so linking
    // starts once, from the root.
    buffer.WriteReqU8(parent ? 0 : 1);
    buffer.WriteReqU8(inheritIntegration);
    integration.Write(buffer);
    WriteOptional(buffer, events,
                  [](CQMReqBuffer& b, const CSCMEventList& l) { WriteEventList(&l, b); });
    lastRenamed.Write(buffer);
    buffer.WriteReqU8(kind);
    if (kind == kKindWithValue) buffer.WriteReqU32(kindValue);
}

void CRepositoryObj::Read(CQMReqBuffer& buffer) {
    ReadAtDepth(buffer, 0, RepositoryFileRecords::Kept);
}

void CRepositoryObj::ReadTree(CQMReqBuffer& buffer, RepositoryFileRecords fileRecords) {
    ReadAtDepth(buffer, 0, fileRecords);
}

void CRepositoryObj::ReadAtDepth(CQMReqBuffer& buffer, uint32_t depth,
                                 RepositoryFileRecords fileRecords) {
    CItemWithDBRecordId::Read(buffer);
    files.DeleteAll();
    subRepositories.DeleteAll();
    events.reset();
    ReadReqString(buffer, name);
    ReadReqU32(buffer, inheritedNumber);
    ReadReqString(buffer, archiveDirectory);
    ReadReqU32(buffer, furtherNumber);
    ReadReqString(buffer, comment);
    ReadReqU32(buffer, attributes);
    if (fileRecords == RepositoryFileRecords::Kept) {
        files.Read(buffer);
    } else {
        ReadFilesWithoutKeeping(buffer, files);
    }
    subRepositories.ReadAtDepth(buffer, depth + 1, fileRecords);
    uint8_t rootMarker = 0;
    ReadReqU8(buffer, rootMarker);
    ReadReqU8(buffer, inheritIntegration);
    integration.Read(buffer);
    ReadOptional(buffer, events, [](CQMReqBuffer& b, CSCMEventList& l) { ReadEventList(l, b); });
    lastRenamed.Read(buffer);
    ReadReqU8(buffer, kind);
    // For another kind there is no value on the wire, and taking one would eat the bytes that
    // follow; kindValue then keeps what it held.
    if (kind == kKindWithValue) ReadReqU32(buffer, kindValue);
    // Linking comes last because SetParent passes on the number, attributes and lists read above.
    // Without the marker the parent pointer stays as it was.
    if (rootMarker) SetParent(nullptr);
}

const char* CRepositoryObj::GetName(CQMString* out) const {
    if (!out) return nullptr;
    *out = name;
    return out->GetText();
}

// Settles this repository's own values before going down, so the root's number and case bit reach
// the deepest level in one pass. With a null parent its own values stay as they are.
void CRepositoryObj::SetParent(CRepositoryObj* newParent) {
    parent = newParent;
    if (parent) {
        inheritedNumber = parent->inheritedNumber;
        // Only the case bit comes from the parent: attributes 0x6 under a parent with 0x1 become
        // 0x7, and 0x7 under 0x0 become 0x6.
        attributes = (attributes & ~uint32_t(kRepositoryCaseSensitive)) |
                     (parent->attributes & kRepositoryCaseSensitive);
        const uint8_t mode = IsCaseSensitive() ? 1 : 0;
        files.caseSensitive = mode;
        // The sub-repositories were placed under the old mode: the lookup by halving needs
        // them in the order of the new one.
        if (subRepositories.caseSensitive != mode) {
            subRepositories.caseSensitive = mode;
            subRepositories.Sort();
        }
    }
    // These are plain addresses of this object, so the tree must be linked again if the repository
    // is moved elsewhere.
    for (uint32_t i = 1; CRepositoryFile* f = files.Entry(i); ++i) f->repository = this;
    for (uint32_t i = 1; CRepositoryObj* r = subRepositories.Entry(i); ++i) r->SetParent(this);
}

uint32_t CRepositoryObj::CountSubRepositories() const {
    uint32_t n = 0;
    for (uint32_t i = 1; const CRepositoryObj* r = subRepositories.Entry(i); ++i)
        n += !r->IsDeleted();
    return n;
}

// The reference is to a member of the repository where the walk stops, so it lasts only as long as
// that one does.
const CSCMQMProRepositoryIntegration& CRepositoryObj::GetEffectiveQMProIntegration() const {
    const CRepositoryObj* r = this;
    while (r->inheritIntegration && r->parent) r = r->parent;
    return r->integration;
}

uint32_t CountNonDeletedItems(const CRepositoryObj& repository, bool recursive) {
    uint32_t n = 0;
    for (uint32_t i = 1; const CRepositoryFile* f = repository.files.Entry(i); ++i)
        n += !f->IsDeleted();
    if (!recursive) return n;
    // A deleted sub-repository cuts off its whole branch. With 2 live files here, 4 in a live
    // sub-repository and 5 in a deleted one, the result is 6, or 2 when not recursive.
    for (uint32_t i = 1; const CRepositoryObj* r = repository.subRepositories.Entry(i); ++i) {
        if (!r->IsDeleted()) n += CountNonDeletedItems(*r, true);
    }
    return n;
}
