#include "model/CSCMFileList.h"

#include <algorithm>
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

namespace {

// The start of a position that holds no entry in its wire form.
constexpr uint32_t kNotHeld = 0xFFFFFFFFu;

thread_local bool heldReading = false;

// Decodes the entry whose wire form is bytes [from, to) of the source, as if nothing followed
// it: what a read would take past to is not there, as nothing is past the end of a message.
// Both readers decode every entry so, bounded by where it ended when the list was read, so
// that what lies after it (more entries, the rest of the answer, or nothing) never changes
// it. Where an entry's reads found every value they needed, the bound changes nothing; only a
// count inside it (the custom values) looks past what it takes, and only once the bytes after
// it are fewer than the 12 a value takes at least. So an entry that one smallest entry or
// more follows is read in place.
void DecodeEntry(CQMReqBuffer& source, uint32_t from, uint32_t to, CSCMFileListObj& entry) {
    source.SetCursor(from);
    if (source.GetRemaining() - (to - from) >= CSCMFileListObj::kMinWireBytes) {
        entry.Read(source);
        return;
    }
    CQMReqBuffer bytes(MessageHeader::kSize + (to - from) + 1);
    bytes.SetHeader(source.GetHeaderEcho(), source.GetHeaderTypeId(), source.GetHeaderFlags());
    bytes.WriteReqBytes(source.Data() + from, to - from);
    bytes.SetCursor(MessageHeader::kSize);
    entry.Read(bytes);
    source.SetCursor(to);
}

}  // namespace

// The held entries' wire form, in pieces of whole entries: each piece a message of its own
// (the header of the one read, for its text encoding, then the bytes of its entries; the last
// piece runs on to the end of the message read). An entry decodes from its piece bounded by
// its end (DecodeEntry), as Read decodes it from the message, so where the pieces are cut
// changes nothing. A piece goes as soon as none of its entries is held, so a walk gives the
// bytes back as it goes.
struct CSCMFileList::HeldEntries {
    struct Piece {
        std::unique_ptr<CQMReqBuffer> bytes;
        uint32_t first = 0;  // where its bytes start in the message read
        uint32_t left = 0;   // its entries still held
    };
    std::vector<Piece> pieces;     // by first
    std::vector<uint32_t> starts;  // one a position, in the message read; kNotHeld if decoded
    std::vector<uint32_t> ends;    // where each entry's wire form ends, beside its start
    uint32_t left = 0;             // starts that are not kNotHeld

    Piece& PieceOf(uint32_t start) {
        auto after = std::upper_bound(pieces.begin(), pieces.end(), start,
                                      [](uint32_t s, const Piece& p) { return s < p.first; });
        return *(after - 1);
    }
    // Decodes the entry of a held position from its piece.
    void Decode(uint32_t position, CSCMFileListObj& entry) {
        const uint32_t start = starts[position - 1];
        Piece& piece = PieceOf(start);
        const uint32_t from = MessageHeader::kSize + (start - piece.first);
        DecodeEntry(*piece.bytes, from, from + (ends[position - 1] - start), entry);
    }
    // The flags of a held position's entry, which lead its wire form (0 for one too short).
    uint32_t FlagsOf(uint32_t position) {
        const uint32_t start = starts[position - 1];
        uint32_t flags = 0;
        if (ends[position - 1] - start < sizeof flags) return 0;
        Piece& piece = PieceOf(start);
        piece.bytes->SetCursor(MessageHeader::kSize + (start - piece.first));
        ReadReqU32(*piece.bytes, flags);
        return flags;
    }
    // The entry of a held position is no longer held; true when none is left at all.
    bool Release(uint32_t position) {
        Piece& piece = PieceOf(starts[position - 1]);
        if (--piece.left == 0) piece.bytes.reset();
        starts[position - 1] = kNotHeld;
        return --left == 0;
    }
    void AddPiece(const CQMReqBuffer& message, uint32_t from, uint32_t to, uint32_t entries) {
        Piece piece;
        piece.first = from;
        piece.left = entries;
        piece.bytes = std::make_unique<CQMReqBuffer>(MessageHeader::kSize + (to - from) + 1);
        piece.bytes->SetHeader(message.GetHeaderEcho(), message.GetHeaderTypeId(),
                               message.GetHeaderFlags());
        piece.bytes->WriteReqBytes(message.Data() + from, to - from);
        pieces.push_back(std::move(piece));
    }
};

CSCMFileList::CSCMFileList() = default;
CSCMFileList::~CSCMFileList() = default;

