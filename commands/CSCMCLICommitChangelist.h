#pragma once
// The command "commitchangelist" (shortcut "ccl"): has the server carry out one pending
// changelist of a mainline. It finds the changelist, opens the server's commit queue, uploads
// the working file of every recorded add and check-in, closes the queue and brings each
// working directory up to date from the server's per-operation results: the hidden file, the
// file's content when the server says so, and the file's read-only state.
//
// The recorded local paths and the result's local directories come from the server: a file is
// uploaded only when it is a regular file (not a link) in a directory whose hidden file names
// the operation's branch and repository, and written only into such a directory, never
// through a link nor onto the hidden file. Any other path fails that operation by name (and
// the command), the others go on. Every upload is checked before the queue opens, so a
// refused one leaves the changelist pending and the server untouched.

#include <cstdint>
#include <memory>
#include <vector>

#include "commands/CSCMCLIFileCommand.h"
#include "core/text/CQMString.h"

class CSCMChangelist;
class CSCMChangelistAddEvent;
class CSCMChangelistCheckInEvent;
class CSCMChangelistEvent;
class CSCMCommitChangelistResult;
class CSCMCommitChangelistResultList;
class CSCMClientHiddenFile;

class CSCMCLICommitChangelist : public CSCMCLIFileCommand {
public:
    static constexpr uint32_t kNoId = 0xFFFFFFFFu;

    CSCMCLICommitChangelist();
    ~CSCMCLICommitChangelist() override;

    bool ParseArgs(CQMStringList& arguments) override;
    // Writes no output text but the report of an issue-tracker attach that failed.
    bool Execute() override;
    // Fetches the mainline UUID of the repository path's mainline in the branch on the first
    // call only (also when that call does nothing); true when the UUID came.
    bool FetchMainlineUUID(const CQMString& branch, const CQMString& repositoryPath);

    CQMString m_Mainline;
    uint8_t m_MainlineGiven = 0;
    uint32_t m_ChangelistId = kNoId;
    uint8_t m_IdGiven = 0;
    uint8_t m_MainlineIdFetched = 0;
    CQMString m_MainlineUUID;

private:
    bool FindChangelist(const CQMString& mainline);
    // Every add and check-in may be uploaded; each one that may not is named.
    bool CheckUploads();
    bool Upload(const CSCMChangelistEvent& event);
    // Takes the result list; a commit the server could not attach to its items is reported as
    // a late failure (ReportLateFailure) and still succeeds.
    bool EndQueue();
    // The fix-up of one operation's working directory; false names why.
    bool UpdateWorkingDirectory(const CSCMChangelistEvent& event,
                                const CSCMCommitChangelistResult& result);
    bool UpdateAdded(const CSCMChangelistAddEvent& event, const CSCMCommitChangelistResult& result);
    bool UpdateCheckedIn(const CSCMChangelistCheckInEvent& event,
                         const CSCMCommitChangelistResult& result);
    // The header with the mainline UUID and the result's repository id.
    void RefreshHeader(CSCMClientHiddenFile& hidden, const CSCMChangelistEvent& event,
                       const CSCMCommitChangelistResult& result);
    // Gets the result's version of the operation's file onto the local path; false after
    // ReportError.
    bool GetBack(const CSCMChangelistEvent& event, const CSCMCommitChangelistResult& result,
                 const CQMString& localPath);
    // Appends "commitchangelist error: ", the parts and the operation's repository path and
    // name in brackets; false.
    bool Fail(const CSCMChangelistEvent& event, std::initializer_list<const char*> parts);
    void TakeSendFailure(uint8_t code, const CQMString& sendError);

    std::unique_ptr<CSCMChangelist> m_Changelist;
    std::unique_ptr<CSCMCommitChangelistResultList> m_Results;
    // The local files of the recorded adds and check-ins that carried this changelist's mark
    // when the commit began: the only local files it writes or removes.
    std::vector<CQMString> m_RecordedFiles;
};
