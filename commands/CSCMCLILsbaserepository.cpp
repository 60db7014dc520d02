#include "commands/CSCMCLILsbaserepository.h"

#include <memory>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "messages/MainlineMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\nvlmx lsmainline [-i] [-h] USEROPTIONPARAMETER [-zSCMServerAddr:PortNum]\n"
    " [+u]\n\nShortcut command: lml\n";
constexpr const char* kDescription =
    "\nDescription:\nDisplay a list of all mainline branches.\n\n"
    "-i:   Include inactive mainline branches.\n"
    "-h:   Display online help for this command.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";
constexpr const char* kNoMainlines = "No mainline branches.\n";

}  // namespace

void CSCMCLILsbaserepository::ShowResults(const CQMString& name) {
    outputText.AppendString(&name);
    outputText.AppendUtf8("\n");
}

bool CSCMCLILsbaserepository::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "lsmainline error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'i': {
                bool on = false;
                const bool ok =
                    CSCMCLIParseUtils::ParseOnOffFlag(value, "include inactive", errorText, on);
                if (ok) m_IncludeInactive = on ? 1 : 0;
                return done(ok);
            }
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        errorText.AppendUtf8("Unknown argument: ");
        errorText.AppendString(&argument);
        errorText.AppendUtf8(".\n");
        return false;
    };
    return CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLILsbaserepository::Execute() {
    CSCMRequestGetBaseRepositoryList request;
    request.includeInactive = m_IncludeInactive;
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString reason;
    const bool sent =
        CSCMCLIApp::Instance().SendRequest(DefaultStatusCallback, reason, request, &reply, &code);
    errorText.Clear();
    outputText.Clear();
    auto* answer = dynamic_cast<CSCMRequestGetBaseRepositoryListResp*>(reply.get());
    if (!sent || !answer) {
        errorCode = code;
        errorText.AppendUtf8(kNoMainlines);
        errorText.AppendString(&reason);
        return false;
    }
    const CQMStringList* names = answer->names.Get();
    if (!names || names->GetCount() == 0) {
        outputText.AppendUtf8(kNoMainlines);
        return true;
    }
    for (uint32_t k = 1; k <= names->GetCount(); ++k) {
        const CQMString* name = names->StringAt(k);
        if (name) ShowResults(*name);
    }
    return true;
}
