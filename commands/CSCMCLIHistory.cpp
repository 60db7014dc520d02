/*
 * Answers the history command: it parses the options, asks the server for the events of one file
 * or repository, filters them and builds the text in outputText. Execute sends the request and
 * keeps the reply alive while ShowResults walks its events; those that pass PassesFilters go to
 * PrintHistoryLine, which takes the wording from a row of kHistoryRows. For events that came from
 * another branch, PrintHistoryLine calls ExpandHistory, which sends a further request and calls
 * PrintHistoryLine again one level deeper. That recursion shares the visited branches,
 * m_UserRecord, outputText and errorText, so these must be ready before ShowResults runs.
 */
#include "commands/CSCMCLIHistory.h"

#include <memory>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/PathResolution.h"
#include "core/protocol/StatusCodes.h"
#include "core/text/CQMStringList.h"
#include "messages/GetCmdStatText.h"
#include "messages/PropertyMessages.h"
#include "messages/UserMessages.h"
#include "model/CSCMEvent.h"
#include "model/CSCMUserDetail.h"

namespace {

constexpr const char* kPrefix = "history error: ";
// Nothing ties the help texts to the code: a new option letter needs a case in ParseArgs and a
// line here, a new action keyword a row in kHistoryRows and a word in the description.
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx history Item [-aAction] [-bBranch] [-c|-c-] \n"
    " [-dDateFrom:DateTo] [-e[ExpandToDepth|+]] [-h]\n"
    " [-pRepository] [-uUsername] [-vVersionFrom:VersionTo] [-w|-w-]\n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n";
constexpr const char* kDescription =
    "\nDescription:\nDisplay the history of files or a repository.\n\n"
    "Item: Files or repository to view the history for. Enter / to use the\n"
    "      repository specified in -p or the default working directory repository.\n"
    "-a:   Action to display the history for. Default is all actions.\n"
    "      Actions include: AddToRepository, AddToBranch, AddFromBranch, \n"
    "       CheckIn, Rebase, RebaseWithMerge, Label, AttachToDefect,\n"
    "       AttachToTestCase, AttachToRequirement, Delete, Undelete,\n"
    "       PromoteToBranch, PromoteFromBranchWithMerge,\n"
    "       PromoteFromBranchWithoutMerge, Share, BreakShare, RollbackRebase,\n"
    "       RollbackPromote, and RollbackFile. \n"
    "-b:   Branch that contains the files or repository.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-c:   Display custom field history.\n"
    "-d:   Date range to display the history for. Format: yyyymmdd\n"
    "      Separate the two dates with a colon. Default is all dates.\n"
    "-e:   Expand file history across branches for promote, rebase, and\n"
    "      add from branch. Default is -e0 or expand 0 levels. Use -e+ to\n"
    "      recursively expand all levels. (May be slow.)\n"
    "-h:   Display online help for this command.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-u:   Username to include information for in the history. Default is all users.\n"
    "-v:   File versions to view the history for.\n"
    "-w:   Display workflow state change history (default). Enter -w- if you do not\n"
    "      want to view the workflow history.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

// The deepest expansion, also with -e+.
constexpr int16_t kMaxExpansionLevels = 64;

// Widths of an output line. At level 0 the action fills 0 to 35, the user starts at 36 + 2 = 38,
// the version at 38 + 13 + 1 = 52 and the date field at 52 + 7 + 1 = 60, ending at 79.
// PrintHistoryLine also holds literal numbers derived from these (51, 7, 13), so change them
// together.
constexpr uint32_t kActionColumn = 36;
constexpr uint32_t kUserColumn = 13;
constexpr uint32_t kDateColumn = 19;
constexpr uint32_t kCommentLine = 80;
constexpr uint32_t kCommentKeep = 77;
constexpr const char* kCommentPrefix = " Comments - ";

// How a row builds the action text of its events.
enum class ActionForm {
    Text,           // the row's text alone
    Branch,         // text + branch + "]"
    BranchVersion,  // text + branch + " v. " + branch version + "]"
    CheckIn,        // "checkin", or with a label
    Label,          // text + label + "]"
    RebaseTail,     // text, then " from[" branch (" v. " version) "]" when there is a branch
    FromBranch,     // text + branch (+ " v. " version when not empty) + "]"
    Renamed,        // old and new name
    Destroyed,      // the short action name + " - " + branch
    Rollback,       // text by type + first text + " v. " + version text + "]"
    RollbackFile,   // text + branch version + "]"
    ShortName,      // the short action name
    StateChange,    // the short action name + " - " + the state's first text
};

// Ties an event type to its -a keyword, its wording and whether it can be expanded. Some forms,
// such as CheckIn and Destroyed, build their whole text themselves and do not read the text field.
struct HistoryRow {
    const char* keyword;  // null: the row ignores the action keyword
    uint16_t type;
    uint16_t alsoType;  // 0: none
    ActionForm form;
    const char* text;
    bool expands;
};

// PrintHistoryLine takes the first row that matches, and an event whose type has no row is not
// shown at all. A row marked as expanding also needs its type in the switch at the top of
// ExpandHistory, or the mark has no effect.
constexpr HistoryRow kHistoryRows[] = {
    {"AddToRepository", kEventAddedToRepository, 0, ActionForm::Text, "add", false},
    {"AddToBranch", kEventAddedToBranch, 0, ActionForm::Branch, "add to branch[", false},
    {"AddFromBranch", kEventAddedFromBranch, 0, ActionForm::BranchVersion, "add from branch[",
     true},
    {"Label", kEventLabeled, 0, ActionForm::Label, "label as[", false},
    {"CheckIn", kEventCheckedIn, 0, ActionForm::CheckIn, "checkin", false},
    {"Rebase", kEventRebased, 0, ActionForm::RebaseTail, "rebase", true},
    {"RebaseWithMerge", kEventRebasedWithMerge, 0, ActionForm::RebaseTail, "rebase (merged)", true},
    {"Promote", kEventPromoted, 0, ActionForm::Text, "promote", false},
    {"PromoteToBranch", kEventPromotedToBranch, 0, ActionForm::Branch, "promote to[", false},
    {"PromoteFromBranchWithMerge", kEventPromotedFromBranchWithMerge, 0, ActionForm::FromBranch,
     "promote from[", true},
    {"PromoteFromBranchWithoutMerge", kEventPromotedFromBranchWithoutMerge, 0,
     ActionForm::FromBranch, "promote from[", true},
    {"Delete", kEventDeleted, 0, ActionForm::Text, "delete", false},
    {"Undelete", kEventUndeleted, 0, ActionForm::Text, "restore", false},
    {"AttachToDefect", kEventAttachedToDefect, 0, ActionForm::Text, "attach to defect", false},
    {"Share", kEventSharedFile, 0, ActionForm::Branch, "share[", false},
    {"BreakShare", kEventBreakSharedFile, 0, ActionForm::Text, "break share", false},
    {"Renamed", kEventFileRenamed, kEventRepoRenamed, ActionForm::Renamed, "", false},
    {"Destroyed", kEventFileDestroyed, kEventRepoDestroyed, ActionForm::Destroyed, "", false},
    // Either rollback keyword shows both kinds.
    {"RollbackRebase", kEventRollbackRebase, kEventRollbackPromote, ActionForm::Rollback, "",
     false},
    {"RollbackPromote", kEventRollbackRebase, kEventRollbackPromote, ActionForm::Rollback, "",
     false},
    {"RollbackFile", kEventRollbackFile, 0, ActionForm::RollbackFile, "rollback file [to v. ",
     false},
    {"AttachToTestcase", kEventAttachedToTestCase, 0, ActionForm::Text, "attach to testcase",
     false},
    {"AttachToRequirement", kEventAttachedToRequirement, 0, ActionForm::Text,
     "attach to requirement", false},
    {nullptr, kEventCustomFieldChanged, 0, ActionForm::ShortName, "", false},
    {nullptr, kEventStateChanged, 0, ActionForm::StateChange, "", false},
};

// The other branch an event names: the one text of added-to-branch, shared and destroyed
// events, the first text of the added-from-branch family and of the rollbacks.
CQMString BranchTextOf(const CSCMEvent& event) {
    // The event classes keep this text in differently named fields, so each is tried in turn. An
    // event of another class ends in an empty text, which RebaseTail takes as "no branch to show".
    if (auto* e = dynamic_cast<const CSCMEventAddedToBranch*>(&event)) return e->branch;
    if (auto* e = dynamic_cast<const CSCMEventAddedFromBranch*>(&event)) return e->branch;
    if (auto* e = dynamic_cast<const CSCMEventSharedFile*>(&event)) return e->shareText;
    if (auto* e = dynamic_cast<const CSCMEventDestroyed*>(&event)) return e->name;
    if (auto* e = dynamic_cast<const CSCMEventRollbackPromoteRebase*>(&event)) return e->branch;
    return CQMString("");
}

// Empty for every event that is neither of the two classes below; the RebaseTail and FromBranch
// forms then leave out the " v. " part.
CQMString BranchVersionOf(const CSCMEvent& event) {
    if (auto* e = dynamic_cast<const CSCMEventAddedFromBranch*>(&event)) return e->branchVersion;
    if (auto* e = dynamic_cast<const CSCMEventRollbackPromoteRebase*>(&event)) {
        return e->branchVersion;
    }
    return CQMString("");
}

// Pads on the right and never cuts: with width 7, "12" gets five blanks, while a text of nine
// characters stays whole and pushes the rest of the line right. The length test also keeps the
// unsigned subtraction from wrapping.
void AppendPadded(CQMString& text, const CQMString& value, uint32_t width) {
    text.AppendString(&value);
    if (value.GetLength() < width) text.AppendSpaces(int32_t(width - value.GetLength()));
}

// The decimal value of a version text; 0 when it is empty or holds no number.
uint32_t VersionNumber(const CQMString& text) {
    CQMString ignored;
    uint32_t number = 0;
    // A text that is no number is not an error here, so the message ParseNumber may write goes
    // into a throwaway string instead of the command's errorText.
    if (text.IsEmpty() || !CSCMCLIParseUtils::ParseNumber(text, "Version", ignored, number)) {
        return 0;
    }
    return number;
}

bool RowMatches(const HistoryRow& row, const CSCMCLIHistory& command, uint16_t type) {
    // alsoType 0 means "no second type" and is tested first, so that an event of type 0 does not
    // match every row with an empty second type.
    if (type != row.type && (row.alsoType == 0 || type != row.alsoType)) return false;
    // Rows without a keyword follow their own switch, -c for custom fields and -w for state
    // changes, whatever -a says. With -aLabel and workflow on, state changes are therefore listed
    // next to the labels.
    if (!row.keyword) {
        return type == kEventCustomFieldChanged ? command.m_CustomFields != 0
                                                : command.m_Workflow != 0;
    }
    // ParseArgs has lowercased m_Action while the table's keywords are in mixed case, so this
    // comparison has to ignore case.
    return command.m_Action == "all" || command.m_Action.CompareText(row.keyword, true) == 0;
}

// The action text of a matched row, after the indentation.
void BuildActionText(const HistoryRow& row, const CSCMEvent& event, int16_t level,
                     CQMString& text) {
    const CQMString branch = BranchTextOf(event);
    const CQMString version = BranchVersionOf(event);
    // Finishes a text that ends in an open bracket. With branch "dev" and version "5", "promote
    // from[" becomes "promote from[dev v. 5]", or "promote from[dev]" without the version.
    auto closeBranch = [&](bool withVersion) {
        text.AppendString(&branch);
        if (withVersion) {
            text.AppendUtf8(" v. ");
            text.AppendString(&version);
        }
        text.AppendUtf8("]");
    };
    switch (row.form) {
        case ActionForm::Text:
            text.AppendUtf8(row.text);
            break;
        case ActionForm::Branch:
            text.AppendUtf8(row.text);
            closeBranch(false);
            break;
        case ActionForm::BranchVersion:
            text.AppendUtf8(row.text);
            closeBranch(true);
            break;
        case ActionForm::CheckIn:
            if (event.label.IsEmpty()) {
                text.AppendUtf8("checkin");
            } else {
                text.AppendUtf8("checkin with label[");
                text.AppendString(&event.label);
                text.AppendUtf8("]");
            }
            break;
        case ActionForm::Label:
            text.AppendUtf8(row.text);
            text.AppendString(&event.label);
            text.AppendUtf8("]");
            break;
        case ActionForm::RebaseTail:
            text.AppendUtf8(row.text);
            // The bracket is opened only when there is a branch to put in it: an event without one
            // reads just "rebase", one with branch "dev" and no version "rebase from[dev]".
            if (!branch.IsEmpty()) {
                text.AppendUtf8(" from[");
                closeBranch(!version.IsEmpty());
            }
            break;
        case ActionForm::FromBranch:
            text.AppendUtf8(row.text);
            closeBranch(!version.IsEmpty());
            break;
        case ActionForm::Renamed: {
            const auto* renamed = dynamic_cast<const CSCMEventRenamed*>(&event);
            CQMString formatted;
            formatted.FormatSized(1024, "renamed from [%s] to [%s]",
                                  renamed ? renamed->oldName.GetText() : "",
                                  renamed ? renamed->newName.GetText() : "");
            // This form starts the text over, so it has to put back the indentation
            // PrintHistoryLine had already written: two blanks per level, four at level 2.
            text.Clear();
            text.AppendSpaces(2 * int32_t(level));
            text.AppendString(&formatted);
            break;
        }
        case ActionForm::Destroyed:
            text.AppendUtf8(GetEventActionName(event));
            text.AppendUtf8(" - ");
            text.AppendString(&branch);
            break;
        case ActionForm::Rollback: {
            const auto* rollback = dynamic_cast<const CSCMEventRollbackPromoteRebase*>(&event);
            // The wording follows the event's type and not the row, because each of the two
            // rollback rows matches both types.
            text.AppendUtf8(event.type == kEventRollbackRebase ? "rollback rebase["
                                                               : "rollback promote[");
            if (rollback) {
                text.AppendString(&rollback->branch);
                text.AppendUtf8(" v. ");
                text.AppendString(&rollback->branchVersion);
            }
            text.AppendUtf8("]");
            break;
        }
        case ActionForm::RollbackFile:
            text.AppendUtf8(row.text);
            text.AppendString(&version);
            text.AppendUtf8("]");
            break;
        case ActionForm::ShortName:
            text.AppendUtf8(GetEventActionName(event));
            break;
        case ActionForm::StateChange: {
            text.AppendUtf8(GetEventActionName(event));
            text.AppendUtf8(" - ");
            if (auto* state = dynamic_cast<const CSCMEventStateChanged*>(&event)) {
                text.AppendString(&state->firstText);
            }
            break;
        }
    }
}

// A short comment: the first 80 bytes with their line breaks made blanks, cut to the room the
// line leaves, and "...". No cut splits a character.
CQMString ShortenComment(const CQMString& comment, uint32_t prefixLength) {
    CQMString text(comment);
    // The byte cut comes first and bounds the work on a long comment. The line breaks are then
    // replaced one for one, so a CR LF pair leaves two blanks.
    text.TruncateToBytes(kCommentLine);
    text.ReplaceChar('\r', ' ');
    text.ReplaceChar('\n', ' ');
    // What is left of 77 after the indentation and the prefix, which keeps three places for the
    // dots. At level 0 that is 77 - 13 = 64 characters; from level 32 on the prefix length is 77
    // or more, the room is 0 and only "..." is shown.
    const uint32_t room = prefixLength < kCommentKeep ? kCommentKeep - prefixLength : 0;
    if (text.GetLength() > room) text.TruncateToChars(room);
    text.AppendUtf8("...");
    return text;
}

}  // namespace

