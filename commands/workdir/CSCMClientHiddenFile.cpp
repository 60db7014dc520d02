/*
 * Reads the whole hidden file into a HiddenFileLines for a question about its header or entries,
 * and changes it by building the complete new content as one string and swapping it in. A writer
 * takes the directory lock first, then loads, copies the lines it leaves alone, adds its own and
 * ends in ReplaceContent. The header setters funnel into RewriteHeader, and the deciding methods
 * (CheckAndUpdateHeader, EnsureHeader) are built from virtual readers and writers, so a derived
 * class that overrides those changes what they see and do. The state kept between calls is the
 * format answer, which LoadLines refreshes, and the error text.
 */
#include "commands/workdir/CSCMClientHiddenFile.h"

#include <string>

#include "core/io/LocalFileSystem.h"

namespace {

// For branch, repository and UUID values, where case is ignored. File names are compared with ==
// instead (see FindEntryLine).
bool SameName(const CQMString& a, const CQMString& b) {
    return a.Compare(b, true) == 0;
}

// Trims just the given value, because the stored one comes from ReadBranchAndRepository, which has
// trimmed it already. A given "/Main/" thus matches a stored "main".
bool SameRepository(const CQMString& stored, const CQMString& given) {
    CQMString normalized(given);
    NormalizeRepositoryValue(normalized);
    return SameName(stored, normalized);
}

// Half a pair counts as no mainline data: a UUID with kNoRepositoryId, or an id with an empty
// UUID. It judges given and stored values alike.
bool HasMainlineData(const CQMString& uuid, uint32_t id) {
    return !uuid.IsEmpty() && id != kNoRepositoryId;
}

// Called after an entry was found, so a failed lookup leaves the caller's outputs as they were.
// The checksum is a reference and is always set; the pointers may be null.
void CopyEntry(const HiddenFileEntry& entry, uint32_t& checksum, COVDateTime* time,
               CQMString* version, CQMString* spare) {
    checksum = entry.checksum;
    if (time) *time = entry.time;
    if (version) *version = entry.version;
    if (spare) *spare = entry.spare;
}

}  // namespace

// The bare file name is a relative path, so it is resolved against the current directory at each
// access, not fixed here.
CSCMClientHiddenFile::CSCMClientHiddenFile() : directory(""), filePath(kHiddenFileName) {}

CSCMClientHiddenFile::CSCMClientHiddenFile(const CQMString& dir) : directory(dir) {
    HiddenFilePathIn(directory, filePath);
}

bool CSCMClientHiddenFile::Exists() {
    return IsRegularFilePath(filePath);
}

bool CSCMClientHiddenFile::IsOldFormat() {
    // The cached answer holds until Delete clears formatKnown. LoadLines, WriteNewHeader and a
    // RewriteHeader that sets the mainline store a newer one along the way.
    if (!formatKnown) {
        oldFormat = DetectOldFormat() ? 1 : 0;
        formatKnown = 1;
    }
    return oldFormat != 0;
}

// Readers test oldFormat right after this call, so the flags must be set here and not left to
// IsOldFormat, whose cached answer could be older than the lines just read.
void CSCMClientHiddenFile::LoadLines(HiddenFileLines& lines) {
    lines.Load(filePath);
    oldFormat = lines.IsOldFormat() ? 1 : 0;
    formatKnown = 1;
}

// Reads the file afresh and leaves the cached flags alone; IsOldFormat is what stores the answer.
bool CSCMClientHiddenFile::DetectOldFormat() {
    HiddenFileLines lines;
    lines.Load(filePath);
    return lines.IsOldFormat();
}

// Does not take the lock itself: the caller must hold it since before it read the lines that went
// into the content, or another process's change in between would be overwritten.
bool CSCMClientHiddenFile::ReplaceContent(const std::string& content) {
    return ReplaceHiddenFile(filePath, content, errorText);
}

// The lock object belongs to the caller, which declares it ahead of its first read so that it
// spans both the read and the replacement.
bool CSCMClientHiddenFile::LockDirectory(HiddenFileLock& lock) {
    return lock.Take(directory, lockWaitMs, errorText);
}

