#include "commands/CSCMCLIRebase.h"

#include <memory>

#include "commands/BranchCommandSupport.h"
#include "commands/CSCMCLIApp.h"
#include "commands/PromoteRebaseSupport.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/io/LocalFileSystem.h"
#include "messages/BranchMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx rebase ChildBranch [-bSnapshotBranch] [-ccComment|-cpCommentPath|-c-] \n"
    " [-h] [-lLabelSearch] [-mLabelApply] [-pRepository] [-s] [-tTimeStamp] [-v]\n"
    " [-aStateID] USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n";

constexpr const char* kDescriptionFirst =
    "\nDescription:\n"
    "Update a child branch with changes in a parent branch.\n"
    "\nChildBranch: Child branch name.\n"
    "             Enter @ to use the default working directory branch.\n"
    "-a:   StateID to search for. Only the latest file version in this state\n"
    "      is retrieved. Use lsstate to find the StateID. This option cannot\n"
    "      be used with -l, -s-, or -v.\n"
    "-b:   Snapshot branch to rebase from. This option cannot be used with -l or \n"
    "      -t. If -b, -l, or -t are not specified, the newest file versions in the\n"
    "      parent branch are rebased.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-h:   Display online help for this command.\n"
    "-k:   Ignore broken share warnings.\n"
    "-l:   Label to search for. Files in the parent branch with this label are\n"
    "      rebased to the child branch. This option cannot be used with -b or -t.\n"
    "-m:   Label to apply to rebased files in the child branch.\n"
    "-p:   Mainline branch or full path to the repository, including parent\n"
    "      repositories.\n";

constexpr const char* kDescriptionSecond =
    "-s:   Skip the server auto-merge.\n"
    "-t:   Local timestamp to search for. Format: yyyymmddhh:mm:ss.\n"
    "      Latest file versions by this timestamp are rebased to the child branch.\n"
    "      This option cannot be used with -l or -b.\n"
    "-v:   Preview the result of rebasing the branch.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n"
    "Example:\n"
    "      vlmx rebase ProjectA    Rebase files from ProjectA's parent branch to\n"
    "                              the ProjectA branch.\n";

// The child branch that stands for the working directory's branch.
constexpr const char* kWorkingBranch = "@";

}  // namespace

CSCMCLIRebase::CSCMCLIRebase() = default;
CSCMCLIRebase::~CSCMCLIRebase() = default;

bool CSCMCLIRebase::ParseArgs(CQMStringList& arguments) {
    using O = PromoteRebaseOption;
    const std::vector<O> options = {
        {.letter = 'a', .kind = O::kNumber, .name = "state", .number = &m_StateId},
        {.letter = 'b', .kind = O::kBranch, .text = &m_SnapshotBranch, .counted = true},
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
        {.letter = 'p', .kind = O::kRepository, .text = &m_Repository},
        {.letter = 's',
         .kind = O::kFlag,
         .name = "skip server auto-merge",
         .flag = &m_SkipServerAutoMerge},
        {.letter = 't', .kind = O::kTimestamp, .moment = &m_Timestamp, .counted = true},
        {.letter = 'v', .kind = O::kFlag, .name = "preview", .flag = &m_Preview},
    };
    PromoteRebaseSyntax syntax;
    syntax.prefix = "rebase error: ";
    syntax.syntax = kSyntax;
    syntax.description = kDescriptionFirst;
    syntax.descriptionMore = kDescriptionSecond;
    syntax.firstArgumentMessage = "The first input parameter must be a branch name.\n";
    syntax.childBranch = &m_ChildBranch;
    syntax.comment = &m_Comment;
    syntax.preview = &m_Preview;
    syntax.commentInPreview = true;
    return ParsePromoteRebaseArgs(*this, arguments, syntax, options);
}

bool CSCMCLIRebase::CheckComment(int16_t minimum) {
    return CheckCommentLength(m_Comment, minimum, errorText);
}

bool CSCMCLIRebase::Execute() {
    CQMString directory;
    if (!GetCurrentDirectoryText(directory)) {
        errorText.AppendUtf8("rebase error: Cannot get the current directory.\n");
        return false;
    }
    CSCMRequestRebaseBranch request;
    const bool workingBranch = m_ChildBranch == kWorkingBranch;
    if (m_Repository.IsEmpty() || workingBranch) {
        CSCMClientHiddenFile hidden(directory);
        hidden.ReadBranchAndRepository(request.childBranch, request.repository);
    }
    if (!m_Repository.IsEmpty()) request.repository.Assign(m_Repository);
    if (request.repository.IsEmpty()) {
        errorText.AppendUtf8("rebase error: Cannot get the repository name.\n");
        return false;
    }
    if (!workingBranch) {
        request.childBranch.Assign(m_ChildBranch);
    } else if (request.childBranch.IsEmpty()) {
        errorText.AppendUtf8("rebase error: Cannot get the child branch name.\n");
        return false;
    }
    request.timestamp = m_Timestamp;
    request.labelSearch.Assign(m_LabelSearch);
    request.comment.Assign(m_Comment);
    request.snapshotBranch.Assign(m_SnapshotBranch);
    request.preview = m_Preview;
    request.autoMerge = m_SkipServerAutoMerge ? 0 : 1;
    request.ignoreBrokenShare = m_IgnoreBrokenShareWarnings;
    request.stateId = m_StateId;
    request.labelToApply.Assign(m_LabelToApply);

    CQMString sendText;
    std::unique_ptr<CQMRequestResponse> answer;
    uint8_t code = 0;
    const bool sent =
        CSCMCLIApp::Instance().SendRequest(nullptr, sendText, request, &answer, &code);
    // What follows the exchange is all the texts say.
    errorText.Clear();
    outputText.Clear();
    return FinishMergeRequest(*this, sent, code, sendText, answer.get(), request.repository, false,
                              m_Preview != 0, "rebase message: no results found.\n");
}