CSCMCLIHistory::CSCMCLIHistory() {
    // Midnight of the first day of year 1 as the lower bound, so that without -d no event is too
    // old.
    m_FromDate.SetDateTime(0, 0, 0, 1, 1, 1);
}

// RunParseFrame drives the two callbacks below: onOption for the option letters, onArgument for
// the item. Both write straight into the members and into errorText, so after a failed parse some
// members may already hold new values.
bool CSCMCLIHistory::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file name.\n";
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    auto onOffFlag = [&](const CQMString& value, const char* name, uint8_t& field) {
        bool on = false;
        if (!CSCMCLIParseUtils::ParseOnOffFlag(value, name, errorText, on)) return false;
        // The field is written only after the value parsed, so a bad flag leaves the default in
        // place.
        field = on ? 1 : 0;
        return true;
    };
    bool haveItem = false;
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'a': {
                CQMString action;
                if (!CSCMCLIParseUtils::ParseQuotedValue(value, "Action", false, errorText,
                                                         action)) {
                    return Result::Failed;
                }
                // Lowercased so that -aALL also equals the "all" RowMatches looks for. The keyword
                // itself is not checked here: one that no row has simply matches none of the rows
                // with a keyword.
                action.MakeLower();
                m_Action = action;
                return Result::Accepted;
            }
            case 'b':
                return done(CSCMCLIParseUtils::ParseBranch(value, errorText, m_Branch));
            case 'c':
                return done(onOffFlag(value, "CustomFieldChanges", m_CustomFields));
            case 'd':
                return done(
                    CSCMCLIParseUtils::ParseDateRange(value, errorText, m_FromDate, m_ToDate));
            case 'e':
                // -1 stands for "no depth given by the user", which ExpandHistory still stops at
                // kMaxExpansionLevels; a bare -e means 0, no expansion. Other values go through
                // ParseExpansionLevel.
                if (value == "+") {
                    m_ExpansionDepth = -1;
                    return Result::Accepted;
                }
                if (value.IsEmpty()) {
                    m_ExpansionDepth = 0;
                    return Result::Accepted;
                }
                return done(
                    CSCMCLIParseUtils::ParseExpansionLevel(value, errorText, m_ExpansionDepth));
            case 'l':
                return done(onOffFlag(value, "LongComment", m_LongComment));
            case 'p':
                return done(CSCMCLIParseUtils::CheckItemName(value, "repository", true, errorText,
                                                             m_Repository));
            case 'u':
                // Makes Execute fetch the user's record, which PassesFilters needs to match more
                // than the typed name.
                m_UserGiven = 1;
                return done(CSCMCLIParseUtils::ParseUserName(value, errorText, m_User));
            case 'v':
                return done(CSCMCLIParseUtils::ParseVersionRange(value, errorText, m_VersionFrom,
                                                                 m_VersionTo));
            case 'w':
                return done(onOffFlag(value, "Workflow", m_Workflow));
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        // One item per command: the second argument fails the parse instead of replacing the
        // first.
        if (haveItem) {
            errorText.AppendUtf8("Too many file arguments.\n");
            return false;
        }
        haveItem = true;
        return CSCMCLIParseUtils::CheckItemName(argument, "file/repository", false, errorText,
                                                m_Item);
    };
    return CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLIHistory::Execute() {
    // The working directory is consulted as soon as one of the two is missing, and both members
    // are passed to be filled in. With -p and -b both given it is not needed at all.
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    CSCMRequestHistory request;
    request.flag = 0;
    CQMString repositoryPath;
    if (!GetItemRepositoryPath(m_Item, m_Repository, request.fileName, repositoryPath)) {
        errorText.AppendUtf8("history error: Cannot find repository information.\n");
        return false;
    }
    CQMString branch;
    // The branch is settled in steps: the one given or resolved, through GetDefaultBranch, and if
    // that leaves nothing, the mainline taken from the repository path. The request is filled only
    // after that.
    GetDefaultBranch(m_Branch, branch);
    if (branch.IsEmpty()) GetMainlineFromPath(repositoryPath, branch);
    request.branch.Assign(branch);
    request.repositoryPath.Assign(repositoryPath);

    CQMStringList visited;
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t status = 0;
    CQMString sendError;
    const bool sent = CSCMCLIApp::Instance().SendRequest(DefaultStatusCallback, sendError, request,
                                                         &reply, &status);
    // The cast gives null for a missing reply as well as for one of another type, so the test of
    // answer below covers both.
    auto* answer = dynamic_cast<CSCMRequestHistoryResp*>(reply.get());
    // Declared at this level because m_UserRecord will point into this reply; it has to live until
    // ShowResults has returned.
    std::unique_ptr<CQMRequestResponse> userReply;
    if (sent && m_UserGiven) {
        CSCMRequestGetUserSummaryList users;
        users.userName.Assign(m_User);
        CQMString ignored;
        uint8_t userStatus = 0;
        // Without the user's record only the name itself is matched.
        if (CSCMCLIApp::Instance().SendRequest(DefaultStatusCallback, ignored, users, &userReply,
                                               &userStatus)) {
            auto* list = dynamic_cast<CSCMRequestGetUserSummaryListResp*>(userReply.get());
            // Lists count from 1, so this is the first user of the reply. An empty or absent list
            // leaves m_UserRecord as it was.
            if (list && list->users.Get() && list->users.Get()->GetCount() > 0) {
                m_UserRecord = list->users.Get()->UserAt(1);
            }
        }
    } else {
        errorCode = status;
    }
    // Cleared before the results are built and not after: the messages ExpandHistory adds while
    // ShowResults runs must survive.
    errorText.Clear();
    outputText.Clear();
    bool result = false;
    if (sent && answer) {
        ShowResults(answer, visited);
        // Success means that the history itself arrived. A branch that could not be expanded
        // leaves its message in errorText, but the command still returns true.
        result = true;
    } else {
        ReportError(status, sendError, repositoryPath, branch, CQMString(""));
    }
    // The record belongs to userReply, which is destroyed on return; the member must not keep
    // pointing at it.
    m_UserRecord = nullptr;
    return result;
}

