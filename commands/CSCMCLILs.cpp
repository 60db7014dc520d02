/*
 * Lists repositories and files as the server reports them and adds the status of the files in
 * their working directories. ParseArgs only fills members; Execute turns them into a plain
 * file-list request or, once an item or search option is given, a filtered one whose conditions
 * BuildFilter and AddCustomFieldRule assemble. ShowResults walks the answer in order and relies on
 * a repository entry coming before its files, because that entry supplies the directory their
 * status is looked up in. Status letters are applied there, on this side, and are not part of the
 * request.
 */
#include "commands/CSCMCLILs.h"

#include <cstdlib>
#include <memory>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/HiddenFileFormat.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PathResolution.h"
#include "core/io/CQMRegistry.h"
#include "core/text/CQMStringList.h"
#include "messages/CustomFieldMessages.h"
#include "messages/FileListMessages.h"
#include "model/CSCMCustomField.h"
#include "model/CSCMFieldValueRules.h"
#include "model/CSCMFileList.h"
#include "model/CSCMMatchRules.h"
#include "model/CSCMNamedFilter.h"

namespace {

constexpr const char* kPrefix = "ls error: ";
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx ls [Item] [-bBranch] [-cFieldID:FieldValue] [-fFilterName]\n"
    " [-h] [-pRepository] [-r] [-eEventText] [-aEventType] [-lLabelText]\n"
    " [-m[F|E|L|FEL]] [-x[F|E|L|FEL]] [-uCheckoutUser] [-w] [-s[c|i|m|o|u]]\n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n";
constexpr const char* kDescription =
    "\nDescription:\nDisplay repository or file information including working directory file "
    "status,\ntype, and date modified. If Item is a repository, all files and subrepositories\n"
    "are displayed. If Item is not a valid repository, it is assumed to be a regular\n"
    "expression used to search for file names.\n\n"
    "Item: File or repository to view information for. Enter / to use the repository\n"
    "      specified in -p or the default working directory repository. Use quotes \n"
    "      in Unix if Item includes wildcard characters.\n"
    "-a:   Action to search for. Default is AllChanges.\n"
    "      Actions include: AddToRepository, AddToBranch, AddFromBranch,\n"
    "       AttachToDefect, AttachToTestCase, AttachToRequirement, BreakShare,\n"
    "       CheckIn, FileDestroyed, FileRenamed, Label,Promote, PromoteFrom,\n"
    "       Rebase, RebaseWithMerge, Remove, RepoDestroyed, RepoRenamed,\n"
    "       Restore, Share, RollbackFile, RollbackRebase, and RollbackPromote.\n"
    "-b:   Branch that contains the files or repository.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-c:   Custom field ID and value to search for. Use lscustomfield to find the\n"
    "      field ID. DateTime field format: yyyymmddhh:mm:ss.\n"
    "-e:   Comment to search for.\n"
    "-f:   Filter to use for search.\n"
    "-h:   Display online help for this command.\n"
    "-l:   Label to search for.\n"
    "-m:   Perform a case-sensitive search:\n"
    "         F: Case-sensitive search on a file name.\n"
    "         E: Case-sensitive search on a comment.\n"
    "         L: Case-sensitive search on a label.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "-r:   Recursively display a list of all files and subrepositories.\n"
    "-s:   File status to search for.\n"
    "         c: Current\n"
    "         i: Missing\n"
    "         m: Modified\n"
    "         o: Old\n"
    "         u: Unknown\n"
    "-u:   Username that the files or repository are checked out to.\n"
    "      Enter * for all users.\n"
    "-w:   Display working directories.\n"
    "-x:   Interpret search criteria as a regular expression:\n"
    "         F: Interpret the file name as a regular expression.\n"
    "         E: Interpret the comment as a regular expression.\n"
    "         L: Interpret the label as a regular expression.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n"
    "Examples:\n"
    "      vlmx ls              Display information for the default working\n"
    "                            directory repository.\n"
    "      vlmx ls SubProject/  Display information for the SubProject subrepository\n"
    "                            in the default working directory repository.\n"
    "      vlmx ls file.txt     Display file information for file.txt.\n"
    "      vlmx ls -simou       Display information for files that do not have a\n"
    "                            Current status.\n";
constexpr const char* kComparisonSetting = "FileComparisonMethod";
constexpr const char* kNoRepository =
    "ls error: No repository specified in the working directory or on -p option.\n";
// The code -a stores for addtorepository, a word ParseArgs matches itself before turning to
// ParseEventType. It must stay nonzero, since 0 in m_EventType means that no action condition was
// given.
constexpr uint32_t kAddToRepositoryEvent = 1;
// Fixed values of the filtered request, as the server expects them from a listing.
constexpr uint32_t kFilteredSecondValue = 2;

// Status letters and the words of the local file status they select.
struct StatusLetter {
    char letter;
    const char* word;
};
// The words are searched for inside the status text, so they must stay in step with the wording
// LocalFileStatusText produces and with the unknown status text that ShowResults writes itself.
constexpr StatusLetter kStatusLetters[] = {
    {'c', "current"}, {'i', "missing"}, {'m', "modified"}, {'o', "old"}, {'u', "unknown status"},
};

// The column texts of the file types; any other code is "unknown".
struct TypeName {
    uint16_t code;
    const char* name;
};
// A new name should fit the 7 columns of kTypeWidth, which Mac bin and symlink already fill
// exactly.
constexpr TypeName kTypeNames[] = {{2, "text"}, {3, "binary"}, {4, "Mac bin"},
                                   {5, "utf8"}, {6, "utf16"},  {7, "symlink"}};

// Columns of a file line.
constexpr int32_t kNameColumns = 31;
// The column at which the status text ends. The name field takes 1 + 31 + 2 = 34 columns, which
// leaves 49 - 34 = 15 for the status. Type and date follow, each after two spaces, so a full line
// has 49 + 2 + 7 + 2 + 19 = 79 columns.
constexpr int32_t kStatusEnd = 49;
constexpr int32_t kTypeWidth = 7;
constexpr int32_t kDateWidth = 19;
// Belongs to repository lines and is measured from their start; the columns of file lines do not
// depend on it.
constexpr int32_t kCloakedColumn = 53;

// Serves as the status callback of a filtered request, so whatever arrives through it prints
// nothing; a plain listing uses DefaultStatusCallback instead.
void IgnoreFilterProgress(CQMRequestResponse*) {}

// Characters, counted by their UTF-8 lead bytes.
int32_t CharacterCount(const CQMString& text) {
    // A byte of the form 10xxxxxx continues a character and is skipped. An e with an acute accent
    // is stored as C3 A9: C3 counts, A9 does not, and the result is 1. Counting bytes would push
    // the columns of such names out of line.
    int32_t n = 0;
    for (const char* p = text.GetText(); *p; ++p) {
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
    }
    return n;
}

// The padding is worked out in characters: in 7 columns, text gets 3 spaces before it and symlink
// gets none.
void AppendRightAligned(CQMString& out, const CQMString& text, int32_t width) {
    out.AppendSpaces(width - CharacterCount(text));
    out.AppendString(&text);
}

const char* TypeColumnText(uint16_t code) {
    for (const TypeName& t : kTypeNames) {
        if (t.code == code) return t.name;
    }
    return "unknown";
}

// A file name of the server's that may be looked at in a working directory.
bool IsListedLocalName(const CQMString& name) {
    // A false result makes ShowResults print unknown status without looking at the disk. The name
    // has to be a single path component because it is looked up inside one working directory, and
    // the hidden file kept in that directory is not treated as a listed file.
    return IsSingleLocalComponent(name) && !(name == kHiddenFileName);
}

// Lower-cases the ASCII letters the user typed, so -sIM and -sim select the same statuses; the
// letter argument itself has to be lower case. Letters without an entry in kStatusLetters select
// nothing.
bool HasLetter(const CQMString& letters, char letter) {
    for (const char* p = letters.GetText(); *p; ++p) {
        const char c = char(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
        if (c == letter) return true;
    }
    return false;
}

}  // namespace

bool CSCMCLILs::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = kSyntax;
    frame.description = kDescription;
    using Result = CSCMCLIParseUtils::OptionResult;
    using Parse = CSCMCLIParseUtils;
    // The letters F, E and L of -m and -x.
    auto letters = [&](const CQMString& value, const char* name, uint8_t& file, uint8_t& comment,
                       uint8_t& label) {
        bool f = false;
        bool e = false;
        bool l = false;
        // The results are copied only after the check succeeds, so a bad value leaves the members
        // alone. All three are written each time, so a later -mL replaces an earlier -mF and
        // leaves just the label flag set.
        if (!Parse::CheckValueRequired(value, name, errorText, f, e, l)) return Result::Failed;
        file = f ? 1 : 0;
        comment = e ? 1 : 0;
        label = l ? 1 : 0;
        return Result::Accepted;
    };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'a':
                if (value.CompareText("addtorepository", true) == 0) {
                    m_EventType = kAddToRepositoryEvent;
                    return Result::Accepted;
                }
                return Parse::Done(Parse::ParseEventType(value, errorText, m_EventType));
            case 'b':
                return Parse::Done(Parse::ParseBranch(value, errorText, m_Branch));
            case 'c':
                return Parse::Done(Parse::ParseCustomFieldValue(value, errorText, m_CustomFieldId,
                                                                m_CustomFieldValue));
            case 'e':
                return Parse::Done(
                    Parse::ParseEventExpression(value, errorText, m_CommentExpression));
            case 'f':
                return Parse::Done(
                    Parse::ParseQuotedValue(value, "filtername", false, errorText, m_FilterName));
            case 'l':
                return Parse::Done(
                    Parse::ParseLabelExpression(value, errorText, m_LabelExpression));
            case 'm':
                return letters(value, "MatchCase", m_FileNameMatchCase, m_CommentMatchCase,
                               m_LabelMatchCase);
            case 'p':
                return Parse::Done(
                    Parse::CheckItemName(value, "repository", true, errorText, m_Repository));
            case 'r':
                return Parse::SetFlag(value, "recursive", errorText, m_Recursive);
            case 's':
                return Parse::Done(Parse::ParseQuotedValue(value, "status search", false, errorText,
                                                           m_StatusLetters));
            case 'u':
                // Whose check-outs to list: a name, never a change of how the command logs in.
                return Parse::Done(Parse::ParseUserName(value, errorText, m_CheckoutUser));
            case 'w':
                return Parse::SetFlag(value, "working directory", errorText,
                                      m_ShowWorkingDirectories);
            case 'x':
                return letters(value, "ParseAsRegularExp", m_FileNameRegularExpression,
                               m_CommentRegularExpression, m_LabelRegularExpression);
            default:
                return Parse::ParseConnectionOption(*this, letter, value);
        }
    };
    // One item at most: a second plain argument ends the parse with an error. A line without an
    // item is accepted by leaving m_Item empty, which Execute reads as the repository itself.
    bool haveItem = false;
    auto onArgument = [&](const CQMString& argument) {
        if (haveItem) {
            errorText.AppendUtf8("Too many files or repositories.\n");
            return false;
        }
        haveItem = true;
        return Parse::CheckItemName(argument, "file/repository", false, errorText, m_Item);
    };
    return Parse::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

