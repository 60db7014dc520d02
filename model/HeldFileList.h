#pragma once
// The listing a command walks entry by entry (get, check-out, check-in, undo check-out), kept
// in its wire form: the entries' bytes, copied from the answer in blocks of whole entries, and
// where each entry starts and ends. About a hundred bytes an entry, where a decoded one takes
// several hundred. The walk takes each entry in turn, decoded and the caller's from then on; a
// look over the whole listing before the walk peeks into scratch and keeps nothing; a removal
// closes up the positions. Nothing here moves or adds positions: what must (a sort, an insert)
// takes every entry into a decoded CSCMFileList first (TakeAll). A block goes once none of its
// entries is held any more.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/CSCMFileList.h"

class CQMReqBuffer;

class HeldFileList {
public:
    // The bytes of entries kept in one block, given back together.
    static constexpr uint32_t kPieceBytes = 256 * 1024;

    HeldFileList();
    ~HeldFileList();
    HeldFileList(const HeldFileList&) = delete;
    HeldFileList& operator=(const HeldFileList&) = delete;

    // Reads what CSCMFileList::Read reads (false for the absent list) in place of what the list
    // held, and leaves the cursor where it would. Each entry is decoded once into one scratch
    // entry to find where it ends, and the entries stay in their wire form, in blocks of about
    // pieceBytes. Both readers decode an entry as if nothing followed its end, so decoding one
    // later gives what CSCMFileList::Read made of it, a damaged or cut one included, whatever
    // the blocks.
    static bool Read(CQMReqBuffer& buffer, HeldFileList& list, uint32_t pieceBytes = kPieceBytes);

    // The positions, taken ones included: a take leaves the later positions where they were.
    uint32_t GetCount() const { return uint32_t(spans.size()); }
    // The entry at a position, decoded into scratch for a look that keeps nothing. Null for a
    // bad position and for one taken.
    const CSCMFileListObj* Peek(uint32_t position, CSCMFileListObj& scratch) const;
    // The entry at a position, decoded; its wire form is let go. Null for a bad position and for
    // one taken before.
    std::unique_ptr<CSCMFileListObj> Take(uint32_t position);
    // Every entry not taken yet, in order, into a decoded list (the taken ones leave no gap);
    // this list is empty afterwards.
    std::unique_ptr<CSCMFileList> TakeAll();

    // From the flags, as CSCMFileList counts: up to the first position taken.
    uint32_t CountFiles() const;
    uint32_t CountSubRepositories() const;

    // Lets go of the entries at the positions that keep marks false (keep[0] is unused;
    // positions past its end stay) and closes the gaps, the others in their order.
    void KeepPositions(const std::vector<bool>& keep);
    // As CSCMFileList::RemoveDuplicateEntries; only the shared file entries are decoded (few in
    // a listing), into scratch.
    static void RemoveDuplicateEntries(HeldFileList& list);

    // 0 compares paths and names ignoring case, 1 exactly.
    uint8_t caseSensitive = 0;

private:
    struct Piece;
    struct Span {
        uint32_t start;  // in the message read; kTaken once taken
        uint32_t end;
    };

    bool IsHeld(uint32_t position) const;
    // The block that holds the entry starting there.
    size_t PieceOf(uint32_t start) const;
    void Decode(uint32_t position, CSCMFileListObj& entry) const;
    // The flags of a held entry, which lead its wire form (0 for one too short to have them).
    uint32_t FlagsOf(uint32_t position) const;
    // The entry at a held position is held no more; its block goes with its last entry.
    void Release(uint32_t position);
    template <class Counted>
    uint32_t CountHeld(Counted counted) const;

    std::vector<Piece> pieces;  // by where their bytes start
    std::vector<Span> spans;    // one a position
};

// The entry at a position of either form of a listing, for a look that keeps nothing: a decoded
// list's own, a held one's decoded into scratch. Null for a bad position and for one let go.
const CSCMFileListObj* PeekEntry(const CSCMFileList& list, uint32_t position,
                                 CSCMFileListObj& scratch);
const CSCMFileListObj* PeekEntry(const HeldFileList& list, uint32_t position,
                                 CSCMFileListObj& scratch);