void CSCMCLIHistory::ShowResults(CSCMRequestHistoryResp* answer, CQMStringList& visited) {
    if (!answer) return;
    outputText.AppendUtf8("Full file path:       ");
    outputText.AppendString(&answer->fullPath);
    outputText.AppendUtf8("\nBranch:               ");
    outputText.AppendString(&answer->branch);
    outputText.AppendUtf8("\nWorking directory:    ");
    outputText.AppendString(&answer->workingDirectory);
    outputText.AppendUtf8("\n");
    const CSCMEventList* events = answer->events.Get();
    // A reply without an event list still shows the three header lines, and no column titles.
    if (!events) return;
    uint32_t passed = 0;
    for (uint32_t k = 1; k <= events->GetCount(); ++k) {
        const CSCMEvent* event = events->EventAt(k);
        if (!event || !PassesFilters(m_UserRecord, *event)) continue;
        // The titles wait for the first event that passes the filters, so a history filtered down
        // to nothing has none. PrintHistoryLine may still drop that event by its action, so titles
        // without a line below them are possible.
        if (++passed == 1) {
            outputText.AppendUtf8(
                "Action:                               User:         Version:              "
                "Date:\n");
        }
        PrintHistoryLine(*event, *answer, visited, 0);
    }
}

// Tests user, date and version; the action is left to RowMatches. ShowResults calls this for the
// events of the requested history only, while ExpandHistory applies just the user test to the
// events it fetches.
bool CSCMCLIHistory::PassesFilters(const CSCMUserDetail* user, const CSCMEvent& event) const {
    // An event passes by its name or when the user's record lists that name. ExpandHistory repeats
    // this condition, so a change here belongs there too.
    const bool userPasses = m_User == "all" || event.user.Compare(m_User, true) == 0 ||
                            (user && user->StringListContains(event.user.GetText()));
    if (!userPasses) return false;

    COVDateTime from;
    // The bounds were typed in local time and are converted before they are compared with the
    // event's date. Both ends are inclusive: an event exactly on a bound passes.
    COVDateTime::ConvertFromLocal(m_FromDate, from);
    // An unset bound (or one the calendar cannot hold in UTC) sorts before every event.
    if (m_FromDate.IsValid() && COVBaseDateTime::Compare(event.date, from, false) < 0) {
        return false;
    }
    // An invalid upper date means there is no upper limit.
    if (m_ToDate.IsValid()) {
        COVDateTime to;
        COVDateTime::ConvertFromLocal(m_ToDate, to);
        if (COVBaseDateTime::Compare(event.date, to, false) > 0) return false;
    }

    // An event without a version counts as 0. With -v3:5 it is dropped, since 3 <= 0 fails, while
    // a range from "scratch" to 5 keeps it. "scratch" and "current" leave their end of the range
    // open.
    const uint32_t version = VersionNumber(event.version);
    const bool fromPasses = m_VersionFrom == "scratch" || VersionNumber(m_VersionFrom) <= version;
    const bool toPasses = m_VersionTo == "current" || version <= VersionNumber(m_VersionTo);
    return fromPasses && toPasses;
}

