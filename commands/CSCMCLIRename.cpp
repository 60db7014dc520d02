#include "commands/CSCMCLIRename.h"

#include "commands/BranchCommandSupport.h"
#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/ChangelistRecording.h"
#include "commands/StructureCommandSupport.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "commands/workdir/PathResolution.h"
#include "core/io/LocalFileSystem.h"
#include "core/protocol/StatusCodes.h"
#include "core/text/CQMStringList.h"
#include "messages/RenameRollbackMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx rename CurrentName NewName [-pRepository [-bBranch]]\n"
    "  [-ccComment|-cpCommentPath|-c-] [-h] [-xChangelist] USEROPTIONPARAMETER\n"
    "  [-zSCMServerAddr:PortNum] [+u]\n";

constexpr const char* kDescriptionHead =
    "\nDescription:\n"
    "Rename a file or repository.\n"
    "\nCurrentName: Current file or repository name.\n"
    "NewName:     New file or repository name.\n"
    "-b:   Branch that the file or repository is in.\n";
constexpr const char* kDescriptionTail =
    "-h:   Display online help for this command.\n"
    "-p:   Repository that the file or subrepository is in.\n"
    "-x:   Changelist to add the rename action to.\n";

// Bit 0 of the rename options' flag byte: cleared for the retry the user confirmed after the
// server refused the rename of a shared file.
constexpr uint8_t kRenameFlagBit = 0x1;

bool IsHelp(const CQMString* item) {
    const char* t = item ? item->GetText() : "";
    return t[0] == '-' && (t[1] == 'h' || t[1] == 'H');
}

bool IsOption(const CQMString* item) {
    return item && item->GetText()[0] == '-';
}

}  // namespace

CSCMCLIRename::CSCMCLIRename() {
    CQMString directory;
    if (!GetCurrentDirectoryText(directory)) return;
    CSCMClientHiddenFile hidden(directory);
    m_HiddenFilePresent = hidden.Exists() ? 1 : 0;
    if (m_HiddenFilePresent &&
        !hidden.ReadBranchAndRepository(m_HiddenBranch, m_HiddenRepository)) {
        m_HiddenBranch.Clear();
        m_HiddenRepository.Clear();
    }
}

CSCMCLIRename::~CSCMCLIRename() = default;

bool CSCMCLIRename::ParseArgs(CQMStringList& arguments) {
    using P = CSCMCLIParseUtils;
    const CQMString help = [] {
        CQMString text(kSyntax);
        text += StructureHelp(kDescriptionHead, kDescriptionTail);
        return text;
    }();
    auto fail = [&] {
        RewrapErrorText(*this);
        errorText.AppendUtf8(kSyntax);
        return false;
    };
    errorText.SetFromUtf8Text("rename error: ");
    const uint32_t count = arguments.GetCount();
    if (count < 4) {
        if (count == 3 && IsHelp(arguments.StringAt(3))) {
            outputText.SetFromUtf8Text(help.GetText());
            return false;
        }
        errorText.AppendUtf8("At least 2 input parameters are expected for this command.\n");
        errorText.AppendUtf8(kSyntax);
        return false;
    }
    if (IsOption(arguments.StringAt(3)) || IsOption(arguments.StringAt(4))) {
        errorText.AppendUtf8(
            "The first and second parameters must be the current name and new "
            "name, respectively.\n");
        return fail();
    }
    // The help is the frame's whole text: its syntax is appended here, after the re-wrap.
    P::ParseFrame frame;
    frame.prefix = "rename error: ";
    frame.description = help.GetText();
    frame.comment = &m_Comment;
    frame.emptyCommentAllowed = true;
    auto onOption = [&](char letter, const CQMString& value) {
        switch (letter) {
            case 'b': {
                const bool ok = P::ParseBranch(value, errorText, m_Branch);
                if (ok) m_Branch.Trim();
                return P::Done(ok);
            }
            case 'c': {
                const bool ok = P::ParseComment(value, errorText, m_Comment);
                if (ok) m_Comment.Trim();
                return P::Done(ok);
            }
            case 'p':
                return P::Done(
                    P::CheckItemName(value, "Repository", true, errorText, m_Repository));
            case 'x':
                return P::Done(
                    P::ParseQuotedValue(value, "changelist", false, errorText, m_ChangelistName));
            default:
                return P::ParseConnectionOption(*this, letter, value);
        }
    };
    uint32_t position = 0;
    auto onArgument = [&](const CQMString& argument) {
        ++position;
        CQMString* place = position == 1 ? &m_CurrentName : position == 2 ? &m_NewName : nullptr;
        if (!place) {
            CQMString message;
            message.Format("Expected option but found \"%s\".\n", argument.GetText());
            errorText.AppendString(&message);
            return false;
        }
        const bool ok = P::ParseQuotedValue(argument, position == 1 ? "CurrentName" : "NewName",
                                            false, errorText, *place);
        if (ok) place->Trim();
        return ok;
    };
    if (!P::RunParseFrame(*this, arguments, frame, onOption, onArgument)) {
        // Help leaves the error text as the prefix alone.
        return outputText.IsEmpty() ? fail() : false;
    }
    if (m_CurrentName.IsEmpty() || m_NewName.IsEmpty()) {
        errorText.AppendUtf8(m_CurrentName.IsEmpty() && m_NewName.IsEmpty()
                                 ? "both the CurrentName and NewName arguments are required.\n"
                             : m_NewName.IsEmpty() ? "the NewName argument is required.\n"
                                                   : "the CurrentName argument is required.\n");
        return fail();
    }
    return ApplyHiddenFileDefaults() || fail();
}

