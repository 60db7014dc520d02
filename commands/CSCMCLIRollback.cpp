/*
 * Rolls one file back in two stages. ParseArgs does all the talking with the user: it checks the
 * line, reads a comment when none was given and asks for confirmation, and a no makes it return
 * false. Execute asks nothing; it turns file and repository into a name and a path, settles the
 * branch and sends the request. The question therefore belongs to the parse, not to the sending.
 */
#include "commands/CSCMCLIRollback.h"

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/PathResolution.h"
#include "core/text/CQMStringList.h"
#include "messages/RenameRollbackMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\nvlmx rollback File [-bBranch] [-ccComment|-cpCommentPath|-c-] [-h] \n"
    " [-pRepository] -vVersion USEROPTIONPARAMETER [-zSCMServerAddr:PortNum]\n"
    " [+u]\n\nShortcut command: rbk\n";
constexpr const char* kDescription =
    "\nDescription:\nRevert to a previous file version.\n\n"
    "File: File to rollback.\n"
    "-b:   Branch that contains the file.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-h:   Display online help for this command.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-v:   File version to rollback to.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n"
    "Example:\n"
    "      vlmx rollback file.txt -v3    Rollback file.txt to version 3.\n";

}  // namespace

CSCMCLIRollback::CSCMCLIRollback() = default;
CSCMCLIRollback::~CSCMCLIRollback() = default;

bool CSCMCLIRollback::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "rollback error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file or repository name.\n";
    // Records that -c appeared, since an empty m_Comment cannot tell "no comment wanted" from "not
    // asked yet".
    bool commentGiven = false;
    bool fileSeen = false;
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'b':
                return done(CSCMCLIParseUtils::ParseBranch(value, errorText, m_Branch));
            case 'c':
                commentGiven = true;
                return done(CSCMCLIParseUtils::ParseComment(value, errorText, m_Comment));
            case 'p':
                return done(CSCMCLIParseUtils::CheckItemName(value, "repository", true, errorText,
                                                             m_Repository));
            case 'v':
                return done(CSCMCLIParseUtils::ParseVersion(value, errorText, m_Version, nullptr));
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        // The count is tested before the name, so a second file is refused whatever its text and
        // the first stays in m_File.
        if (fileSeen) {
            errorText.AppendUtf8("Too many files.\n");
            return false;
        }
        fileSeen = true;
        return CSCMCLIParseUtils::CheckItemName(argument, "file", false, errorText, m_File);
    };
    if (!CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument)) {
        return false;
    }
    // The version is required although it is written as an option, so an empty m_Version stands
    // for a missing -v: "rollback file.txt" stops here, "rollback file.txt -v3" goes on.
    if (m_Version.IsEmpty()) {
        errorText.AppendUtf8("Missing version number to rollback to.\n");
        errorText.AppendUtf8(kSyntax);
        return false;
    }
    // Read only once the line is known to be complete, so nobody types a comment for a command
    // that is about to fail. With -c given, the && stops before the read.
    if (!commentGiven && !CSCMCLIConsoleReaders::ReadConsoleLine(m_Comment, errorText, true)) {
        return false;
    }
    // The answer is held in a local because both texts are cleared before it is returned.
    const bool confirmed = ConfirmRollback();
    // A no ends the command without a word.
    errorText.SetFromUtf8Text("");
    // Drops what is left of the question ConfirmRollback built here; it has already been flushed.
    outputText.SetFromUtf8Text("");
    return confirmed;
}

bool CSCMCLIRollback::ConfirmRollback() {
    outputText.AppendUtf8("Are you sure you want to rollback file ");
    outputText.AppendUtf8(m_File.GetText());
    outputText.AppendUtf8(" to the content \nof version ");
    outputText.AppendUtf8(m_Version.GetText());
    outputText.AppendUtf8("? [Y/N]");
    // The question is only collected in outputText so far; without the flush the console could
    // wait for an answer to a question not yet shown.
    FlushOutput();
    return CSCMCLIConsoleReaders::AskYesNoRetry();
}

bool CSCMCLIRollback::Execute() {
    // Only a call with both values set skips the working directory. The members themselves are
    // passed in, so what is found there stays in the object.
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    CQMString name;
    CQMString repositoryPath;
    // From here on repositoryPath, not m_Repository, goes into the request and into the error
    // report.
    if (!GetItemRepositoryPath(m_File, m_Repository, name, repositoryPath)) {
        errorText.SetFromUtf8Text("rollback error: Cannot find repository information.\n");
        return false;
    }
    CQMString requestBranch;
    // The branch is settled in two steps: GetDefaultBranch works from m_Branch, and if that yields
    // nothing the mainline of the file's repository path is used.
    GetDefaultBranch(m_Branch, requestBranch);
    if (requestBranch.IsEmpty()) GetMainlineFromPath(repositoryPath, requestBranch);
    CSCMRequestRollbackFile request;
    request.fileName.Assign(name);
    request.repositoryPath.Assign(repositoryPath);
    request.branch.Assign(requestBranch);
    request.comment.Assign(m_Comment);
    request.version.Assign(m_Version);
    CQMString reason;
    uint8_t code = 0;
    if (CSCMCLIApp::Instance().SendRequestDiscardReply(request, &code, reason)) return true;
    ReportError(code, reason, repositoryPath, requestBranch, CQMString(""));
    return false;
}
