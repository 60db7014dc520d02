/*
 * Creates one label on the server from a command line. ParseArgs hands a parse frame and two
 * callbacks to RunParseFrame, one for option letters and one for plain arguments, and the results
 * land in the command's members. Execute then checks the name's length and copies those members
 * into a label request for SendLabelRequest. It does not look at the arguments itself, so
 * ParseArgs has to succeed first.
 */
#include "commands/CSCMCLIAddlabel.h"

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLILabelNames.h"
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

CSCMCLIAddlabel::CSCMCLIAddlabel() = default;
CSCMCLIAddlabel::~CSCMCLIAddlabel() = default;

bool CSCMCLIAddlabel::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "addlabel error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a label name.\n";
    using P = CSCMCLIParseUtils;
    using Result = P::OptionResult;
    // emptyAllowed is true for the branch and the description but false for the mainline, so "-p"
    // needs a text.
    auto quoted = [&](const CQMString& value, const char* name, bool emptyAllowed, CQMString& out) {
        return P::Done(P::ParseQuotedValue(value, name, emptyAllowed, errorText, out));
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
                // m_Hidden keeps its earlier value when the flag does not parse.
                if (ok) m_Hidden = on ? 1 : 0;
                return P::Done(ok);
            }
            case 'p':
                return quoted(value, "Mainline", false, m_Mainline);
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    // Lives outside the callback so that it lasts across calls: the first argument sets it and a
    // second one is an error. It is read again after the parse, to tell help asked for after the
    // name from help asked for alone.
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
    const bool parsed =
        CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
    // Help after the label name is a failed step too: the syntax follows in the error text.
    if (!parsed && nameTaken && !outputText.IsEmpty()) errorText.AppendUtf8(kSyntax);
    return parsed;
}

bool CSCMCLIAddlabel::Execute() {
    // A name of refused length ends here, with no request sent.
    if (!CheckLabelNameLength(m_Label, errorText)) return false;
    CSCMRequestUpdateLabel request;
    request.labelName.Assign(m_Label);
    request.description.Assign(m_Description);
    request.mainline.Assign(m_Mainline);
    // An empty branch is sent as it is; by the help text the label is then global to the mainline.
    request.branch.Assign(m_Branch);
    request.hidden = m_Hidden ? 1 : 0;
    // With create set and rename cleared, the update request asks for a new label.
    request.create = 1;
    request.rename = 0;
    return SendLabelRequest(*this, request);
}
