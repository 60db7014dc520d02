#pragma once
// The file list: what the server answers when asked which files and sub-repositories a
// repository holds, with each file's version, type, size, dates, checksum and check-out
// state. Every main file operation walks one. The list also removes the extra entries of a
// file shared into several of the listed repositories, so that such a file is acted on once.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
    // Reads the entry whose wire form is bytes [from, to) of the source as if nothing followed
    // it, and leaves the cursor at to: what lies after an entry in a message (more entries,
    // the rest of the answer, or nothing) never changes what it reads as.
    void ReadBounded(CQMReqBuffer& source, uint32_t from, uint32_t to);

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

// The decoded file list: every entry an object of its own. A listing that a command walks
// entry by entry is read into a HeldFileList instead (model/HeldFileList.h), which keeps the
// entries in their wire form until the walk takes each.
class CSCMFileList : public OwningList<CSCMFileListObj> {
public:
    CSCMFileList();
    ~CSCMFileList() override;

    // The absent list is the count 0xFFFFFFFF alone. Otherwise the count, the case byte and
    // the entries.
    static bool Write(const CSCMFileList* list, CQMReqBuffer& buffer);
    // False for the absent list (nothing more read). Otherwise appends the entries in wire
    // order, without emptying or sorting the list. Each entry reads as if nothing followed its
    // end (CSCMFileListObj::ReadBounded), as the held reader reads it.
    static bool Read(CQMReqBuffer& buffer, CSCMFileList& list);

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

    // Files neither removed nor sub-repositories; sub-repositories, removed or not. Both count
    // up to the first position with no entry.
    uint32_t CountFiles() const;
    uint32_t CountSubRepositories() const;

    // Deletes the entries at the positions that keep marks false (keep[0] is unused; positions
    // past its end stay) and closes the gaps, the others in their order.
    void KeepPositions(const std::vector<bool>& keep);
    // Keeps one entry of each file shared into several listed places, preferring one without
    // a location mismatch; when every copy has a mismatch, all stay.
    static void RemoveDuplicateEntries(CSCMFileList& list);

    // 0 compares paths and names ignoring case, 1 exactly.
    uint8_t caseSensitive = 0;

private:
    int32_t CompareText(const CQMString& a, const CQMString& b) const;
};

// What the counts of a listing count, by an entry's flags (either form of the list).
inline bool CountsAsFile(uint32_t flags) {
    return (flags & (kFileListSubRepository | kFileListRemoved)) == 0;
}
inline bool CountsAsSubRepository(uint32_t flags) {
    return (flags & kFileListSubRepository) != 0;
}

// The extra copies of the shared files a listing holds, found entry by entry in list order
// (either form of the list): of one file's copies the first without a location mismatch stays
// and the others go; when every copy has a mismatch, all stay.
class SharedFileDuplicates {
public:
    // Notes the entry at a position; only shared file entries that name a share base take part
    // (the others have no copies).
    void Note(uint32_t position, const CSCMFileListObj& entry);
    // Which of the positions 1 to count stay, for KeepPositions; empty when all of them do.
    std::vector<bool> Kept(uint32_t count) const;

private:
    std::vector<std::pair<uint32_t, std::string>> copies;  // position and key, in list order
    std::unordered_map<std::string, uint32_t> keepers;     // 0: no copy without a mismatch yet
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
