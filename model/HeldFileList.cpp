/*
 * Keeps a received file list as encoded bytes and decodes an entry only when it is wanted. Read
 * walks the message once, noting the byte span of each entry and copying whole entries into
 * blocks; later calls find the block by the span's start and decode from there. Positions count
 * from 1. Taking or dropping an entry lowers its block's count, and the block's bytes are freed
 * when none of its entries is held.
 */
#include "model/HeldFileList.h"

#include <algorithm>
#include <utility>

#include "core/protocol/CQMReqBuffer.h"

namespace {

// The start of a position whose entry was taken.
constexpr uint32_t kTaken = 0xFFFFFFFFu;

}  // namespace

// Entries' wire form, whole entries: a message of its own (the header of the one read, for its
// text encoding, then the bytes of its entries; the last block runs on to the end of the
// message read). An entry decodes from its block bounded by its end
// (CSCMFileListObj::ReadBounded), as CSCMFileList::Read decodes it from the message, so where
// the blocks are cut changes nothing.
struct HeldFileList::Piece {
    std::unique_ptr<CQMReqBuffer> bytes;  // null once none of its entries is held
    uint32_t first = 0;                   // where its bytes start in the message read
    uint32_t left = 0;                    // its entries still held
};

HeldFileList::HeldFileList() = default;
HeldFileList::~HeldFileList() = default;

bool HeldFileList::Read(CQMReqBuffer& buffer, HeldFileList& list, uint32_t pieceBytes) {
    list.pieces.clear();
    list.spans.clear();
    const ListCount n =
        ReadListHeadWithCaseByte(buffer, CSCMFileListObj::kMinWireBytes, list.caseSensitive);
    if (n.absent) return false;
    if (n.count == 0) return true;
    list.spans.reserve(n.count);
    const auto addPiece = [&](uint32_t from, uint32_t to, uint32_t entries) {
        Piece piece;
        piece.first = from;
        piece.left = entries;
        piece.bytes = std::make_unique<CQMReqBuffer>(MessageHeader::kSize + (to - from) + 1);
        piece.bytes->SetHeader(buffer.GetHeaderEcho(), buffer.GetHeaderTypeId(),
                               buffer.GetHeaderFlags());
        piece.bytes->WriteReqBytes(buffer.Data() + from, to - from);
        list.pieces.push_back(std::move(piece));
    };
    // Decoded into only to move the cursor past each entry, which is how its end is found; the
    // content is overwritten by the next one.
    CSCMFileListObj scratch;
    uint32_t pieceStart = buffer.GetCursor();
    uint32_t pieceEntries = 0;
    for (uint32_t i = 0; i < n.count; ++i) {
        const uint32_t start = buffer.GetCursor();
        // Blocks are cut only between entries, so they can exceed pieceBytes. With pieceBytes 100
        // and entries of 60 bytes, the third starts at offset 120 and closes a block of two. The
        // entry count test prevents an empty block.
        if (pieceEntries != 0 && start - pieceStart >= pieceBytes) {
            addPiece(pieceStart, start, pieceEntries);
            pieceStart = start;
            pieceEntries = 0;
        }
        ++pieceEntries;
        scratch.Read(buffer);
        list.spans.push_back({start, buffer.GetCursor()});
    }
    addPiece(pieceStart, std::min(buffer.GetEnd(), buffer.BlockSize()), pieceEntries);
    return true;
}

// Decode, FlagsOf and Release index without checking, so their callers test the position here
// first.
bool HeldFileList::IsHeld(uint32_t position) const {
    return position >= 1 && position <= spans.size() && spans[position - 1].start != kTaken;
}

// Finds the first block starting behind the offset and steps back one: with blocks at 20, 140 and
// 260, offset 140 finds index 2 and returns 1. This needs the blocks in ascending order, as Read
// appends them.
size_t HeldFileList::PieceOf(uint32_t start) const {
    const auto after = std::upper_bound(pieces.begin(), pieces.end(), start,
                                        [](uint32_t s, const Piece& p) { return s < p.first; });
    return size_t(after - pieces.begin()) - 1;
}

void HeldFileList::Decode(uint32_t position, CSCMFileListObj& entry) const {
    const Span& span = spans[position - 1];
    const Piece& piece = pieces[PieceOf(span.start)];
    // Spans are offsets in the original message. An entry at 170 in a block that starts at 140
    // lies 30 bytes behind the block's header.
    const uint32_t from = MessageHeader::kSize + (span.start - piece.first);
    entry.ReadBounded(*piece.bytes, from, from + (span.end - span.start));
}

