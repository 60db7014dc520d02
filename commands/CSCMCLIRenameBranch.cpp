/*
 * Gives a branch or mainline a new name through a single request. The constructor first fills the
 * base repository from the working directory's hidden file, ParseArgs then lets -p write over it,
 * takes the two names and settles the comment, and Execute sends what the members hold. ParseArgs
 * has to return true before Execute is worth running, because the checks for empty or equal names
 * are made there. ReadWorkingMainline is shared with the restore branch command.
 */
#include "commands/CSCMCLIRenameBranch.h"

#include "commands/BranchCommandSupport.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/text/CQMStringList.h"
#include "messages/BranchAdminMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx renamebranch CurrentName NewName [-pBaseRepository]\n"
    "  [-ccComment|-cpCommentPath|-c-] [-h] USEROPTIONPARAMETER\n"
    "  [-zSCMServerAddr:PortNum] [+u]\n";

constexpr const char* kDescription =
    "\nDescription:\n"
    "Rename a branch or mainline.\n"
    "\nCurrentName: Current branch or mainline name.\n"
    "NewName:     New branch or mainline name.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-h:   Display online help for this command.\n"
    "-p:   Branch's root repository (that contains all other repositories).\n"
    "      If not specified, the default working directory repository is used.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

// Both results are reset first, so a caller's old values do not survive an early return. A
// repository line "Main/src/lib" gives "Main". A hidden file without a repository still returns
// true, with found false and mainline empty, which lets a caller tell that case from a missing
// file.
bool ReadWorkingMainline(CQMString& mainline, bool& found) {
    mainline.Clear();
    found = false;
    CSCMClientHiddenFile hidden;
    if (!hidden.Exists()) return false;
    CQMString branch;
    CQMString repository;
    if (hidden.ReadBranchAndRepository(branch, repository) && !repository.IsEmpty()) {
        found = true;
        mainline.Assign(repository);
        mainline.TruncateAt('/', false, false);
    }
    return true;
}

// Both results are ignored here: without a usable hidden file m_BaseRepository stays empty, and
// ParseArgs refuses that unless -p fills it.
CSCMCLIRenameBranch::CSCMCLIRenameBranch() {
    bool found = false;
    ReadWorkingMainline(m_BaseRepository, found);
}

CSCMCLIRenameBranch::~CSCMCLIRenameBranch() = default;

bool CSCMCLIRenameBranch::ParseArgs(CQMStringList& arguments) {
    errorText.SetFromUtf8Text("renamebranch error: ");
    const uint32_t count = arguments.GetCount();
    // Help also ends with false, so the command does not go on; what marks it as help is that the
    // text is in outputText and not in errorText.
    auto giveHelp = [&] {
        outputText.SetFromUtf8Text(kSyntax);
        outputText.AppendUtf8(kDescription);
        return false;
    };
    // Two entries come before the command's own arguments, so a count of 4 means two of them. With
    // a count of 3 the single argument, at position 3, may still be -h.
    if (count < 4) {
        const CQMString* only = count == 3 ? arguments.StringAt(3) : nullptr;
        if (only && only->CompareText("-h", true) == 0) return giveHelp();
        errorText.AppendUtf8("At least 2 input parameters are expected for this command.\n");
        errorText.AppendUtf8(kSyntax);
        return false;
    }
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "renamebranch error: ";
    frame.description = kDescription;  // the syntax follows the re-wrap below
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    // Position in the list of the next argument, starting at the first one after the command. Both
    // callbacks advance it, so options count as well.
    uint32_t position = 3;
    bool commentGiven = false;
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        ++position;
        switch (letter) {
            case 'p': {
                const bool ok = CSCMCLIParseUtils::CheckItemName(value, "Base repository", true,
                                                                 errorText, m_BaseRepository);
                m_BaseRepository.Trim();
                return done(ok);
            }
            case 'c': {
                // Set before the value is parsed and kept apart from m_Comment, because -c- gives
                // an empty comment on purpose and must not lead to the console question below.
                commentGiven = true;
                const bool ok = CSCMCLIParseUtils::ParseComment(value, errorText, m_Comment);
                m_Comment.Trim();
                return done(ok);
            }
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    uint32_t names = 0;
    auto onArgument = [&](const CQMString& argument) {
        const uint32_t at = position++;
        // Names are accepted at positions 3 and 4, so they have to stand before the options. With
        // "-pMain Old New", Old is at 4 and becomes the current name, while New is at 5 and is
        // refused.
        if (at <= 4 && names < 2) {
            CQMString& name = names == 0 ? m_CurrentName : m_NewName;
            const bool ok = CSCMCLIParseUtils::ParseQuotedValue(
                argument, names == 0 ? "CurrentName" : "NewName", false, errorText, name);
            ++names;
            // Trimming here means that a name of blanks ends up empty and that names differing in
            // outer blanks compare as equal in the checks below.
            name.Trim();
            return ok;
        }
        CQMString message;
        message.FormatSized(512, "Expected option but found \"%s\".\n", argument.GetText());
        errorText.AppendString(&message);
        return false;
    };
    // The syntax is appended after the re-wrap so that its own line breaks stay as written.
    auto fail = [&] {
        RewrapErrorText(*this);
        errorText.AppendUtf8(kSyntax);
        return false;
    };
    if (!CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument)) {
        // Text in outputText after a failed parse means help was asked for. The frame was given
        // the description without the syntax, so the help is built again with both.
        if (!outputText.IsEmpty()) return giveHelp();
        return fail();
    }
    const char* refusal = nullptr;
    if (m_BaseRepository.IsEmpty()) {
        refusal =
            "A base repository was not found in a hidden file or not specified on the "
            "command line.\n";
    } else if (m_CurrentName.IsEmpty() && m_NewName.IsEmpty()) {
        refusal = "both the existing and new branch names must be specified.\n";
    } else if (m_CurrentName.IsEmpty()) {
        refusal = "a branch name must be specified.\n";
    } else if (m_NewName.IsEmpty()) {
        refusal = "the new branch name must be specified.\n";
    } else if (m_NewName == m_CurrentName) {
        refusal = "NewName cannot be the same as CurrentName.\n";
    }
    if (refusal) {
        errorText.AppendUtf8(refusal);
        return fail();
    }
    // The question comes last, after the refusals, so nobody types a comment for a command that is
    // then turned down.
    if (!commentGiven && !CSCMCLIConsoleReaders::ReadConsoleLine(m_Comment, errorText, true)) {
        return fail();
    }
    return true;
}

bool CSCMCLIRenameBranch::Execute() {
    // ParseArgs does not touch m_RenameFlag, so a parsed command sends its default of 0.
    CSCMRequestRenameBranch request(m_BaseRepository, m_CurrentName, m_NewName, m_Comment,
                                    m_RenameFlag);
    return SendBranchRequest(*this, request, m_BaseRepository, m_CurrentName);
}
