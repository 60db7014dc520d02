#pragma once
// The add command ("add"): puts local files and directories under version control. Each item
// (a file, a directory, a wildcard pattern in its last component, "dir/*" for a directory's
// contents, "." for the current directory's contents) is walked into one list of entries,
// excluded names of the server's options left out; every directory becomes an add-repository
// request and every file an add-file request with its content, sent in bundles of 45 requests
// or 6,000,000 bytes, or recorded in a pending changelist instead. With get after add the
// working copies and their hidden files are refreshed from the server's answers.
//
// The result is the AND of every bundle and every entry: an entry that is not a readable
// file or a directory (a FIFO, a socket, a dangling link, an unreadable file) or a file too
// large to send is skipped with a named warning and fails the command; the last bundle and the
// closing message are sent whatever failed before, and every message written during the walk
// reaches the caller. The answer's working directory and file name are used for the refresh
// only when they name the entry's own file (or a working directory of the same branch and
// repository), never through a symbolic link.
//
// With item numbers (-a, -m, -n) every added file is attached to those issue-tracker items
// (IssueTrackerAttach.h): the actions are prepared before the walk, every file's and
// directory's repository is held to its attach policy (a refused entry is skipped and fails
// the command; so is every later file of that repository), each file request carries its
// copies of the actions, and the attach message follows the last bundle.

#include <cstdint>
#include <memory>
#include <vector>

#include "commands/CSCMCLIFileBundle.h"
#include "commands/CSCMCLIFileCommand.h"
#include "core/containers/LList.h"
#include "core/text/CQMStringList.h"

class CSCMChangelistEventList;
class CSCMCustomFieldValueList;
class CSCMRequestAddFile;
class CSCMRequestAddFileResp;
class IssueTrackerAttach;

class CSCMCLIAdd : public CSCMCLIFileCommand {
public:
    static constexpr uint32_t kBundleRequests = 45;
    static constexpr uint32_t kBundleBytes = 6000000;
    // Files above this size are not sent (sizes travel as 32-bit numbers).
    static constexpr uint64_t kLargestFile = 0x7FFFFFFFu;

    CSCMCLIAdd();
    ~CSCMCLIAdd() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMStringList m_Items;
    CQMString m_Branch;
    CQMString m_Comment;
    CQMString m_Repository;
    uint8_t m_CheckOut = 0;
    uint8_t m_Exclusive = 0;
    uint8_t m_Recursive = 0;
    uint32_t m_FileType = 1;
    uint8_t m_Quiet = 0;
    uint8_t m_Undelete = 0;
    uint8_t m_GetAfterAdd = 1;
    uint8_t m_Writable = 0;
    CQMString m_ChangelistName;
    uint32_t m_ChangelistId = 0;  // set by the public interface; 0 names none
    CQMString m_Label;
    uint8_t m_OverwriteLabel = 0;
    CQMString m_ConnectionName;
    CQMString m_TrackerUser;
    CQMString m_TrackerPassword;  // a secret: wiped with the command
    CAdvDynamicArray m_DefectNumbers;
    CAdvDynamicArray m_RequirementNumbers;
    CAdvDynamicArray m_TestCaseNumbers;
    uint32_t m_StateId = 0;
    uint8_t m_AttachRequested = 0;
    CAdvDynamicArray m_CustomFieldIds;
    CQMStringList m_CustomFieldValues;

private:
    // One local file or directory to add.
    struct Entry {
        CQMString path;        // full local path
        CQMString base;        // the local directory that stands for the repository
        CQMString repository;  // the repository the base stands for
    };
    // Per sub-request: where its file came from.
    struct AddNote {
        CQMString repository;  // the parent repository path, for a refusal's report
        CQMString branch;
        CQMString localPath;
        CQMString name;
        bool file = false;
    };
    using AddBundle = CSCMCLIFileBundle<AddNote>;
    struct Run {
        CQMString branch;
        std::vector<Entry> entries;
        std::unique_ptr<CSCMCustomFieldValueList> customValues;
        uint32_t changelistId = 0xFFFFFFFFu;
        std::unique_ptr<CSCMChangelistEventList> events;  // changelist mode
        CQMString mainlineUuid;
        std::unique_ptr<AddBundle> bundle;
        bool entryFailed = false;
        // Attaching: the helper, the repository whose policy was checked last and its outcome,
        // and whether a file request carried actions.
        std::unique_ptr<IssueTrackerAttach> tracker;
        // The repositories this run creates ("Main/src/lib/"): the server holds no settings
        // for them yet, so they are held to those they will inherit.
        std::vector<CQMString> newRepositories;
        CQMString lastFileRepository;
        bool lastPolicyPassed = false;
        bool attachPending = false;
    };

    bool ListItem(Run& run, const CQMString& item);
    // The walk of one directory, excluded names left out; false when a subdirectory's walk
    // failed.
    bool ListLocalFilesExcluding(const CQMString& path, CQMStringList& list, bool includeSelf);
    // Keeps the files that match the pattern and the directories that hold a kept entry.
    static void FilterByWildcard(CQMStringList& list, const CQMString& pattern);
    void FetchCustomFieldValues(Run& run);
    void FetchMainlineUuid(Run& run);
    // The issue-tracker side (CSCMCLIAddAttach.cpp): the actions prepared before the walk
    // (false: the add stops; result false: it goes on without actions), the policy of an
    // entry's repository (false: the walk stops; skip: the entry is left out), a file's copies
    // of the actions.
    bool PrepareAttach(Run& run, bool& result);
    bool CheckEntryPolicy(Run& run, const CQMString& parent, bool file, bool& skip);
    // The repository whose settings hold for the parent: itself, or for a repository this run
    // creates, its nearest one that exists.
    static CQMString SettingsRepository(const Run& run, const CQMString& parent);
    void GiveAttachActions(Run& run, CSCMRequestAddFile& request, const CQMString& parent,
                           const CQMString& name);
    bool AddEntry(Run& run, const Entry& entry);
    bool AddFileEntry(Run& run, const Entry& entry, const CQMString& parent, const CQMString& name,
                      uint64_t size);
    bool AddRepositoryEntry(Run& run, const CQMString& parent, const CQMString& name,
                            const CQMString& localPath);
    void ShowAnswer(const AddNote& note);
    // The working copy and its hidden file brought up to date from an accepted file answer.
    bool RefreshWorkingCopy(const Run& run, const AddNote& note, CSCMRequestAddFileResp& answer);
    // The warning of a skipped entry; the command fails in the end.
    void Skip(Run& run, const CQMString& name, const char* why);
};
