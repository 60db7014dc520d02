/*
 * Implements the label command as a thin layer over the parse and send functions it shares with
 * unlabel. ParseArgs fills the members through a LabelItemsFields set of pointers, and Execute
 * later reads the same members through a freshly made set, so parsing has to come first. What
 * stays here is the help text and the choice to apply a label.
 */
#include "commands/CSCMCLILabel.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\nvlmx label Item1 [Item2 ...] -bBranch [-ccComment|-cpCommentPath|-c-] [-h] \n"
    " [-lLabel] [-o] -pRepository [-r] [-vVersion] USEROPTIONPARAMETER \n"
    " [-zSCMServerAddr:PortNum] [+u]\n";
constexpr const char* kDescription =
    "\nDescription:\nLabel files or a repository to mark a specific version.\n\n"
    "Item: Files or repository to label. Enter / to use the repository specified\n"
    "      in -p or the default working directory repository. Use quotes in Unix if\n"
    "      Item includes wildcard characters.\n"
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
    "-l:   New label name.\n"
    "-o:   Remove the label from previous versions.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "-r:   Recursively label all files and subrepositories in the specified\n"
    "      repository or all files that match the file name that includes\n"
    "      wildcard characters.\n"
    "-v:   Label a version of single file. For multiple files, this option is \n"
    "      ignored and all current versions are labeled.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

CSCMCLILabel::CSCMCLILabel() = default;
CSCMCLILabel::~CSCMCLILabel() = default;

// The braces fill the struct by position, so this order must match the member order of
// LabelItemsFields: m_Recursive comes before m_Version and m_Overwrite. The pointers refer to this
// object's own members and are good only while it lives. Passing the last two is what makes -v and
// -o known options.
LabelItemsFields CSCMCLILabel::Fields() {
    return {&m_Items,      &m_Branch,    &m_Comment, &m_Label,
            &m_Repository, &m_Recursive, &m_Version, &m_Overwrite};
}

bool CSCMCLILabel::ParseArgs(CQMStringList& arguments) {
    return ParseLabelItemsArgs(*this, arguments, Fields(), kSyntax, kDescription);
}

// The true asks for the label to be applied: SendLabelItems turns it into apply = 1 in the
// request.
bool CSCMCLILabel::Execute() {
    return SendLabelItems(*this, Fields(), true);
}

bool CSCMCLILabel::CheckComment(int16_t minimum) {
    return CheckLabelComment(*this, m_Comment, minimum);
}
