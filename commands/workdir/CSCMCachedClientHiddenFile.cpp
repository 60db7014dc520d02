#include "commands/workdir/CSCMCachedClientHiddenFile.h"

#include <sys/stat.h>

#include <cstring>

#include "core/io/CQMMemFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/io/PathText.h"

namespace {

using Presence = CSCMCachedClientHiddenFile::Presence;

// What this process did to the lines of a name since the file was last read or written.
constexpr uint8_t kNameRemoved = 1;
constexpr uint8_t kNameWritten = 2;

// A directory as the cache names it: without trailing "/", except the root itself.
CQMString WithoutTrailingSeparators(const CQMString& path) {
    CQMString out(path);
    while (out.GetLength() > 1 && out.EndsWith(CQMString("/")))
        out.TruncateToBytes(out.GetLength() - 1);
    return out;
}

// A file line's name that can stand for a file of this directory: one path component.
bool IsDirectoryEntryName(const CQMString& name) {
    CQMString ignored;
    uint32_t slash = 0;
    return CheckEntryName(name, ignored) && !name.FindLastChar(kLocalSeparator, &slash);
}

// A kept line that does not parse as an entry and begins with a name (alone or before a
// ";") is a damaged line of that name: the file's writer replaces such a line with the new
// entry of that name. The names a line is a damaged line of: its text without line ends and
// each part of it before a ";" (a name may hold ";"). None for a line that parses.
std::vector<std::string> DamagedLineNames(const std::string& raw) {
    HiddenFileEntry parsed;
    if (ParseEntryLine(CQMString(raw.c_str()), parsed)) return {};
    std::string text = raw;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    std::vector<std::string> names;
    for (size_t at = text.find(';'); at != std::string::npos; at = text.find(';', at + 1))
        names.push_back(text.substr(0, at));
    names.push_back(text);
    return names;
}

bool IsKept(const CSCMCachedClientHiddenFile::CHiddenFileCacheRecord& record) {
    return record.keptLine && !record.keptLine->empty();
}

// The header values as the cache takes them from the file's first lines, and which of lines 1
// and 2 are not header lines (they are kept, so that a save, which writes a header of its own,
// does not lose them).
struct CachedHeader {
    CQMString branch;
    CQMString repository;
    CQMString uuid;
    uint32_t id = kNoRepositoryId;
    std::vector<uint32_t> kept;
};

// The header of the lines; the file lines begin at the index it returns.
uint32_t ReadCachedHeader(const HiddenFileLines& lines, CachedHeader& header) {
    header = CachedHeader();
    const char* const prefixes[2] = {kBranchLinePrefix, kRepositoryLinePrefix};
    CQMString* const values[2] = {&header.branch, &header.repository};
    for (uint32_t i = 0; i < 2; ++i) {
        if (!ReadHeaderValue(lines.GetText(i), prefixes[i], *values[i]) && lines.GetCount() > i)
            header.kept.push_back(i);
    }
    NormalizeRepositoryValue(header.repository);
    const uint32_t count = lines.GetHeaderCount();
    if (count > 2) ReadHeaderValue(lines.GetText(2), kMainlineUuidLinePrefix, header.uuid);
    if (count > 3) {
        CQMString number;
        ReadHeaderValue(lines.GetText(3), kRepositoryIdLinePrefix, number);
        header.id = ReadWrappingDecimal(number.GetText());
    }
    return count > 2 ? count : 2;
}

void AppendSavedHeader(std::string& out, const CachedHeader& header) {
    AppendHeaderLine(out, kBranchLinePrefix, header.branch);
    AppendHeaderLine(out, kRepositoryLinePrefix, header.repository);
    AppendHeaderLine(out, kMainlineUuidLinePrefix, header.uuid);
    AppendIdLine(out, header.id, true);
}

}  // namespace

std::string_view CSCMCachedClientHiddenFile::CHiddenFileCacheRecord::NameKey() const {
    return std::string_view(texts.data(), strnlen(texts.data(), nameBytes));
}

void CSCMCachedClientHiddenFile::CHiddenFileCacheRecord::SetTexts(const CQMString& name,
                                                                  const CQMString& version,
                                                                  const CQMString& spare) {
    texts.assign(name.GetText(), name.GetLength());
    texts.append(version.GetText(), version.GetLength());
    texts.append(spare.GetText(), spare.GetLength());
    nameBytes = name.GetLength();
    versionBytes = version.GetLength();
}

