#pragma once
// The base of every command object: the connection values for a login the command may have to
// start, the error and output texts, the error code, and the virtual operations the session
// calls while it runs the command (CSCMCLIApp::ExecuteCommand). A command lives for one
// operation: built, filled by its option parser or by an adapter, run once, destroyed.

#include <cstdint>

#include "core/text/CQMGrowString.h"
#include "core/text/CQMString.h"

class CQMStringList;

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
    // The server's status code of the failure, or one the command sets; 1 until then, so a
    // command that fails without saying why reports 1.
    uint8_t errorCode = 1;
};

// The pass of GetErrorText and GetOutputText, on any text.
void FillCommandText(CQMString& text);