bool CSCMClientHiddenFile::Create(const CQMString& branch, const CQMString& repository,
                                  const CQMString& uuid, uint32_t id) {
    errorText.Clear();
    HiddenFileLock lock;
    return LockDirectory(lock) && WriteNewHeader(branch, repository, uuid, id);
}

bool CSCMClientHiddenFile::CreateIfAbsent(const CQMString& branch, const CQMString& repository,
                                          const CQMString& uuid, uint32_t id) {
    errorText.Clear();
    HiddenFileLock lock;
    if (!LockDirectory(lock)) return false;
    // The qualified call asks the file system even if a derived class overrides Exists, since the
    // decision must rest on what is there while the lock is held.
    return CSCMClientHiddenFile::Exists() || WriteNewHeader(branch, repository, uuid, id);
}

bool CSCMClientHiddenFile::WriteNewHeader(const CQMString& branch, const CQMString& repository,
                                          const CQMString& uuid, uint32_t id) {
    // All three values are checked before any content is built, so a rejected value leaves an
    // existing file untouched.
    if (!CheckHeaderValue(branch, "branch", errorText) ||
        !CheckHeaderValue(repository, "repository", errorText) ||
        !CheckHeaderValue(uuid, "mainline UUID", errorText))
        return false;
    const bool mainline = HasMainlineData(uuid, id);
    std::string content;
    AppendHeaderLine(content, kBranchLinePrefix, branch);
    AppendHeaderLine(content, kRepositoryLinePrefix, repository);
    AppendHeaderLine(content, kMainlineUuidLinePrefix, mainline ? uuid : CQMString(""));
    AppendIdLine(content, mainline ? id : kNoRepositoryId, false);
    if (!ReplaceContent(content)) return false;
    // The format is known from what was just written, so no detection is needed. A failed write
    // returns earlier and keeps the previous answer.
    oldFormat = 0;
    formatKnown = 1;
    return true;
}

bool CSCMClientHiddenFile::ReadBranchAndRepository(CQMString& branch, CQMString& repository) {
    HiddenFileLines lines;
    LoadLines(lines);
    const bool hasBranch = ReadHeaderValue(lines.GetText(0), kBranchLinePrefix, branch);
    repository.Clear();
    if (!hasBranch || !ReadHeaderValue(lines.GetText(1), kRepositoryLinePrefix, repository))
        return false;
    NormalizeRepositoryValue(repository);
    return true;
}

bool CSCMClientHiddenFile::ReadHeader(CQMString& branch, CQMString& repository, CQMString& uuid,
                                      uint32_t& id) {
    uuid.Clear();
    id = kNoRepositoryId;
    // The order matters: ReadBranchAndRepository loads the file and thereby sets oldFormat. On an
    // old-format file the result is false although branch and repository are filled, which
    // CheckAndUpdateHeader and EnsureHeader make use of.
    if (!ReadBranchAndRepository(branch, repository) || oldFormat) return false;
    // The result is ignored because a missing id line still leaves a valid header; uuid and id
    // then say what was found.
    ReadMainlineInfo(uuid, id);
    return true;
}

bool CSCMClientHiddenFile::ReadMainlineInfo(CQMString& uuid, uint32_t& id) {
    uuid.Clear();
    id = kNoRepositoryId;
    HiddenFileLines lines;
    LoadLines(lines);
    if (oldFormat) return false;
    ReadHeaderValue(lines.GetText(2), kMainlineUuidLinePrefix, uuid);
    // With three header lines the UUID is already filled, the id stays kNoRepositoryId and the
    // result is false, so a caller that ignores the result can still use the UUID.
    if (lines.GetHeaderCount() < 4) return false;
    CQMString number;
    ReadHeaderValue(lines.GetText(3), kRepositoryIdLinePrefix, number);
    id = ReadWrappingDecimal(number.GetText());
    return true;
}

