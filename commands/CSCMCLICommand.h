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
class CSCMFileList;
class CSCMOptions;
class LArray;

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

    CQMString commandName;  // the client name a login started by this command sends
    CQMString userName;
    CQMString password;  // in process memory only: never copied into a text
    CQMString serverAddress;
    int32_t port = 0;
    CQMGrowString errorText;
    CQMGrowString outputText;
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