CQMString CSCMCachedClientHiddenFile::CHiddenFileCacheRecord::Text(size_t at, size_t n) const {
    CQMString out;
    out.SetFromUtf8(texts.data() + at, uint32_t(n));
    return out;
}

CSCMCachedClientHiddenFile::CSCMCachedClientHiddenFile(const CQMString& dir)
    : CSCMClientHiddenFile(dir), cachedDirectory(WithoutTrailingSeparators(dir)) {
    Load();
}

CSCMCachedClientHiddenFile::~CSCMCachedClientHiddenFile() {
    Flush();
    Clear();
}

void CSCMCachedClientHiddenFile::Clear() {
    records.clear();
    byName.Clear();
    damagedByName.clear();
    branch.Clear();
    repository.Clear();
    mainlineUuid.Clear();
    repositoryId = kNoRepositoryId;
    loaded = 0;
    formatKnown = 0;
    changed = false;
}

void CSCMCachedClientHiddenFile::KeepLine(const std::string& raw) {
    auto record = std::make_unique<Record>();
    record->keptLine = std::make_unique<std::string>(raw);
    records.push_back(std::move(record));
}

std::string_view CSCMCachedClientHiddenFile::NameOf(const NameChain& chain) const {
    return records[chain.first]->NameKey();
}

CSCMCachedClientHiddenFile::NameChain* CSCMCachedClientHiddenFile::FindChain(
    std::string_view name) {
    return byName.Find(name, [this](const NameChain& chain) { return NameOf(chain); });
}

const CSCMCachedClientHiddenFile::NameChain* CSCMCachedClientHiddenFile::FindChain(
    std::string_view name) const {
    return byName.Find(name, [this](const NameChain& chain) { return NameOf(chain); });
}

void CSCMCachedClientHiddenFile::AddRecord(std::unique_ptr<Record> record) {
    const auto index = uint32_t(records.size());
    const std::string_view name = record->NameKey();
    if (NameChain* chain = FindChain(name)) {
        records[chain->last]->nextOfName = index;
        chain->last = index;
    } else {
        byName.Add(name, NameChain{index, index},
                   [this](const NameChain& moved) { return NameOf(moved); });
    }
    records.push_back(std::move(record));
}

void CSCMCachedClientHiddenFile::RemoveRecordAt(size_t index) {
    if (NameChain* chain = FindChain(records[index]->NameKey())) {
        const size_t next = records[index]->nextOfName;
        size_t before = kNoRecord;
        for (size_t at = chain->first; at != index && at != kNoRecord; at = records[at]->nextOfName)
            before = at;
        if (before != kNoRecord) {
            records[before]->nextOfName = next;
            if (chain->last == index) chain->last = uint32_t(before);
        } else if (next != kNoRecord) {
            chain->first = uint32_t(next);
        } else {
            byName.Erase(*chain);
        }
    }
    records[index].reset();
}

void CSCMCachedClientHiddenFile::DropDamagedLinesOf(const CQMString& name) {
    if (damagedByName.empty()) return;
    const auto found = damagedByName.find(name.GetText());
    if (found == damagedByName.end()) return;
    // A line found under another of its names before is gone already.
    for (const size_t index : found->second) records[index].reset();
    damagedByName.erase(found);
}

bool CSCMCachedClientHiddenFile::IsFileThere(const CQMString& name) const {
    CQMString local;
    JoinPathParts(cachedDirectory, name, local, kLocalSeparator);
    struct stat status {};
    return stat(local.GetText(), &status) == 0 && S_ISREG(status.st_mode);
}

bool CSCMCachedClientHiddenFile::IsPresent(Record& record) const {
    if (record.presence == Presence::Unknown)
        record.presence = IsFileThere(record.Name()) ? Presence::There : Presence::Gone;
    return record.presence == Presence::There;
}

