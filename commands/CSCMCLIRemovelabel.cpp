#include "commands/CSCMCLIRemovelabel.h"

#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLILabelNames.h"
#include "messages/LabelMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\nvlmx rmlabel LabelName [-bBranch] -pMainlineName [-h] \n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\nShortcut command: rmlbl\n";
constexpr const char* kDescription =
    "\nDescription:\nDelete a label.\n\nLabelName: Label name.\n"
    "-h:   Display online help for this command.\n"
    "-b:   Branch to which the label is scoped. If not specified, global is assumed.\n"
    "-p:   Mainline branch \nUSEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

CSCMCLIRemovelabel::CSCMCLIRemovelabel() = default;
CSCMCLIRemovelabel::~CSCMCLIRemovelabel() = default;

bool CSCMCLIRemovelabel::ParseArgs(CQMStringList& arguments) {
    LabelNamesFrame frame;
    frame.prefix = "removelabel error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.tooFewMessage = "At least 2 input parameters are expected for this command.\n";
    frame.optionFirstMessage = "The first input parameter must be a label name.\n";
    frame.nameLabels[0] = "Label";
    frame.names[0] = &m_Label;
    frame.nameCount = 1;
    frame.extraMessage = "Too many label names.\n";
    return ParseLabelNamesArgs(*this, arguments, frame, m_Mainline, m_Branch);
}

bool CSCMCLIRemovelabel::Execute() {
    if (!m_Confirmed && !CSCMCLIConsoleReaders::AskYesNoRetry()) return false;
    CSCMRequestDeleteLabel request;
    request.labelName.Assign(m_Label);
    request.mainline.Assign(m_Mainline);
    request.branch.Assign(m_Branch);
    return SendLabelRequest(*this, request);
}