bool CSCMCLIRename::ApplyHiddenFileDefaults() {
    m_DefaultsFromHiddenFile = 0;
    const bool noRepository = m_Repository.IsEmpty();
    const bool noBranch = m_Branch.IsEmpty();
    auto refuse = [&](const char* text) {
        errorText.AppendUtf8(text);
        return false;
    };
    if (noRepository && noBranch) {
        if (!m_HiddenFilePresent) {
            return refuse(
                "the hidden file was not found, please specify a repository path and "
                "branch.\n");
        }
        if (m_HiddenRepository.IsEmpty() && m_HiddenBranch.IsEmpty()) {
            return refuse(
                "the hidden file did not contain a repository or branch name, please "
                "specify a repository and branch.\n");
        }
        if (m_HiddenRepository.IsEmpty()) {
            return refuse(
                "the hidden file did not contain a repository, please specify a "
                "repository.\n");
        }
        if (m_HiddenBranch.IsEmpty()) {
            return refuse(
                "the hidden file did not contain a branch name, please specify a "
                "branch.\n");
        }
        m_Branch.Assign(m_HiddenBranch);
        m_Repository.Assign(m_HiddenRepository);
        m_DefaultsFromHiddenFile = 1;
        return true;
    }
    if (noBranch) {
        if (!m_HiddenFilePresent) {
            return refuse("the hidden file was not found, please specify a branch.\n");
        }
        if (m_HiddenBranch.IsEmpty()) {
            return refuse(
                "the hidden file did not contain a branch name, please specify a "
                "branch.\n");
        }
        m_Branch.Assign(m_HiddenBranch);
        m_DefaultsFromHiddenFile = 1;
        return true;
    }
    if (noRepository) {
        return refuse("when specifying a branch you must also specify a repository path.\n");
    }
    return true;
}

bool CSCMCLIRename::Execute() {
    if (m_DefaultsFromHiddenFile && !ResolveWorkingDirectory(m_Repository, m_Branch)) return false;
    CSCMRequestRenameFileOrRepo request(m_Branch, m_Repository, m_CurrentName, m_NewName,
                                        m_Comment);
    request.event.commandName.Assign(commandName);
    request.event.flagA |= kRenameFlagBit;
    CQMString mainline;
    GetMainlineFromPath(m_Repository, mainline);
    uint32_t changelist = kNoChangelist;
    if (!ResolveChangelist(*this, m_ChangelistName, m_ChangelistId, mainline, m_Branch,
                           changelist)) {
        return false;
    }
    if (changelist != kNoChangelist) {
        return RecordChangelistEvent(*this, changelist, mainline, request.event);
    }
    CQMString serverText;
    uint8_t code = 0;
    if (CSCMCLIApp::Instance().SendRequestDiscardReply(request, &code, serverText)) return true;
    if (code != cmdstat::kSharedFileRename) {
        ReportError(code, serverText, m_Repository, m_Branch, CQMString());
        return false;
    }
    const bool retry = m_RetryAnswer == kAskRetry ? CSCMCLIConsoleReaders::AskYesNoRetry()
                                                  : m_RetryAnswer == kRetry;
    if (!retry) {
        errorCode = cmdstat::kSharedFileRename;
        errorText.SetFromUtf8Text("Rename aborted.");
        return false;
    }
    request.event.flagA &= uint8_t(~kRenameFlagBit);
    return SendBranchRequest(*this, request, m_Repository, m_Branch);
}
