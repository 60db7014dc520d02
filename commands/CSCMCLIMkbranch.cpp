#include "commands/CSCMCLIMkbranch.h"

#include <cstring>

#include "commands/BranchCommandSupport.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/PathResolution.h"
#include "core/text/CQMStringList.h"
#include "messages/BranchMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx mkbranch Branch Repo [-bParentBranch] [-ccComment|-cpCommentPath|-c-] \n"
    " [-fdefault|-fcopyparent] [-h] [-lLabel] [-sworkspace|-sbaseline|-ssnapshot]\n"
    " [-tTimeStamp] [-i] [-aStateID] USEROPTIONPARAMETER\n"
    " [-zSCMServerAddr:PortNum] [+u]\n"
    "\nShortcut command: mb\n";

constexpr const char* kDescriptionFirst =
    "\nDescription:\n"
    "Create a new branch.\n"
    "\nBranch: New child branch name.\n"
    "Repo:   Full path to the repository, including parent repositories.\n"
    "-a:   StateID to search for. Only the latest file version in this state\n"
    "      is retrieved. Use lsstate to find the StateID. This option cannot\n"
    "      be used with -l, -s-, or -v.\n"
    "-b:   Parent branch to create the new child branch from.\n"
    "      If not specified, the mainline branch is used.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-f:   Set custom field values in the new branch. If an option is not \n"
    "      specified, the new branch uses the default custom field values. Custom\n"
    "      field values are always copied from the parent branch when snapshot \n"
    "      branches are created.\n"
    "      default: Set the default custom field values on all files.\n"
    "      copyparent: Copy the custom field values from the parent branch.\n"
    "-h:   Display online help for this command.\n";

constexpr const char* kDescriptionSecond =
    "-i:   Do not include removed files in the new branch. The option must be used \n"
    "      with -l or -t. If -l or -t is specified and -i is not, removed files \n"
    "      matching -l or -t will be copied.\n"
    "-l:   Label to search for. Files in the parent branch with this label are\n"
    "      copied to the new child branch. This option cannot be used with -t.\n"
    "      If -l or -t are not specified, the newest file versions are copied and \n"
    "      the removed files will not be copied.\n"
    "-s:   Branch type: workspace, baseline, or snapshot.\n"
    "      If a type is not specified, a workspace branch is created.\n"
    "-t:   Local timestamp to search for. Format: yyyymmddhh:mm:ss.\n"
    "      Files with this timestamp are copied to the new branch. This option\n"
    "      cannot be used with -l. If -t or -l are not specified, the newest file\n"
    "      versions are copied and the removed files will not be copied.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

bool StartsWithDash(const CQMString* argument) {
    return argument && argument->GetText()[0] == '-';
}

bool IsHelp(const CQMString* argument) {
    const char* t = argument ? argument->GetText() : "";
    return t[0] == '-' && (t[1] == 'h' || t[1] == 'H');
}

}  // namespace

CSCMCLIMkbranch::CSCMCLIMkbranch() = default;
CSCMCLIMkbranch::~CSCMCLIMkbranch() = default;

