/*
 * Checks the command line, settles which repository is meant and asks the server to remove one
 * named branch. ParseArgs leaves its results in the members and Execute copies them into the
 * request; the owner's name and id each travel with a flag that says whether they were given.
 * m_CommentFromConsole links the methods: -c clears it, and while it is set ParseArgs reads a
 * comment line and CheckComment applies the minimum length.
 */
#include "commands/CSCMCLIRmbranch.h"

#include "commands/BranchCommandSupport.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/PrefixedMessage.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/text/CQMStringList.h"
#include "messages/BranchMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx rmbranch BranchName [-ccComment|-cpCommentPath|-c-] [-pRepository] [-d] \n"
    "  [-uUserName | -iUserID] [-h] USEROPTIONPARAMETER \n"
    "  [-zSCMServerAddr:PortNum] [+u]\n"
    "\nShortcut command: rb\n";

constexpr const char* kDescription =
    "\nDescription:\n"
    "Remove a branch.\n"
    "\nBranchName: Branch name.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-d:   Permanently destroy the branch.\n"
    "-h:   Display online help for this command.\n"
    "-i:   User ID of the branch owner if they are no longer a Velmarin SCM user\n"
    "      (workspace branches only). Use the lsbranch command to find the user ID.\n"
    "      This option cannot be used with -u.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-u:   Username of the branch owner (workspace branches only).\n"
    "      This option cannot be used with -i.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

CSCMCLIRmbranch::CSCMCLIRmbranch() = default;
CSCMCLIRmbranch::~CSCMCLIRmbranch() = default;

bool CSCMCLIRmbranch::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "rmbranch error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a branch name.\n";
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'c':
                // Cleared before the comment is parsed, so -c- counts as an answer too and no
                // console line is read later.
                m_CommentFromConsole = 0;
                return done(CSCMCLIParseUtils::ParseComment(value, errorText, m_Comment));
            case 'd':
                m_Permanent = 1;
                return Result::Accepted;
            case 'i': {
                const bool ok =
                    CSCMCLIParseUtils::ParseNumber(value, "user id", errorText, m_OwnerId);
                // The flag is set only after the number has parsed. m_OwnerId starts at
                // 0xFFFFFFFF, not at 0, so it is the flag and not the number that tells Execute
                // whether an id was given.
                if (ok) m_HasOwnerId = 1;
                return done(ok);
            }
            case 'p':
                return done(CSCMCLIParseUtils::CheckItemName(value, "repository", true, errorText,
                                                             m_Repository));
            case 'u': {
                const bool ok = CSCMCLIParseUtils::ParseUserName(value, errorText, m_OwnerName);
                if (ok) m_HasOwnerName = 1;
                return done(ok);
            }
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    bool branchTaken = false;
    auto onArgument = [&](const CQMString& argument) {
        // Parsed into a local so that m_Branch changes only once an argument has passed both
        // checks. With "rmbranch A B", A is stored; B parses, then meets branchTaken and fails,
        // and m_Branch still holds A.
        CQMString branch;
        if (!CSCMCLIParseUtils::ParseQuotedValue(argument, "branch", false, errorText, branch)) {
            return false;
        }
        if (branchTaken) {
            errorText.AppendUtf8("Too many branches.\n");
            return false;
        }
        branchTaken = true;
        m_Branch.Assign(branch);
        return true;
    };
    if (!CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument)) {
        return false;
    }
    // Tested after the whole line is parsed, because -u and -i may come in either order and each
    // is valid alone.
    if (m_HasOwnerName && m_HasOwnerId) {
        errorText.AppendUtf8("the -u and -i options cannot be used together.\n");
        errorText.AppendUtf8(kSyntax);
        return false;
    }
    // Comes last so that no comment is asked for when the command line has already failed.
    if (!m_CommentFromConsole) return true;
    return CSCMCLIConsoleReaders::ReadConsoleLine(m_Comment, errorText, true);
}

bool CSCMCLIRmbranch::CheckComment(int16_t minimum) {
    // A comment given with -c, even an empty one, passes whatever the minimum.
    if (!m_CommentFromConsole) return true;
    return CheckCommentLength(m_Comment, minimum, errorText);
}

bool CSCMCLIRmbranch::Execute() {
    CSCMRequestRemoveBranch request;
    request.repository.Assign(m_Repository);
    // The fallback writes to the request alone. m_Repository stays empty, so another Execute on
    // the same object looks at the current directory again.
    if (request.repository.IsEmpty()) {
        CQMString directory;
        if (!GetCurrentDirectoryText(directory)) {
            AppendPrefixedMessage(errorText,
                                  {"rmbranch error: Cannot get the current directory.\n"});
            return false;
        }
        CSCMClientHiddenFile hidden(directory);
        // Only the repository is wanted from the hidden file; the branch to remove is the one in
        // m_Branch, not the working branch.
        CQMString ignored;
        // A hidden file that can be read but names no repository fails in the same way as one that
        // cannot be read.
        if (!hidden.ReadBranchAndRepository(ignored, request.repository) ||
            request.repository.IsEmpty()) {
            AppendPrefixedMessage(errorText, {"rmbranch error: Cannot get the repository name.\n"});
            return false;
        }
    }
    // Declined (or no answer at all): nothing is destroyed and nothing is sent.
    if (m_Permanent && !m_Confirmed && !CSCMCLIConsoleReaders::AskYesNoRetry()) return true;
    // Reached only with a repository in the request and, for a permanent removal, with a yes or
    // with m_Confirmed set.
    request.branch.Assign(m_Branch);
    request.comment.Assign(m_Comment);
    request.destroy = m_Permanent;
    if (m_HasOwnerId) {
        request.owner.hasOwnerId = 1;
        request.owner.ownerId = m_OwnerId;
    }
    if (m_HasOwnerName) {
        request.owner.hasOwnerName = 1;
        request.owner.ownerName.Assign(m_OwnerName);
    }
    // Passes the request's repository, not m_Repository, since the member is empty when the hidden
    // file supplied the name.
    return SendBranchRequest(*this, request, request.repository, request.branch);
}
