#include "model/CSCMFileList.h"

#include <cstring>
#include <vector>

#include "core/io/PathText.h"
#include "core/protocol/CQMReqBuffer.h"

namespace {

void WriteOptionalString(CQMReqBuffer& buffer, const std::unique_ptr<CQMString>& s) {
    WriteOptional(buffer, s,
                  [](CQMReqBuffer& b, const CQMString& text) { b.WriteReqString(text); });
}

void ReadOptionalString(CQMReqBuffer& buffer, std::unique_ptr<CQMString>& s) {
    ReadOptional(buffer, s, [](CQMReqBuffer& b, CQMString& text) { ReadReqString(b, text); });
}

void ReadCompactString(CQMReqBuffer& buffer, CompactText& s) {
    CQMString text;
    ReadReqString(buffer, text);
    s.Set(std::move(text));
}

}  // namespace

void CSCMFileListObj::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(flags);
    buffer.WriteReqString(repositoryPath);
    buffer.WriteReqString(name);
    buffer.WriteReqU32(firstNumber);
    buffer.WriteReqU16(fileType);
    buffer.WriteReqU32(size);
    modified.Write(buffer);
    buffer.WriteReqString(version);
    buffer.WriteReqU32(checksum);
    buffer.WriteReqString(checkedOutBy.Get());
    buffer.WriteReqString(checkoutLocation.Get());
    buffer.WriteReqString(firstText.Get());
    buffer.WriteReqString(secondText.Get());
    lastCheckin.Write(buffer);
    WriteOptionalString(buffer, locationMismatch);
    WriteOptionalString(buffer, shareBasePath);
    buffer.WriteReqU8(customFieldValues ? 1 : 0);
    if (customFieldValues) customFieldValues->Write(buffer);
    buffer.WriteReqU32(stateId);
    buffer.WriteReqU32(holdingRepositoryId);
    buffer.WriteReqU32(ownRepositoryId);
}

void CSCMFileListObj::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, flags);
    ReadReqString(buffer, repositoryPath);
    ReadReqString(buffer, name);
    ReadReqU32(buffer, firstNumber);
    ReadReqU16(buffer, fileType);
    ReadReqU32(buffer, size);
    modified.Read(buffer);
    ReadReqString(buffer, version);
    ReadReqU32(buffer, checksum);
    ReadCompactString(buffer, checkedOutBy);
    ReadCompactString(buffer, checkoutLocation);
    ReadCompactString(buffer, firstText);
    ReadCompactString(buffer, secondText);
    lastCheckin.Read(buffer);
    ReadOptionalString(buffer, locationMismatch);
    ReadOptionalString(buffer, shareBasePath);
    customFieldValues.reset();
    uint8_t present = 0;
    ReadReqU8(buffer, present);
    if (present) {
        customFieldValues = std::make_unique<CSCMCustomFieldValueList>();
        customFieldValues->Read(buffer);
    }
    ReadReqU32(buffer, stateId);
    ReadReqU32(buffer, holdingRepositoryId);
    ReadReqU32(buffer, ownRepositoryId);
}

CQMString CSCMFileListObj::GetBasePath() const {
    if (shareBasePath) return *shareBasePath;
    CQMString path;
    JoinPathParts(repositoryPath, name, path, '/');
    return path;
}

bool CSCMFileList::Write(const CSCMFileList* list, CQMReqBuffer& buffer) {
    WriteListWithCaseByte<CSCMFileListObj>(buffer, list, list && list->caseSensitive);
    return true;
}

bool CSCMFileList::Read(CQMReqBuffer& buffer, CSCMFileList& list) {
    const ListCount n =
        ReadListHeadWithCaseByte(buffer, CSCMFileListObj::kMinWireBytes, list.caseSensitive);
    if (n.absent) return false;
    list.Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto entry = std::make_unique<CSCMFileListObj>();
        entry->Read(buffer);
        list.Append(std::move(entry));
    }
    return true;
}

int32_t CSCMFileList::CompareText(const CQMString& a, const CQMString& b) const {
    return a.Compare(b, caseSensitive == 0);
}