// Prints one event with everything expanded from it, and returns false without output when no row
// wants the event. The level sets the indentation, two blanks each, and is passed on to
// ExpandHistory for its depth check.
bool CSCMCLIHistory::PrintHistoryLine(const CSCMEvent& event, const CSCMRequestHistoryResp& answer,
                                      CQMStringList& visited, int16_t level) {
    const HistoryRow* row = nullptr;
    for (const HistoryRow& candidate : kHistoryRows) {
        if (RowMatches(candidate, *this, event.type)) {
            row = &candidate;
            break;
        }
    }
    if (!row) return false;
    const uint32_t indent = 2 * uint32_t(level < 0 ? 0 : level);
    // Must run before this event's line is appended: the nested calls write directly to
    // outputText, so the history of the source branch appears above the event that brought it in.
    if (row->expands) ExpandHistory(event, level, answer, visited);

    CQMString action;
    action.AppendSpaces(int32_t(indent));
    BuildActionText(*row, event, level, action);
    // Added before the width is measured, so a long changelist can push the user onto the next
    // line.
    if (!event.changelist.IsEmpty()) {
        action.AppendUtf8(" (Changelist: ");
        action.AppendString(&event.changelist);
        action.AppendUtf8(")");
    }

    CQMString line;
    line.AppendString(&action);
    // A text of exactly 36 still fits. A longer one gets a line of its own, and the 36 blanks on
    // the next line bring the user to the same column as in an unbroken line.
    if (action.GetLength() > kActionColumn) {
        line.AppendUtf8("\n");
        line.AppendSpaces(int32_t(kActionColumn));
    } else {
        line.AppendSpaces(int32_t(kActionColumn - action.GetLength()));
    }
    // The user column moves right with the level, on top of the indentation inside the action
    // text: 38 at level 0, 40 at level 1.
    line.AppendSpaces(int32_t(indent + 2));
    line.AppendString(&event.user);
    if (event.user.GetLength() > kUserColumn) {
        line.AppendUtf8("\n");
        // 51 is 36 + 2 + 13, the end of the user column, so after a long name the version starts
        // where it does on other lines of this level.
        line.AppendSpaces(int32_t(51 + indent));
    } else {
        line.AppendSpaces(int32_t(kUserColumn - event.user.GetLength()));
    }
    line.AppendUtf8(" ");
    // The version field shrinks by what the indentation took, which keeps the date in place: at
    // level 1 the version starts at 54 with width 5, and the date field again at 54 + 5 + 1 = 60.
    // From level 4 on the width is 0 and the date moves right.
    AppendPadded(line, event.version, indent < 7 ? 7 - indent : 0);
    line.AppendUtf8(" ");
    CQMString date;
    event.date.FormatLocal(date, true);
    // The date is padded on the left, so shorter dates line up at their right end.
    if (date.GetLength() < kDateColumn) line.AppendSpaces(int32_t(kDateColumn - date.GetLength()));
    line.AppendString(&date);
    if (!event.comment.IsEmpty()) {
        line.AppendUtf8("\n");
        line.AppendSpaces(int32_t(indent));
        line.AppendUtf8(kCommentPrefix);
        const uint32_t prefixLength = 13 + indent;
        // At level 0 a comment of 67 characters is printed whole, as 67 + 13 = 80, and one of 68
        // is shortened. Only ShortenComment replaces line breaks; a comment that fits, or any
        // comment with -l on, keeps its own.
        if (!m_LongComment && event.comment.GetLength() + prefixLength > kCommentLine) {
            const CQMString shortened = ShortenComment(event.comment, prefixLength);
            line.AppendString(&shortened);
        } else {
            line.AppendString(&event.comment);
        }
    }
    line.AppendUtf8("\n");
    outputText.AppendString(&line);
    return true;
}

