#pragma once
// The file list: what the server answers when asked which files and sub-repositories a
// repository holds, with each file's version, type, size, dates, checksum and check-out
// state. Every main file operation walks one. The list also removes the extra entries of a
// file shared into several of the listed repositories, so that such a file is acted on once.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "core/text/CQMString.h"
#include "core/text/CompactText.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMCustomFieldValue.h"
#include "model/RepositoryId.h"
#include "model/WireForms.h"

class CQMReqBuffer;

// Bits of CSCMFileListObj::flags; other bits are carried unchanged.
enum FileListEntryFlags : uint32_t {
    kFileListSubRepository = 0x1,
    kFileListRemoved = 0x40,
    kFileListCheckedOut = 0x100,
    kFileListShared = 0x1000,
    kFileListShareBase = 0x2000,
    kFileListPendingChange = 0x4000,
};

// One entry of a listing: a file or a sub-repository.
class CSCMFileListObj {
public:
    // The wire form of a new entry: 79 bytes, the least an entry takes.
    static constexpr uint32_t kMinWireBytes = 79;

    CSCMFileListObj() = default;
    virtual ~CSCMFileListObj() = default;
    CSCMFileListObj(const CSCMFileListObj&) = delete;
    CSCMFileListObj& operator=(const CSCMFileListObj&) = delete;

    // Every member in order; each optional member behind a presence byte.
    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    bool IsFile() const { return (flags & kFileListSubRepository) == 0; }
    bool IsSubRepository() const { return !IsFile(); }
    // The share base path when there is one, else repository path "/" name.
    CQMString GetBasePath() const;

    // The members are grouped by size, not in wire order (Read and Write keep that), so that
    // no padding sits between them: a listing holds one entry for each of its files.
    uint32_t flags = 0;        // FileListEntryFlags
    uint32_t firstNumber = 0;  // carried
    uint32_t size = 0;
    // CRC-32 of the content on the server.
    uint32_t checksum = 0;
    uint32_t stateId = 0;  // workflow state record id
    // File entry: the id of the repository named by repositoryPath.
    uint32_t holdingRepositoryId = kNoRepositoryId;
    // Sub-repository entry: the id of that sub-repository.
    uint32_t ownRepositoryId = kNoRepositoryId;
    uint16_t fileType = 0;  // FileTypeCode
    // The holding repository's path; for a sub-repository entry its own path.
    CQMString repositoryPath;
    CQMString name;
    COVDateTime modified;
    CQMString version;  // decimal text
    // Held compactly: all but always empty in a long listing.
    CompactText checkedOutBy;
    CompactText checkoutLocation;
    CompactText firstText;   // carried
    CompactText secondText;  // carried
    COVDateTime lastCheckin;
    // Present when the file is checked out to another location than the one the operation
    // runs from; holds the latter.
    std::unique_ptr<CQMString> locationMismatch;
    // For a shared file that is not its share base: the full path of the share base.
    std::unique_ptr<CQMString> shareBasePath;
    std::unique_ptr<CSCMCustomFieldValueList> customFieldValues;
};

// A list read for a walk may keep its entries in their wire form (ReadHeld): it then holds
// their bytes, copied from the answer in blocks of whole entries, and where each entry starts:
// about a hundred bytes an entry where a decoded one takes several hundred. Such an entry is a
// null pointer in its position until it is decoded; WalkEntry and Peek decode it, the counts,
// Write and RemoveDuplicateEntries see it, Remove keeps the starts in step, and anything that
// moves or adds positions decodes every held entry first. Entry and FindEntry see decoded
// entries only. A block goes once none of its entries is held any more.
class CSCMFileList : public OwningList<CSCMFileListObj> {
public:
    CSCMFileList();
    ~CSCMFileList() override;

    // The absent list is the count 0xFFFFFFFF alone. Otherwise the count, the case byte and
    // the entries.
    static bool Write(const CSCMFileList* list, CQMReqBuffer& buffer);
    // False for the absent list (nothing more read). Otherwise appends the entries in wire
    // order, without emptying or sorting the list. Under a HeldFileListReading on the thread
    // it reads as ReadHeld does.
    static bool Read(CQMReqBuffer& buffer, CSCMFileList& list);
    // The bytes of entries a held list keeps in one block, given back together.
    static constexpr uint32_t kHeldPieceBytes = 256 * 1024;
    // Reads as Read does and leaves the cursor where Read would; each entry is decoded once
    // into one scratch entry to find where it ends, and the entries stay in their wire form,
    // in blocks of about pieceBytes. Both readers decode an entry as if nothing followed its
    // end, so decoding one later gives what Read made of it, a damaged or cut one included,
    // whatever the blocks. A list held in its wire form already so reads as Read.
    static bool ReadHeld(CQMReqBuffer& buffer, CSCMFileList& list,
                         uint32_t pieceBytes = kHeldPieceBytes);

