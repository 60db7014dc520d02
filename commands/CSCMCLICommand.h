#pragma once
// The base of every command object: the connection values for a login the command may have to
// start, the error and output texts, the error code, and the virtual operations the session
// calls while it runs the command (CSCMCLIApp::ExecuteCommand). A command lives for one
// operation: built, filled by its option parser or by an adapter, run once, destroyed.

#include <cstdint>
#include <memory>

#include "core/text/CQMGrowString.h"
#include "core/text/CQMString.h"
#include "model/CSCMCloakedRepoList.h"

class CQMStringList;
class CSCMCachedClientHiddenFile;
class CSCMFileList;
class HeldFileList;
class CSCMOptions;
class CSCMQMDatabaseConfiguration;
class LArray;

// How a working file stands against its hidden-file entry and the server's version.
enum LocalFileState : int32_t {
    kLocalFileUnknown = 0,         // no path, no entry, or the entry cannot be read
    kLocalFileCurrent = 1,         // same time (or no time to compare), or same content
    kLocalFileTimeChanged = 3,     // another time; the content was not compared
    kLocalFileContentChanged = 4,  // the content was compared and differs
    kLocalFileOld = 5,             // as current, but the server has another version
    kLocalFileMissing = 6,         // not on disk
    kLocalFileOldAndChanged = 8,   // changed, and the server has another version
};

// Where a running command's output goes: the caller's status callback and the pointer handed
// back to it with each text. The public interface copies both from the caller's context; a
// command-line front end leaves them null and prints the output text itself.
using CommandStatusCallback = void (*)(const char* text, void* callbackData);
struct CommandCallerContext {
    CommandStatusCallback statusCallback = nullptr;
    void* callbackData = nullptr;
};

class CSCMCLICommand {
public:
    CSCMCLICommand();
    // Wipes the password.
    virtual ~CSCMCLICommand();
    CSCMCLICommand(const CSCMCLICommand&) = delete;
    CSCMCLICommand& operator=(const CSCMCLICommand&) = delete;

    // Fills the fields from the command line: a 1-based list whose items 1 and 2 are the
    // program and the command word.
    virtual bool ParseArgs(CQMStringList& arguments) = 0;
    // Sends the command's requests and writes its results; false leaves the reason in the
    // error text and the code in errorCode.
    virtual bool Execute() = 0;
    virtual bool Validate();
    // The values a login started by this command uses.
    virtual void SetUsername(const CQMString& text);
    virtual void SetPassword(const CQMString& text);
    virtual void SetServerAddress(const CQMString& text);
    virtual void SetPort(int32_t value);
    // Commands that take a comment refuse one shorter than the minimum; the base takes any.
    virtual bool CheckComment(int16_t minimum);
    // Hands the output text (placeholders filled, CR LF) to the caller's status callback, when
    // there is text and a callback, and empties it. The error text stays: a reason written
    // before a flush still reaches the caller.
    virtual void FlushOutput();
    // A secondary step failed after the command's own work was done for good (the files are
    // in, the commit stands), or the server sent more than was asked and the rest was left
    // alone: the command keeps its result, and the text goes to the output (flushed to the
    // status callback at once) and into lateFailureText, which the public interface makes the
    // call's last-error detail.
    void ReportLateFailure(const CQMString& text);
    // Records a failure: errorCode := code, then prefix (the command word and " error: ") and
    // the sentence for the code appended to the error text. Code 1 names the repository (a
    // path with a separator) or the mainline that was not found in the branch, code 45 the
    // branch and the server's text; any other code the server's text, or the status text of a
    // non-zero code when the server gave none.
    virtual void ReportError(uint8_t code, const CQMString& serverText, const CQMString& path,
                             const CQMString& branch, const CQMString& prefix);
    // Appends the promote or rebase result table to the output text: per item its name, then
    // on the next line the status and action texts of the same position in statuses and
    // actions (1-based u32 arrays). The second list is not shown.
    virtual void ShowPromoteRebaseResults(const CSCMFileList* items, const CSCMFileList* second,
                                          const LArray* statuses, const LArray* actions,
                                          bool promote, bool preview);

    // The texts as they leave the command: the option placeholders replaced by their help
    // texts and every line feed made CR LF, in place. Running the pass again changes nothing.
    CQMGrowString& GetErrorText();
    CQMGrowString& GetOutputText();

    // The services many commands share. Requests go through the session with the default
    // status callback; failures are recorded on the command as each one says.

