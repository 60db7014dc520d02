#pragma once
// The hidden file of one working directory read once into memory, for commands that look at
// many files of that directory: the header values and one record per file line whose file is
// present. Readers answer from memory; RemoveFileEntry writes the whole file anew (Save).
//
// Memory and file stay in step: the writers of the base class that this class overrides
// (Create, SetFileEntry, Delete and RewriteHeader, through which every header setter goes)
// write the file and then change the cached values, so a later Save never writes back what one
// of them replaced. Whether a line's file is there is looked at once, when the line is first
// wanted (a lookup of its name, a count, Save), not at load: a command that touches a few files
// of a large directory stats a few files.
//
// Another process may write the file after the load (a second command in the same directory):
// the readers do not see what it wrote, but Save keeps it. Save writes under the directory's
// lock over the file as it is then: lines that cannot be parsed, and header lines that are not
// header lines, go back as they are; lines of files that are no longer in the directory are
// dropped; the lines of each name this process wrote or removed give way to this process's
// records of that name. So a removal here is never undone by the file's old line, and what
// another process wrote of other names is never undone by this one's old copy.
//
// A command that writes many entries holds the writes (HoldWrites): SetFileEntry and
// RemoveFileEntry then change memory only, and Flush writes the whole file once, in one
// rename as every writer does. The other writers flush first, so that what they read from the
// file is what memory holds; the destructor flushes what is still held.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/containers/OpenAddressedTable.h"

class CSCMCachedClientHiddenFile : public CSCMClientHiddenFile {
public:
    // What a record knows of its line and of the file of its name.
    enum class Presence : uint8_t {
        Unknown,  // not looked at yet: asked when the record is first wanted
        There,    // the file is in the directory; a record a writer made counts as there
        Gone,     // the file is not: the record is never found and never saved again
        // A kept line that does not parse: no file is looked for.
        DamagedLine,
        // Removed by this process: kept, never found, until the file is written without it.
        RemovedHere,
    };

    // One file line in memory, one for each file of a large directory: kept small. A kept
    // line (keptLine set and not empty) is a line read as no record (one that does not parse,
    // one whose name cannot stand for a file of this directory, a line 1 or 2 that is no
    // header line): it is written back as it was and never matched.
    class CHiddenFileCacheRecord {
    public:
        CQMString Name() const { return Text(0, nameBytes); }
        CQMString Version() const { return Text(nameBytes, versionBytes); }
        CQMString SpareText() const {
            return Text(nameBytes + versionBytes, texts.size() - nameBytes - versionBytes);
        }
        // The name up to its first zero byte, as its text reads: the key of the name index.
        std::string_view NameKey() const;
        void SetTexts(const CQMString& name, const CQMString& version, const CQMString& spare);

        std::unique_ptr<std::string> keptLine;
        // The time as the file's line holds it: whole seconds since 1970, -1 for none.
        int64_t seconds = -1;
        // The next record of the same name in file order, or none (kNoRecord).
        size_t nextOfName = ~size_t(0);
        uint32_t checksum = 0;
        Presence presence = Presence::Unknown;
        // Made by a held write of this process that the file does not have yet.
        uint8_t writtenHere = 0;

    private:
        CQMString Text(size_t at, size_t n) const;
        // The name's, the version's and the spare text's bytes one after the other: one string,
        // which holds a short name and its version in itself, in place of three texts that
        // would each be a block of their own.
        std::string texts;
        uint32_t nameBytes = 0;
        uint32_t versionBytes = 0;
    };

    // Loads the file of the directory (a trailing "/" is ignored).
    explicit CSCMCachedClientHiddenFile(const CQMString& directory);
    ~CSCMCachedClientHiddenFile() override;

    bool Exists() override;
    bool IsOldFormat() override;
    bool ReadBranchAndRepository(CQMString& branch, CQMString& repository) override;
    bool ReadHeader(CQMString& branch, CQMString& repository, CQMString& uuid,
                    uint32_t& id) override;
    bool ReadMainlineInfo(CQMString& uuid, uint32_t& id) override;
    // The whole given text is compared with the bare names (a path finds nothing).
    bool GetFileEntry(const CQMString& name, uint32_t& checksum, COVDateTime* time,
                      CQMString* version, CQMString* spare) override;
    bool IsSameMainline(const CQMString& uuid, uint32_t id) override;
    bool IsSameBranchAndRepository(const CQMString& branch, const CQMString& repository) override;
    // Removes the first record of that name and saves; true without a write when none matches.
    bool RemoveFileEntry(const CQMString& name) override;
    bool Create(const CQMString& branch, const CQMString& repository, const CQMString& uuid,
                uint32_t id) override;
    bool SetFileEntry(const CQMString& name, uint32_t checksum, const COVDateTime& time,
                      const CQMString& version, const CQMString& spare) override;
    bool Delete() override;
    bool GetFileEntryAt(uint32_t n, CQMString& name, uint32_t& checksum, COVDateTime* time,
                        CQMString* version, CQMString* spare) override;
    bool DetectOldFormat() override;
    bool RewriteHeader(const CQMString& branch, const CQMString& repository, const CQMString& uuid,
                       uint32_t id, uint8_t setNames, uint8_t setMainline) override;