bool CSCMClientHiddenFile::IsDamagedLineOf(const HiddenFileLines& lines, uint32_t index,
                                           const CQMString& name) {
    if (index < lines.GetHeaderCount()) return false;
    HiddenFileEntry parsed;
    if (ParseEntryLine(lines.GetText(index), parsed)) return false;
    std::string text = lines.GetRaw(index);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    const std::string bare = name.GetText();
    // For "a.txt" this matches the lines "a.txt" and "a.txt;12" but not "a.txt.bak;12": the ";" is
    // part of the comparison so that a longer name with the same start is left alone. A line
    // shorter than the name simply compares unequal.
    return text == bare || text.compare(0, bare.size() + 1, bare + ";") == 0;
}

// The count serves as "not found" because it is no valid index; entry is then left unchanged. The
// scan starts past the header, so a header line is never taken for a file.
uint32_t CSCMClientHiddenFile::FindEntryLine(const HiddenFileLines& lines, const CQMString& name,
                                             HiddenFileEntry* entry) {
    HiddenFileEntry parsed;
    for (uint32_t i = lines.GetHeaderCount(); i < lines.GetCount(); ++i) {
        if (!ParseEntryLine(lines.GetText(i), parsed) || !(parsed.name == name)) continue;
        if (entry) *entry = parsed;
        return i;
    }
    return lines.GetCount();
}

bool CSCMClientHiddenFile::GetFileEntry(const CQMString& name, uint32_t& checksum,
                                        COVDateTime* time, CQMString* version, CQMString* spare) {
    CQMString bare;
    // "src/a.txt" is looked up as "a.txt", the form in which SetFileEntry stores it.
    GetEntryName(name, bare);
    HiddenFileLines lines;
    LoadLines(lines);
    HiddenFileEntry entry;
    if (FindEntryLine(lines, bare, &entry) == lines.GetCount()) return false;
    CopyEntry(entry, checksum, time, version, spare);
    return true;
}

bool CSCMClientHiddenFile::GetFileEntryAt(uint32_t n, CQMString& name, uint32_t& checksum,
                                          COVDateTime* time, CQMString* version, CQMString* spare) {
    HiddenFileLines lines;
    LoadLines(lines);
    // Computed in 64 bits: with 4 header lines and n = 4294967295, a 32-bit sum would wrap to 2
    // and land in the header. n = 0 is refused separately, as it would give 3, the last header
    // line. Lines that do not parse are counted too, so a false result does not prove that the end
    // was reached.
    const uint64_t index = uint64_t(lines.GetHeaderCount()) + n - 1;
    HiddenFileEntry entry;
    if (n == 0 || index >= lines.GetCount() ||
        !ParseEntryLine(lines.GetText(uint32_t(index)), entry))
        return false;
    name = entry.name;
    CopyEntry(entry, checksum, time, version, spare);
    return true;
}

bool CSCMClientHiddenFile::MatchesFileEntry(const CQMString& name, uint32_t checksum,
                                            const COVDateTime* time) {
    uint32_t stored = 0;
    COVDateTime storedTime;
    if (!GetFileEntry(name, stored, &storedTime, nullptr, nullptr) || stored != checksum)
        return false;
    // Both times go through HiddenFileSeconds, since the file holds whole seconds and a finer
    // given time could otherwise fail to match its own entry.
    return !time || HiddenFileSeconds(*time) == HiddenFileSeconds(storedTime);
}

bool CSCMClientHiddenFile::IsSameMainline(const CQMString& uuid, uint32_t id) {
    CQMString storedUuid;
    uint32_t storedId = kNoRepositoryId;
    // The result is not needed: without mainline data the stored values stay empty and
    // kNoRepositoryId, which match just that same pair.
    ReadMainlineInfo(storedUuid, storedId);
    return SameName(storedUuid, uuid) && storedId == id;
}

bool CSCMClientHiddenFile::IsSameBranchAndRepository(const CQMString& branch,
                                                     const CQMString& repository) {
    CQMString storedBranch, storedRepository;
    ReadBranchAndRepository(storedBranch, storedRepository);
    return SameName(storedBranch, branch) && SameRepository(storedRepository, repository);
}