// Asks the server for the field definitions, because the type of field m_CustomFieldId decides
// which rule class carries the value, and appends one rule to the filter. This is a request of its
// own, sent before the listing request is. Appending is the last step, so a false return leaves
// the filter without the rule and errorText with the cause.
bool CSCMCLILs::AddCustomFieldRule(CSCMNamedFilter& filter) {
    CSCMRequestGetCustomFieldDefinitions request;
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString reason;
    const bool sent =
        CSCMCLIApp::Instance().SendRequest(DefaultStatusCallback, reason, request, &reply, &code);
    // A dynamic_cast of a null reply gives null, so a failed send, a reply of another type and an
    // answer without definitions all end in the one check below.
    auto* answer = dynamic_cast<CSCMRequestGetCustomFieldDefinitionsResp*>(reply.get());
    const CSCMCustomFieldList* fields = answer ? answer->member.Get() : nullptr;
    // A search that dropped the field's condition would list files the caller did not ask
    // for: without the definitions, or without this field, the search fails. The error text
    // already starts with the command's prefix (Execute).
    if (!sent || !fields) {
        errorCode = code;
        errorText.AppendString(&reason);
        errorText.AppendUtf8("\n");
        return false;
    }
    const CSCMCustomField* field = nullptr;
    // Entries count from 1, null entries are passed over, and the search stops at the first match.
    for (uint32_t k = 1; !field && k <= fields->GetCount(); ++k) {
        const CSCMCustomField* f = fields->FieldAt(k);
        if (f && uint32_t(f->GetId()) == m_CustomFieldId) field = f;
    }
    CQMString idText;
    idText.SetUnsigned(m_CustomFieldId);
    if (!field) {
        errorText.AppendUtf8("No custom field has the ID ");
        errorText.AppendString(&idText);
        errorText.AppendUtf8(".\n");
        return false;
    }
    const uint32_t id = m_CustomFieldId;
    const CQMString& value = m_CustomFieldValue;
    std::unique_ptr<CSCMRule> rule;
    // The field's type, not the look of the value, picks the rule. Text, list and user fields take
    // the value as it was typed, and the others convert it first. A type without a case here is
    // refused, so that the search does not run without its condition.
    switch (field->GetFieldType()) {
        case kRuleText: {
            auto r = std::make_unique<CSCMTextRule>(id);
            r->pattern.Assign(value);
            rule = std::move(r);
            break;
        }
        case kRuleInteger: {
            auto r = std::make_unique<CSCMIntegerRule>(id);
            r->firstValue = std::atoi(value.GetText());
            rule = std::move(r);
            break;
        }
        case kRuleFloat: {
            auto r = std::make_unique<CSCMFloatRule>(id);
            r->firstValue = std::atof(value.GetText());
            rule = std::move(r);
            break;
        }
        case kRuleListField: {
            auto r = std::make_unique<CSCMListFieldRule>(id);
            r->items.AddString(value);
            rule = std::move(r);
            break;
        }
        case kRuleUser: {
            auto r = std::make_unique<CSCMUserRule>(id);
            r->userNames.AddString(value);
            rule = std::move(r);
            break;
        }
        case kRuleDateTime: {
            auto r = std::make_unique<CSCMDateTimeRule>(id);
            // Collects the parser's complaint separately, so that it can be appended behind the
            // prefix already in errorText.
            CQMString why;
            // A date that does not parse would search for no date at all.
            if (!CSCMCLIParseUtils::ParseTimestamp(value, why, r->firstDate)) {
                errorText.AppendString(&why);
                return false;
            }
            rule = std::move(r);
            break;
        }
        case kRuleCheckBox: {
            auto r = std::make_unique<CSCMCheckBoxRule>(id);
            // The word is compared in lower case, so -c12:Checked and -c12:checked both give 1;
            // any other text gives 0.
            CQMString lower(value);
            lower.MakeLower();
            r->checked = lower == "checked" ? 1 : 0;
            rule = std::move(r);
            break;
        }
        default:
            errorText.AppendUtf8("The custom field with the ID ");
            errorText.AppendString(&idText);
            errorText.AppendUtf8(" cannot be searched.\n");
            return false;
    }
    filter.rules.Append(std::move(rule));
    return true;
}

