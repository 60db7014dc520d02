/*
 * Collects one user name per argument, hands the list to a request and turns the server's answer
 * into a sentence for the user. ParseArgs fills m_UserNames and Execute reads it, so the list has
 * to be filled before Execute runs. Both write to the error text: the parse its complaints,
 * Execute its outcome.
 */
#include "commands/CSCMCLIRetrieveuser.h"

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "messages/GetCmdStatText.h"
#include "messages/GlobalUserMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\nvlmx retrieveuser Username1 [Username2 ...] [-h] USEROPTIONPARAMETER \n"
    " [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: rtu\n";
constexpr const char* kDescription =
    "\nDescription:\nAdd users of the server's global user list to the Velmarin SCM users.\n\n"
    "Username: Login name of a global user to add.\n"
    "-h:   Display online help for this command.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

CSCMCLIRetrieveuser::CSCMCLIRetrieveuser() = default;
CSCMCLIRetrieveuser::~CSCMCLIRetrieveuser() = default;

bool CSCMCLIRetrieveuser::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "retrieveuser error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a username.\n";
    auto onOption = [&](char letter, const CQMString& value) {
        return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
    };
    auto onArgument = [&](const CQMString& argument) {
        // The name goes into a local first, so a rejected argument adds nothing to m_UserNames.
        CQMString name;
        if (!CSCMCLIParseUtils::ParseUserName(argument, errorText, name)) return false;
        m_UserNames.AddText(name.GetText());
        return true;
    };
    return CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLIRetrieveuser::Execute() {
    CSCMRequestRetrieveGlobalUsers request;
    // The request is given the address of the member list, which outlives this local request; keep
    // m_UserNames unchanged until the send has returned.
    request.userNames.Borrow(&m_UserNames);
    CQMString reason;
    uint8_t code = 0;
    const bool sent = CSCMCLIApp::Instance().SendRequestDiscardReply(request, &code, reason);
    CQMString message;
    if (sent) {
        // The count is of the names asked for, not of users the server reports back: one name
        // gives "User", two give "Users".
        message.SetFromUtf8Text(m_UserNames.GetCount() > 1 ? "Users retrieved successfully.\n"
                                                           : "User retrieved successfully.\n");
    } else {
        errorCode = code;
        message.Assign(reason);
        // Replaces the server's own reason for this one code; after other failures the reason is
        // shown as it came.
        if (code == cmdstat::kDuplicateUser) message.SetFromUtf8Text("Duplicate user!\n");
    }
    CQMString wrapped;
    WrapText(message, wrapped);
    errorText.AppendUtf8(wrapped.GetText());
    return sent;
}
