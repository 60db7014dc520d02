/*
 * Turns one item into a list of targets and handles them one at a time, either sending each
 * removal to the server or recording it in a changelist. A repository or branch that was not given
 * is filled in from the working directory, in the members themselves. The steps in Execute build
 * on one another: repository and branch are settled, a destroy is confirmed, the targets are
 * listed, and the first target's path gives the mainline needed to look up the changelist.
 */
#include "commands/CSCMCLIRm.h"

#include "commands/BranchCommandSupport.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/ChangelistRecording.h"
#include "commands/workdir/PathResolution.h"
#include "core/text/CQMStringList.h"
#include "messages/RepositoryMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx rm Item [-bBranch] [-ccComment|-cpCommentPath|-c-] [-d] [-f] [-h] \n"
    " [-pRepository] [-q] [-xChangelist] USEROPTIONPARAMETER\n"
    " [-zSCMServerAddr:PortNum] [+u]\n";

constexpr const char* kDescriptionHead =
    "\nDescription:\n"
    "Remove files or a repository.\n"
    "\nItem: Files or repository to remove. Enter / to use the repository specified\n"
    "      in -p or the default working directory repository. Use quotes in Unix if \n"
    "      Item includes wildcard characters.\n"
    "-b:   Branch that contains the files or repository.\n"
    "      If not specified, the default working directory branch is used.\n";
// Neither half describes -c, -z or +u, though kSyntax lists them; ParseArgs builds the help text
// from the two halves with StructureHelp.
constexpr const char* kDescriptionTail =
    "-d:   Permanently destroy the files or repository.\n"
    "-f:   Force removal of the repository including all files and subrepositories.\n"
    "-h:   Display online help for this command.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-q:   Destroy files without prompting to confirm.\n"
    "-x:   Changelist to add the remove action to.\n";

}  // namespace

CSCMCLIRm::CSCMCLIRm() = default;
CSCMCLIRm::~CSCMCLIRm() = default;

bool CSCMCLIRm::ParseArgs(CQMStringList& arguments) {
    using P = CSCMCLIParseUtils;
    // Held in a local because the frame takes its text through GetText(); the string has to live
    // until RunParseFrame returns.
    const CQMString description = StructureHelp(kDescriptionHead, kDescriptionTail);
    P::ParseFrame frame;
    frame.prefix = "rm error: ";
    frame.syntax = kSyntax;
    frame.description = description.GetText();
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file or repository name.\n";
    bool commentGiven = false;
    auto onOption = [&](char letter, const CQMString& value) {
        switch (letter) {
            case 'b':
                return P::Done(P::ParseBranch(value, errorText, m_Branch));
            case 'c':
                // Set for whatever form of -c was used, -c- included, so that a user who wants no
                // comment is not prompted for one.
                commentGiven = true;
                return P::Done(P::ParseComment(value, errorText, m_Comment));
            case 'd':
                m_Destroy = 1;
                return P::OptionResult::Accepted;
            case 'f':
                return P::SetFlag(value, "force", errorText, m_Force);
            case 'p':
                return P::Done(
                    P::CheckItemName(value, "repository", true, errorText, m_Repository));
            case 'q':
                m_NoConfirm = 1;
                return P::OptionResult::Accepted;
            case 'x':
                return P::Done(
                    P::ParseQuotedValue(value, "changelist", false, errorText, m_ChangelistName));
            default:
                return P::ParseConnectionOption(*this, letter, value);
        }
    };
    // Kept outside the lambda so that it carries over from one argument to the next.
    bool taken = false;
    auto onArgument = [&](const CQMString& argument) {
        return TakeStructureItem(argument, taken, errorText, m_Item);
    };
    if (!P::RunParseFrame(*this, arguments, frame, onOption, onArgument)) return false;
    // A destroy takes no comment from the console.
    if (commentGiven || m_Destroy) return true;
    return CSCMCLIConsoleReaders::ReadConsoleLine(m_Comment, errorText, true);
}

bool CSCMCLIRm::CheckComment(int16_t minimum) {
    return CheckCommentLength(m_Comment, minimum, errorText);
}

bool CSCMCLIRm::Execute() {
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    // Declined: nothing is destroyed and nothing is sent.
    if (m_Destroy && !m_NoConfirm && !CSCMCLIConsoleReaders::AskYesNoRetry()) return true;
    // From here on the branch in use is the one ListTargets hands back, not m_Branch.
    CQMString branch;
    std::vector<StructureTarget> targets;
    if (!ListTargets(m_Item, m_Repository, m_Branch, 0, false,
                     "rm error: Cannot find repository information.\n", branch, targets)) {
        return false;
    }
    CQMString mainline;
    // front() needs a non-empty list, so this relies on ListTargets returning true only with at
    // least one target. The first target's mainline serves for all of them.
    GetMainlineFromPath(targets.front().repositoryPath, mainline);
    // This value picks the way out in the loop below: kNoChangelist sends each request at once,
    // another value records the event under that changelist.
    uint32_t changelist = kNoChangelist;
    if (!ResolveChangelist(*this, m_ChangelistName, m_ChangelistId, mainline, branch, changelist)) {
        return false;
    }
    for (const StructureTarget& target : targets) {
        CSCMRequestDeleteFileOrDirectory request;
        // The event is part of the request, so filling it once serves both ways out: the request
        // is sent whole, or the event alone is recorded.
        auto& event = request.event;
        event.branch.Assign(branch);
        event.repository.Assign(target.repositoryPath);
        event.name.Assign(target.name);
        event.commandName.Assign(commandName);
        event.comment.Assign(m_Comment);
        // A non-zero m_Destroy goes out as exactly 1.
        event.destroy = m_Destroy ? 1 : 0;
        event.force = m_Force;
        // The first refused target ends the command; those before it stay done.
        const bool done =
            changelist == kNoChangelist
                ? SendBranchRequest(*this, request, target.repositoryPath, branch)
                : RecordChangelistEvent(*this, changelist,
                                        WithoutLeadingSlashes(target.repositoryPath), event);
        if (!done) return false;
    }
    return true;
}