bool CSCMClientHiddenFile::CheckAndUpdateHeader(const CQMString& branch,
                                                const CQMString& repository, const CQMString& uuid,
                                                uint32_t id) {
    // Empty names are refused first, because a file without header lines also reads as empty names
    // and would otherwise count as a match.
    if (branch.IsEmpty() || repository.IsEmpty()) return false;
    if (!HasMainlineData(uuid, id)) return IsSameBranchAndRepository(branch, repository);
    CQMString storedBranch, storedRepository, storedUuid;
    uint32_t storedId = kNoRepositoryId;
    // The result is ignored on purpose: an old-format file yields false but fills the names, and
    // the next step can then add the mainline data to it.
    ReadHeader(storedBranch, storedRepository, storedUuid, storedId);
    const bool sameNames =
        SameName(storedBranch, branch) && SameRepository(storedRepository, repository);
    if (!HasMainlineData(storedUuid, storedId)) {
        if (!sameNames) return false;
        // Matching names are the sole evidence when the file has no mainline data, so the given
        // data is adopted. The returned value says that the file belongs, not that the update was
        // written.
        SetMainlineInfo(uuid, id);
        return true;
    }
    if (!SameName(storedUuid, uuid) || storedId != id) return false;
    // The same mainline and repository under a new branch or repository name: a rename.
    if (!sameNames) SetBranchAndRepository(branch, repository);
    return true;
}

bool CSCMClientHiddenFile::CheckAndUpdateHeaderVirtual(const CQMString& branch,
                                                       const CQMString& repository,
                                                       const CQMString& uuid, uint32_t id) {
    return CheckAndUpdateHeader(branch, repository, uuid, id);
}

bool CSCMClientHiddenFile::Delete() {
    errorText.Clear();
    HiddenFileLock lock;
    if (!LockDirectory(lock)) return false;
    if (!RemoveFilePath(filePath)) {
        errorText.Format("Cannot remove %s.", filePath.GetText());
        return false;
    }
    // The next file here may have another format, so IsOldFormat must detect again.
    formatKnown = 0;
    return true;
}

// Holds no lock across its steps; the writers it calls each take the lock themselves.
int32_t CSCMClientHiddenFile::EnsureHeader(const CQMString& branch, const CQMString& repository,
                                           const CQMString& uuid, uint32_t id) {
    bool ok = true;
    if (Exists()) {
        CQMString storedBranch, storedRepository, storedUuid;
        uint32_t storedId = kNoRepositoryId;
        ReadHeader(storedBranch, storedRepository, storedUuid, storedId);
        CQMString givenRepository(repository);
        NormalizeRepositoryValue(givenRepository);
        // Exact comparison, unlike SameName: when the mainline matches, a name that differs in
        // case alone still gets the header rewritten with the given spelling.
        const bool sameNames = storedBranch == branch && storedRepository == givenRepository;
        if (HasMainlineData(storedUuid, storedId)) {
            if (SameName(storedUuid, uuid) && storedId == id) {
                if (!sameNames) ok = SetBranchAndRepository(branch, repository);
            } else {
                ok = Delete();
            }
        } else if (sameNames) {
            ok = SetMainlineInfo(uuid, id);
        } else {
            ok = Delete();
        }
    }
    // Serves two cases, a file that was missing from the start and one just deleted as belonging
    // elsewhere. After an update in place the file exists and nothing is created; after a failed
    // step ok is false and Create is skipped.
    if (ok && !Exists()) ok = Create(branch, repository, uuid, id);
    return ok ? 1 : 0;
}

bool CSCMClientHiddenFile::SetFileEntry(const CQMString& name, uint32_t checksum,
                                        const COVDateTime& time, const CQMString& version,
                                        const CQMString& spare) {
    errorText.Clear();
    HiddenFileEntry entry;
    GetEntryName(name, entry.name);
    // Input is checked before the lock is taken, so a bad name or field fails without waiting for
    // another process.
    if (!CheckEntryName(entry.name, errorText) || !CheckEntryField(version, "version", errorText) ||
        !CheckEntryField(spare, "spare text", errorText))
        return false;
    HiddenFileLock lock;
    if (!LockDirectory(lock)) return false;
    if (!Exists()) {
        errorText.Format("The working-directory file %s does not exist.", filePath.GetText());
        return false;
    }
    entry.checksum = checksum;
    entry.time = time;
    entry.version = version;
    entry.spare = spare;
    HiddenFileLines lines;
    LoadLines(lines);
    // When no line has the name, this equals the line count, which the loop index never reaches,
    // so just damaged lines of the name are left out.
    const uint32_t replaced = FindEntryLine(lines, entry.name, nullptr);
    std::string content;
    for (uint32_t i = 0; i < lines.GetCount(); ++i) {
        if (i != replaced && !IsDamagedLineOf(lines, i, entry.name)) {
            AppendRawLine(content, lines.GetRaw(i));
        }
    }
    // The new line goes last, so setting b in a file listing a, b, c gives a, c, b. Positions used
    // with GetFileEntryAt shift accordingly.
    AppendEntryLine(content, entry);
    return ReplaceContent(content);
}

