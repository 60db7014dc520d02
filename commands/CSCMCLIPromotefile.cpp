#include "commands/CSCMCLIPromotefile.h"

#include "commands/BranchCommandSupport.h"
#include "commands/PromoteRebaseSupport.h"
#include "messages/BranchMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx promotefile Item1 [Item2 ...] [-bBranch] [-ccComment|-cpCommentPath|-c-] \n"
    " [-h] [-pRepository] [-r] [-s] [-uUpperBranch] [-v] USEROPTIONPARAMETER -lLabel\n"
    " [-zSCMServerAddr:PortNum] [+u]\n"
    "\nShortcut command: pf\n";

constexpr const char* kDescription =
    "\nDescription:\n"
    "Update files or a repository in an ancestor branch with changes in\n"
    "a child branch.\n"
    "\nItem: Files or repository. Enter / to use the repository specified in -p or the\n"
    "      default working directory repository. Use quotes in Unix if Item includes\n"
    "      wildcard characters.\n"
    "-b:   Child branch that contains the files or repository.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-h:   Display online help for this command.\n"
    "-k:   Ignore broken share warnings.\n"
    "-p:   Full path to the repository in the child branch,\n"
    "      including parent repositories.\n"
    "-r:   Recursively promote files if Item is a repository or the file name\n"
    "      includes wildcard characters.\n"
    "-s:   Skip the server auto-merge.\n"
    "-u:   Ancestor branch to promote changes to. Default is the parent branch.\n"
    "-v:   Preview the result of promoting the files.\n"
    "USEROPTIONHELP\n"
    "-l:   Label to apply to promoted files in destination.\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

CSCMCLIPromotefile::CSCMCLIPromotefile() = default;
CSCMCLIPromotefile::~CSCMCLIPromotefile() = default;

bool CSCMCLIPromotefile::ParseArgs(CQMStringList& arguments) {
    using O = PromoteRebaseOption;
    const std::vector<O> options = {
        {.letter = 'b', .kind = O::kBranch, .text = &m_Branch},
        {.letter = 'c', .kind = O::kComment, .text = &m_Comment},
        {.letter = 'k',
         .kind = O::kFlag,
         .name = "Ignore broken share",
         .flag = &m_IgnoreBrokenShareWarnings},
        {.letter = 'l', .kind = O::kLabelExpression, .text = &m_Label},
        {.letter = 'p', .kind = O::kRepository, .text = &m_Repository},
        {.letter = 'r', .kind = O::kFlag, .name = "recursive", .flag = &m_Recursive},
        {.letter = 's',
         .kind = O::kFlag,
         .name = "skip server auto-merge",
         .flag = &m_SkipServerAutoMerge},
        {.letter = 'u', .kind = O::kBranch, .text = &m_UpperBranch},
        {.letter = 'v', .kind = O::kFlag, .name = "preview", .flag = &m_Preview},
    };
    PromoteRebaseSyntax syntax;
    syntax.prefix = "promotefile error: ";
    syntax.syntax = kSyntax;
    syntax.description = kDescription;
    syntax.firstArgumentMessage = "The first input parameter must be a file or repository name.\n";
    syntax.items = &m_Items;
    syntax.comment = &m_Comment;
    syntax.preview = &m_Preview;
    return ParsePromoteRebaseArgs(*this, arguments, syntax, options);
}

bool CSCMCLIPromotefile::CheckComment(int16_t minimum) {
    return CheckCommentLength(m_Comment, minimum, errorText);
}

bool CSCMCLIPromotefile::Execute() {
    CSCMRequestPromoteFile request;
    request.targetBranch.Assign(m_UpperBranch);
    request.comment.Assign(m_Comment);
    request.labelToApply.Assign(m_Label);
    request.preview = m_Preview;
    request.autoMerge = m_SkipServerAutoMerge ? 0 : 1;
    request.recursive = m_Recursive;
    request.ignoreBrokenShare = m_IgnoreBrokenShareWarnings;
    FileMergeRun run;
    run.word = "promote file";
    run.items = &m_Items;
    run.repository = &m_Repository;
    run.branch = &m_Branch;
    run.request = &request;
    run.requestItems = &request.items;
    run.requestBranch = &request.sourceBranch;
    run.promote = true;
    run.preview = m_Preview != 0;
    return RunFileMergeRequest(*this, run);
}
