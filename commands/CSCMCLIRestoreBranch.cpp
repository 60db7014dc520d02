/*
 * Restores a removed branch, optionally naming the owner of a workspace branch. The constructor
 * sets the hidden file's mainline aside, and ParseArgs falls back on it when -p is absent, so that
 * it can still report exactly which default was missing. Execute turns the members into one
 * request. Owner name and owner ID each have a flag that says whether they were given, and
 * ParseArgs refuses both together.
 */
#include "commands/CSCMCLIRestoreBranch.h"

#include "commands/BranchCommandSupport.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/CSCMCLIRenameBranch.h"
#include "core/text/CQMStringList.h"
#include "messages/BranchAdminMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx restorebranch BranchName [-pBaseRepository] [-uUserName | -iUserID]\n"
    "   [-ccComment|-cpCommentPath|-c-] [-h] USEROPTIONPARAMETER\n"
    "   [-zSCMServerAddr:PortNum] [+u]\n";

constexpr const char* kDescription =
    "\nDescription:\n"
    "Restore a previously removed branch.\n"
    "\nBranchName: Branch name.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-h:   Display online help for this command.\n"
    "-i:   User ID of the branch owner if they are no longer a Velmarin SCM user\n"
    "      (workspace branches only). Use the lsbranch command to find the user ID.\n"
    "      This option cannot be used with -u.\n"
    "-p:   Branch's root repository (that contains all other repositories).\n"
    "      If not specified, the default working directory repository is used.\n"
    "-u:   Branch owner's username (if restoring a workspace branch).\n"
    "      This option cannot be used with -i.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

// Keeps two facts for ParseArgs: whether the hidden file exists, and its mainline, which is empty
// when the file has no repository. Together they choose between the two refusals about the base
// repository.
CSCMCLIRestoreBranch::CSCMCLIRestoreBranch() {
    bool found = false;
    m_HiddenFileFound = ReadWorkingMainline(m_WorkingMainline, found) ? 1 : 0;
}

CSCMCLIRestoreBranch::~CSCMCLIRestoreBranch() = default;

bool CSCMCLIRestoreBranch::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "restorebranch error: ";
    frame.description = kDescription;  // the syntax follows the re-wrap below
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    // Index of the argument being handled, starting at the first one after the command. Each
    // callback must advance it exactly once per call, or onOption would look up the wrong text.
    uint32_t position = 3;
    bool commentGiven = false;
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        const CQMString* typedArgument = arguments.StringAt(position++);
        switch (letter) {
            case 'p': {
                const bool ok = CSCMCLIParseUtils::CheckItemName(value, "base repository", true,
                                                                 errorText, m_BaseRepository);
                m_BaseRepository.Trim();
                // Reduces a path to its root, as is done for the hidden file: -pMain/src becomes
                // "Main".
                m_BaseRepository.TruncateAt('/', false, false);
                return done(ok);
            }
            case 'u': {
                const bool ok = CSCMCLIParseUtils::ParseUserName(value, errorText, m_OwnerName);
                // Set only when the value was accepted. Later code tests the flag and not the
                // value, so no owner ID has to be reserved to mean "none".
                if (ok) m_HasOwnerName = 1;
                return done(ok);
            }
            case 'i': {
                const bool ok =
                    CSCMCLIParseUtils::ParseNumber(value, "user id", errorText, m_OwnerId);
                if (ok) m_HasOwnerId = 1;
                return done(ok);
            }
            case 'c':
                // Remembers that -c was given even if the comment is empty, as with -c-, so the
                // console question is skipped.
                commentGiven = true;
                return done(CSCMCLIParseUtils::ParseComment(value, errorText, m_Comment));
            default: {
                const Result result =
                    CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
                // An unknown option is reported here because the letter received may differ in
                // case from the typed one. For "Dev -pMain -X" the positions are 3, 4 and 5, so
                // the text looked up is "-X" and the message names -X.
                if (result != Result::Unknown) return result;
                // The letter as typed, not lower-cased.
                const char typed[2] = {typedArgument ? typedArgument->GetText()[1] : letter, 0};
                errorText.AppendUtf8("The -");
                errorText.AppendUtf8(typed);
                errorText.AppendUtf8(" option is not recognized.\n");
                return Result::Failed;
            }
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        // The branch name has to be the first argument. In "-pMain Dev" the option takes position
        // 3, so Dev is at 4 and is refused as a misplaced argument.
        if (position++ == 3) {
            const bool ok = CSCMCLIParseUtils::ParseBranch(argument, errorText, m_Branch);
            m_Branch.Trim();
            return ok;
        }
        CQMString message;
        message.FormatSized(512, "Expected option but found \"%s\".\n", argument.GetText());
        errorText.AppendString(&message);
        return false;
    };
    auto fail = [&] {
        RewrapErrorText(*this);
        // Added after the re-wrap so that the syntax keeps its own line breaks.
        errorText.AppendUtf8(kSyntax);
        return false;
    };
    if (!CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument)) {
        // Output after a failed parse means help, not an error. It is rebuilt because the frame
        // did not have the syntax.
        if (!outputText.IsEmpty()) {
            outputText.SetFromUtf8Text(kSyntax);
            outputText.AppendUtf8(kDescription);
            return false;
        }
        return fail();
    }
    // The first check that applies decides the message. An empty base repository is not yet a
    // refusal: a hidden file with mainline "Main" supplies it, and only a file without one, or no
    // file, ends the command.
    const char* refusal = nullptr;
    if (m_HasOwnerName && m_HasOwnerId) {
        refusal = "the -u and -i options cannot be used together.\n";
    } else if (m_Branch.IsEmpty()) {
        refusal = "a branch name was not specified, please specify a branch name.\n";
    } else if (m_BaseRepository.IsEmpty()) {
        if (m_HiddenFileFound && !m_WorkingMainline.IsEmpty()) {
            m_BaseRepository.Assign(m_WorkingMainline);
        } else if (m_HiddenFileFound) {
            refusal =
                "the hidden file did not specify a base repository, please specify a base "
                "repository.\n";
        } else {
            refusal = "the hidden file was not found, please specify a base repository.\n";
        }
    }
    if (refusal) {
        errorText.AppendUtf8(refusal);
        return fail();
    }
    // Asked once all the checks have passed, so a refused command does not prompt first.
    if (!commentGiven && !CSCMCLIConsoleReaders::ReadConsoleLine(m_Comment, errorText, true)) {
        return fail();
    }
    return true;
}

bool CSCMCLIRestoreBranch::CheckComment(int16_t minimum) {
    return CheckCommentLength(m_Comment, minimum, errorText);
}

bool CSCMCLIRestoreBranch::Execute() {
    CSCMRequestRestoreBranch request(m_BaseRepository, m_Branch);
    request.comment.Assign(m_Comment);
    // The ID wins if a caller has set both flags, so the request never carries two owners. With
    // neither flag set, the owner part is left as the request created it.
    if (m_HasOwnerId) {
        request.owner.hasOwnerId = 1;
        request.owner.ownerId = m_OwnerId;
    } else if (m_HasOwnerName) {
        request.owner.hasOwnerName = 1;
        request.owner.ownerName.Assign(m_OwnerName);
    }
    if (SendBranchRequest(*this, request, request.baseRepository, request.branch)) return true;
    // A failed send gets its error text re-wrapped too, but without the syntax, since the
    // arguments were already accepted.
    RewrapErrorText(*this);
    return false;
}