bool CSCMFileList::Write(const CSCMFileList* list, CQMReqBuffer& buffer) {
    if (!list || !list->held) {
        WriteListWithCaseByte<CSCMFileListObj>(buffer, list, list && list->caseSensitive);
        return true;
    }
    uint32_t present = 0;
    for (uint32_t i = 1; i <= list->GetCount(); ++i) present += list->Entry(i) || list->IsHeld(i);
    buffer.WriteReqU32(present);
    buffer.WriteReqU8(list->caseSensitive ? 1 : 0);
    CSCMFileListObj scratch;
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        if (const CSCMFileListObj* entry = list->Peek(i, scratch)) entry->Write(buffer);
    }
    return true;
}

bool CSCMFileList::Read(CQMReqBuffer& buffer, CSCMFileList& list) {
    if (HeldFileListReading::Active()) return ReadHeld(buffer, list);
    const ListCount n =
        ReadListHeadWithCaseByte(buffer, CSCMFileListObj::kMinWireBytes, list.caseSensitive);
    if (n.absent) return false;
    list.Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto entry = std::make_unique<CSCMFileListObj>();
        const uint32_t start = buffer.GetCursor();
        entry->Read(buffer);
        // Near the end of the message, once more as if nothing followed it (DecodeEntry).
        if (buffer.GetRemaining() < CSCMFileListObj::kMinWireBytes) {
            const uint32_t end = buffer.GetCursor();
            entry = std::make_unique<CSCMFileListObj>();
            DecodeEntry(buffer, start, end, *entry);
        }
        list.Append(std::move(entry));
    }
    return true;
}

bool CSCMFileList::ReadHeld(CQMReqBuffer& buffer, CSCMFileList& list, uint32_t pieceBytes) {
    if (list.held) {
        const HeldFileListReading plain(false);
        return Read(buffer, list);
    }
    const ListCount n =
        ReadListHeadWithCaseByte(buffer, CSCMFileListObj::kMinWireBytes, list.caseSensitive);
    if (n.absent) return false;
    if (n.count == 0) return true;
    auto held = std::make_unique<HeldEntries>();
    held->starts.reserve(uint64_t(list.GetCount()) + n.count);
    held->starts.assign(list.GetCount(), kNotHeld);
    held->ends.reserve(held->starts.capacity());
    held->ends.assign(list.GetCount(), kNotHeld);
    CSCMFileListObj scratch;
    uint32_t pieceStart = buffer.GetCursor();
    uint32_t pieceEntries = 0;
    for (uint32_t i = 0; i < n.count; ++i) {
        const uint32_t start = buffer.GetCursor();
        if (pieceEntries != 0 && start - pieceStart >= pieceBytes) {
            held->AddPiece(buffer, pieceStart, start, pieceEntries);
            pieceStart = start;
            pieceEntries = 0;
        }
        held->starts.push_back(start);
        ++pieceEntries;
        scratch.Read(buffer);
        held->ends.push_back(buffer.GetCursor());
    }
    held->AddPiece(buffer, pieceStart, std::min(buffer.GetEnd(), buffer.BlockSize()), pieceEntries);
    held->left = n.count;
    const void* none = nullptr;
    list.Insert(n.count, kLast, &none, 0);
    list.held = std::move(held);
    return true;
}

bool CSCMFileList::IsHeld(uint32_t position) const {
    return held && position >= 1 && position <= held->starts.size() &&
           held->starts[position - 1] != kNotHeld;
}

CSCMFileListObj* CSCMFileList::DecodeHeldAt(uint32_t position) {
    auto entry = std::make_unique<CSCMFileListObj>();
    held->Decode(position, *entry);
    // The last held entry taken: what is left of the held form goes at once.
    if (held->Release(position)) held.reset();
    CSCMFileListObj* decoded = entry.release();
    const void* item = decoded;
    SetItem(position, &item);
    return decoded;
}

CSCMFileListObj* CSCMFileList::WalkEntry(uint32_t position) {
    if (CSCMFileListObj* entry = Entry(position)) return entry;
    return IsHeld(position) ? DecodeHeldAt(position) : nullptr;
}

const CSCMFileListObj* CSCMFileList::Peek(uint32_t position, CSCMFileListObj& scratch) const {
    if (const CSCMFileListObj* entry = Entry(position)) return entry;
    if (!IsHeld(position)) return nullptr;
    held->Decode(position, scratch);
    return &scratch;
}

bool CSCMFileList::FlagsAt(uint32_t position, uint32_t& flags) const {
    if (const CSCMFileListObj* entry = Entry(position)) {
        flags = entry->flags;
        return true;
    }
    if (!IsHeld(position)) return false;
    flags = held->FlagsOf(position);
    return true;
}

void CSCMFileList::DecodeHeldEntries() {
    for (uint32_t i = 1; held && i <= GetCount(); ++i) {
        if (IsHeld(i)) DecodeHeldAt(i);
    }
}