uint8_t CSCMCachedClientHiddenFile::ChangesOf(std::string_view name) const {
    const NameChain* chain = FindChain(name);
    if (!chain) return 0;
    uint8_t changes = 0;
    for (size_t index = chain->first; index != kNoRecord; index = records[index]->nextOfName) {
        if (records[index]->writtenHere) changes |= kNameWritten;
        if (records[index]->presence == Presence::RemovedHere) changes |= kNameRemoved;
    }
    return changes;
}

void CSCMCachedClientHiddenFile::LoadEntryLine(const HiddenFileLines& lines, uint32_t index) {
    HiddenFileEntry entry;
    if (!ParseEntryLine(lines.GetText(index), entry)) {
        KeepLine(lines.GetRaw(index));
        records.back()->presence = Presence::DamagedLine;
        for (std::string& name : DamagedLineNames(*records.back()->keptLine))
            damagedByName[std::move(name)].push_back(records.size() - 1);
        return;
    }
    if (!IsDirectoryEntryName(entry.name)) {
        KeepLine(lines.GetRaw(index));
        return;
    }
    // Whether the file is still there is asked when the record is first wanted: a record of
    // a file that is gone is never found and never saved again.
    auto record = std::make_unique<Record>();
    record->SetTexts(entry.name, entry.version, entry.spare);
    record->checksum = entry.checksum;
    record->seconds = HiddenFileSeconds(entry.time);
    AddRecord(std::move(record));
}

void CSCMCachedClientHiddenFile::Load() {
    const size_t before = records.size();
    Clear();
    records.reserve(before ? before + 2 : 50);
    if (!CSCMClientHiddenFile::Exists()) return;
    HiddenFileLines lines;
    LoadLines(lines);
    loaded = 1;
    CachedHeader header;
    const uint32_t first = ReadCachedHeader(lines, header);
    for (const uint32_t kept : header.kept) KeepLine(lines.GetRaw(kept));
    branch = header.branch;
    repository = header.repository;
    mainlineUuid = header.uuid;
    repositoryId = header.id;
    // Each line is let go once its record is made: the records of a large directory then
    // take the place of its lines instead of joining them.
    for (uint32_t i = first; i < lines.GetCount(); ++i) {
        LoadEntryLine(lines, i);
        std::string().swap(lines.lines[i]);
    }
}

bool CSCMCachedClientHiddenFile::Save() {
    HiddenFileLock lock;
    if (!LockDirectory(lock)) return false;
    std::string content;
    if (!MergeWithFile(content) || !ReplaceContent(content)) return false;
    // What this process changed is in the file now.
    for (size_t index = 0; index < records.size(); ++index) {
        if (!records[index]) continue;
        if (records[index]->presence == Presence::RemovedHere)
            RemoveRecordAt(index);
        else
            records[index]->writtenHere = 0;
    }
    oldFormat = 0;
    formatKnown = 1;
    changed = false;
    return true;
}

bool CSCMCachedClientHiddenFile::MergeWithFile(std::string& content) {
    // The file as it is now, under the lock: another process may have written it since this
    // one read it, and what it wrote is kept.
    std::unique_ptr<CQMMemFile> file;
    struct stat status {};
    if (stat(filePath.GetText(), &status) == 0 && S_ISREG(status.st_mode))
        file = std::make_unique<CQMMemFile>(&filePath);
    const char* bytes = file ? reinterpret_cast<const char*>(file->Content()) : nullptr;
    const uint32_t size = bytes ? file->GetSize() : 0;
    // Written without what it holds, the file would lose the records of others.
    if (file && status.st_size > 0 && size == 0) {
        errorText.Format("Cannot read %s.", filePath.GetText());
        return false;
    }
    // Without a file there, the header is the one this process knows.
    CachedHeader header;
    header.branch = branch;
    header.repository = repository;
    header.uuid = mainlineUuid;
    header.id = repositoryId;
    HiddenFileLines head;
    uint32_t at = 0;
    if (bytes) {
        head.Split(bytes, size, 4);
        const uint32_t first = ReadCachedHeader(head, header);
        for (uint32_t i = 0; i < first && i < head.GetCount(); ++i) at += head.GetRaw(i).size();
    }
    AppendSavedHeader(content, header);
    for (const uint32_t kept : header.kept) AppendRawLine(content, head.GetRaw(kept));
    // The file's lines, but those of the names this process changed...
    while (at < size) {
        const char* end = static_cast<const char*>(std::memchr(bytes + at, '\n', size - at));
        const uint32_t n = end ? uint32_t(end - (bytes + at)) + 1 : size - at;
        AppendFileLine(content, std::string(bytes + at, n));
        at += n;
    }
    // ...and this process's records of those names in their place.
    for (const std::unique_ptr<Record>& record : records) {
        if (!record || IsKept(*record) || ChangesOf(record->NameKey()) == 0 || !IsPresent(*record))
            continue;
        HiddenFileEntry entry;
        entry.name = record->Name();
        entry.checksum = record->checksum;
        entry.version = record->Version();
        entry.time.SetFromTimeT(record->seconds);
        entry.spare = record->SpareText();
        AppendEntryLine(content, entry);
    }
    return true;
}

