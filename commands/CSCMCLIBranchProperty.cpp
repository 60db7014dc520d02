/*
 * Turns the options into one pending security change, works out which mainline and branch are
 * meant, and then talks to the server in at most two requests. ParseArgs only fills the fields;
 * Execute resolves them into local copies, sends the set request when a change is pending, and
 * goes on to the get request only if the first one did not fail. ShowResults writes what the
 * server answered to outputText, so after a change the text shows the server's state and not
 * merely the wish. Execute sends through the session and therefore has to run inside
 * CSCMCLIApp::ExecuteCommand.
 */
#include "commands/CSCMCLIBranchProperty.h"

#include <memory>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "commands/workdir/PathResolution.h"
#include "core/text/CQMStringList.h"
#include "messages/BranchAdminMessages.h"
#include "model/CSCMBranch.h"

namespace {

constexpr const char* kPrefix = "branchproperty error: ";
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx branchproperty [-bBranch] [-h] [-i|-o|-si|-so|-sd] [-pMainlineBranch] \n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: bp\n";
constexpr const char* kDescription =
    "\nDescription:\nSet and display branch properties.\n"
    "To only display the branch properties, do not enter -i, -o-, or -s.\n\n"
    "-b:   Branch name.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-h:   Display online help for this command.\n"
    "-i:   Inherit the parent branch's security.\n"
    "-o:   Use the security that applies to all branches.\n"
    "-p:   Mainline branch that contains the branch.\n"
    "-s:   Use own branch security:\n"
    "         -si - Copy the parent branch's security.\n"
    "         -so - Copy the security that applies to all branches.\n"
    "         -sd - Copy the server level security.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n"
    "Examples:\n"
    "      vlmx branchproperty                 Display properties of the default\n"
    "                                           working directory branch properties.\n"
    "      vlmx branchproperty -bProjectA -i   ProjectA branch inherits its parent\n"
    "                                           branch's security.\n"
    "      vlmx branchproperty -bProjectA -o   ProjectA branch uses the same\n"
    "                                           security as all other branches.\n";
constexpr const char* kMoreThanOne = "cannot specify more than one of options -i, -o and -s.\n";

// What the set request carries for each change.
struct SecurityValues {
    uint32_t mode;
    uint32_t source;
};
// Indexed by the SecurityChange value, so the rows must keep the enum's order and a new change
// needs its row at the same place. Row 0 is there only to keep the others aligned. Option -so
// stores kOwnFromAllBranches, 4, and row 4 sends kOwnBranchSecurity with kCopyAllBranchesSecurity.
constexpr SecurityValues kSecurityValues[] = {
    {kSecurityOfAllBranches, kCopyAllBranchesSecurity},  // show only: not sent
    {kParentBranchSecurity, kCopyAllBranchesSecurity},
    {kSecurityOfAllBranches, kCopyAllBranchesSecurity},
    {kOwnBranchSecurity, kCopyParentSecurity},
    {kOwnBranchSecurity, kCopyAllBranchesSecurity},
    {kOwnBranchSecurity, kCopyServerSecurity},
};

// The flag lines of a branch record: the text and the flag that answers yes.
struct FlagLine {
    const char* label;
    uint32_t bit;
    bool yesWhenSet;
};
// "Active" is the inverted one: its bit means inactive, so a clear bit answers yes. A branch with
// attributes 0 prints Frozen no, Active yes, Cache On Demand no, Hidden no.
constexpr FlagLine kFlagLines[] = {
    {"\nFrozen:            ", kBranchFrozen, true},
    {"\nActive:            ", kBranchInactive, false},
    {"\nCache On Demand:   ", kBranchCachedOnDemand, true},
    {"\nHidden:            ", kBranchHidden, true},
};

void AppendDate(CQMString& out, const COVDateTime& date) {
    CQMString text;
    date.FormatLocal(text, true);
    out.AppendString(&text);
}

// The first match wins, and the state flags come before the type: an inactive snapshot branch is
// shown as "inactive", not as "snapshot". Whatever matches nothing is called "baseline".
const char* KindOf(const CSCMBranch& branch) {
    const uint32_t flags = branch.attributes;
    if (flags & kBranchInactive) return "inactive";
    if (flags & kBranchOldDatabase) return "old database";
    if (flags & kBranchErrorLoading) return "error loading";
    if (branch.type == kBranchSnapshot) return "snapshot";
    if (branch.type == kBranchWorkspace) return "workspace";
    if (branch.IsMainline()) return "mainline";
    return "baseline";
}

}  // namespace