    // Whether the current directory is the working directory the server holds for the user on
    // that branch and repository. A missing value comes from the current directory's hidden
    // file; a repository the server no longer finds by its path is followed through the
    // mainline UUID and id that file records (and the file's header is brought up to date).
    // The caller's strings are not changed. A mismatch appends its sentence and leaves the
    // error code; a failed lookup sets the code and appends the server's text.
    bool ResolveWorkingDirectory(const CQMString& repository, const CQMString& branch);
    // Asks the server for the repository's properties: the user's working directory for it
    // (a local path as the server records it), the server's text and the status code.
    bool LookupRepository(const CQMString& repositoryPath, const CQMString& branch,
                          CQMString& workingDirectory, CQMString& serverText, uint8_t& status);
    // The branch and path under which the server keeps the repository of that mainline UUID
    // and id now; false (nothing sent) for an empty UUID or the id -1, and false for an answer
    // with an empty value or a path with a ".." component. Records nothing on the command.
    bool GetPathFromId(const CQMString& uuid, uint32_t id, CQMString& branch,
                       CQMString& repositoryPath);
    // The server options, fetched on first use; null when they could not be had.
    CSCMOptions* GetSCMOptions();
    // Fetches the options anew and keeps them; a failure sets the error code only.
    bool FetchSCMOptions();
    // The issue-tracker connection of that name (ignoring case; an empty name finds a
    // connection without a name), copied into out.
    bool FindIssueTrackerConnection(const CQMString& name, CSCMQMDatabaseConfiguration& out);
    // The command user's issue-tracker login name and password, from the server's record of
    // the user. The password is a secret: the caller wipes it after use.
    bool FindIssueTrackerLogin(CQMString& loginName, CQMString& password);
    // The state of a working file (a local path) against its hidden-file entry; mode 1
    // compares contents when the times differ. The cached hidden file is that of the file's
    // directory (replaced when a later call names another directory).
    int32_t GetLocalFileState(int32_t mode, const CQMString& path, const CQMString& serverVersion);
    // The cached hidden file of that directory: the one the command has, else a new one that
    // replaces it (what the old one held is written first). With holdHiddenFileWrites the new
    // one holds its writes.
    CSCMCachedClientHiddenFile& CachedHiddenFileFor(const CQMString& directory);
    // Writes what the cached hidden file holds. False when this or an earlier held write
    // failed; the reason is in the error text.
    bool FlushHiddenFile();
    // The status word of the file's state: "unknown status", "current", "modified", "old",
    // "missing" or "old,modified".
    void LocalFileStatusText(const CQMString& directory, const CQMString& name, int32_t mode,
                             const CQMString& serverVersion, CQMString& out);
    // Appends the source to the destination with lines broken for an 80-column display: at a
    // blank, "/" or "\\" (not copied) before column 79, else at the first one after it.
    void WrapText(const CQMString& source, CQMString& destination) const;
    // Drops (and deletes) the entries of the list whose repository is cloaked for the branch
    // and the command's user, unless the listed repository itself is; always true. A held
    // listing's entries are looked at in scratch and stay in their wire form.
    bool RemoveCloakedRepositories(CSCMFileList& list, const CQMString& repository,
                                   const CQMString& branch);
    bool RemoveCloakedRepositories(HeldFileList& list, const CQMString& repository,
                                   const CQMString& branch);

    CQMString commandName;  // the client name a login started by this command sends
    CQMString userName;
    CQMString password;  // in process memory only: never copied into a text
    CQMString serverAddress;
    int32_t port = 0;
    CQMGrowString errorText;
    CQMGrowString outputText;
    CQMString lateFailureText;  // what ReportLateFailure reported, placeholders filled
    uint8_t batchFlag = 0;
    uint8_t compressionFlag = 0;
    uint8_t singleSignOnFlag = 0;
    // Filled by a command-line front end. The check-in command sets the first two flags (give
    // the file a new version even without changes; delete the working file afterwards); the
    // requests that copy the other values send them as they start.
    uint32_t frontEndValue = 0;
    uint8_t frontEndFlag = 0;
    CQMString frontEndTexts[3];
    uint8_t updateVersionFlag = 0;
    uint8_t deleteFlag = 0;
    uint8_t frontEndLastFlag = 0;
    // The hidden file of the directory GetLocalFileState looked at last.
    std::unique_ptr<CSCMCachedClientHiddenFile> cachedHiddenFile;
    // Commands that write many entries hold the cached file's writes: each directory's file
    // is then written once, when the command moves to another directory or ends.
    bool holdHiddenFileWrites = false;
    bool hiddenFileWriteFailed = false;  // a held write could not be made (reported)
    // Repositories hidden from the user, per branch and user.
    CSCMCloakedRepoList cloakedRepositories;
    // The server options, fetched once by the command that needs them.
    std::unique_ptr<CSCMOptions> serverOptions;
    // The server's status code of the failure, or one the command sets; 1 until then, so a
    // command that fails without saying why reports 1.
    uint8_t errorCode = 1;
    CommandCallerContext callerContext;
};

// The pass of GetErrorText and GetOutputText, on any text.
void FillCommandText(CQMString& text);