    // The path, without trailing "/", is the cached directory (compared exactly).
    virtual bool IsForDirectory(const CQMString& path);
    virtual bool HasNoBranch();
    // Reads the file into memory again.
    virtual void Load();
    // SetBranchAndRepository of the file; the cached values follow on success.
    virtual bool UpdateBranchAndRepository(const CQMString& branch, const CQMString& repository);
    // Forgets every record and the header values; the format becomes unknown.
    virtual void Clear();

    // False for an empty name; else whether a record has that name.
    bool FindRecord(const CQMString& name) const;
    // Writes the file anew (current format) under the directory's lock: the file as it is then,
    // with the lines of every name this process wrote or removed since it read or last wrote
    // the file replaced by this process's records of that name. Lines of files that are not in
    // the directory are dropped; lines that cannot be parsed are kept.
    bool Save();

    // Records of files in the directory and kept lines.
    uint32_t GetRecordCount() const;

    // From now on SetFileEntry and RemoveFileEntry change memory only, until Flush.
    void HoldWrites() { holding = true; }
    // Writes what the held writes changed (nothing when they changed nothing); false with the
    // reason in GetErrorText. Writes stay held.
    bool Flush();
    bool HasHeldWrites() const { return changed; }

private:
    using Record = CHiddenFileCacheRecord;
    // The position of the first record of that name whose file is there, or none.
    static constexpr size_t kNoRecord = ~size_t(0);
    size_t FindRecordIndex(const CQMString& name) const;
    bool IsPresent(Record& record) const;
    bool IsFileThere(const CQMString& name) const;
    // What this process did to the name's lines (bits: removed, written) since the file was
    // last read or written.
    uint8_t ChangesOf(std::string_view name) const;
    // Save's content: the header and lines of the file as it is now, merged with this
    // process's changes; false when the file is there but cannot be read.
    bool MergeWithFile(std::string& content);
    // One line of the file as it is now, unless a change of this process replaces it.
    void AppendFileLine(std::string& content, const std::string& raw);
    void AddRecord(std::unique_ptr<Record> record);
    void RemoveRecordAt(size_t index);
    // Drops kept lines that are damaged lines of that name, as the file's writer does.
    void DropDamagedLinesOf(const CQMString& name);
    void KeepLine(const std::string& raw);
    void LoadEntryLine(const HiddenFileLines& lines, uint32_t index);

    uint8_t loaded = 0;
    CQMString cachedDirectory;
    CQMString branch;
    CQMString repository;
    // In file order; a removed record leaves a null, so positions stay valid for the index.
    std::vector<std::unique_ptr<Record>> records;
    // The first and last positions of the parsed records of each name; the records between
    // are linked in file order through nextOfName. A chain's slot knows its name by its first
    // record: 8 bytes a slot, in place of a map node holding a copy of the name.
    struct NameChain {
        uint32_t first;
        uint32_t last;
    };
    struct NameChainTraits {
        using Key = std::string_view;
        // Never taken; and one whose records are all gone.
        static NameChain Free() { return {0xFFFFFFFFu, 0xFFFFFFFFu}; }
        static NameChain Erased() { return {0xFFFFFFFEu, 0xFFFFFFFEu}; }
        static bool IsFree(const NameChain& chain) { return chain.first == 0xFFFFFFFFu; }
        static bool IsErased(const NameChain& chain) { return chain.first == 0xFFFFFFFEu; }
        static size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }
    };
    // The chain of that name, or null.
    NameChain* FindChain(std::string_view name);
    const NameChain* FindChain(std::string_view name) const;
    // The name of a chain: that of its first record.
    std::string_view NameOf(const NameChain& chain) const;
    OpenAddressedTable<NameChain, NameChainTraits> byName;
    // The positions of the damaged lines of each name (a line under each name it can be of).
    std::unordered_map<std::string, std::vector<size_t>> damagedByName;
    CQMString mainlineUuid;
    uint32_t repositoryId = kNoRepositoryId;
    bool holding = false;
    bool changed = false;  // held writes not yet written
};