    // The entry at a position for a walk that takes the entries in turn: an entry still in
    // its wire form is decoded and from then on is an ordinary entry of the list (DeleteEntry
    // lets go of it). Null for a bad position and for one already let go.
    CSCMFileListObj* WalkEntry(uint32_t position);
    // The entry at a position for a look that keeps nothing: one still in its wire form is
    // decoded into scratch. Null for a bad position and for one let go.
    const CSCMFileListObj* Peek(uint32_t position, CSCMFileListObj& scratch) const;
    // Decodes every entry still in its wire form into its position.
    void DecodeHeldEntries();

    void Remove(uint32_t n, uint32_t position) override;
    uint32_t Insert(uint32_t n, uint32_t position, const void* item, uint32_t size) override;
    void Swap(uint32_t a, uint32_t b) override;
    void Move(uint32_t from, uint32_t to) override;
    void Sort() override;

    // Repository path, then sub-repositories before files, then name; case by the list's mode.
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    uint16_t GetGrowBy() const override { return 5; }

    enum DuplicateMode : uint32_t { kAddAlways = 0, kAddUnlessFound = 1 };
    // Takes ownership when it returns true; the caller keeps a refused entry.
    bool AddEntry(std::unique_ptr<CSCMFileListObj>& entry, bool sorted, uint32_t duplicateMode);
    // The first entry of that kind whose repository path and name equal the given ones under
    // the list's case mode.
    CSCMFileListObj* FindEntry(const CQMString& repositoryPath, const CQMString& name,
                               bool wantFile) const;

    // Files neither removed nor sub-repositories; sub-repositories, removed or not.
    uint32_t CountFiles() const;
    uint32_t CountSubRepositories() const;

    // Keeps one entry of each file shared into several listed places, preferring one without
    // a location mismatch; when every copy has a mismatch, all stay.
    static void RemoveDuplicateEntries(CSCMFileList& list);

    // 0 compares paths and names ignoring case, 1 exactly.
    uint8_t caseSensitive = 0;

private:
    struct HeldEntries;

    int32_t CompareText(const CQMString& a, const CQMString& b) const;
    // Whether the position holds an entry still in its wire form.
    bool IsHeld(uint32_t position) const;
    // The flags of the entry at a position, decoded or held; false for none there.
    bool FlagsAt(uint32_t position, uint32_t& flags) const;
    // Decodes the held entry at a position into its position.
    CSCMFileListObj* DecodeHeldAt(uint32_t position);

    std::unique_ptr<HeldEntries> held;  // null when every entry is decoded
};

// While one is alive (and holds), the file lists read on its thread keep their entries in
// their wire form (CSCMFileList::ReadHeld): a command that walks a long listing entry by entry
// then holds the answer's bytes, not every entry decoded at once. Only file lists read so;
// other threads are not affected.
class HeldFileListReading {
public:
    explicit HeldFileListReading(bool hold);
    ~HeldFileListReading();
    HeldFileListReading(const HeldFileListReading&) = delete;
    HeldFileListReading& operator=(const HeldFileListReading&) = delete;
    static bool Active();

private:
    bool m_Previous;
};

// The shared files a walk of a list has acted on, so that the walk passes over the other
// listed copies of each: where a walk takes a file entry, its later copies in the list
// (entries naming the same file, checked out to the same location, with the same share base)
// are then copies of a taken file. One lookup an entry, in place of a scan of the rest of the
// list for each entry taken; the list itself is not changed.
class SharedFileCopies {
public:
    // Records a file entry the walk acted on; an entry that points at no share base has no
    // copies and is not recorded.
    void Take(const CSCMFileListObj& entry);
    // Whether the entry (of either kind) is a copy of a file entry taken before.
    bool IsCopyOfTaken(const CSCMFileListObj& entry) const;

private:
    std::unordered_set<std::string> taken;
};