void CSCMFileList::Remove(uint32_t n, uint32_t position) {
    const uint32_t before = GetCount();
    if (held && n != 0 && position != 0 && (position == kLast || position <= before)) {
        if (position == kLast) position = before;
        const auto removed = uint32_t(std::min<uint64_t>(n, uint64_t(before) - position + 1));
        bool noneLeft = false;
        for (uint32_t i = position; i < position + removed; ++i) {
            if (IsHeld(i)) noneLeft = held->Release(i);
        }
        held->starts.erase(held->starts.begin() + (position - 1),
                           held->starts.begin() + (position - 1 + removed));
        held->ends.erase(held->ends.begin() + (position - 1),
                         held->ends.begin() + (position - 1 + removed));
        if (noneLeft) held.reset();
    }
    OwningList<CSCMFileListObj>::Remove(n, position);
}

uint32_t CSCMFileList::Insert(uint32_t n, uint32_t position, const void* item, uint32_t size) {
    DecodeHeldEntries();
    return OwningList<CSCMFileListObj>::Insert(n, position, item, size);
}

void CSCMFileList::Swap(uint32_t a, uint32_t b) {
    DecodeHeldEntries();
    OwningList<CSCMFileListObj>::Swap(a, b);
}

void CSCMFileList::Move(uint32_t from, uint32_t to) {
    DecodeHeldEntries();
    OwningList<CSCMFileListObj>::Move(from, to);
}

void CSCMFileList::Sort() {
    DecodeHeldEntries();
    OwningList<CSCMFileListObj>::Sort();
}

HeldFileListReading::HeldFileListReading(bool hold) : m_Previous(heldReading) {
    heldReading = hold;
}

HeldFileListReading::~HeldFileListReading() {
    heldReading = m_Previous;
}

bool HeldFileListReading::Active() {
    return heldReading;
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
    uint32_t flags = 0;
    for (uint32_t i = 1; FlagsAt(i, flags); ++i)
        n += (flags & (kFileListSubRepository | kFileListRemoved)) == 0;
    return n;
}

uint32_t CSCMFileList::CountSubRepositories() const {
    uint32_t n = 0;
    uint32_t flags = 0;
    for (uint32_t i = 1; FlagsAt(i, flags); ++i) n += (flags & kFileListSubRepository) != 0;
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

void CSCMFileList::RemoveDuplicateEntries(CSCMFileList& list) {
    // Only shared file entries take part: those still in their wire form are decoded (few in
    // a listing), the rest stay as they are and are passed over as any other entry is.
    uint32_t flags = 0;
    for (uint32_t i = 1; list.held && i <= list.GetCount(); ++i) {
        if (list.IsHeld(i) && list.FlagsAt(i, flags) && (flags & kFileListSubRepository) == 0 &&
            (flags & kFileListShared) != 0) {
            list.DecodeHeldAt(i);
        }
    }
    // Copies of one shared file form a group (one key); its first copy without a location
    // mismatch is kept and the others go, and a group whose every copy has a mismatch stays
    // whole. One pass finds the keepers, one more lets the others go and closes the gaps.
    const uint32_t count = list.GetCount();
    std::vector<std::pair<uint32_t, std::string>> copies;  // position and key, in list order
    std::unordered_map<std::string, uint32_t> keepers;     // 0: no copy without a mismatch yet
    for (uint32_t i = 1; i <= count; ++i) {
        const CSCMFileListObj* e = list.Entry(i);
        if (!e || !IsSharedFile(*e) || !PointsAtShareBase(*e)) continue;
        copies.emplace_back(i, SharedFileKey(*e));
        uint32_t& keeper = keepers.try_emplace(copies.back().second, 0).first->second;
        if (keeper == 0 && !e->locationMismatch) keeper = i;
    }
    if (copies.size() < 2) return;
    uint32_t kept = 0;
    auto copy = copies.begin();
    for (uint32_t i = 1; i <= count; ++i) {
        CSCMFileListObj* e = list.Entry(i);
        if (copy != copies.end() && copy->first == i) {
            const uint32_t keeper = keepers[(copy++)->second];
            if (keeper != 0 && keeper != i) {
                delete e;
                continue;
            }
        }
        if (++kept == i) continue;
        list.SetItem(kept, &e);
        if (list.held) {
            list.held->starts[kept - 1] = list.held->starts[i - 1];
            list.held->ends[kept - 1] = list.held->ends[i - 1];
        }
    }
    if (kept == count) return;
    // The gone copies were decoded, so no held entry is among the positions left behind.
    if (list.held) {
        list.held->starts.resize(kept);
        list.held->ends.resize(kept);
    }
    list.OwningList<CSCMFileListObj>::Remove(count - kept, kept + 1);
}

void SharedFileCopies::Take(const CSCMFileListObj& entry) {
    if (entry.IsFile() && PointsAtShareBase(entry)) taken.insert(SharedFileKey(entry));
}

bool SharedFileCopies::IsCopyOfTaken(const CSCMFileListObj& entry) const {
    return !taken.empty() && PointsAtShareBase(entry) && taken.count(SharedFileKey(entry)) != 0;
}