// Fetches the history an event came from and prints it one level deeper. It returns nothing: on
// failure a message is added to errorText, and the caller still prints the event's own line.
void CSCMCLIHistory::ExpandHistory(const CSCMEvent& event, int16_t level,
                                   const CSCMRequestHistoryResp& answer, CQMStringList& visited) {
    // These are the types whose rows in kHistoryRows are marked as expanding; keep the two in
    // step.
    switch (event.type) {
        case kEventAddedFromBranch:
        case kEventRebased:
        case kEventRebasedWithMerge:
        case kEventPromotedFromBranchWithMerge:
        case kEventPromotedFromBranchWithoutMerge:
            break;
        default:
            return;
    }
    // A depth of 2 expands events at levels 0 and 1 and so shows lines down to level 2. A negative
    // depth passes this test at every level.
    if (m_ExpansionDepth == 0 || (m_ExpansionDepth > 0 && level >= m_ExpansionDepth)) return;
    const CQMString eventBranch = BranchTextOf(event);
    // Stops cycles. When an event on "main" leads to "dev", "main" is in the list by the time the
    // events of "dev" are printed, so a rebase from "main" found there is not followed back.
    if (visited.ContainsUtf8(eventBranch.GetText(), false)) return;
    if (level >= kMaxExpansionLevels) {
        // Every level is a request and a nested call: a server that names a new branch at
        // every level must not drive either without bound.
        CQMString message;
        message.FormatSized(256, "History of branch <%s> not expanded: more than %d levels.\n",
                            eventBranch.GetText(), int(kMaxExpansionLevels));
        errorText.AppendString(&message);
        return;
    }

    CSCMRequestHistory request;
    request.flag = 0;
    // The path is split at its last slash: "/prod/src/a.c" gives the file name "a.c" and, when the
    // answer has no fourthText, the repository path "/prod/src". A path without a slash is all
    // file name.
    const CQMString& fullPath = answer.fullPath;
    uint32_t slash = 0;
    const bool hasSlash = fullPath.FindLastChar('/', &slash);
    request.fileName = hasSlash ? CQMString::MidFrom(fullPath, int32_t(slash) + 1) : fullPath;
    // The request names the branch the event is on, not the source branch, and the event's version
    // below tells the server which event is meant. The reply is used as the source's history.
    request.branch.Assign(answer.branch);
    if (!answer.fourthText.IsEmpty()) {
        request.repositoryPath.Assign(answer.fourthText);
    } else if (hasSlash) {
        request.repositoryPath = CQMString::Left(fullPath, int32_t(slash));
    }
    request.fourthText.Assign(event.version);

    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t status = 0;
    CQMString sendError;
    const bool sent = CSCMCLIApp::Instance().SendRequest(DefaultStatusCallback, sendError, request,
                                                         &reply, &status);
    auto* source = dynamic_cast<CSCMRequestHistoryResp*>(reply.get());
    if (sent && source) {
        // What is recorded is the branch just left, not the one entered, and it must happen before
        // the loop, whose nested calls check the list.
        visited.AddText(answer.branch.GetText());
        const CSCMEventList* events = source->events.Get();
        for (uint32_t k = 1; events && k <= events->GetCount(); ++k) {
            const CSCMEvent* older = events->EventAt(k);
            if (!older) continue;
            // Only the user filter applies to fetched events; the ranges of -d and -v do not. The
            // choices of -a, -c and -w still hold, because PrintHistoryLine matches the row again.
            const bool userPasses =
                m_User == "all" || older->user.Compare(m_User, true) == 0 ||
                (m_UserRecord && m_UserRecord->StringListContains(older->user.GetText()));
            if (userPasses) PrintHistoryLine(*older, *source, visited, int16_t(level + 1));
        }
        // Each event of the requested history starts with an empty list, so a branch shown under
        // one event can be expanded again under the next. Within one such event the list only
        // grows.
        if (level == 0) visited.DeleteAll();
        return;
    }
    CQMString message;
    // The message is indented like the lines that would have stood here, one level deeper than the
    // event: four blanks at level 1.
    for (uint32_t i = 0; i < 2 * uint32_t(level) + 2; ++i) message.AppendChar(' ');
    if (status == cmdstat::kRecordNotFound) {
        message.AppendUtf8("Unable to expand history because file not found in branch <");
        message.AppendString(&eventBranch);
        message.AppendUtf8(">. ");
    } else if (status == cmdstat::kInvalidBranch || status == cmdstat::kBranchNotUsable) {
        message.AppendUtf8("Unable to expand history because branch <");
        message.AppendString(&eventBranch);
        message.AppendUtf8("> is not accessible. The branch is removed or inactive. ");
    } else {
        message.AppendUtf8(
            "Unable to expand history because error fetching file history from branch <");
        message.AppendString(&eventBranch);
        message.AppendUtf8(">. ");
        // The transport's own error text is preferred; without one, the text for the status code
        // is used.
        if (sendError.IsEmpty()) {
            CQMString statusText;
            CSCMCLIApp::Instance().GetCmdStatText(status, statusText);
            message.AppendString(&statusText);
        } else {
            message.AppendString(&sendError);
        }
    }
    // Each failed expansion overwrites the code, so after several the last one remains, while
    // errorText keeps a line for each.
    errorCode = status;
    errorText.AppendString(&message);
    errorText.AppendUtf8("\n");
}