void CSCMCachedClientHiddenFile::AppendFileLine(std::string& content, const std::string& raw) {
    HiddenFileEntry entry;
    if (!ParseEntryLine(HiddenFileLineText(raw.data(), uint32_t(raw.size())), entry)) {
        // A damaged line of a name this process wrote went with that write.
        for (const std::string& name : DamagedLineNames(raw)) {
            if (ChangesOf(name) & kNameWritten) return;
        }
        AppendRawLine(content, raw);
        return;
    }
    if (!IsDirectoryEntryName(entry.name)) {
        AppendRawLine(content, raw);
        return;
    }
    // A line of a file that is gone is dropped, as a loaded one is.
    if (ChangesOf(entry.name.GetText()) != 0 || !IsFileThere(entry.name)) return;
    entry.time.SetFromTimeT(HiddenFileSeconds(entry.time));
    AppendEntryLine(content, entry);
}

bool CSCMCachedClientHiddenFile::Flush() {
    return !changed || Save();
}

size_t CSCMCachedClientHiddenFile::FindRecordIndex(const CQMString& name) const {
    const NameChain* chain = FindChain(name.GetText());
    if (!chain) return kNoRecord;
    for (size_t index = chain->first; index != kNoRecord; index = records[index]->nextOfName) {
        if (IsPresent(*records[index])) return index;
    }
    return kNoRecord;
}

bool CSCMCachedClientHiddenFile::FindRecord(const CQMString& name) const {
    return !name.IsEmpty() && FindRecordIndex(name) != kNoRecord;
}

uint32_t CSCMCachedClientHiddenFile::GetRecordCount() const {
    uint32_t count = 0;
    for (const std::unique_ptr<Record>& record : records) {
        if (record && (IsKept(*record) || IsPresent(*record))) ++count;
    }
    return count;
}

bool CSCMCachedClientHiddenFile::Exists() {
    return loaded || CSCMClientHiddenFile::Exists();
}

bool CSCMCachedClientHiddenFile::IsOldFormat() {
    return formatKnown && oldFormat;
}

bool CSCMCachedClientHiddenFile::ReadBranchAndRepository(CQMString& branchOut,
                                                         CQMString& repositoryOut) {
    branchOut = branch;
    repositoryOut = repository;
    return true;
}

bool CSCMCachedClientHiddenFile::ReadHeader(CQMString& branchOut, CQMString& repositoryOut,
                                            CQMString& uuid, uint32_t& id) {
    ReadBranchAndRepository(branchOut, repositoryOut);
    return ReadMainlineInfo(uuid, id);
}

bool CSCMCachedClientHiddenFile::ReadMainlineInfo(CQMString& uuid, uint32_t& id) {
    uuid = mainlineUuid;
    id = repositoryId;
    return true;
}

bool CSCMCachedClientHiddenFile::GetFileEntry(const CQMString& name, uint32_t& checksum,
                                              COVDateTime* time, CQMString* version,
                                              CQMString* spare) {
    const size_t index = FindRecordIndex(name);
    if (index == kNoRecord) return false;
    const Record* record = records[index].get();
    checksum = record->checksum;
    if (time) time->SetFromTimeT(record->seconds);
    if (version) *version = record->Version();
    if (spare) *spare = record->SpareText();
    return true;
}

bool CSCMCachedClientHiddenFile::IsSameMainline(const CQMString& uuid, uint32_t id) {
    return mainlineUuid.Compare(uuid, true) == 0 && repositoryId == id;
}

