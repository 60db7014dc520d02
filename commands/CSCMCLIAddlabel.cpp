#include "commands/CSCMCLIAddlabel.h"

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "core/text/CQMStringList.h"
#include "messages/LabelMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\nvlmx addlabel LabelName [-bBranch] -pMainlineName [-dDescription] [-h] \n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [-i|-i-] [+u]\n"
    "\nShortcut command: albl\n";
constexpr const char* kDescription =
    "\nDescription:\nCreate a new label.\n\n"
    "LabelName: New label name.\n"
    "-b:   Branch the label is scoped to.\n"
    "      If not specified, the label will be global to the mainline.\n"
    "-d:   Label description.\n"
    "-h:   Display online help for this command.\n"
    "-i:   Hide the label. Enter -i- to set the new label to not hidden. If not \n"
    "      specified, the label will be not hidden.\n"
    "-p:   Mainline branch \n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

bool CheckLabelNameLength(const CQMString& name, CQMString& errorText) {
    if (name.GetLength() <= kMaxLabelNameBytes) return true;
    errorText.AppendUtf8("The maximum length for a label name is 255 characters.");
    return false;
}

bool SendLabelRequest(CSCMCLICommand& command, CQMRequest& request) {
    // The send may replace its text: the command's prefix stays in front of the reason.
    CQMString reason;
    uint8_t code = 0;
    const bool sent = CSCMCLIApp::Instance().SendRequestDiscardReply(request, &code, reason);
    if (!sent) {
        command.errorCode = code;
        command.errorText.AppendString(&reason);
    }
    return sent;
}

namespace {

void Rewrap(CSCMCLICommand& command) {
    const CQMString text(command.errorText);
    command.errorText.SetFromUtf8Text("");
    command.WrapText(text, command.errorText);
}

}  // namespace

bool ParseLabelNamesArgs(CSCMCLICommand& command, CQMStringList& arguments,
                         const LabelNamesFrame& frame, CQMString& mainline, CQMString& branch) {
    const uint32_t count = arguments.GetCount();
    const uint32_t userArguments = count >= 2 ? count - 2 : 0;
    auto giveHelp = [&] {
        command.outputText.SetFromUtf8Text(frame.syntax);
        command.outputText.AppendUtf8(frame.description);
        return false;
    };
    auto isHelp = [&](uint32_t index) {
        const CQMString* item = arguments.StringAt(index);
        const char* t = item ? item->GetText() : "";
        return t[0] == '-' && (t[1] == 'h' || t[1] == 'H');
    };
    command.errorText.SetFromUtf8Text(frame.prefix);
    if (userArguments >= 1 && isHelp(3)) return giveHelp();
    if (userArguments < frame.nameCount) {
        command.errorText.AppendUtf8(frame.tooFewMessage);
        command.errorText.AppendUtf8(frame.syntax);
        return false;
    }
    for (uint32_t k = 0; k < frame.nameCount; ++k) {
        const CQMString* item = arguments.StringAt(3 + k);
        if (item && item->GetText()[0] == '-') {
            command.errorText.AppendUtf8(frame.optionFirstMessage);
            if (frame.wrapOptionFirst) Rewrap(command);
            command.errorText.AppendUtf8(frame.syntax);
            return false;
        }
    }
    CSCMCLIParseUtils::ParseFrame walk;
    walk.prefix = frame.prefix;
    walk.description = frame.description;  // the syntax follows the re-wrap below
    using Result = CSCMCLIParseUtils::OptionResult;
    CQMString& errorText = command.errorText;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'b':
                return done(CSCMCLIParseUtils::ParseQuotedValue(value, "Branch", true, errorText,
                                                                branch));
            case 'p':
                return done(CSCMCLIParseUtils::ParseQuotedValue(value, "Mainline", false,
                                                                errorText, mainline));
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(command, letter, value);
        }
    };
    uint32_t taken = 0;
    auto onArgument = [&](const CQMString& argument) {
        if (taken < frame.nameCount) {
            const uint32_t k = taken++;
            return CSCMCLIParseUtils::ParseQuotedValue(argument, frame.nameLabels[k], false,
                                                       errorText, *frame.names[k]);
        }
        if (frame.extraFormatted) {
            CQMString message;
            message.FormatSized(512, frame.extraMessage, argument.GetText());
            errorText.AppendString(&message);
        } else {
            errorText.AppendUtf8(frame.extraMessage);
        }
        return false;
    };
    if (CSCMCLIParseUtils::RunParseFrame(command, arguments, walk, onOption, onArgument)) {
        return true;
    }
    if (!command.outputText.IsEmpty()) return giveHelp();
    Rewrap(command);
    command.errorText.AppendUtf8(frame.syntax);
    return false;
}

CSCMCLIAddlabel::CSCMCLIAddlabel() = default;
CSCMCLIAddlabel::~CSCMCLIAddlabel() = default;

bool CSCMCLIAddlabel::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "addlabel error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a label name.\n";
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    auto quoted = [&](const CQMString& value, const char* name, bool emptyAllowed,
                      CQMString& out) {
        return done(CSCMCLIParseUtils::ParseQuotedValue(value, name, emptyAllowed, errorText, out));
    };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'b':
                return quoted(value, "Branch", true, m_Branch);
            case 'd':
                return quoted(value, "Description", true, m_Description);
            case 'i': {
                bool on = false;
                const bool ok = CSCMCLIParseUtils::ParseOnOffFlag(value, "Hidden", errorText, on);
                if (ok) m_Hidden = on ? 1 : 0;
                return done(ok);
            }
            case 'p':
                return quoted(value, "Mainline", false, m_Mainline);
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    bool nameTaken = false;
    auto onArgument = [&](const CQMString& argument) {
        if (nameTaken) {
            errorText.AppendUtf8("Too many label names.\n");
            return false;
        }
        nameTaken = true;
        return CSCMCLIParseUtils::ParseQuotedValue(argument, "label name", false, errorText,
                                                   m_Label);
    };
    return CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLIAddlabel::Execute() {
    if (!CheckLabelNameLength(m_Label, errorText)) return false;
    CSCMRequestUpdateLabel request;
    request.labelName.Assign(m_Label);
    request.description.Assign(m_Description);
    request.mainline.Assign(m_Mainline);
    request.branch.Assign(m_Branch);
    request.hidden = m_Hidden ? 1 : 0;
    request.create = 1;
    request.rename = 0;
    return SendLabelRequest(*this, request);
}