// Collects one rule per kind of condition in a new filter, which is moved to out only if it holds
// at least one rule. When -f is the only condition and the name is empty, no rule arises, out
// stays null and the request carries just the saved filter's name. False means the custom field
// could not be turned into a rule, and the reason is already in errorText.
bool CSCMCLILs::BuildFilter(const CQMString& fileName, std::unique_ptr<CSCMNamedFilter>& out) {
    auto filter = std::make_unique<CSCMNamedFilter>();
    filter->recursive = m_Recursive;
    if (m_CustomFieldId != 0 && !AddCustomFieldRule(*filter)) return false;
    if (!fileName.IsEmpty()) {
        auto rule = std::make_unique<CSCMTextRule>(kRuleFieldFileName);
        rule->pattern.Assign(fileName);
        rule->doesMatch = 1;
        rule->regularExpression = m_FileNameRegularExpression;
        rule->matchCase = m_FileNameMatchCase;
        filter->rules.Append(std::move(rule));
    }
    if (!m_LabelExpression.IsEmpty()) {
        auto rule = std::make_unique<CSCMLabelMatchRule>();
        rule->fieldId = kRuleFieldLabelMatch;
        rule->doesMatch = 1;
        rule->regularExpression = m_LabelRegularExpression;
        rule->matchCase = m_LabelMatchCase;
        rule->pattern.Assign(m_LabelExpression);
        filter->rules.Append(std::move(rule));
    }
    // Comment and action share one rule: -eCrash with -aCheckIn gives a single event rule holding
    // the pattern Crash and one event code. The half whose option is missing keeps its defaults.
    if (!m_CommentExpression.IsEmpty() || m_EventType != 0) {
        auto rule = std::make_unique<CSCMEventMatchRule>();
        rule->fieldId = kRuleFieldEventMatch;
        if (!m_CommentExpression.IsEmpty()) {
            rule->doesMatch = 1;
            rule->regularExpression = m_CommentRegularExpression;
            rule->matchCase = m_CommentMatchCase;
            rule->comment.Assign(m_CommentExpression);
        }
        if (m_EventType != 0) {
            rule->inList = 1;
            const uint32_t code = m_EventType;
            rule->eventCodes.Insert(1, LArray::kLast, &code, 0);
        }
        filter->rules.Append(std::move(rule));
    }
    if (filter->rules.GetCount() > 0) out = std::move(filter);
    return true;
}