namespace {

// The mark line of the file and changelist, without its line end.
std::string ChangelistMarkLine(const CQMString& name, uint32_t changelistId) {
    CQMString bare;
    GetEntryName(name, bare);
    // Changelist 42 and "src/a.txt" give the prefix followed by "42:a.txt". Marking, looking up
    // and removing all build the line here, so they agree on its exact text.
    return std::string(kChangelistFileLinePrefix) + std::to_string(changelistId) + ":" +
           std::string(bare.GetText(), bare.GetLength());
}

// Line ends are stripped from a copy, so a line ending in "\r\n" matches too; the rest must be
// equal as a whole, not just at the start.
bool IsLine(const std::string& raw, const std::string& line) {
    std::string text(raw);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text == line;
}

}  // namespace

bool CSCMClientHiddenFile::MarkChangelistFile(const CQMString& name, uint32_t changelistId) {
    errorText.Clear();
    CQMString bare;
    GetEntryName(name, bare);
    if (!CheckEntryName(bare, errorText) || !CheckEntryField(bare, "file name", errorText)) {
        return false;
    }
    HiddenFileLock lock;
    if (!LockDirectory(lock)) return false;
    if (!Exists()) {
        errorText.Format("Cannot write %s: it does not exist", filePath.GetText());
        return false;
    }
    // Asked under the lock, so two processes marking the same file do not both append the line.
    // HasChangelistMark takes no lock of its own and can be called while this one is held.
    if (HasChangelistMark(name, changelistId)) return true;
    HiddenFileLines lines;
    LoadLines(lines);
    std::string content;
    for (uint32_t i = 0; i < lines.GetCount(); ++i) AppendRawLine(content, lines.GetRaw(i));
    AppendRawLine(content, ChangelistMarkLine(name, changelistId));
    return ReplaceContent(content);
}

bool CSCMClientHiddenFile::HasChangelistMark(const CQMString& name, uint32_t changelistId) {
    const std::string line = ChangelistMarkLine(name, changelistId);
    HiddenFileLines lines;
    LoadLines(lines);
    for (uint32_t i = lines.GetHeaderCount(); i < lines.GetCount(); ++i) {
        if (IsLine(lines.GetRaw(i), line)) return true;
    }
    return false;
}

bool CSCMClientHiddenFile::RemoveChangelistMark(const CQMString& name, uint32_t changelistId) {
    errorText.Clear();
    const std::string line = ChangelistMarkLine(name, changelistId);
    HiddenFileLock lock;
    if (!LockDirectory(lock)) return false;
    HiddenFileLines lines;
    LoadLines(lines);
    std::string content;
    bool dropped = false;
    for (uint32_t i = 0; i < lines.GetCount(); ++i) {
        // Header lines are copied without being compared. The loop does not stop at a match, so
        // repeated marks of the same file and changelist all go.
        if (i >= lines.GetHeaderCount() && IsLine(lines.GetRaw(i), line)) {
            dropped = true;
        } else {
            AppendRawLine(content, lines.GetRaw(i));
        }
    }
    return !dropped || ReplaceContent(content);
}

