#pragma once
// The get command ("get"): copies files of a repository on a branch from the server into a
// local directory (the newest versions, a version, the versions of a label or of a moment).
// Per item it asks for the file list, decides per file whether the local copy must be
// replaced, fetches the files in bundles of get-file requests, moves each received file into
// place (time, read-only state), records it in the working directory's hidden file, and for a
// newest get deletes local copies of files the server removed.
//
// What the server sends is not trusted: a listed name must be one local path component, a
// repository path with a ".." component is refused, and a working directory the server
// records must be an absolute path without "..". A refused entry is reported and the others
// go on; a local file the user changed is never replaced or deleted without the question of
// the writable-file action.

#include <cstdint>
#include <memory>
#include <vector>

#include "commands/CSCMCLIFileBundle.h"
#include "commands/CSCMCLIFileCommand.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "messages/GetFileMessages.h"

class CSCMFileListObj;
class CSCMRequestGetFileList;

class CSCMCLIGet : public CSCMCLIFileCommand {
public:
    // The bundle is sent when it holds this many requests or its files exceed the byte limit.
    static constexpr uint32_t kBundleRequests = 45;
    static constexpr uint32_t kBundleBytes = 6000000;

    enum VersionSelector : uint32_t { kNewest = 0, kByVersion = 1, kByLabel = 2, kByTimestamp = 3 };

    CSCMCLIGet();
    ~CSCMCLIGet() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // The version of a single file that was got; nothing here, the public interface keeps it.
    virtual void ShowResults(const CQMString& version);

    CQMStringList m_Items;
    CQMString m_Branch;
    CQMString m_Repository;
    uint8_t m_Recursive = 0;
    uint32_t m_LocalFileTime = kCurrentTime;
    CQMString m_Version;
    CQMString m_LocalDirectory;
    uint8_t m_Quiet = 0;
    uint32_t m_WritableFileAction = kPrompt;
    uint8_t m_Force = 0;
    uint8_t m_MakeWritable = 0;
    uint8_t m_IncludeRemoved = 1;
    CQMString m_Label;
    COVDateTime m_Timestamp;
    uint32_t m_StateId = 0;
    uint32_t m_VersionSelector = kNewest;
    uint8_t m_ShowVersion = 0;
    // How many files the server's lists named, so a caller can tell a name that matched none.
    uint32_t m_FilesListed = 0;

private:
    // Per get-file request: where its file goes and how it is placed.
    struct GetNote {
        CQMString repository;  // the file's repository and branch, for a refusal's report
        CQMString branch;
        CQMString localPath;
        bool checkedOut = false;
        CQMString workingDirectory;  // empty: the file is not recorded in a hidden file
        bool linked = false;         // put in place already, where no file was
    };
    using GetBundle = CSCMCLIFileBundle<GetNote, CSCMRequestGetFileResp>;
    // The state of one Execute.
    struct Run {
        int32_t comparisonMode = 0;
        uint8_t useProxy = 1;
        CQMString proxyName;
        ListBranch branch;
        CQMString target;  // where the files of the current repository go
        bool targetIsWorkingDirectory = false;
        bool haveTarget = false;  // false: the entries up to the next repository are skipped
        bool endItem = false;     // the walk of this item ends quietly
        CQMString lastShown;
        std::unique_ptr<GetBundle> bundle;
        // An entry was refused: the others go on, and the command fails in the end.
        bool entryFailed = false;
    };

    bool GetItem(Run& run, const CQMString& item);
    bool HandleRepositoryEntry(Run& run, const CSCMRequestGetFileList& request,
                               const CQMString& mainlineUuid, const CSCMFileListObj& entry);
    bool HandleFileEntry(Run& run, const CQMString& mainlineUuid, const CSCMFileListObj& entry,
                         uint32_t listCount);
    // Deletes the local copy of a file the server removed, asking first unless the copy is
    // known to be unchanged.
    void DeleteRemovedFile(const CQMString& localPath, int32_t state);
    bool AddToBundle(Run& run, const CSCMFileListObj& entry, const CQMString& localPath);
    // Moves one received file into place and records it; false with a reason appended.
    bool PlaceAnswer(CSCMRequestGetFileResp& answer, const GetNote& note);
    // The first step of placing, on a thread of its own: a file that can be recorded and has no
    // local file yet is linked into place.
    static void LinkReceivedFile(CSCMRequestGetFileResp& answer, GetNote& note);
    // The hidden file of a target that is the working directory: created, or loaded as the
    // command's cached copy with its header brought up to date. False when it cannot be made.
    bool OpenTargetHiddenFile(const CQMString& directory, const CQMString& branch,
                              const CQMString& repository, const CQMString& uuid, uint32_t id);
    // Records a local copy found current by content in the cached hidden file of its directory
    // when that file belongs to the repository.
    void RecordCurrentCopy(const CQMString& localPath, uint32_t checksum, const CQMString& version,
                           const CQMString& branch, const CQMString& repository,
                           const CQMString& uuid, uint32_t id);
    bool IsNewestGet() const;
    // The checked-out-to-this-user mark of an entry.
    bool IsCheckedOutByUser(const CSCMFileListObj& entry) const;
    void EndLine(const char* ending);
};
