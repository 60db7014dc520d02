#include "commands/workdir/CSCMCachedClientHiddenFile.h"

#include "core/io/LocalFileSystem.h"
#include "core/io/PathText.h"

namespace {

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

}  // namespace

CSCMCachedClientHiddenFile::CSCMCachedClientHiddenFile(const CQMString& dir)
    : CSCMClientHiddenFile(dir), cachedDirectory(WithoutTrailingSeparators(dir)) {
    Load();
}

CSCMCachedClientHiddenFile::~CSCMCachedClientHiddenFile() {
    Clear();
}

void CSCMCachedClientHiddenFile::Clear() {
    DeleteListItemsUnchecked<CHiddenFileCacheRecord>(records);
    branch.Clear();
    repository.Clear();
    mainlineUuid.Clear();
    repositoryId = kNoRepositoryId;
    loaded = 0;
    formatKnown = 0;
}

void CSCMCachedClientHiddenFile::KeepLine(const std::string& raw) {
    auto* record = new CHiddenFileCacheRecord;
    record->keptLine = raw;
    records.AppendPointer(record);
}

void CSCMCachedClientHiddenFile::LoadEntryLine(const HiddenFileLines& lines, uint32_t index) {
    HiddenFileEntry entry;
    if (!ParseEntryLine(lines.GetText(index), entry) || !IsDirectoryEntryName(entry.name)) {
        KeepLine(lines.GetRaw(index));
        return;
    }
    CQMString local;
    JoinPathParts(cachedDirectory, entry.name, local, kLocalSeparator);
    // A line of a file that is gone is not loaded (and so not saved again).
    if (!IsRegularFilePath(local)) return;
    auto* record = new CHiddenFileCacheRecord;
    record->name = entry.name;
    record->checksum = entry.checksum;
    record->time = entry.time;
    record->version = entry.version;
    record->spareText = entry.spare;
    records.AppendPointer(record);
}

void CSCMCachedClientHiddenFile::Load() {
    const uint32_t before = records.GetCount();
    Clear();
    records.Reserve(before ? before + 2 : 50);
    if (!CSCMClientHiddenFile::Exists()) return;
    HiddenFileLines lines;
    LoadLines(lines);
    loaded = 1;
    // A line 1 or 2 that is not a header line is kept, so that Save, which writes a header of
    // its own, does not lose it.
    if (!ReadHeaderValue(lines.GetText(0), kBranchLinePrefix, branch) && lines.GetCount() > 0)
        KeepLine(lines.GetRaw(0));
    if (!ReadHeaderValue(lines.GetText(1), kRepositoryLinePrefix, repository) &&
        lines.GetCount() > 1)
        KeepLine(lines.GetRaw(1));
    NormalizeRepositoryValue(repository);
    const uint32_t header = lines.GetHeaderCount();
    if (header > 2) ReadHeaderValue(lines.GetText(2), kMainlineUuidLinePrefix, mainlineUuid);
    if (header > 3) {
        CQMString number;
        ReadHeaderValue(lines.GetText(3), kRepositoryIdLinePrefix, number);
        repositoryId = ReadWrappingDecimal(number.GetText());
    }
    for (uint32_t i = header > 2 ? header : 2; i < lines.GetCount(); ++i) LoadEntryLine(lines, i);
}

bool CSCMCachedClientHiddenFile::Save() {
    std::string content;
    AppendHeaderLine(content, kBranchLinePrefix, branch);
    AppendHeaderLine(content, kRepositoryLinePrefix, repository);
    AppendHeaderLine(content, kMainlineUuidLinePrefix, mainlineUuid);
    AppendIdLine(content, repositoryId, true);
    for (uint32_t i = 1; i <= records.GetCount(); ++i) {
        const CHiddenFileCacheRecord* record = RecordAt(i);
        if (!record->keptLine.empty()) {
            AppendRawLine(content, record->keptLine);
            continue;
        }
        HiddenFileEntry entry;
        entry.name = record->name;
        entry.checksum = record->checksum;
        entry.version = record->version;
        entry.time = record->time;
        entry.spare = record->spareText;
        AppendEntryLine(content, entry);
    }
    if (!ReplaceContent(content)) return false;
    oldFormat = 0;
    formatKnown = 1;
    return true;
}

uint32_t CSCMCachedClientHiddenFile::FindRecordIndex(const CQMString& name) const {
    for (uint32_t i = 1; i <= records.GetCount(); ++i) {
        const CHiddenFileCacheRecord* record = RecordAt(i);
        if (record->keptLine.empty() && record->name == name) return i;
    }
    return 0;
}

bool CSCMCachedClientHiddenFile::FindRecord(const CQMString& name) const {
    return !name.IsEmpty() && FindRecordIndex(name) != 0;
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
    const uint32_t index = FindRecordIndex(name);
    if (index == 0) return false;
    const CHiddenFileCacheRecord* record = RecordAt(index);
    checksum = record->checksum;
    if (time) time->SetFromTimeT(HiddenFileSeconds(record->time));
    if (version) *version = record->version;
    if (spare) *spare = record->spareText;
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
    const uint32_t index = FindRecordIndex(name);
    if (index == 0) return true;
    delete RecordAt(index);
    records.Remove(1, index);
    return Save();
}

bool CSCMCachedClientHiddenFile::Create(const CQMString& branchName,
                                        const CQMString& repositoryPath, const CQMString& uuid,
                                        uint32_t id) {
    if (!CSCMClientHiddenFile::Create(branchName, repositoryPath, uuid, id)) return false;
    Load();
    return true;
}

bool CSCMCachedClientHiddenFile::SetFileEntry(const CQMString& name, uint32_t checksum,
                                              const COVDateTime& time, const CQMString& version,
                                              const CQMString& spare) {
    if (!CSCMClientHiddenFile::SetFileEntry(name, checksum, time, version, spare)) return false;
    if (!loaded) {
        Load();
        return true;
    }
    auto* record = new CHiddenFileCacheRecord;
    GetEntryName(name, record->name);
    const uint32_t replaced = FindRecordIndex(record->name);
    if (replaced != 0) {
        delete RecordAt(replaced);
        records.Remove(1, replaced);
    }
    record->checksum = checksum;
    record->time.SetFromTimeT(HiddenFileSeconds(time));
    record->version = version;
    record->spareText = spare;
    records.AppendPointer(record);
    return true;
}

bool CSCMCachedClientHiddenFile::Delete() {
    if (!CSCMClientHiddenFile::Delete()) return false;
    Clear();
    return true;
}

bool CSCMCachedClientHiddenFile::RewriteHeader(const CQMString& branchName,
                                               const CQMString& repositoryPath,
                                               const CQMString& uuid, uint32_t id, uint8_t setNames,
                                               uint8_t setMainline) {
    if (!CSCMClientHiddenFile::RewriteHeader(branchName, repositoryPath, uuid, id, setNames,
                                             setMainline))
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