bool CSCMCLIMkbranch::ParseArgs(CQMStringList& arguments) {
    errorText.SetFromUtf8Text("mkbranch error: ");
    auto giveHelp = [&] {
        outputText.SetFromUtf8Text(kSyntax);
        outputText.AppendUtf8(kDescriptionFirst);
        outputText.AppendUtf8(kDescriptionSecond);
        return false;
    };
    auto refuse = [&](const char* message) {
        errorText.AppendUtf8(message);
        errorText.AppendUtf8(kSyntax);
        return false;
    };
    const uint32_t count = arguments.GetCount();
    if (count >= 3 && StartsWithDash(arguments.StringAt(3))) {
        if (IsHelp(arguments.StringAt(3))) return giveHelp();
        return refuse("The first input parameter must be a new branch name.\n");
    }
    if (count < 4) return refuse("At least 2 input parameters expected for this command.\n");
    if (StartsWithDash(arguments.StringAt(4))) {
        if (IsHelp(arguments.StringAt(4))) return giveHelp();
        return refuse("The second input parameter must be a repository name.\n");
    }

    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "mkbranch error: ";
    frame.syntax = kSyntax;
    frame.description = kDescriptionFirst;
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    uint32_t sources = 0;  // -l and -t, each time given
    bool commentGiven = false;
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'a':
                return done(CSCMCLIParseUtils::ParseNumber(value, "state", errorText, m_StateId));
            case 'b':
                return done(CSCMCLIParseUtils::ParseBranch(value, errorText, m_ParentBranch));
            case 'c':
                commentGiven = true;
                return done(CSCMCLIParseUtils::ParseComment(value, errorText, m_Comment));
            case 'f':
                return done(
                    CSCMCLIParseUtils::ParseCustomFieldMode(value, errorText, m_CustomFieldOption));
            case 'i': {
                bool on = false;
                const bool ok = CSCMCLIParseUtils::CheckNoValue(value, " not include removed files",
                                                                errorText, on);
                if (ok) m_NoRemovedFiles = 1;
                return done(ok);
            }
            case 'l':
                ++sources;
                return done(
                    CSCMCLIParseUtils::ParseQuotedValue(value, "label", false, errorText, m_Label));
            case 's':
                return done(CSCMCLIParseUtils::ParseBranchType(value, errorText, m_BranchType));
            case 't':
                ++sources;
                return done(CSCMCLIParseUtils::ParseTimestamp(value, errorText, m_Timestamp));
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    uint32_t names = 0;
    auto onArgument = [&](const CQMString& argument) {
        switch (names++) {
            case 0:
                if (!CSCMCLIParseUtils::ParseQuotedValue(argument, "new branch", false, errorText,
                                                         m_NewBranch)) {
                    return false;
                }
                if (std::strchr(m_NewBranch.GetText(), ':')) {
                    errorText.AppendUtf8("Branch name cannot contain colon character.\n");
                    return false;
                }
                if (std::strchr(m_NewBranch.GetText(), '"')) {
                    errorText.AppendUtf8("Branch name cannot contain double quote character.\n");
                    return false;
                }
                return true;
            case 1:
                return CSCMCLIParseUtils::CheckItemName(argument, "repository", true, errorText,
                                                        m_Repository);
            default:
                errorText.AppendUtf8("Too many arguments.\n");
                return false;
        }
    };
    if (!CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument)) {
        if (!outputText.IsEmpty()) return giveHelp();
        return false;
    }
    bool ok = true;
    if (sources > 1) {
        errorText.AppendUtf8("Not allowed to specify both -t and -l options.\n");
        ok = false;
    }
    if (m_NoRemovedFiles && m_Label.IsEmpty() && !m_Timestamp.IsValid()) {
        errorText.AppendUtf8("Option -i must be used with -l or -t.\n");
        ok = false;
    }
    if (!ok) return false;
    if (commentGiven) return true;
    return CSCMCLIConsoleReaders::ReadConsoleLine(m_Comment, errorText, true);
}

bool CSCMCLIMkbranch::CheckComment(int16_t minimum) {
    return CheckCommentLength(m_Comment, minimum, errorText);
}

bool CSCMCLIMkbranch::Execute() {
    CSCMRequestAddBranch request;
    request.newBranch.Assign(m_NewBranch);
    request.repository.Assign(m_Repository);
    if (m_ParentBranch.IsEmpty()) {
        GetMainlineFromPath(m_Repository, request.parentBranch);
    } else {
        request.parentBranch.Assign(m_ParentBranch);
    }
    request.timestamp = m_Timestamp;
    request.comment.Assign(m_Comment);
    request.branchType = m_BranchType;
    request.label.Assign(m_Label);
    request.includeRemoved = m_NoRemovedFiles ? 0 : 1;
    request.stateId = m_StateId;
    // A snapshot always takes its custom field values from the parent.
    if (m_BranchType == kSnapshotBranch)
        m_CustomFieldOption = CSCMRequestAddBranch::kCopyFromParent;
    request.customFieldSource = m_CustomFieldOption;
    return SendBranchRequest(*this, request, request.repository, request.parentBranch);
}