// The steps build on each other: repository and branch, item text, kind of request, path and name,
// branch, filter, send, output. Later steps read what earlier ones put into the request; the
// mainline comes from repositoryPath, for example, and the file name rule from itemName.
bool CSCMCLILs::Execute() {
    // The working directory is consulted when either value is missing; with both -p and -b given,
    // this step is skipped.
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    errorText.SetFromUtf8Text(kPrefix);
    CQMString item(m_Item);
    // For a plain name, \Src\a.c becomes /Src/a.c and then Src/a.c, and a lone / becomes empty,
    // which stands for the repository itself. A regular expression is left alone because a
    // backslash is an escape character there.
    if (!m_FileNameRegularExpression) {
        item.ReplaceChar('\\', '/');
        item.TrimLeftChars("/");
    }
    // These conditions need the filtered request. The options -r, -u, -w and -s do not: the first
    // two are fields that both kinds of request have, and the last two act only on the output.
    const bool search = !item.IsEmpty() || !m_CommentExpression.IsEmpty() ||
                        !m_LabelExpression.IsEmpty() || !m_CustomFieldValue.IsEmpty() ||
                        !m_FilterName.IsEmpty() || m_EventType != 0 || m_CustomFieldId != 0;
    if (search) {
        if (item == "/") {
            item.SetFromUtf8Text("*");
        } else {
            item.Replace("/ ", "* ");
            item.Replace(" / ", " * ");
            item.Replace(" /", " *");
        }
    }
    std::unique_ptr<CSCMRequestGetFileList> request;
    // A second pointer to the object that request owns, set only for a search. Being non-null is
    // also the test for a search in the steps below.
    CSCMRequestGetFilteredFileList* filtered = nullptr;
    if (search) {
        auto made = std::make_unique<CSCMRequestGetFilteredFileList>();
        filtered = made.get();
        request = std::move(made);
    } else {
        request = std::make_unique<CSCMRequestGetFileList>();
    }
    request->recursive = m_Recursive;
    request->field2 = CSCMRequestGetFileList::kCommandListing;
    request->field3 = CSCMRequestGetFileList::kShownListing;
    request->field11 = CSCMRequestGetFileList::kShownListing;

    // A plain item may carry a path, so it is split into a repository path and a bare name. A
    // regular expression may contain slashes of its own, so it goes whole as the name and is
    // applied to m_Repository.
    if (!m_FileNameRegularExpression) {
        CQMString bareName;
        CQMString path;
        if (!GetItemRepositoryPath(item, m_Repository, bareName, path)) {
            errorText.AppendUtf8(kNoRepository);
            if (item.IsEmpty()) errorText.AppendUtf8(kSyntax);
            return false;
        }
        request->repositoryPath.Assign(path);
        request->itemName.Assign(bareName);
    } else {
        request->repositoryPath.Assign(m_Repository);
        request->itemName.Assign(item);
    }
    CQMString branch;
    GetDefaultBranch(m_Branch, branch);
    // Reads repositoryPath, so this cannot move above the step that fills it. The mainline from
    // the path is the last resort, used when neither -b nor the default gives a branch.
    if (branch.IsEmpty()) GetMainlineFromPath(request->repositoryPath, branch);
    request->branch.Assign(branch);
    // The checkout user narrows the request itself, so -u works for a plain listing as well as for
    // a search.
    if (!m_CheckoutUser.IsEmpty()) {
        request->checkedOutOnly = 1;
        request->checkoutUser.Assign(m_CheckoutUser);
    }

    std::unique_ptr<CSCMNamedFilter> filter;
    if (filtered) {
        // The file name rule is made from itemName, not m_Item, because any path has been split
        // off by now.
        if (!BuildFilter(request->itemName, filter)) return false;
        filtered->filteredRepositoryPath.Assign(request->repositoryPath);
        filtered->filterF2 = 0;
        filtered->filterF3 = kFilteredSecondValue;
        filtered->filterF4 = 0;
        filtered->filterF5 = 0;
        filtered->filterF6 = 0;
        filtered->savedFilterName.Assign(m_FilterName);
        // Borrow leaves ownership with the local filter, which therefore has to stay alive until
        // the request has been sent.
        if (filter) filtered->adHocFilter.Borrow(filter.get());
    }

    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString reason;
    const bool sent = CSCMCLIApp::Instance().SendRequest(
        filtered ? IgnoreFilterProgress : DefaultStatusCallback, reason, *request, &reply, &code);
    int32_t comparisonMethod = 0;
    {
        // The inner block ends the life of the registry object before any result is shown. The
        // setting is read as text, and its number travels through ShowResults to
        // LocalFileStatusText.
        CQMRegistry settings;
        settings.OpenDefault();
        CQMString method;
        settings.GetValueOrDefault(kComparisonSetting, method, "", 0);
        comparisonMethod = std::atoi(method.GetText());
    }
    // The prefix was needed for failures before the send. It is cleared now so that neither it nor
    // other leftover text mixes with the message from ReportError or with the listing.
    errorText.Clear();
    outputText.Clear();
    auto* answer = dynamic_cast<CSCMRequestGetFileListResp*>(reply.get());
    // A send that succeeds but brings a reply of another type counts as a failure too.
    if (!sent || !answer) {
        ReportError(code, reason, request->repositoryPath, request->branch, CQMString());
        return false;
    }
    ShowResults(*answer, filtered != nullptr, branch, comparisonMethod);
    return true;
}

