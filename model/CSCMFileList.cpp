#include "model/CSCMFileList.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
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

// What a read would take past to is not there, as nothing is past the end of a message. Where
// an entry's reads found every value they needed, the bound changes nothing; only a
// count inside it (the custom values) looks past what it takes, and only once the bytes after
// it are fewer than the 12 a value takes at least. So an entry that one smallest entry or more
// follows is read in place, and only one near the end of the message from a copy of its bytes.
void CSCMFileListObj::ReadBounded(CQMReqBuffer& source, uint32_t from, uint32_t to) {
    source.SetCursor(from);
    if (source.GetRemaining() - (to - from) >= kMinWireBytes) {
        Read(source);
        return;
    }
    CQMReqBuffer bytes(MessageHeader::kSize + (to - from) + 1);
    bytes.SetHeader(source.GetHeaderEcho(), source.GetHeaderTypeId(), source.GetHeaderFlags());
    bytes.WriteReqBytes(source.Data() + from, to - from);
    bytes.SetCursor(MessageHeader::kSize);
    Read(bytes);
    source.SetCursor(to);
}

CSCMFileList::CSCMFileList() = default;
CSCMFileList::~CSCMFileList() = default;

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
        const uint32_t start = buffer.GetCursor();
        entry->Read(buffer);
        // Near the end of the message, once more as if nothing followed it.
        if (buffer.GetRemaining() < CSCMFileListObj::kMinWireBytes) {
            const uint32_t end = buffer.GetCursor();
            entry = std::make_unique<CSCMFileListObj>();
            entry->ReadBounded(buffer, start, end);
        }
        list.Append(std::move(entry));
    }
    return true;
}

void CSCMFileList::KeepPositions(const std::vector<bool>& keep) {
    const uint32_t before = GetCount();
    uint32_t kept = 0;
    for (uint32_t i = 1; i <= before; ++i) {
        CSCMFileListObj* e = Entry(i);
        if (i < keep.size() && !keep[i]) {
            delete e;
            continue;
        }
        if (++kept != i) SetItem(kept, &e);
    }
    if (kept != before) Remove(before - kept, kept + 1);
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
    for (uint32_t i = 1; const CSCMFileListObj* e = Entry(i); ++i) n += CountsAsFile(e->flags);
    return n;
}

uint32_t CSCMFileList::CountSubRepositories() const {
    uint32_t n = 0;
    for (uint32_t i = 1; const CSCMFileListObj* e = Entry(i); ++i)
        n += CountsAsSubRepository(e->flags);
    return n;
}

namespace {

bool IsSharedFile(const CSCMFileListObj& e) {
    return e.IsFile() && (e.flags & kFileListShared) != 0;
}

// Whether a shared entry names its share base: only such entries can be copies of one file.
bool PointsAtShareBase(const CSCMFileListObj& e) {
    return e.shareBasePath || (e.flags & kFileListShareBase) != 0;
}

// Copies of one shared file have the same name, check-out location and share base: the three
// as one text. The parts are taken as C texts (to the first zero byte), each with its length,
// so no two different triples give one text.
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

}  // namespace

void SharedFileDuplicates::Note(uint32_t position, const CSCMFileListObj& entry) {
    if (!IsSharedFile(entry) || !PointsAtShareBase(entry)) return;
    copies.emplace_back(position, SharedFileKey(entry));
    uint32_t& keeper = keepers.try_emplace(copies.back().second, 0).first->second;
    if (keeper == 0 && !entry.locationMismatch) keeper = position;
}

std::vector<bool> SharedFileDuplicates::Kept(uint32_t count) const {
    std::vector<bool> kept;
    for (const auto& [position, key] : copies) {
        const uint32_t keeper = keepers.at(key);
        if (keeper == 0 || keeper == position || position > count) continue;
        if (kept.empty()) kept.assign(uint64_t(count) + 1, true);
        kept[position] = false;
    }
    return kept;
}

void CSCMFileList::RemoveDuplicateEntries(CSCMFileList& list) {
    // One pass finds the keepers, one more lets the others go and closes the gaps.
    SharedFileDuplicates duplicates;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        if (const CSCMFileListObj* e = list.Entry(i)) duplicates.Note(i, *e);
    }
    list.KeepPositions(duplicates.Kept(list.GetCount()));
}

void SharedFileCopies::Take(const CSCMFileListObj& entry) {
    if (entry.IsFile() && PointsAtShareBase(entry)) taken.insert(SharedFileKey(entry));
}

bool SharedFileCopies::IsCopyOfTaken(const CSCMFileListObj& entry) const {
    return !taken.empty() && PointsAtShareBase(entry) && taken.count(SharedFileKey(entry)) != 0;
}
