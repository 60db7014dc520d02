/*
 * Turns an "lschangelist" command line into one changelist request and prints the answer as
 * fixed-width text. ParseArgs fills the members through two callbacks, one for options and one for
 * bare arguments; Execute resolves the mainline, copies the members into the request and hands a
 * typed answer to ShowResults. ShowResults prints the summary table and, when an id was given, the
 * operations of the first changelist as well. ParseArgs must come before Execute, and the members
 * it sets steer the request as well as the printing. Both print methods are const and append to
 * the string they are given.
 */
#include "commands/CSCMCLILsChangelist.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/PathResolution.h"
#include "messages/ChangelistMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"

namespace {

constexpr const char* kPrefix = "lschangelist error: ";
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx lschangelist [-h] [-pMainline] [ListID|-uUser] [-x[Page]] [-v]\n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: lcl\n";
constexpr const char* kDescription =
    "\nDescription:\nDisplay a list of pending or committed changelists. Default shows pending.\n"
    "\nListID: Changelist ID. Enter to display a specific changelist.\n"
    "-h:   Display online help for this command.\n"
    "-p:   Mainline branch that contains the changelists.\n"
    "-u:   Username to display changelists for.\n"
    "-x:   View committed changelists. Enter the page number to view a specific \n"
    "      page. If no page number is specified, the first page is displayed, \n"
    "      which shows the most recently committed changelists.\n"
    "      If -x is not used, pending changelists will be shown.\n"
    "-v:   View file version for committed changelist events. Must be used with -x \n"
    "      and with a changelist id specified.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";
constexpr uint32_t kLineBytes = 1024;

// Decimal digits only; anything else (or a value past 32 bits) is no number.
bool ReadNumber(const CQMString& text, uint32_t& out) {
    const char* p = text.GetText();
    if (!p || !*p) return false;
    uint64_t value = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + uint64_t(*p - '0');
        if (value > 0xFFFFFFFFull) return false;
    }
    out = uint32_t(value);
    return true;
}

