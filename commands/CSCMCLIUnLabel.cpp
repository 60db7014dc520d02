/*
 * Removes a label by passing pointers to this command's own fields to shared label functions,
 * which do the parsing, the comment check and the sending. ParseArgs fills the fields and Execute
 * later reads the same ones, so parsing has to come first when the values come from a command
 * line. The texts above the methods are this command's own contribution to parsing.
 */
#include "commands/CSCMCLIUnLabel.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\nvlmx unlabel Item1 [Item2 ...] -bBranch [-ccComment|-cpCommentPath|-c-]\n"
    " [-h] [-lLabel] -pRepository [-r] USEROPTIONPARAMETER\n"
    " [-zSCMServerAddr:PortNum] [+u]\nShortcut command: unl\n";
constexpr const char* kDescription =
    "\nDescription:\nRemove label from files or a repository.\n\n"
    "Item: Files or repository to remove the label from. Enter / to use the\n"
    "      repository specified in -p or the default working directory repository.\n"
    "      Use quotes in Unix if Item includes wildcard characters.\n"
    "-b:   Branch that contains the files or repository.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-h:   Display online help for this command.\n"
    "-l:   Label name.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "-r:   Recursively remove label from all files and subrepositories in the\n"
    "      specified repository or all files that match the file name that includes\n"
    "      wildcard characters.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

CSCMCLIUnLabel::CSCMCLIUnLabel() = default;
CSCMCLIUnLabel::~CSCMCLIUnLabel() = default;

// The initializer is positional, and the branch, comment, label and repository entries all point
// to CQMString members, so swapping two of them would still compile and mix up their values. The
// pointers refer into this object and must not be used after it is gone.
LabelItemsFields CSCMCLIUnLabel::Fields() {
    return {&m_Items, &m_Branch, &m_Comment, &m_Label, &m_Repository, &m_Recursive};
}

bool CSCMCLIUnLabel::ParseArgs(CQMStringList& arguments) {
    return ParseLabelItemsArgs(*this, arguments, Fields(), kSyntax, kDescription);
}

// The false argument is what makes this a removal: it becomes the request's apply byte 0.
bool CSCMCLIUnLabel::Execute() {
    return SendLabelItems(*this, Fields(), false);
}

bool CSCMCLIUnLabel::CheckComment(int16_t minimum) {
    return CheckLabelComment(*this, m_Comment, minimum);
}
