#include "commands/CSCMCLIRebasefile.h"

#include "commands/BranchCommandSupport.h"
#include "commands/PromoteRebaseSupport.h"
#include "messages/BranchMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx rebasefile Item1 [Item2 ...] [-bBranch]  [-ccComment|-cpCommentPath|-c-] \n"
    " [-h] [-lLabelSearch] [-mLabelApply] [-nSnapshotBranch] [-pRepository] [-r] \n"
    " [-s] [-tTimeStamp] [-v] [-aStateID] USEROPTIONPARAMETER \n"
    " [-zSCMServerAddr:PortNum] [+u]\n"
    "Shortcut command: rf\n";

constexpr const char* kDescriptionFirst =
    "\nDescription:\n"
    "Update files or a repository in child branch with changes in a parent branch.\n"
    "\nItem: Files or repository. Enter / to use the repository specified in -p or the\n"
    "      default working directory repository. Use quotes in Unix if Item includes\n"
    "      wildcard characters.\n"
    "-a:   StateID to search for. Only the latest file version in this state\n"
    "      is retrieved. Use lsstate to find the StateID. This option cannot\n"
    "      be used with -l, -s-, or -v.\n"
    "-b:   Child branch that contains the files or repository to rebase changes to.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-h:   Display online help for this command.\n"
    "-k:   Ignore broken share warnings.\n";

constexpr const char* kDescriptionSecond =
    "-l:   Label to search for. Files in the parent branch with this label are\n"
    "      rebased to the child branch. This option cannot be used with -n or -t.\n"
    "      If an option is not specified, the newest file versions in the parent\n"
    "      branch are rebased.\n"
    "-m:   Label to apply to rebased files in the child branch.\n"
    "-n:   Snapshot branch name.\n"
    "-p:   Full path to the repository, including parent repositories,\n"
    "      in the child branch.\n"
    "-r:   Recursively rebase files if Item is a repository or the file name\n"
    "      includes wildcard characters.\n"
    "-s:   Skip server auto-merge.\n"
    "-t:   Local timestamp to search for. Format: yyyymmddhh:mm:ss.\n"
    "      Files with this timestamp are rebased to the child branch.\n"
    "-v:   Preview the result of rebasing the files.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

CSCMCLIRebasefile::CSCMCLIRebasefile() = default;
CSCMCLIRebasefile::~CSCMCLIRebasefile() = default;

bool CSCMCLIRebasefile::ParseArgs(CQMStringList& arguments) {
    using O = PromoteRebaseOption;
    const std::vector<O> options = {
        {.letter = 'a', .kind = O::kNumber, .name = "state", .number = &m_StateId},
        {.letter = 'b', .kind = O::kBranch, .text = &m_Branch},
        {.letter = 'c', .kind = O::kComment, .text = &m_Comment},
        {.letter = 'k',
         .kind = O::kFlag,
         .name = "Ignore broken share",
         .flag = &m_IgnoreBrokenShareWarnings},
        {.letter = 'l',
         .kind = O::kQuotedValue,
         .name = "label",
         .text = &m_LabelSearch,
         .counted = true},
        {.letter = 'm', .kind = O::kLabelExpression, .text = &m_LabelToApply},
        {.letter = 'n', .kind = O::kBranch, .text = &m_SnapshotBranch, .counted = true},
        {.letter = 'p', .kind = O::kRepository, .text = &m_Repository},
        {.letter = 'r', .kind = O::kFlag, .name = "recursive", .flag = &m_Recursive},
        {.letter = 's',
         .kind = O::kFlag,
         .name = "skip server auto-merge",
         .flag = &m_SkipServerAutoMerge},
        {.letter = 't', .kind = O::kTimestamp, .moment = &m_Timestamp, .counted = true},
        {.letter = 'v', .kind = O::kFlag, .name = "preview", .flag = &m_Preview},
    };
    PromoteRebaseSyntax syntax;
    syntax.prefix = "rebase file error: ";
    syntax.syntax = kSyntax;
    syntax.description = kDescriptionFirst;
    syntax.descriptionMore = kDescriptionSecond;
    syntax.firstArgumentMessage = "The first input parameter must be a file or repository name.\n";
    syntax.items = &m_Items;
    syntax.comment = &m_Comment;
    syntax.preview = &m_Preview;
    return ParsePromoteRebaseArgs(*this, arguments, syntax, options);
}

bool CSCMCLIRebasefile::CheckComment(int16_t minimum) {
    return CheckCommentLength(m_Comment, minimum, errorText);
}

bool CSCMCLIRebasefile::Execute() {
    CSCMRequestRebaseFile request;
    request.comment.Assign(m_Comment);
    request.timestamp = m_Timestamp;
    request.labelSearch.Assign(m_LabelSearch);
    request.stateId = m_StateId;
    request.snapshotBranch.Assign(m_SnapshotBranch);
    request.preview = m_Preview;
    request.autoMerge = m_SkipServerAutoMerge ? 0 : 1;
    request.recursive = m_Recursive;
    request.ignoreBrokenShare = m_IgnoreBrokenShareWarnings;
    request.labelToApply.Assign(m_LabelToApply);
    FileMergeRun run;
    run.word = "rebase file";
    run.items = &m_Items;
    run.repository = &m_Repository;
    run.branch = &m_Branch;
    run.request = &request;
    run.requestItems = &request.items;
    run.requestBranch = &request.childBranch;
    run.promote = false;
    run.preview = m_Preview != 0;
    return RunFileMergeRequest(*this, run);
}