bool CSCMCachedClientHiddenFile::IsSameBranchAndRepository(const CQMString& branchName,
                                                           const CQMString& repositoryPath) {
    CQMString given(repositoryPath);
    NormalizeRepositoryValue(given);
    return branch.Compare(branchName, true) == 0 && repository.Compare(given, true) == 0;
}

bool CSCMCachedClientHiddenFile::RemoveFileEntry(const CQMString& name) {
    const size_t index = FindRecordIndex(name);
    if (index == kNoRecord) return true;
    // The record stays, marked, until the file is written: the write drops the name's line
    // there too.
    records[index]->presence = Presence::RemovedHere;
    if (!holding) return Save();
    changed = true;
    return true;
}

bool CSCMCachedClientHiddenFile::Create(const CQMString& branchName,
                                        const CQMString& repositoryPath, const CQMString& uuid,
                                        uint32_t id) {
    // The new file has no file lines: what is held goes with the old content.
    if (!CSCMClientHiddenFile::Create(branchName, repositoryPath, uuid, id)) return false;
    Load();
    return true;
}

bool CSCMCachedClientHiddenFile::SetFileEntry(const CQMString& name, uint32_t checksum,
                                              const COVDateTime& time, const CQMString& version,
                                              const CQMString& spare) {
    CQMString entryName;
    GetEntryName(name, entryName);
    if (holding && loaded) {
        // The checks of the file's writer, without its write.
        errorText.Clear();
        if (!CheckEntryName(entryName, errorText) ||
            !CheckEntryField(version, "version", errorText) ||
            !CheckEntryField(spare, "spare text", errorText))
            return false;
        changed = true;
    } else {
        if (!Flush() || !CSCMClientHiddenFile::SetFileEntry(name, checksum, time, version, spare))
            return false;
        if (!loaded) {
            Load();
            return true;
        }
    }
    const size_t replaced = FindRecordIndex(entryName);
    if (replaced != kNoRecord) RemoveRecordAt(replaced);
    DropDamagedLinesOf(entryName);
    auto record = std::make_unique<Record>();
    record->SetTexts(entryName, version, spare);
    record->checksum = checksum;
    record->seconds = HiddenFileSeconds(time);
    record->presence = Presence::There;
    // A held write is this process's to write over the file; an immediate one is written.
    record->writtenHere = holding ? 1 : 0;
    AddRecord(std::move(record));
    return true;
}

bool CSCMCachedClientHiddenFile::Delete() {
    if (!CSCMClientHiddenFile::Delete()) return false;
    Clear();
    return true;
}

bool CSCMCachedClientHiddenFile::GetFileEntryAt(uint32_t n, CQMString& name, uint32_t& checksum,
                                                COVDateTime* time, CQMString* version,
                                                CQMString* spare) {
    return Flush() && CSCMClientHiddenFile::GetFileEntryAt(n, name, checksum, time, version, spare);
}

bool CSCMCachedClientHiddenFile::DetectOldFormat() {
    Flush();
    return CSCMClientHiddenFile::DetectOldFormat();
}

bool CSCMCachedClientHiddenFile::RewriteHeader(const CQMString& branchName,
                                               const CQMString& repositoryPath,
                                               const CQMString& uuid, uint32_t id, uint8_t setNames,
                                               uint8_t setMainline) {
    if (!Flush() || !CSCMClientHiddenFile::RewriteHeader(branchName, repositoryPath, uuid, id,
                                                         setNames, setMainline))
        return false;
    if (!loaded) {
        Load();
        return true;
    }
    if (setNames) {
        branch = branchName;
        repository = repositoryPath;
        NormalizeRepositoryValue(repository);
    }
    if (setMainline) {
        mainlineUuid = uuid;
        repositoryId = id;
    }
    return true;
}

bool CSCMCachedClientHiddenFile::IsForDirectory(const CQMString& path) {
    return WithoutTrailingSeparators(path) == cachedDirectory;
}

bool CSCMCachedClientHiddenFile::HasNoBranch() {
    return branch.IsEmpty();
}

bool CSCMCachedClientHiddenFile::UpdateBranchAndRepository(const CQMString& branchName,
                                                           const CQMString& repositoryPath) {
    return SetBranchAndRepository(branchName, repositoryPath);
}
