#pragma once
// The check-in command ("checkin", "ci"): returns checked-out files to the server. Per item it
// asks for the user's checked-out files, judges each working file against its hidden-file
// entry, and sends per-file requests in bundles: a check-in with the file's bytes for a changed
// file (or for every file with -u), an undo of the check-out for an unchanged one. After the
// server accepted a file the hidden file is brought up to date and the working file is made
// read-only, left writable, or deleted, as the options say. Every run that reached the items
// ends with DoneWithMultipleTransactions.
//
// What the server sends is not trusted: a listed name must be one local path component and a
// repository path with a ".." component is refused; a returned file body is taken only from the
// file this client made for it. A file that cannot be sent is a per-file error: the others go
// on and the command fails in the end.

#include <cstdint>
#include <memory>
#include <vector>

#include "commands/CSCMCLIFileBundle.h"
#include "commands/CSCMCLIFileCommand.h"
#include "core/text/CQMStringList.h"

class CQMFile;
class CSCMFileList;
class CSCMFileListObj;
class SharedFileCopies;
class CSCMRequestCheckinFile;
class CSCMRequestCheckinFileResp;
class IssueTrackerAttach;

class CSCMCLICheckin : public CSCMCLIFileCommand {
public:
    // The bundle is sent when it holds this many requests or its files exceed the byte limit.
    static constexpr uint32_t kBundleRequests = 30;
    static constexpr uint32_t kBundleBytes = 6000000;
    // Issue-tracker item types.
    static constexpr uint32_t kDefectType = 0x64666374;       // 'dfct'
    static constexpr uint32_t kRequirementType = 0x72716d74;  // 'rqmt'
    static constexpr uint32_t kTestCaseType = 0x74737463;     // 'tstc'

    CSCMCLICheckin();
    ~CSCMCLICheckin() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // Refuses a comment whose byte length is below the minimum.
    bool CheckComment(int16_t minimum) override;

    // Classifies one working file of the current repository's directory (body: the object of
    // that file, which reading the content leaves open for the upload's preparation); false
    // when the user declines the merge-version question, or when it cannot be asked
    // (m_AskMergeQuestion 0). A file declined at the console is passed over and named in the
    // output; one nobody could answer for fails the command by name.
    bool CheckFileState(const CQMString& fileName, CQMFile& body, const CQMString& serverVersion,
                        uint8_t& merged, bool& unchanged, CQMString& baseVersion,
                        CQMString& mergeVersion);

    CQMStringList m_Items;
    CQMString m_Branch;
    CQMString m_Comment;
    CQMString m_Repository;
    uint8_t m_Recursive = 0;
    uint8_t m_KeepCheckedOut = 0;
    uint8_t m_Quiet = 0;
    CQMString m_Label;
    uint8_t m_OverwriteLabel = 0;
    CQMString m_TrackerConnection;
    CQMString m_TrackerUser;
    CQMString m_TrackerPassword;  // a secret: wiped by the destructor
    std::vector<uint32_t> m_DefectNumbers;
    std::vector<uint32_t> m_RequirementNumbers;
    std::vector<uint32_t> m_TestCaseNumbers;
    uint32_t m_DefectType = 0;
    uint32_t m_RequirementType = 0;
    uint32_t m_TestCaseType = 0;
    uint8_t m_ForceWithoutMerge = 0;
    // Whether someone can answer the merge-version question on the console: the public
    // interface's adapter clears it, so that its road never reads the console.
    uint8_t m_AskMergeQuestion = 1;
    uint8_t m_GetAfterCheckin = 1;
    uint8_t m_MakeWritable = 0;
    CQMString m_ChangelistName;
    uint32_t m_ChangelistId = 0;
    uint32_t m_StateId = 0;
    CQMString m_LocalDirectory;
    uint8_t m_Attach = 0;
    CQMString m_LastRepository;

protected:
    // A list request refused with "not checked out" names the item.
    void ReportListFailure(uint8_t code, const CQMString& serverText,
                           const CSCMRequestGetFileList& request) override;

private:
    // Per check-in or undo request: the file's repository and branch (for a refusal's
    // report), its directory, name and working file.
    struct CheckinNote {
        CQMString repository;
        CQMString branch;
        CQMString directory;
        CQMString name;
        CQMString localPath;
    };
    using CheckinBundle = CSCMCLIFileBundle<CheckinNote>;
    // The state of one Execute.
    struct Run {
        ListBranch branch;
        CQMString directory;  // of the current repository; empty: its files are passed over
        CQMString repository;
        bool haveDirectory = false;
        bool listsAllUsers = false;
        // The pending changelist the check-ins are recorded in instead of being performed;
        // 0xFFFFFFFF for none.
        uint32_t changelistId = 0xFFFFFFFFu;
        // A file was refused or could not be sent: the others go on, the command fails.
        bool entryFailed = false;
        // The repositories' integration settings and the attach actions.
        std::unique_ptr<IssueTrackerAttach> tracker;
        bool attachSent = false;  // a check-in that carried actions went into a bundle
    };

    // The issue-tracker side of a run (CSCMCLICheckinAttach.cpp): the helper, the actions
    // prepared before the items (false: stop at once; settingsFailed: no item is run), the
    // policy of each repository, the actions of each file.
    bool StartIssueTracker(Run& run, bool& settingsFailed);
    bool CheckRepositoryPolicy(Run& run, const CQMString& repository);
    void GiveAttachActions(Run& run, CSCMRequestCheckinFile& checkin);

    // The changelist the user named (found, or created after a yes) or the caller's id.
    bool FindChangelist(Run& run);
    bool CheckinItem(Run& run, const CQMString& item);
    bool HandleRepositoryEntry(Run& run, const CQMString& mainlineUuid,
                               const CSCMFileListObj& entry);
    // The later listed copies of a shared file it checks in are then in taken.
    bool HandleFileEntry(Run& run, const CSCMFileListObj& file, SharedFileCopies& taken);
    bool AddUndo(const CSCMFileListObj& entry, const CQMString& branch, const CQMString& directory);
    bool AddCheckin(Run& run, const CSCMFileListObj& entry, std::unique_ptr<CQMFile> body,
                    uint8_t merged, const CQMString& baseVersion, const CQMString& mergeVersion);
    // The per-file output line, with the version an accepted check-in got.
    void ShowFile(const CQMRequest& request, const CheckinNote& note,
                  const CQMRequestResponse* answer);
    // What follows the server's acceptance: the hidden file, the working file's mode.
    bool TakeAnswer(CQMRequest& request, CQMRequestResponse& answer, CheckinNote& note);
    // Writes what the cached hidden file holds and lets it go.
    void ReleaseHiddenFile();
    // The command's cached hidden file for the repository's directory, its header brought up
    // to date.
    void OpenDirectoryHiddenFile(const CQMString& directory, const CQMString& branch,
                                 const CQMString& repository, const CQMString& uuid, uint32_t id);
    void ShowHeading(const CQMString& repository);
    // A per-file refusal: the reason and the server path go to the error text.
    void RefuseFile(Run& run, const char* why, const CQMString& path);
    // Records the checked-in file in its directory's hidden file; false with a reason.
    bool RecordCheckin(CSCMRequestCheckinFileResp& answer, const CQMString& directory,
                       const CQMString& name, const CQMString& localPath, const CQMString& version);
    std::unique_ptr<CheckinBundle> m_Bundle;
};