uint32_t HeldFileList::FlagsOf(uint32_t position) const {
    const Span& span = spans[position - 1];
    uint32_t flags = 0;
    // An entry shorter than its flags field counts as having none set; reading on would take bytes
    // of the next entry.
    if (span.end - span.start < sizeof flags) return 0;
    const Piece& piece = pieces[PieceOf(span.start)];
    piece.bytes->SetCursor(MessageHeader::kSize + (span.start - piece.first));
    ReadReqU32(*piece.bytes, flags);
    return flags;
}

void HeldFileList::Release(uint32_t position) {
    Span& span = spans[position - 1];
    Piece& piece = pieces[PieceOf(span.start)];
    // Only the bytes go; the emptied block stays in the vector so that PieceOf still finds its
    // neighbours.
    if (--piece.left == 0) piece.bytes.reset();
    // Set last, since the start is needed above to find the block.
    span.start = kTaken;
}

// The result points to the caller's scratch entry, so the next Peek with the same scratch
// overwrites it.
const CSCMFileListObj* HeldFileList::Peek(uint32_t position, CSCMFileListObj& scratch) const {
    if (!IsHeld(position)) return nullptr;
    Decode(position, scratch);
    return &scratch;
}

std::unique_ptr<CSCMFileListObj> HeldFileList::Take(uint32_t position) {
    if (!IsHeld(position)) return nullptr;
    auto entry = std::make_unique<CSCMFileListObj>();
    // Decoding has to precede Release, which may free the bytes.
    Decode(position, *entry);
    Release(position);
    return entry;
}

std::unique_ptr<CSCMFileList> HeldFileList::TakeAll() {
    auto list = std::make_unique<CSCMFileList>();
    list->caseSensitive = caseSensitive;
    list->Reserve(GetCount());
    // Blocks are freed along the way, so the encoded and decoded forms of a long list do not both
    // exist in full. Take leaves the number of positions unchanged, which keeps the loop bound
    // steady.
    for (uint32_t i = 1; i <= GetCount(); ++i) list->Append(Take(i));
    pieces.clear();
    spans.clear();
    return list;
}

template <class Counted>
uint32_t HeldFileList::CountHeld(Counted counted) const {
    uint32_t n = 0;
    for (uint32_t i = 1; IsHeld(i); ++i) n += counted(FlagsOf(i));
    return n;
}

uint32_t HeldFileList::CountFiles() const {
    return CountHeld(CountsAsFile);
}

uint32_t HeldFileList::CountSubRepositories() const {
    return CountHeld(CountsAsSubRepository);
}

// keep is indexed by position, so its element 0 is unused; positions beyond its end are kept.
// Later entries move up: dropping 2 of 3 makes the old position 3 the new 2.
void HeldFileList::KeepPositions(const std::vector<bool>& keep) {
    uint32_t kept = 0;
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (i < keep.size() && !keep[i]) {
            if (IsHeld(i)) Release(i);
            continue;
        }
        // Compacting in place works because the write index never passes the one being read.
        spans[kept++] = spans[i - 1];
    }
    spans.resize(kept);
}

void HeldFileList::RemoveDuplicateEntries(HeldFileList& list) {
    SharedFileDuplicates duplicates;
    CSCMFileListObj scratch;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        if (!list.IsHeld(i)) continue;
        const uint32_t flags = list.FlagsOf(i);
        // Only shared entries that are not sub-repositories can be duplicates here. Testing the
        // flags first spares the others a full decode.
        if ((flags & (kFileListSubRepository | kFileListShared)) != kFileListShared) continue;
        duplicates.Note(i, *list.Peek(i, scratch));
    }
    // Removal waits until the loop is done, because it renumbers the positions that were noted.
    list.KeepPositions(duplicates.Kept(list.GetCount()));
}

// These two overloads let the same calling code walk either kind of list. This one returns the
// list's own entry and ignores the scratch.
const CSCMFileListObj* PeekEntry(const CSCMFileList& list, uint32_t position, CSCMFileListObj&) {
    return list.Entry(position);
}

const CSCMFileListObj* PeekEntry(const HeldFileList& list, uint32_t position,
                                 CSCMFileListObj& scratch) {
    return list.Peek(position, scratch);
}
