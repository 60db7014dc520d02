/*
 * Gives a label a new name by sending an update-label request with rename set and create cleared.
 * ParseArgs only describes the command in a frame and leaves the parsing to ParseLabelNamesArgs,
 * which fills the members that Execute copies into the request.
 */
#include "commands/CSCMCLIRenamelabel.h"

#include "commands/CSCMCLILabelNames.h"
#include "messages/LabelMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\nvlmx renamelabel currentName newName [-bBranch] -pMainlineName [-h] \n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: renl\n";
constexpr const char* kDescription =
    "\nDescription:\nRename a label.\n\ncurrentName: Current label name.\n"
    "newName: New label name.\n"
    "-h:   Display online help for this command.\n"
    "-b:   Branch to which the label is scoped. If not specified, global is assumed.\n"
    "-p:   Mainline branch \nUSEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

CSCMCLIRenamelabel::CSCMCLIRenamelabel() = default;
CSCMCLIRenamelabel::~CSCMCLIRenamelabel() = default;

bool CSCMCLIRenamelabel::ParseArgs(CQMStringList& arguments) {
    LabelNamesFrame frame;
    frame.prefix = "renamelabel error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    // The three are the two names and -p, which the syntax shows without brackets.
    frame.tooFewMessage = "At least 3 input parameters are expected for this command.\n";
    frame.optionFirstMessage = "both the CurrentName and NewName arguments are required.\n";
    frame.wrapOptionFirst = true;
    frame.nameLabels[0] = "CurrentName";
    frame.nameLabels[1] = "NewName";
    // The frame holds the addresses of the members, so the parser writes straight into them. The
    // entries of names and nameLabels pair up by index, and nameCount must match them.
    frame.names[0] = &m_CurrentName;
    frame.names[1] = &m_NewName;
    frame.nameCount = 2;
    frame.extraMessage = "Expected option but found \"%s\".\n";
    frame.extraFormatted = true;
    return ParseLabelNamesArgs(*this, arguments, frame, m_Mainline, m_Branch);
}

bool CSCMCLIRenamelabel::Execute() {
    // The new name is checked before anything is sent; the current one is passed on unchecked.
    if (!CheckLabelNameLength(m_NewName, errorText)) return false;
    CSCMRequestUpdateLabel request;
    request.currentName.Assign(m_CurrentName);
    // labelName carries the new name, while currentName identifies the label to change. An empty
    // branch means the global label.
    request.labelName.Assign(m_NewName);
    request.mainline.Assign(m_Mainline);
    request.branch.Assign(m_Branch);
    request.create = 0;
    request.rename = 1;
    return SendLabelRequest(*this, request);
}