// Says for which operations the detail table asks for a comment; with any other operation the
// column stays blank.
bool HasComment(uint32_t operation) {
    switch (operation) {
        case kOperationAdd:
        case kOperationRemove:
        case kOperationRename:
        case kOperationCheckIn:
        case kOperationCreateRepository:
        case kOperationCopy:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool CSCMCLILsChangelist::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = kSyntax;
    frame.description = kDescription;
    using P = CSCMCLIParseUtils;
    using Result = P::OptionResult;
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'p':
                m_MainlineGiven = 1;
                return P::Done(P::CheckItemName(value, "repository", true, errorText, m_Mainline));
            case 'u':
                // Execute sends the user name only when this is set; otherwise the request keeps
                // its own default for the user.
                m_UserGiven = 1;
                return P::Done(
                    P::ParseQuotedValue(value, "changelist user", false, errorText, m_User));
            case 'x': {
                m_Committed = 1;
                CQMString page;
                if (!P::Unquote(value, page)) {
                    // Written, and the parse goes on with the first page.
                    errorText.AppendUtf8("Incorrect quotation for committed changelists page.\n");
                    m_Page = 0;
                    return Result::Accepted;
                }
                uint32_t number = 0;
                // An empty value (or no number) is page 0 minus 1, which the server reads as
                // the first page.
                m_Page = ReadNumber(page, number) ? number - 1 : 0xFFFFFFFFu;
                return Result::Accepted;
            }
            case 'v':
                // Only the detail table reads this flag, so without a changelist id it does not
                // change the output.
                return P::SetFlag(value, "show version information for committed", errorText,
                                  m_ShowVersions);
            default:
                return P::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        CQMString text;
        if (!P::Unquote(argument, text)) {
            errorText.AppendUtf8("Incorrect quotation for changelist id.\n");
            return false;
        }
        uint32_t id = 0;
        // 0 and a non-number leave the id unset: the whole list is shown.
        if (ReadNumber(text, id) && id != 0) {
            m_ChangelistId = id;
            m_IdGiven = 1;
        }
        return true;
    };
    return P::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLILsChangelist::Execute() {
    CQMString bareName;
    CQMString repositoryPath;
    // An empty path counts as a failure even when the lookup itself succeeds, so no request goes
    // out without a repository to take the mainline from.
    if (!GetItemRepositoryPath(CQMString(), m_Mainline, bareName, repositoryPath) ||
        repositoryPath.IsEmpty()) {
        errorText.AppendUtf8("get changelists error: Cannot find repository information.\n");
        return false;
    }
    CQMString mainline;
    GetMainlineFromPath(repositoryPath, mainline);
    CSCMRequestGetChangelists request;
    request.pendingOnly = m_Committed ? 0 : 1;
    request.mainline.Assign(mainline);
    if (m_UserGiven) request.user.Assign(m_User);
    request.changelistId = m_IdGiven ? m_ChangelistId : kNoId;
    // The page is sent for pending lists and single ids too; it is 0 there unless -x changed it.
    request.pageNumber = m_Page;
    request.pageSize = kPageSize;
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString reason;
    const bool sent =
        CSCMCLIApp::Instance().SendRequest(DefaultStatusCallback, reason, request, &reply, &code);
    // Both texts are emptied once the request is over, so what parsing or the status callback left
    // in them does not mix with the listing or the failure reason written below.
    errorText.Clear();
    outputText.Clear();
    // The cast gives null for a missing reply as well as for one of another type, so the test
    // below covers both. reply keeps ownership, and answer is valid only until Execute returns.
    auto* answer = dynamic_cast<CSCMRequestGetChangelistsResp*>(reply.get());
    if (!sent || !answer) {
        errorCode = code;
        // A reason from the request takes precedence; the general text for the code is fetched
        // only when there is none.
        if (reason.IsEmpty()) CSCMCLIApp::Instance().GetCmdStatText(code, reason);
        errorText.AppendString(&reason);
        return false;
    }
    ShowResults(*answer);
    return true;
}

void CSCMCLILsChangelist::ShowResults(CSCMRequestGetChangelistsResp& answer) {
    const CSCMChangelistList* list = answer.changelists.Get();
    if (!list) return;
    if (!m_IdGiven) {
        PrintChangelistTable(*list, outputText);
        return;
    }
    // List positions start at 1, and the count is checked first so that an empty list is never
    // indexed.
    const CSCMChangelist* first = list->GetCount() ? list->ChangelistAt(1) : nullptr;
    if (!first) {
        errorText.AppendUtf8("Changelist ID not found.");
        return;
    }
    PrintChangelistTable(*list, outputText);
    PrintChangelistDetail(*first, outputText);
}

void CSCMCLILsChangelist::PrintChangelistTable(const CSCMChangelistList& list,
                                               CQMString& out) const {
    CQMString line;
    line.FormatSized(kLineBytes, "%5s %-45s %-19s %6s\n", "CL ID", "Description", "Date", "Events");
    out.AppendString(&line);
    out.AppendUtf8(
        "----- --------------------------------------------- ------------------- ------\n");
    for (uint32_t k = 1; k <= list.GetCount(); ++k) {
        const CSCMChangelist* changelist = list.ChangelistAt(k);
        if (!changelist) continue;
        CQMString date;
        changelist->created.FormatLocal(date, true);
        // Uses the column widths of the heading. The widths only pad: a description longer than 45
        // characters is not cut at 45 but pushes the date and count to the right.
        line.FormatSized(kLineBytes, "%5d %-45s %-19s %6d\n", int(changelist->GetId()),
                         changelist->name.GetText(), date.GetText(),
                         int(changelist->events.GetCount()));
        out.AppendString(&line);
    }
}

// Works in two passes, because the first column must fit the longest file name before the heading
// can be written. The first pass collects the names and the width, the second prints the rows.
void CSCMCLILsChangelist::PrintChangelistDetail(const CSCMChangelist& changelist,
                                                CQMString& out) const {
    const CSCMChangelistEventList& events = changelist.events;
    uint32_t width = m_ShowVersions ? 15 : 25;
    std::vector<CQMString> files;
    for (uint32_t k = 1; k <= events.GetCount(); ++k) {
        const CSCMChangelistEvent* event = events.EventAt(k);
        CQMString file;
        const auto* add = dynamic_cast<const CSCMChangelistAddEvent*>(event);
        // Such an add is shown by its local path, the other events as repository, slash and name.
        // A null event fails both branches and leaves file empty.
        if (add && add->GetOperation() == kOperationAdd && changelist.flag) {
            file.Assign(add->localPath);
        } else if (event) {
            file.Assign(event->repository);
            file.AppendUtf8("/");
            file.AppendString(&event->name);
        }
        width = std::max(width, file.GetCharCount() + 1);
        // Null events get an entry too, so that event k always matches files[k - 1] in the second
        // pass.
        files.push_back(file);
    }
    const std::string w = std::to_string(width);
    // The width is written into the format itself. Without versions, a longest name of 30
    // characters gives width 31 and "%-31s %-25s %-25s\n", while one of 10 keeps the minimum of
    // 25. The version form takes four strings and the other three, so each call below must pass
    // the number that fits its form.
    const std::string format =
        m_ShowVersions ? "%-" + w + "s %-15s %-15s %-15s\n" : "%-" + w + "s %-25s %-25s\n";
    CQMString line;
    out.AppendUtf8("\n");
    if (m_ShowVersions) {
        line.FormatSized(kLineBytes, format.c_str(), "File", "Action", "Version", "Comment");
    } else {
        line.FormatSized(kLineBytes, format.c_str(), "File", "Action", "Comment");
    }
    out.AppendString(&line);
    out.AppendUtf8(std::string(width, '-').c_str());
    out.AppendUtf8(m_ShowVersions ? " --------------- --------------- ---------------\n"
                                  : " ------------------------- -------------------------\n");
    for (uint32_t k = 1; k <= events.GetCount(); ++k) {
        const CSCMChangelistEvent* event = events.EventAt(k);
        if (!event) continue;
        const uint32_t operation = event->GetOperation();
        const char* action = GetChangelistOperationName(operation);
        const CQMString comment =
            HasComment(operation) ? GetChangelistEventComment(*event) : CQMString();
        if (m_ShowVersions) {
            const bool versioned = operation == kOperationCheckIn || operation == kOperationAdd;
            // Check-ins and adds show their recorded version; other operations, or an empty
            // version, show "unavailable". The pointer refers to text held by the event, which
            // outlives the formatting.
            const char* version =
                versioned && !event->version.IsEmpty() ? event->version.GetText() : "unavailable";
            line.FormatSized(kLineBytes, format.c_str(), files[k - 1].GetText(),
                             action ? action : "", version, comment.GetText());
        } else {
            line.FormatSized(kLineBytes, format.c_str(), files[k - 1].GetText(),
                             action ? action : "", comment.GetText());
        }
        out.AppendString(&line);
    }
}