bool CSCMCLIBranchProperty::ParseArgs(CQMStringList& arguments) {
    // With so short a list the parse frame is not run at all; the fields keep their defaults,
    // which means showing the working directory's branch.
    if (arguments.GetCount() <= 2) return true;
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = kSyntax;
    frame.description = kDescription;
    using Result = CSCMCLIParseUtils::OptionResult;
    // Returns true so that it can stand last in an && chain, after the check of the option's
    // value.
    auto setChange = [&](uint32_t change) {
        m_SecurityChange = change;
        return true;
    };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        // One change at most: a second -i, -o or -s is refused before its value is looked at.
        if ((letter == 'i' || letter == 'o' || letter == 's') && m_SecurityChange != kShowOnly) {
            errorText.AppendUtf8(kMoreThanOne);
            return Result::Failed;
        }
        bool ok = false;
        switch (letter) {
            case 'b':
                ok = CSCMCLIParseUtils::ParseBranch(value, errorText, m_Branch);
                break;
            case 'i':
            case 'o': {
                bool flag = false;
                // The change is stored only when the value check passed, so a refused "-ix" leaves
                // m_SecurityChange as it was.
                ok = CSCMCLIParseUtils::CheckNoValue(
                         value, letter == 'i' ? "inherit parent security" : "overall security",
                         errorText, flag) &&
                     setChange(letter == 'i' ? kInheritParent : kAllBranches);
                break;
            }
            case 'p':
                ok = CSCMCLIParseUtils::CheckItemName(value, "mainline", false, errorText,
                                                      m_Mainline);
                break;
            case 's': {
                // Setting bit 0x20 turns an ASCII capital into its small letter: "I" is 0x49 and
                // becomes 0x69, "i", so -sI equals -si. A value that is empty or longer than one
                // character becomes 0, matches no letter and ends as kShowOnly, which here stands
                // for a wrong value.
                const char c = value.GetLength() == 1 ? char(value.GetText()[0] | 0x20) : 0;
                const uint32_t change = c == 'i'   ? kOwnFromParent
                                        : c == 'o' ? kOwnFromAllBranches
                                        : c == 'd' ? kOwnFromServer
                                                   : kShowOnly;
                if (change == kShowOnly) {
                    errorText.AppendUtf8("Incorrect value for branch own security option.\n");
                    return Result::Failed;
                }
                ok = setChange(change);
                break;
            }
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
        return ok ? Result::Accepted : Result::Failed;
    };
    // The command takes options only; the branch must come through -b, so a bare word ends the
    // parsing.
    auto onArgument = [&](const CQMString& argument) {
        errorText.AppendUtf8("unknown argument - ");
        errorText.AppendString(&argument);
        errorText.AppendUtf8(".\n");
        return false;
    };
    return CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLIBranchProperty::Execute() {
    // Both names must be known to skip this step. Giving only -b still needs the working directory
    // for the mainline, and giving only -p still needs it for the branch.
    if ((m_Mainline.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Mainline, m_Branch)) {
        return false;
    }
    // Resolved names stay in locals from here on; the fallbacks below do not write to m_Mainline
    // or m_Branch.
    CQMString mainline(m_Mainline);
    if (mainline.IsEmpty()) {
        CQMString hiddenBranch, hiddenRepository;
        if (!CSCMClientHiddenFile().ReadBranchAndRepository(hiddenBranch, hiddenRepository)) {
            errorText.AppendUtf8(
                "branchproperty error: Cannot find mainline branch information.\n");
            return false;
        }
        GetMainlineFromPath(hiddenRepository, mainline);
    }
    CQMString branch;
    GetDefaultBranch(m_Branch, branch);
    // Without any branch name the mainline itself is the branch to show or change.
    if (branch.IsEmpty()) branch = mainline;

    CSCMCLIApp& app = CSCMCLIApp::Instance();
    if (m_SecurityChange != kShowOnly) {
        // m_SecurityChange is a public number that a caller can set without ParseArgs; a value
        // above 5 would read past the end of kSecurityValues.
        if (m_SecurityChange > kOwnFromServer) {
            errorText.AppendUtf8("branchproperty error: Unknown security change.\n");
            return false;
        }
        // -i and -si both draw on a parent, which a mainline lacks, so they are refused before
        // anything is sent. The other changes, -o, -so and -sd, are allowed for a mainline.
        if (branch.Compare(mainline, true) == 0 &&
            (m_SecurityChange == kInheritParent || m_SecurityChange == kOwnFromParent)) {
            errorText.AppendUtf8("Branch ");
            errorText.AppendString(&branch);
            errorText.AppendUtf8(" is a mainline branch and does not have a parent branch.\n");
            return false;
        }
        CSCMRequestSetBranchProperties change;
        change.mainline = mainline;
        change.branch = branch;
        change.securityMode = kSecurityValues[m_SecurityChange].mode;
        change.ownSecuritySource = kSecurityValues[m_SecurityChange].source;
        uint8_t status = 0;
        CQMString reason;
        // A failure here ends the command before the properties are read, so no output can be
        // mistaken for the result of the change.
        if (!app.SendRequestDiscardReply(change, &status, reason)) {
            ReportError(status, reason, mainline, branch, CQMString(""));
            return false;
        }
    }
    CSCMRequestGetBranchProperties request;
    request.mainline = mainline;
    request.branch = branch;
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t status = 0;
    CQMString reason;
    const bool sent = app.SendRequest(DefaultStatusCallback, reason, request, &reply, &status);
    // dynamic_cast of a null pointer gives null, so the one test below covers both a missing
    // answer and an answer of another type. The pointer only borrows from reply, which must live
    // until ShowResults is done.
    auto* answer = dynamic_cast<CSCMRequestGetBranchPropertiesResp*>(reply.get());
    if (!sent || !answer) {
        ReportError(status, reason, mainline, branch, CQMString(""));
        return false;
    }
    ShowResults(*answer);
    return true;
}

void CSCMCLIBranchProperty::ShowResults(CSCMRequestGetBranchPropertiesResp& answer) {
    CQMString& out = outputText;
    // The answer may come without a branch record; then only the sentence about the security mode
    // is printed. Each label below begins with the newline that ends the line before it, so a new
    // line must follow the same pattern.
    const CSCMBranch* branch = answer.branch.Get();
    if (branch) {
        out.AppendUtf8("Branch name:       ");
        out.AppendString(&branch->name);
        out.AppendUtf8("\nBranch type:       ");
        out.AppendUtf8(KindOf(*branch));
        out.AppendUtf8("\nCreated from path: ");
        out.AppendString(&branch->createdFromPath);
        out.AppendUtf8("\nCreated:           ");
        AppendDate(out, branch->created);
        out.AppendUtf8("\nLast modified:     ");
        AppendDate(out, branch->lastModified);
        // Printed only for a mainline that has the flag; there is no "no" line for the others.
        if (branch->IsMainline() && (branch->attributes & kBranchCaseSensitive)) {
            out.AppendUtf8("\nCase-sensitive:    yes");
        }
        for (const FlagLine& line : kFlagLines) {
            const bool set = (branch->attributes & line.bit) != 0;
            out.AppendUtf8(line.label);
            out.AppendUtf8(set == line.yesWhenSet ? "yes" : "no");
        }
        out.AppendUtf8("\nComments:          ");
        out.AppendString(&branch->comment);
        out.AppendUtf8("\n");
    }
    const uint32_t mode = answer.securityMode;
    // Any mode other than the two tested ones is worded as own security, including a value this
    // client does not know.
    out.AppendUtf8(mode == kParentBranchSecurity
                       ? "This branch inherits its parent's security settings.\n"
                   : mode == kSecurityOfAllBranches
                       ? "This branch uses the overall (all branches) security settings.\n"
                       : "This branch has its own security settings.\n");
    if (!branch) return;
    // The closing hint depends on both the kind of branch and the mode: a mainline is told it
    // cannot inherit, another branch is told it can, and a branch that already inherits gets no
    // hint.
    if (branch->IsMainline()) {
        out.AppendUtf8("This branch cannot be set as inheriting its parent security settings.\n");
    } else if (mode != kParentBranchSecurity) {
        out.AppendUtf8("This branch can be set as inheriting its parent security settings.\n");
    }
}