// Makes one pass over the answer and carries two things from entry to entry: localDirectory, the
// working directory of the last repository handled, and lastHeading, the last repository path
// written. The status letters decide which files get a line, and the total counts those files, not
// the repositories.
void CSCMCLILs::ShowResults(CSCMRequestGetFileListResp& answer, bool filtered,
                            const CQMString& branch, int32_t comparisonMethod) {
    const CSCMFileList* list = answer.fileList.Get();
    const uint32_t n = list ? list->GetCount() : 0;
    const bool allLetters = m_StatusLetters.IsEmpty();
    CQMString lastHeading;
    CQMString localDirectory;
    uint32_t shown = 0;
    for (uint32_t k = 1; k <= n; ++k) {
        const CSCMFileListObj* entry = list->Entry(k);
        if (!entry) continue;
        if (entry->IsSubRepository()) {
            // A search names every repository it looked in; only those with files get a line.
            if (filtered) {
                // For the list A, B, a file of B, C, the entries A and C are dropped, because
                // another repository or the end of the list follows them, and only B is printed.
                const CSCMFileListObj* following = k < n ? list->Entry(k + 1) : nullptr;
                if (!following || following->IsSubRepository()) continue;
            }
            const CQMString& path = entry->repositoryPath;
            int32_t width = int32_t(path.GetLength());
            // On a repository entry checkoutLocation is the working directory; on a file entry,
            // further down, the same field tells where the file was checked out to.
            localDirectory.Assign(entry->checkoutLocation);
            bool written = false;
            // Writes the path at most once per entry, whichever of the three conditions below asks
            // first. With only -sm given and the repository not cloaked, nothing is written here,
            // and the heading waits until a file passes the status test.
            auto writePath = [&] {
                if (written) return;
                outputText.AppendString(&path);
                lastHeading.Assign(path);
                written = true;
            };
            if (allLetters) writePath();
            if (m_ShowWorkingDirectories) {
                writePath();
                outputText.AppendUtf8(" [");
                outputText.AppendString(&localDirectory);
                outputText.AppendUtf8("]");
                // The 3 covers the space and the two brackets. A path of 8 with a directory of 6
                // gives 8 + 6 + 3 = 17, so 53 - 17 = 36 spaces come before the cloak mark.
                width += int32_t(localDirectory.GetLength()) + 3;
            }
            if (cloakedRepositories.IsRepositoryCloaked(branch, path, userName)) {
                writePath();
                outputText.AppendSpaces(kCloakedColumn - width);
                outputText.AppendUtf8(" [Cloaked]");
            }
            if (written) outputText.AppendUtf8("\n");
            // Dropped before the directory is tested: if the new repository has no usable working
            // directory, the member would otherwise still hold the hidden file of the previous
            // one.
            cachedHiddenFile.reset();
            // The working directory's hidden file follows renamed branches and repositories.
            if (IsUsableWorkingDirectory(localDirectory)) {
                cachedHiddenFile = std::make_unique<CSCMCachedClientHiddenFile>(localDirectory);
                CQMString uuid(answer.text);
                cachedHiddenFile->CheckAndUpdateHeader(branch, path, uuid, entry->ownRepositoryId);
            }
            FlushOutput();
            continue;
        }

        CQMString status;
        if (IsUsableWorkingDirectory(localDirectory) && IsListedLocalName(entry->name)) {
            LocalFileStatusText(localDirectory, entry->name, comparisonMethod, entry->version,
                                status);
        } else {
            status.SetFromUtf8Text("unknown status");
        }
        // Added before the letter test. That test looks for a word inside the text, so
        // current,pending commit still passes for -sc.
        if (entry->flags & kFileListPendingChange) status.AppendUtf8(",pending commit");
        bool show = allLetters;
        for (const StatusLetter& s : kStatusLetters) {
            if (!show && HasLetter(m_StatusLetters, s.letter) &&
                status.Find(s.word, 0, nullptr, false)) {
                show = true;
            }
        }
        if (show) {
            ++shown;
            // Applies to files whose repository line was held back by the status letters, and to
            // files of a repository other than the last heading. Otherwise the path already stands
            // above them.
            if (entry->repositoryPath.Compare(lastHeading, false) != 0) {
                outputText.AppendString(&entry->repositoryPath);
                outputText.AppendUtf8("\n");
                lastHeading.Assign(entry->repositoryPath);
            }
            const int32_t nameChars = CharacterCount(entry->name);
            outputText.AppendUtf8(" ");
            outputText.AppendString(&entry->name);
            outputText.AppendSpaces(kNameColumns - nameChars);
            outputText.AppendUtf8("  ");
            // Up to 31 characters, the name field ends at column 34. A name of 35 ends at 1 + 35 +
            // 2 = 38, and the padding shrinks to match: for current it is 49 - 7 - 38 = 4 spaces
            // instead of 8, so the status still ends at column 49.
            const int32_t statusStart = nameChars > kNameColumns ? nameChars + 3 : 34;
            outputText.AppendSpaces(kStatusEnd - CharacterCount(status) - statusStart);
            outputText.AppendString(&status);
            outputText.AppendUtf8("  ");
            CQMString type;
            type.SetFromUtf8Text(TypeColumnText(entry->fileType));
            AppendRightAligned(outputText, type, kTypeWidth);
            outputText.AppendUtf8("  ");
            CQMString date;
            entry->modified.FormatLocal(date, true);
            AppendRightAligned(outputText, date, kDateWidth);
            outputText.AppendUtf8("\n");
            // The second line appears only for a checked-out file, and its location part only when
            // the server names one.
            if (!entry->checkedOutBy.IsEmpty()) {
                outputText.AppendUtf8("   -checked out by ");
                outputText.AppendString(&entry->checkedOutBy.Get());
                if (!entry->checkoutLocation.IsEmpty()) {
                    outputText.AppendUtf8(" to [");
                    outputText.AppendString(&entry->checkoutLocation.Get());
                    outputText.AppendUtf8("]");
                }
                outputText.AppendUtf8("\n");
            }
        }
        // Flushing after each entry lets lines appear while the status of later files is still
        // being worked out.
        FlushOutput();
    }
    // Appended after the last flush, so the total is left in outputText for the caller. A null or
    // empty list goes straight here and reports 0.
    CQMString total;
    total.FormatSized(64, "           Total listed files: %u\n", shown);
    outputText.AppendString(&total);
}
