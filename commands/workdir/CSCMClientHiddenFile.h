#pragma once
// The hidden file of a working directory (".ZeDERUzedirAdiv", byte form in HiddenFileFormat.h):
// which branch and repository the directory mirrors, in the current format also the mainline
// UUID and the repository's id, and for each file the system put there its CRC-32, version and
// time. Every operation reads or writes the whole file and keeps nothing open; the only state
// is the answer of the format detection.
//
// Local file names are compared exactly (file systems here are case sensitive); branch,
// repository and UUID values, which are the server's names, ignoring case. A writer copies
// every line it does not change byte for byte (also lines it cannot parse) and replaces the
// file in one rename, so a failed write leaves the old content whole. Each failure leaves its
// reason in GetErrorText.
//
// Another process may work in the same directory: every writer holds the directory's lock
// (HiddenFileLock) from its read of the file to the rename, so that it writes its change over
// the file as it is then, and fails, naming the directory, when the lock is not had in time.

#include <cstdint>

#include "commands/workdir/HiddenFileFormat.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

class CSCMClientHiddenFile {
public:
    // The file of the current directory.
    CSCMClientHiddenFile();
    // The file in that directory (a local path).
    explicit CSCMClientHiddenFile(const CQMString& directory);
    virtual ~CSCMClientHiddenFile() = default;
    CSCMClientHiddenFile(const CSCMClientHiddenFile&) = delete;
    CSCMClientHiddenFile& operator=(const CSCMClientHiddenFile&) = delete;

    // The path names an existing regular file.
    virtual bool Exists();
    // The cached answer of the format detection, detected first when not yet known.
    virtual bool IsOldFormat();
    virtual const CQMString& GetFilePath() const { return filePath; }
    virtual const CQMString& GetDirectory() const { return directory; }
    // A new file of four header lines (file lines that were there are gone). The UUID and id
    // are written only together: an empty UUID or an id of -1 writes neither.
    virtual bool Create(const CQMString& branch, const CQMString& repository, const CQMString& uuid,
                        uint32_t id);
    // Create, unless the file exists: whether it does is decided under the lock, so that of
    // two processes that both found no file, the second does not drop what the first wrote.
    // True when the file exists afterwards.
    bool CreateIfAbsent(const CQMString& branch, const CQMString& repository, const CQMString& uuid,
                        uint32_t id);
    // Lines 1 and 2; the repository without "/" and "\" at either end. True only when both
    // lines are header lines (a branch line alone still fills the branch).
    virtual bool ReadBranchAndRepository(CQMString& branch, CQMString& repository);
    // The four header values; false for the old format or a damaged line 1 or 2. A missing id
    // line leaves the id -1 and still gives true.
    virtual bool ReadHeader(CQMString& branch, CQMString& repository, CQMString& uuid,
                            uint32_t& id);
    // Lines 3 and 4; true only when both are there.
    virtual bool ReadMainlineInfo(CQMString& uuid, uint32_t& id);
    // Replaces the first line of that name (or adds one) with a new line at the end of the file;
    // the file must exist. A path stands for its bare name (the text after the last "/").
    virtual bool SetFileEntry(const CQMString& name, uint32_t checksum, const COVDateTime& time,
                              const CQMString& version, const CQMString& spare);
    // An entry exists with that checksum and, when a time is given, that time to the second.
    virtual bool MatchesFileEntry(const CQMString& name, uint32_t checksum,
                                  const COVDateTime* time);
    // The first file line of that bare name; outputs that are null are not wanted.
    virtual bool GetFileEntry(const CQMString& name, uint32_t& checksum, COVDateTime* time,
                              CQMString* version, CQMString* spare);
    // The n-th line after the header (n = 1 is the first); false when it is missing or does
    // not count as a file line.
    virtual bool GetFileEntryAt(uint32_t n, CQMString& name, uint32_t& checksum, COVDateTime* time,
                                CQMString* version, CQMString* spare);
    virtual bool IsSameMainline(const CQMString& uuid, uint32_t id);
    virtual bool IsSameBranchAndRepository(const CQMString& branch, const CQMString& repository);
    // Whether the file belongs to that branch and repository; brings a header that lacks the
    // mainline data, or names a renamed branch or repository of the same mainline, up to date.
    virtual bool CheckAndUpdateHeader(const CQMString& branch, const CQMString& repository,
                                      const CQMString& uuid, uint32_t id);
    virtual bool CheckAndUpdateHeaderVirtual(const CQMString& branch, const CQMString& repository,
                                             const CQMString& uuid, uint32_t id);
    virtual bool Delete();
    // Drops every file line of that bare name; true without a write when there is none.
    virtual bool RemoveFileEntry(const CQMString& name);
    // Makes the file a header for that branch, repository and mainline: updated in place for
    // the same mainline, created anew (file lines gone) for another one. 1 on success, else 0.
    virtual int32_t EnsureHeader(const CQMString& branch, const CQMString& repository,
                                 const CQMString& uuid, uint32_t id);
    virtual bool SetBranchAndRepository(const CQMString& branch, const CQMString& repository);
    virtual bool SetMainlineInfo(const CQMString& uuid, uint32_t id);
    virtual bool SetHeader(const CQMString& branch, const CQMString& repository,
                           const CQMString& uuid, uint32_t id);
    virtual bool DetectOldFormat();
    // Rewrites lines 1 and 2 (setNames) and lines 3 and 4 (setMainline; an old-format file
    // becomes current), copying everything else. A line 1 or 2 that was not a header line is
    // kept after the header as a file line. The file must exist.
    virtual bool RewriteHeader(const CQMString& branch, const CQMString& repository,
                               const CQMString& uuid, uint32_t id, uint8_t setNames,
                               uint8_t setMainline);

    // The changelist marks (HiddenFileFormat.h): the file is marked as recorded in that
    // changelist (the file must exist; a name with ";" cannot be marked), the mark is there,
    // and it is dropped (true without a write when there is none).
    virtual bool MarkChangelistFile(const CQMString& name, uint32_t changelistId);
    virtual bool HasChangelistMark(const CQMString& name, uint32_t changelistId);
    virtual bool RemoveChangelistMark(const CQMString& name, uint32_t changelistId);

    // The reason of the last failure; empty after a success.
    const char* GetErrorText() const { return errorText.GetText(); }
    // How long a writer waits for the directory's lock (kHiddenFileLockWaitMs unless set).
    void SetLockWait(uint32_t milliseconds) { lockWaitMs = milliseconds; }

protected:
    // Loads the file and records its format.
    void LoadLines(HiddenFileLines& lines);
    // The first file line of that name at or after the header, or the count when none.
    static uint32_t FindEntryLine(const HiddenFileLines& lines, const CQMString& name,
                                  HiddenFileEntry* entry);
    // A file line of that name that does not parse (too few fields): SetFileEntry replaces it
    // rather than leave a second line of the name.
    static bool IsDamagedLineOf(const HiddenFileLines& lines, uint32_t index,
                                const CQMString& name);
    bool ReplaceContent(const std::string& content);
    // Takes the directory's lock for one read and write of the file; false with the reason.
    bool LockDirectory(HiddenFileLock& lock);
    // Create's write, under a lock the caller holds.
    bool WriteNewHeader(const CQMString& branch, const CQMString& repository, const CQMString& uuid,
                        uint32_t id);

    uint8_t oldFormat = 0;
    uint8_t formatKnown = 0;
    CQMString directory;
    CQMString filePath;
    CQMString errorText;
    uint32_t lockWaitMs = kHiddenFileLockWaitMs;
};
