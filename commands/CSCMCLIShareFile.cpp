/*
 * Takes a source repository and optional file names, works out the destination and branch, and
 * asks the server for the link. ParseArgs stores what was typed in the members; Execute fills the
 * gaps in local copies, so an empty member still means "not given" on a later run. The comment's
 * address is handed to the shared parse frame, and there is no console read here.
 */
#include "commands/CSCMCLIShareFile.h"

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/CSCMCLISingleRequest.h"
#include "messages/ShareMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\nvlmx share SourceRepository [File1 File2 ...] [-bBranch] \n"
    " [-ccComment|-cpCommentPath|-c-] [-h] [-pDestinationRepository] [-r] \n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n";
constexpr const char* kDescription =
    "\nDescription:\nCreate a link in one repository to files in another repository in the same\n"
    "branch.\n\n"
    "SourceRepository: Full source repository path.\n"
    "File: Files to share. If files are not specified,\n"
    "      the entire repository is shared.\n"
    "-b:   Branch that contains the files to share.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-h:   Display online help for this command.\n"
    "-p:   Full destination repository path.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-r:   Recursively share all files and subrepositories in the specified\n"
    "      repository.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

CSCMCLIShareFile::CSCMCLIShareFile() = default;
CSCMCLIShareFile::~CSCMCLIShareFile() = default;

bool CSCMCLIShareFile::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "share error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a repository.\n";
    // The frame works on m_Comment itself, the same member the -c option writes to, so both ways
    // of giving a comment end up in one place.
    frame.comment = &m_Comment;
    frame.emptyCommentAllowed = true;
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'b':
                return done(CSCMCLIParseUtils::ParseBranch(value, errorText, m_Branch));
            case 'c':
                return done(CSCMCLIParseUtils::ParseComment(value, errorText, m_Comment));
            case 'p':
                return done(CSCMCLIParseUtils::CheckItemName(value, "Destination repository", true,
                                                             errorText, m_DestinationRepository));
            case 'r': {
                bool on = false;
                const bool ok = CSCMCLIParseUtils::CheckNoValue(value, "recursive", errorText, on);
                if (ok) m_Recursive = 1;
                return done(ok);
            }
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    // The first argument names the source repository, the others its files.
    bool sourceSeen = false;
    // Position alone decides the meaning: "share Main/Src a.txt b.txt" puts Main/Src in
    // m_SourceRepository and then a.txt and b.txt, in that order, in m_Items.
    auto onArgument = [&](const CQMString& argument) {
        if (!sourceSeen) {
            sourceSeen = true;
            return CSCMCLIParseUtils::CheckItemName(argument, "source repository", true, errorText,
                                                    m_SourceRepository);
        }
        // Parsed into a local first, so a rejected name does not reach m_Items.
        CQMString file;
        if (!CSCMCLIParseUtils::ParseQuotedValue(argument, "file", false, errorText, file)) {
            return false;
        }
        m_Items.AddText(file.GetText());
        return true;
    };
    return CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLIShareFile::Execute() {
    // Copies, because ResolveTargetRepository writes into whichever of the two is empty.
    CQMString destination(m_DestinationRepository);
    CQMString branch(m_Branch);
    if (!ResolveTargetRepository(*this, destination, branch,
                                 {"share file error: Cannot get the current directory.\n",
                                  "share file error: Cannot get the destination repository.\n"})) {
        return false;
    }
    // The destination is non-empty from here on: ResolveTargetRepository returns true only once it
    // has a repository.
    CSCMRequestShareFile request;
    request.sourceRepository.Assign(m_SourceRepository);
    request.destinationRepository.Assign(destination);
    request.branch.Assign(branch);
    // StringAt is used with positions from 1, so the loop runs through GetCount() itself: with
    // three items k takes 1, 2 and 3. With no items the body does not run and the request carries
    // no file names, which stands for the whole source repository.
    for (uint32_t k = 1; k <= m_Items.GetCount(); ++k) {
        const CQMString* item = m_Items.StringAt(k);
        // StringAt gives a pointer, so null is tested before GetText() and goes in as empty text.
        request.fileNames.AddText(item ? item->GetText() : "");
    }
    request.comment.Assign(m_Comment);
    // A non-zero m_Recursive goes out as exactly 1.
    request.recursive = m_Recursive ? 1 : 0;
    CQMString reason;
    uint8_t code = 0;
    if (CSCMCLIApp::Instance().SendRequestDiscardReply(request, &code, reason)) return true;
    // The report names the destination and branch that were used, which may come from the working
    // directory rather than from the options.
    ReportError(code, reason, destination, branch, CQMString(""));
    return false;
}

// This form of CheckCommentLength takes the command and writes its complaint to that command's
// errorText; a minimum of 0 accepts an empty comment.
bool CSCMCLIShareFile::CheckComment(int16_t minimum) {
    return CheckCommentLength(*this, m_Comment, minimum);
}
