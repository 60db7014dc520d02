/*
 * Brings back removed files or a removed repository. ParseArgs collects the item, branch,
 * repository, comment and recursion flag, leaving branch and repository empty when they are not
 * given. Execute then fills these from the working directory, has ListTargets turn the item into a
 * list of targets, and sends one undelete request for each until one is refused.
 */
#include "commands/CSCMCLIRestore.h"

#include "commands/BranchCommandSupport.h"
#include "commands/CSCMCLIParseUtils.h"
#include "core/text/CQMStringList.h"
#include "messages/RepositoryMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx restore Item [-bBranch] [-ccComment|-cpCommentPath|-c-] [-h] \n"
    " [-pRepository] [-v] USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n";

constexpr const char* kDescriptionHead =
    "\nDescription:\n"
    "Restore removed repository or files.\n"
    "\nItem: Files or repository to restore. Enter / to use the repository specified\n"
    "      in -p or the default working directory repository.\n"
    "-b:   Branch that contains the files or repository.\n"
    "      If not specified, the default working directory branch is used.\n";
constexpr const char* kDescriptionTail =
    "-h:   Display online help for this command.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-v:   Recursively restore the repository or files if Item is a repository or\n"
    "      the file name includes wildcard characters.\n";

}  // namespace

CSCMCLIRestore::CSCMCLIRestore() = default;
CSCMCLIRestore::~CSCMCLIRestore() = default;

bool CSCMCLIRestore::ParseArgs(CQMStringList& arguments) {
    using P = CSCMCLIParseUtils;
    // Must stay a named local: the frame keeps the pointer from GetText, which has to remain valid
    // until RunParseFrame returns.
    const CQMString description = StructureHelp(kDescriptionHead, kDescriptionTail);
    P::ParseFrame frame;
    frame.prefix = "restore error: ";
    frame.syntax = kSyntax;
    frame.description = description.GetText();
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file or repository name.\n";
    // The frame gets the address of the comment and leave for it to be empty, so this command has
    // no console question of its own.
    frame.comment = &m_Comment;
    frame.emptyCommentAllowed = true;
    auto onOption = [&](char letter, const CQMString& value) {
        switch (letter) {
            case 'b':
                return P::Done(P::ParseBranch(value, errorText, m_Branch));
            case 'c':
                return P::Done(P::ParseComment(value, errorText, m_Comment));
            case 'p':
                return P::Done(
                    P::CheckItemName(value, "repository", true, errorText, m_Repository));
            case 'v':
                return P::SetFlag(value, "recursively restore", errorText, m_Recursive);
            default:
                return P::ParseConnectionOption(*this, letter, value);
        }
    };
    // Declared outside the callback so that it keeps its value between arguments and
    // TakeStructureItem can tell a second item from the first.
    bool taken = false;
    auto onArgument = [&](const CQMString& argument) {
        return TakeStructureItem(argument, taken, errorText, m_Item);
    };
    return P::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLIRestore::CheckComment(int16_t minimum) {
    return CheckCommentLength(m_Comment, minimum, errorText);
}

bool CSCMCLIRestore::Execute() {
    // One missing value is enough to consult the working directory. The defaults are resolved here
    // and not in ParseArgs, so they also serve a caller that sets the members directly.
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    CQMString branch;
    std::vector<StructureTarget> targets;
    // Yields the branch as well as the targets; the requests below use that branch and not
    // m_Branch.
    if (!ListTargets(m_Item, m_Repository, m_Branch, m_Recursive, true,
                     "restore error: Cannot find repository information.\n", branch, targets)) {
        return false;
    }
    // A pattern matching three files sends three requests, with the same branch and comment but
    // each with the repository path of its own target.
    for (const StructureTarget& target : targets) {
        CSCMRequestUndeleteFileOrDirectory request;
        request.name.Assign(target.name);
        request.branch.Assign(branch);
        request.repository.Assign(target.repositoryPath);
        request.comment.Assign(m_Comment);
        // The flag has already shaped the target list and is sent with each request as well.
        request.recursive = m_Recursive ? 1 : 0;
        // The first refused target ends the command; those before it stay done.
        if (!SendBranchRequest(*this, request, target.repositoryPath, branch)) return false;
    }
    return true;
}
