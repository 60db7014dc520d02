/*
 * Collects the files to unshare and sends them to the server as one request, whose kind depends on
 * -a. ParseArgs fills the fields, Execute resolves the repository and branch, and FillShareItems
 * copies the same values into whichever request was chosen. The whole list stands or falls
 * together on this side: there is one status code and one reason, not one for each file.
 */
#include "commands/CSCMCLIBreakShare.h"

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/CSCMCLISingleRequest.h"
#include "messages/ShareMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\nvlmx breakshare File1 [File2 ...] [-bBranch] [-ccComment|-cpCommentPath|-c-] \n"
    " [-h] [-pRepository] [-r] [-a] USEROPTIONPARAMETER \n"
    " [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: bs\n";
constexpr const char* kDescription =
    "\nDescription:\nBreak a link between shared files. Historical information is duplicated in "
    "the\n"
    "shared repository and then the link is broken. If the file is shared more than\n"
    "once, the shared status only changes for the specified files or repository.\n\n"
    "File: File name. Enter / to use the repository specified in -p or the default\n"
    "      working directory repository.\n"
    "-a:   Break file sharing across all branches. -r is ignored if you specify\n"
    "      this option.\n"
    "-b:   Branch that contains the shared files.\n"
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
    "-r:   Recursively break file sharing for all files and subrepositories in\n"
    "      the specified repository.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

// A template because the two request types are filled through the same field names. The recursive
// flag is left out on purpose: only CSCMRequestBreakShareFile is given one, by Execute after this
// call.
template <class Request>
void FillShareItems(Request& request, const CQMString& repository, const CQMString& branch,
                    const CQMStringList& items, const CQMString& comment) {
    request.repository.Assign(repository);
    request.branch.Assign(branch);
    // StringAt counts from 1, so the loop runs up to and including GetCount; with two items it
    // reads 1 and 2. A null entry is sent as an empty name.
    for (uint32_t k = 1; k <= items.GetCount(); ++k) {
        const CQMString* item = items.StringAt(k);
        request.fileNames.AddText(item ? item->GetText() : "");
    }
    request.comment.Assign(comment);
}

}  // namespace

CSCMCLIBreakShare::CSCMCLIBreakShare() = default;
CSCMCLIBreakShare::~CSCMCLIBreakShare() = default;

bool CSCMCLIBreakShare::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "breakshare error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file.\n";
    // The frame is given the same field that -c fills, and an empty comment is accepted.
    frame.comment = &m_Comment;
    frame.emptyCommentAllowed = true;
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    // The field is set only when the option came without a value; after a refused "-rx" it keeps
    // what it had. CheckNoValue needs a bool to write to, while the fields are bytes, hence the
    // local variable.
    auto flag = [&](const CQMString& value, const char* name, uint8_t& out) {
        bool on = false;
        const bool ok = CSCMCLIParseUtils::CheckNoValue(value, name, errorText, on);
        if (ok) out = 1;
        return done(ok);
    };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'a':
                return flag(value, "all branches", m_AllBranches);
            case 'b':
                return done(CSCMCLIParseUtils::ParseBranch(value, errorText, m_Branch));
            case 'c':
                return done(CSCMCLIParseUtils::ParseComment(value, errorText, m_Comment));
            case 'p':
                return done(CSCMCLIParseUtils::CheckItemName(value, "repository", true, errorText,
                                                             m_Repository));
            case 'r':
                return flag(value, "recursive", m_Recursive);
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        // The quotes are dealt with before the comparison below, so that test sees the bare name.
        // "breakshare / -r" leaves m_Items empty with m_Recursive 1, and "breakshare / a.c" keeps
        // just a.c.
        CQMString file;
        if (!CSCMCLIParseUtils::ParseQuotedValue(argument, "file", false, errorText, file)) {
            return false;
        }
        // "/" stands for the repository itself: no file is named.
        if (!(file == "/")) m_Items.AddText(file.GetText());
        return true;
    };
    return CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLIBreakShare::Execute() {
    // Resolving works on copies, so the fields keep what the user typed. The two texts passed
    // along belong to the two ways it can fail, and a failure ends the command before a request is
    // built.
    CQMString repository(m_Repository);
    CQMString branch(m_Branch);
    if (!ResolveTargetRepository(*this, repository, branch,
                                 {"break share error: Cannot get the current directory.\n",
                                  "break share error: Cannot get the repository name.\n"})) {
        return false;
    }
    CQMString reason;
    uint8_t code = 0;
    bool sent = false;
    // -a decides first: with both -a and -r the all-branches request is sent and m_Recursive is
    // not looked at.
    if (m_AllBranches) {
        CSCMRequestBreakShareAcrossAllBranches request;
        FillShareItems(request, repository, branch, m_Items, m_Comment);
        sent = CSCMCLIApp::Instance().SendRequestDiscardReply(request, &code, reason);
    } else {
        CSCMRequestBreakShareFile request;
        FillShareItems(request, repository, branch, m_Items, m_Comment);
        request.recursive = m_Recursive ? 1 : 0;
        sent = CSCMCLIApp::Instance().SendRequestDiscardReply(request, &code, reason);
    }
    // Both roads leave their result in the same three variables, so this single report serves
    // either request.
    if (!sent) ReportError(code, reason, repository, branch, CQMString(""));
    return sent;
}

// Only names the field that holds this command's comment; the length rule itself is in the shared
// helper.
bool CSCMCLIBreakShare::CheckComment(int16_t minimum) {
    return CheckCommentLength(*this, m_Comment, minimum);
}