bool CSCMClientHiddenFile::RemoveFileEntry(const CQMString& name) {
    errorText.Clear();
    CQMString bare;
    GetEntryName(name, bare);
    HiddenFileLock lock;
    if (!LockDirectory(lock)) return false;
    HiddenFileLines lines;
    LoadLines(lines);
    std::string content;
    bool dropped = false;
    HiddenFileEntry entry;
    for (uint32_t i = 0; i < lines.GetCount(); ++i) {
        // The parse must come first, as it fills entry, which is reused from line to line. A line
        // that does not parse is copied, even if it starts with this name.
        if (i >= lines.GetHeaderCount() && ParseEntryLine(lines.GetText(i), entry) &&
            entry.name == bare)
            dropped = true;
        else
            AppendRawLine(content, lines.GetRaw(i));
    }
    return !dropped || ReplaceContent(content);
}

bool CSCMClientHiddenFile::RewriteHeader(const CQMString& branch, const CQMString& repository,
                                         const CQMString& uuid, uint32_t id, uint8_t setNames,
                                         uint8_t setMainline) {
    errorText.Clear();
    if (setNames && (!CheckHeaderValue(branch, "branch", errorText) ||
                     !CheckHeaderValue(repository, "repository", errorText)))
        return false;
    if (setMainline && !CheckHeaderValue(uuid, "mainline UUID", errorText)) return false;
    HiddenFileLock lock;
    if (!LockDirectory(lock)) return false;
    if (!Exists()) {
        errorText.Format("The working-directory file %s does not exist.", filePath.GetText());
        return false;
    }
    HiddenFileLines lines;
    LoadLines(lines);
    const uint32_t header = lines.GetHeaderCount();
    std::string content;
    std::string displaced;  // a damaged line 1 or 2 that a new header line replaces
    const char* const namePrefixes[2] = {kBranchLinePrefix, kRepositoryLinePrefix};
    const CQMString* const names[2] = {&branch, &repository};
    for (uint32_t i = 0; i < 2; ++i) {
        const bool present = i < lines.GetCount();
        if (!setNames && present) {
            AppendRawLine(content, lines.GetRaw(i));
            continue;
        }
        // Without set names only a header cut before its line 2 gets here: the line is put
        // back empty so that the lines after it stay where readers look for them.
        AppendHeaderLine(content, namePrefixes[i], setNames ? *names[i] : CQMString(""));
        if (present && !lines.StartsWith(i, namePrefixes[i]))
            AppendRawLine(displaced, lines.GetRaw(i));
    }
    if (setMainline) {
        AppendHeaderLine(content, kMainlineUuidLinePrefix, uuid);
        AppendIdLine(content, id, false);
    } else {
        for (uint32_t i = 2; i < header; ++i) AppendRawLine(content, lines.GetRaw(i));
    }
    content += displaced;
    for (uint32_t i = header > 2 ? header : 2; i < lines.GetCount(); ++i)
        AppendRawLine(content, lines.GetRaw(i));
    if (!ReplaceContent(content)) return false;
    // Setting names alone does not change the format, so the answer LoadLines stored above stays
    // valid.
    if (setMainline) {
        oldFormat = 0;
        formatKnown = 1;
    }
    return true;
}

bool CSCMClientHiddenFile::SetBranchAndRepository(const CQMString& branch,
                                                  const CQMString& repository) {
    if (branch.IsEmpty() || repository.IsEmpty()) return false;
    // Goes through the virtual RewriteHeader, so a derived class that caches header values needs
    // to override that one method to follow this setter. The UUID and id are ignored because
    // setMainline is 0.
    return RewriteHeader(branch, repository, CQMString(""), kNoRepositoryId, 1, 0);
}

bool CSCMClientHiddenFile::SetMainlineInfo(const CQMString& uuid, uint32_t id) {
    // An incomplete pair is refused here, so existing mainline data cannot be blanked through this
    // setter.
    if (!HasMainlineData(uuid, id)) return false;
    return RewriteHeader(CQMString(""), CQMString(""), uuid, id, 0, 1);
}

bool CSCMClientHiddenFile::SetHeader(const CQMString& branch, const CQMString& repository,
                                     const CQMString& uuid, uint32_t id) {
    if (branch.IsEmpty() || repository.IsEmpty() || !HasMainlineData(uuid, id)) return false;
    // One call replaces all four lines in a single rename; using the two setters in turn would let
    // a reader see new names beside the old mainline.
    return RewriteHeader(branch, repository, uuid, id, 1, 1);
}