int32_t CSCMFileList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const CSCMFileListObj*>(a);
    const auto* y = reinterpret_cast<const CSCMFileListObj*>(b);
    if (!x || !y) return 0;
    if (int32_t c = CompareText(x->repositoryPath, y->repositoryPath)) return c < 0 ? -1 : 1;
    if (x->IsFile() != y->IsFile()) return x->IsFile() ? 1 : -1;
    const int32_t c = CompareText(x->name, y->name);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool CSCMFileList::AddEntry(std::unique_ptr<CSCMFileListObj>& entry, bool sorted,
                            uint32_t duplicateMode) {
    if (!entry) return false;
    if (duplicateMode == kAddUnlessFound) {
        if (FindEntry(entry->repositoryPath, entry->name, entry->IsFile())) return false;
    } else if (duplicateMode != kAddAlways) {
        return false;
    }
    if (sorted) {
        AddSorted(reinterpret_cast<uintptr_t>(entry.release()));
    } else {
        Append(std::move(entry));
    }
    return true;
}

CSCMFileListObj* CSCMFileList::FindEntry(const CQMString& repositoryPath, const CQMString& name,
                                         bool wantFile) const {
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        CSCMFileListObj* e = Entry(i);
        if (!e || e->IsFile() != wantFile) continue;
        if (CompareText(e->name, name) == 0 && CompareText(e->repositoryPath, repositoryPath) == 0)
            return e;
    }
    return nullptr;
}

uint32_t CSCMFileList::CountFiles() const {
    uint32_t n = 0;
    for (uint32_t i = 1; const CSCMFileListObj* e = Entry(i); ++i)
        n += (e->flags & (kFileListSubRepository | kFileListRemoved)) == 0;
    return n;
}

uint32_t CSCMFileList::CountSubRepositories() const {
    uint32_t n = 0;
    for (uint32_t i = 1; const CSCMFileListObj* e = Entry(i); ++i) n += e->IsSubRepository();
    return n;
}

namespace {

bool IsSharedFile(const CSCMFileListObj& e) {
    return e.IsFile() && (e.flags & kFileListShared) != 0;
}

// Whether two entries are copies of one shared file. The first check (both shared file
// entries) is left to the caller, which checks more or less of it.
bool PointsAtShareBase(const CSCMFileListObj& e) {
    return e.shareBasePath || (e.flags & kFileListShareBase) != 0;
}

bool SameSharedFile(const CSCMFileListObj& e, const CSCMFileListObj& f) {
    return e.name == f.name && e.checkoutLocation == f.checkoutLocation && PointsAtShareBase(e) &&
           PointsAtShareBase(f) && e.GetBasePath() == f.GetBasePath();
}

// What SameSharedFile compares, as one text: equal texts for the same shared file. The parts
// are compared as C texts (to the first zero byte), and each goes with its length, so no two
// different triples give one text.
std::string SharedFileKey(const CSCMFileListObj& e) {
    const CQMString base = e.GetBasePath();
    std::string key;
    for (const char* part : {e.name.GetText(), e.checkoutLocation.GetText(), base.GetText()}) {
        const size_t n = std::strlen(part);
        key += std::to_string(n);
        key += ':';
        key.append(part, n);
    }
    return key;
}

void RemoveAt(CSCMFileList& list, uint32_t position) {
    delete list.Entry(position);
    list.Remove(1, position);
}

}  // namespace

void CSCMFileList::RemoveDuplicateEntries(CSCMFileList& list) {
    bool moreCandidates = true;
    std::vector<uint32_t> remembered;
    for (uint32_t i = 1; i <= list.GetCount() && moreCandidates; ++i) {
        remembered.clear();
        CSCMFileListObj* e = list.Entry(i);
        if (!e || !IsSharedFile(*e)) continue;
        bool keepFound = !e->locationMismatch;
        moreCandidates = false;
        for (uint32_t j = i + 1; j <= list.GetCount();) {
            const CSCMFileListObj* f = list.Entry(j);
            if (f && IsSharedFile(*f)) {
                moreCandidates = true;
                if (SameSharedFile(*e, *f)) {
                    if (keepFound) {
                        RemoveAt(list, j);
                        continue;
                    }
                    if (!f->locationMismatch) {
                        keepFound = true;
                    } else {
                        remembered.push_back(j);
                    }
                }
            }
            ++j;
        }
        // When every copy has a location mismatch, all of them stay.
        if (!keepFound) continue;
        for (auto it = remembered.rbegin(); it != remembered.rend(); ++it) RemoveAt(list, *it);
        if (e->locationMismatch) {
            RemoveAt(list, i);
            --i;
        }
    }
}

void SharedFileCopies::Take(const CSCMFileListObj& entry) {
    if (entry.IsFile() && PointsAtShareBase(entry)) taken.insert(SharedFileKey(entry));
}

bool SharedFileCopies::IsCopyOfTaken(const CSCMFileListObj& entry) const {
    return !taken.empty() && PointsAtShareBase(entry) && taken.count(SharedFileKey(entry)) != 0;
}
