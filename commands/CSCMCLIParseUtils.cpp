#include "commands/CSCMCLIParseUtils.h"

#include <cstring>
#include <iterator>

#include "commands/CSCMCLICommand.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "core/containers/LArray.h"
#include "core/io/TextFileReader.h"
#include "core/text/CQMStringList.h"
#include "messages/PasswordField.h"

namespace {

// ---- Option parsing ----

struct Keyword {
    const char* word;
    uint32_t value;
};

constexpr Keyword kLocalFileTimes[] = {{"current", 0}, {"modify", 1}, {"checkin", 2}};
constexpr Keyword kKeywordExpansions[] = {{"default", 0}, {"off", 1}};
constexpr Keyword kFileTypes[] = {
    {"text", 2}, {"binary", 3}, {"mac_binary", 4}, {"utf8", 5}, {"utf16", 6}};
constexpr Keyword kCustomFieldModes[] = {{"default", 0}, {"copyparent", 1}};
constexpr Keyword kBranchTypes[] = {{"workspace", 0}, {"baseline", 1}, {"snapshot", 2}};
constexpr Keyword kLocalFileModes[] = {{"latest", 1}, {"original", 0}, {"leave", 2}};
constexpr Keyword kWritableFileActions[] = {{"prompt", 0}, {"replace", 1}, {"skip", 2}};
constexpr Keyword kBranchSecurities[] = {{"i", 3}, {"o", 4}, {"d", 5}};
constexpr Keyword kAttachPolicies[] = {{"enable", 1}, {"disable", 2}, {"require", 3}};
constexpr Keyword kEmailTypes[] = {{"internet", 1}, {"mapi", 2}, {"other", 3}};
constexpr Keyword kPhoneTypes[] = {
    {"work", 1}, {"fax", 2}, {"home", 3}, {"pager", 4}, {"mobile", 5}};
constexpr Keyword kEventTypes[] = {
    {"addtobranch", 2},
    {"addfrombranch", 3},
    {"checkin", 4},
    {"rebase", 5},
    {"rebasewithmerge", 6},
    {"promote", 7},
    {"label", 8},
    {"attachtodefect", 9},
    {"remove", 10},
    {"restore", 11},
    {"promoteto", 12},
    {"promotefromwithmerge", 13},
    {"promotefrom", 14},
    {"share", 15},
    {"breakshare", 16},
    {"branchrenamed", 17},
    {"branchremoved", 18},
    {"branchrestored", 19},
    {"filerenamed", 20},
    {"reporenamed", 21},
    {"branchdestroyed", 22},
    {"filedestroyed", 23},
    {"repodestroyed", 24},
    {"branchtypechange", 25},
    {"branchownerchange", 26},
    {"rollbackrebase", 27},
    {"rollbackpromote", 28},
    {"rollbackfile", 29},
    {"attachtotestcase", 33},
    {"attachtorequirement", 34},
    {"all", 0},
    {"allchanges", 0xFFFFFFFFu},
};

// The first entry whose word equals the text ignoring case.
template <size_t N>
bool LookUp(const Keyword (&table)[N], const char* text, uint32_t& out) {
    for (const Keyword& k : table) {
        if (strcasecmp(k.word, text) == 0) {
            out = k.value;
            return true;
        }
    }
    return false;
}

// A keyword option: the value as typed, or the message.
template <size_t N>
bool ParseKeyword(const Keyword (&table)[N], const CQMString& value, CQMString& errorText,
                  const char* message, uint32_t& out) {
    if (LookUp(table, value.GetText(), out)) return true;
    errorText.AppendUtf8(message);
    return false;
}

// Decimal digits only, within max. The user's numbers are never taken as 0 for bad text.
bool ReadDecimal(const char* text, uint64_t max, uint64_t& out) {
    if (!*text) return false;
    uint64_t v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + uint64_t(*p - '0');
        if (v > max) return false;
    }
    out = v;
    return true;
}

void Trimmed(CQMString& text) {
    text.Trim();
}

// The split of a value at its first ":" (Splitting at a colon): both parts trimmed.
enum class SplitResult { Ok, FormatError, QuoteError };
bool WrappedInDoubleQuotes(const char* text, uint32_t n) {
    return n >= 2 && text[0] == '"' && text[n - 1] == '"';
}

SplitResult SplitAtColon(const CQMString& value, CQMString& first, CQMString& second) {
    CQMString whole;
    const char* source = nullptr;
    // "a":"b" also looks like one quoted text; when both parts are quoted each on its own,
    // they are taken as the two parts, not as a:b with a quote left on each side.
    const char* rawColon = std::strchr(value.GetText(), ':');
    const bool eachQuoted =
        rawColon && WrappedInDoubleQuotes(value.GetText(), uint32_t(rawColon - value.GetText())) &&
        WrappedInDoubleQuotes(rawColon + 1, uint32_t(std::strlen(rawColon + 1)));
    const bool unquoted = !eachQuoted && CSCMCLIParseUtils::Unquote(value, whole);
    if (unquoted) {
        if (whole.IsEmpty()) return SplitResult::FormatError;
        source = whole.GetText();
    } else {
        if (value.IsEmpty() || !std::strchr(value.GetText(), ':')) return SplitResult::FormatError;
        source = value.GetText();
    }
    const char* colon = std::strchr(source, ':');
    CQMString a;
    CQMString b;
    if (colon) {
        a.SetFromUtf8(source, uint32_t(colon - source));
        b.SetFromUtf8Text(colon + 1);
    } else {
        a.SetFromUtf8Text(source);
    }
    if (!unquoted) {
        CQMString qa;
        CQMString qb;
        if (!CSCMCLIParseUtils::Unquote(a, qa) || !CSCMCLIParseUtils::Unquote(b, qb)) {
            WipePassword(a);
            WipePassword(b);
            return SplitResult::QuoteError;
        }
        WipePassword(a);
        WipePassword(b);
        a.Assign(qa);
        b.Assign(qb);
        WipePassword(qa);
        WipePassword(qb);
    }
    Trimmed(a);
    Trimmed(b);
    first.Assign(a);
    second.Assign(b);
    WipePassword(whole);
    WipePassword(a);
    WipePassword(b);
    return SplitResult::Ok;
}

// Unquoted and not empty, with the two messages of the option.
bool UnquoteNonEmpty(const CQMString& value, CQMString& errorText, const char* quoteMessage,
                     const char* emptyMessage, CQMString& out) {
    CQMString text;
    if (!CSCMCLIParseUtils::Unquote(value, text)) {
        errorText.AppendUtf8(quoteMessage);
        return false;
    }
    if (text.IsEmpty()) {
        errorText.AppendUtf8(emptyMessage);
        return false;
    }
    out.Assign(text);
    return true;
}

// SplitAtColon with the option's two messages.
bool SplitOrReport(const CQMString& value, CQMString& errorText, const char* formatMessage,
                   const char* quoteMessage, CQMString& first, CQMString& second) {
    switch (SplitAtColon(value, first, second)) {
        case SplitResult::FormatError:
            errorText.AppendUtf8(formatMessage);
            return false;
        case SplitResult::QuoteError:
            errorText.AppendUtf8(quoteMessage);
            return false;
        case SplitResult::Ok:
            break;
    }
    return true;
}

bool HasChar(const CQMString& text, char c) {
    return std::strchr(text.GetText(), c) != nullptr;
}

constexpr uint32_t kMaxRepositoryNameBytes = 255;
constexpr const char* kSpecialCharacter = "You probably used a special character \\\" on option ";

}  // namespace

// ---- The frame ----

bool CSCMCLIParseUtils::RunParseFrame(CSCMCLICommand& command, CQMStringList& arguments,
                                      const ParseFrame& frame, const OptionHandler& onOption,
                                      const ArgumentHandler& onArgument) {
    command.errorText.SetFromUtf8Text(frame.prefix);
    const uint32_t count = arguments.GetCount();
    if (frame.needsArgument && count < 3) {
        AppendAll(command.errorText,
                  {"At least 1 input parameter expected for this command.\n", frame.syntax});
        return false;
    }
    auto isHelp = [](const CQMString* item) {
        const char* t = item ? item->GetText() : "";
        return t[0] == '-' && (t[1] == 'h' || t[1] == 'H');
    };
    auto giveHelp = [&] {
        command.outputText.SetFromUtf8Text(frame.syntax);
        command.outputText.AppendUtf8(frame.description);
        return false;
    };
    if (count >= 3) {
        const CQMString* first = arguments.StringAt(3);
        if (isHelp(first)) return giveHelp();
        if (frame.firstArgumentMessage && first && first->GetText()[0] == '-') {
            AppendAll(command.errorText, {frame.firstArgumentMessage, frame.syntax});
            return false;
        }
    }
    bool ok = true;
    bool commentGiven = false;
    for (uint32_t i = 3; ok && i <= count; ++i) {
        const CQMString* item = arguments.StringAt(i);
        const CQMString empty;
        const CQMString& text = item ? *item : empty;
        if (text.GetText()[0] != '-') {
            ok = onArgument(text);
            continue;
        }
        if (isHelp(&text)) return giveHelp();
        const char typed = text.GetText()[1];
        const char letter = char(typed >= 'A' && typed <= 'Z' ? typed - 'A' + 'a' : typed);
        CQMString value;
        if (typed) value.SetFromUtf8Text(text.GetText() + 2);
        switch (onOption(letter, value)) {
            case OptionResult::Accepted:
                if (letter == 'c') commentGiven = true;
                break;
            case OptionResult::Failed:
                ok = false;
                break;
            case OptionResult::Unknown: {
                const char typedText[2] = {typed, 0};
                AppendAll(command.errorText,
                          {"The entered -", typedText, " option is not supported.\n"});
                ok = false;
                break;
            }
        }
    }
    if (!ok) {
        command.errorText.AppendUtf8(frame.syntax);
        return false;
    }
    if (frame.comment && !commentGiven) {
        return CSCMCLIConsoleReaders::ReadConsoleLine(*frame.comment, command.errorText,
                                                      frame.emptyCommentAllowed);
    }
    return true;
}

// ---- Option values ----

bool CSCMCLIParseUtils::Unquote(const CQMString& value, CQMString& out) {
    const char* t = value.GetText();
    const uint32_t n = value.GetLength();
    CQMString result;
    if (n <= 1) {
        result.Assign(value);
    } else if (t[0] == '"' || t[n - 1] == '"') {
        if (t[0] != '"' || t[n - 1] != '"') {
            out.Assign(value);
            return false;
        }
        result.SetFromUtf8(t + 1, n - 2);
    } else if (t[0] == '\'' && t[n - 1] == '\'') {
        result.SetFromUtf8(t + 1, n - 2);
    } else {
        result.Assign(value);
    }
    result.Trim();
    out.Assign(result);
    WipePassword(result);
    return true;
}

bool CSCMCLIParseUtils::ParseBranch(const CQMString& value, CQMString& errorText,
                                    CQMString& branch) {
    return UnquoteNonEmpty(value, errorText, "Incorrect quotation for branch.\n",
                           "Branch name expected.\n", branch);
}

bool CSCMCLIParseUtils::ParseComment(const CQMString& value, CQMString& errorText,
                                     CQMString& comment) {
    if (value.IsEmpty()) {
        errorText.AppendUtf8("Comment expected following the option.\n");
        return false;
    }
    const char form = char(std::tolower(static_cast<unsigned char>(value.GetText()[0])));
    if (form == '-') {
        if (value.GetLength() != 1) {
            errorText.AppendUtf8("Incorrect comment format.\n");
            return false;
        }
        comment.Clear();
        return true;
    }
    CQMString rest;
    if (form != 'c' && form != 'p') {
        errorText.AppendUtf8("Incorrect comment format.\n");
        return false;
    }
    if (!Unquote(CQMString(value.GetText() + 1), rest)) {
        errorText.AppendUtf8("Incorrect comment format.\n");
        return false;
    }
    if (form == 'c') {
        if (rest.IsEmpty()) {
            errorText.AppendUtf8("Comment is missing.\n");
            return false;
        }
        comment.Assign(rest);
        return true;
    }
    if (rest.IsEmpty()) {
        errorText.AppendUtf8("Comment file path is missing.\n");
        return false;
    }
    CQMString text;
    if (!ReadTextFile(rest, text)) {
        AppendAll(errorText, {"File ", rest.GetText(), " does not exist. Check the file path.\n"});
        return false;
    }
    text.Trim();
    comment.Assign(text);
    return true;
}

bool CSCMCLIParseUtils::ParseLocalFileTime(const CQMString& value, CQMString& errorText,
                                           uint32_t& out) {
    return ParseKeyword(kLocalFileTimes, value, errorText,
                        "Incorrect value to set local file date.\n", out);
}

bool CSCMCLIParseUtils::ParseVersion(const CQMString& value, CQMString& errorText, CQMString& first,
                                     CQMString* second) {
    if (!second) {
        CQMString version;
        if (!Unquote(value, version)) {
            errorText.AppendUtf8("Incorrect quotation for version.\n");
            return false;
        }
        if (version.IsEmpty()) {
            errorText.AppendUtf8("Version expected following the option.\n");
            return false;
        }
        first.Assign(version);
        return true;
    }
    CQMString a;
    CQMString b;
    if (!SplitOrReport(value, errorText, "Incorrect input format of version option.\n",
                       "Incorrect quotation of version option.\n", a, b)) {
        return false;
    }
    first.Assign(a);
    second->Assign(b);
    return true;
}

bool CSCMCLIParseUtils::ParseVersionRange(const CQMString& value, CQMString& errorText,
                                          CQMString& first, CQMString& second) {
    CQMString a;
    CQMString b;
    if (!ParseVersion(value, errorText, a, &b)) return false;
    if (b.IsEmpty()) {
        errorText.AppendUtf8("Only 1 version number specified.\n");
        return false;
    }
    first.Assign(a);
    second.Assign(b);
    return true;
}

bool CSCMCLIParseUtils::ParseUserPassword(const CQMString& value, CQMString& errorText,
                                          CQMString& user, CQMString* password,
                                          uint8_t& singleSignOn) {
    singleSignOn = 0;
    if (value.GetText()[0] == '+') {
        singleSignOn = 1;
        return true;
    }
    if (!password) {
        CQMString name;
        if (!Unquote(value, name)) {
            errorText.AppendUtf8("Incorrect quotation for username.\n");
            return false;
        }
        if (name.IsEmpty()) {
            errorText.AppendUtf8("Username expected.\n");
            return false;
        }
        if (HasChar(name, ':')) {
            errorText.AppendUtf8("colon character not allowed in username.\n");
            return false;
        }
        user.Assign(name);
        return true;
    }
    CQMString name;
    CQMString secret;
    bool ok = false;
    if (!SplitOrReport(value, errorText, "Incorrect input format of username/password.\n",
                       "Incorrect quotation of username/password input.\n", name, secret)) {
    } else if (HasChar(name, ':') || HasChar(secret, ':')) {
        errorText.AppendUtf8("colon character not allowed in username or password.\n");
    } else if (name.IsEmpty() && secret.IsEmpty()) {
        errorText.AppendUtf8("Both username and password cannot be empty.\n");
    } else {
        user.Assign(name);
        WipePassword(*password);
        password->Assign(secret);
        ok = true;
    }
    WipePassword(secret);
    return ok;
}

bool CSCMCLIParseUtils::ParseUserName(const CQMString& value, CQMString& errorText,
                                      CQMString& user) {
    if (value.GetText()[0] == '+') {
        errorText.AppendUtf8("Username expected.\n");
        return false;
    }
    uint8_t notALogin = 0;
    return ParseUserPassword(value, errorText, user, nullptr, notALogin);
}

bool CSCMCLIParseUtils::ParseOtherLogin(const CQMString& value, CQMString& errorText,
                                        CQMString& user, CQMString& password) {
    if (value.GetText()[0] == '+') {
        errorText.AppendUtf8("Username expected.\n");
        return false;
    }
    uint8_t notThisLogin = 0;
    return ParseUserPassword(value, errorText, user, &password, notThisLogin);
}

bool CSCMCLIParseUtils::ParseServerPort(const CQMString& value, CQMString& errorText,
                                        CQMString& server, int32_t& port) {
    const char* text = value.GetText();
    const char* colon = std::strchr(text, ':');
    if (value.IsEmpty() || !colon) {
        errorText.AppendUtf8("Incorrect input format of host address/port.\n");
        return false;
    }
    if (colon == text) {
        errorText.AppendUtf8("Server address expected.\n");
        return false;
    }
    server.SetFromUtf8(text, uint32_t(colon - text));
    const CQMString portText(colon + 1);
    if (CQMString::ToInt(&portText) == 0) {
        errorText.AppendUtf8("Port number of server expected.\n");
        return false;
    }
    // The text must be the port's own decimal form: no sign, blank, leading zero or trailing
    // text, and a port a connection can use.
    uint64_t number = 0;
    if (portText.GetText()[0] == '0' || !ReadDecimal(portText.GetText(), 65535, number)) {
        errorText.AppendUtf8("Incorrect input format of host address/port.\n");
        return false;
    }
    port = int32_t(number);
    return true;
}

bool CSCMCLIParseUtils::ParseAttachPolicy(const CQMString& value, CQMString& errorText,
                                          uint32_t& defects, uint32_t& testCases,
                                          uint32_t& requirements) {
    const char* text = value.GetText();
    const char* colon = std::strrchr(text, ':');
    CQMString word(text);
    if (colon) word.SetFromUtf8(text, uint32_t(colon - text));
    uint32_t policy = 0;
    uint32_t target = 0;
    constexpr Keyword kTargets[] = {{"defect", 1}, {"testcase", 2}, {"requirement", 3}};
    if (!LookUp(kAttachPolicies, word.GetText(), policy) ||
        (colon && !LookUp(kTargets, colon + 1, target))) {
        errorText.AppendUtf8("Incorrect value to set defect attachment status.\n");
        return false;
    }
    if (target == 0 || target == 1) defects = policy;
    if (target == 0 || target == 2) testCases = policy;
    if (target == 0 || target == 3) requirements = policy;
    return true;
}

bool CSCMCLIParseUtils::ParseIdList(const CQMString& value, CQMString& errorText, LArray& list) {
    const char* p = value.GetText();
    if (!*p) {
        errorText.AppendUtf8("Defect numbers expected.\n");
        return false;
    }
    for (;;) {
        const char* end = std::strchr(p, ':');
        CQMString piece(p);
        if (end) piece.SetFromUtf8(p, uint32_t(end - p));
        uint64_t number = 0;
        if (!ReadDecimal(piece.GetText(), UINT32_MAX, number)) {
            errorText.AppendUtf8("Defect numbers expected.\n");
            return false;
        }
        const uint32_t id = uint32_t(number);
        list.Insert(1, LArray::kLast, &id, 0);
        if (!end) return true;
        p = end + 1;
    }
}

bool CSCMCLIParseUtils::ParseDateRange(const CQMString& value, CQMString& errorText,
                                       COVDateTime& from, COVDateTime& to) {
    constexpr uint32_t kDateBytes = 8;
    const char* text = value.GetText();
    COVDateTime a;
    COVDateTime b;
    CQMString firstText;
    firstText.SetFromUtf8(text, value.GetLength() >= kDateBytes ? kDateBytes : 0);
    if (value.GetLength() != 2 * kDateBytes + 1 || text[kDateBytes] != ':' ||
        !a.ParseDate(firstText.GetText()) || !b.ParseDate(text + kDateBytes + 1)) {
        errorText.AppendUtf8("Incorrect input format of date range (-dyyyymmdd:yyyymmdd).\n");
        return false;
    }
    from = a;
    to = b;
    return true;
}

bool CSCMCLIParseUtils::ParseKeywordExpansion(const CQMString& value, CQMString& errorText,
                                              uint32_t& out) {
    return ParseKeyword(kKeywordExpansions, value, errorText,
                        "Incorrect option format for keyword expansion.\n", out);
}

bool CSCMCLIParseUtils::ParseFileType(const CQMString& value, CQMString& errorText, uint32_t& out) {
    return ParseKeyword(kFileTypes, value, errorText, "Incorrect option format for file type.\n",
                        out);
}

bool CSCMCLIParseUtils::CheckNoValue(const CQMString& value, const char* name, CQMString& errorText,
                                     bool& flag) {
    if (!value.IsEmpty()) {
        AppendAll(errorText, {"No value expected following option ", name, ".\n"});
        return false;
    }
    flag = true;
    return true;
}

CSCMCLIParseUtils::OptionResult CSCMCLIParseUtils::SetFlag(const CQMString& value, const char* name,
                                                           CQMString& errorText, uint8_t& out) {
    bool on = false;
    const bool ok = CheckNoValue(value, name, errorText, on);
    if (ok) out = 1;
    return Done(ok);
}

CSCMCLIParseUtils::OptionResult CSCMCLIParseUtils::SetOnOff(const CQMString& value,
                                                            const char* name, CQMString& errorText,
                                                            uint8_t& out) {
    bool on = false;
    const bool ok = ParseOnOffFlag(value, name, errorText, on);
    if (ok) out = on ? 1 : 0;
    return Done(ok);
}

bool CSCMCLIParseUtils::CheckValueRequired(const CQMString& value, const char* name,
                                           CQMString& errorText, bool& hasF, bool& hasE,
                                           bool& hasL) {
    if (value.IsEmpty()) {
        AppendAll(errorText, {"Value expected on following option ", name, ".\n"});
        return false;
    }
    const char* t = value.GetText();
    hasF = std::strpbrk(t, "Ff") != nullptr;
    hasE = std::strpbrk(t, "Ee") != nullptr;
    hasL = std::strpbrk(t, "Ll") != nullptr;
    return true;
}

bool CSCMCLIParseUtils::ParseOnOffFlag(const CQMString& value, const char* name,
                                       CQMString& errorText, bool& flag) {
    if (value.IsEmpty() || value == "-") {
        flag = value.IsEmpty();
        return true;
    }
    AppendAll(errorText, {"Incorrect option format of ", name, ".\n"});
    return false;
}

bool CSCMCLIParseUtils::ParseQuotedValue(const CQMString& value, const char* name,
                                         bool emptyAllowed, CQMString& errorText, CQMString& out) {
    CQMString text;
    if (!Unquote(value, text)) {
        AppendAll(errorText, {"Incorrect quotation for ", name, ".\n"});
        return false;
    }
    if (text.IsEmpty() && !emptyAllowed) {
        AppendAll(errorText, {name, " expected.\n"});
        return false;
    }
    out.Assign(text);
    return true;
}

bool CSCMCLIParseUtils::ParseTimestamp(const CQMString& value, CQMString& errorText,
                                       COVDateTime& out) {
    constexpr uint32_t kTimestampBytes = 16;
    COVDateTime local;
    // Exactly the sixteen characters of a moment: nothing after it is dropped unseen.
    if (value.GetLength() != kTimestampBytes || !local.ParseDateTime(value.GetText()) ||
        !local.IsValid()) {
        errorText.AppendUtf8("Incorrect input format of timestamp (-tyyyymmddhh:mm:ss).\n");
        return false;
    }
    COVDateTime utc;
    COVDateTime::ConvertFromLocal(local, utc);
    out = utc;
    return true;
}

bool CSCMCLIParseUtils::ParseCustomFieldMode(const CQMString& value, CQMString& errorText,
                                             uint32_t& out) {
    return ParseKeyword(kCustomFieldModes, value, errorText,
                        "Incorrect value for custom field option.\n", out);
}

bool CSCMCLIParseUtils::ParseBranchType(const CQMString& value, CQMString& errorText,
                                        uint32_t& out) {
    return ParseKeyword(kBranchTypes, value, errorText, "Incorrect value for branch type option.\n",
                        out);
}

// A quoted option value read as a decimal number up to max.
bool ParseBoundedNumber(const CQMString& value, const char* name, uint64_t max,
                        CQMString& errorText, uint64_t& out) {
    CQMString text;
    if (!CSCMCLIParseUtils::ParseQuotedValue(value, name, false, errorText, text)) return false;
    if (!ReadDecimal(text.GetText(), max, out)) {
        AppendAll(errorText, {name, " expects a valid number.\n"});
        return false;
    }
    return true;
}

bool CSCMCLIParseUtils::ParseNumber(const CQMString& value, const char* name, CQMString& errorText,
                                    uint32_t& out) {
    uint64_t number = 0;
    if (!ParseBoundedNumber(value, name, UINT32_MAX, errorText, number)) return false;
    out = uint32_t(number);
    return true;
}

bool CSCMCLIParseUtils::ParseExpansionLevel(const CQMString& value, CQMString& errorText,
                                            int16_t& out) {
    uint64_t number = 0;
    if (!ParseBoundedNumber(value, "ExpansionLevel", INT16_MAX, errorText, number)) return false;
    out = int16_t(number);
    return true;
}

bool CSCMCLIParseUtils::ParseLocalFileMode(const CQMString& value, CQMString& errorText,
                                           uint32_t& out) {
    return ParseKeyword(kLocalFileModes, value, errorText,
                        "Incorrect value to handle a local file.\n", out);
}

bool CSCMCLIParseUtils::ParseKeepLock(const CQMString& value, CQMString& errorText, bool& keep,
                                      bool& exclusive) {
    if (value.IsEmpty() || value == "e") {
        keep = true;
        exclusive = !value.IsEmpty();
        return true;
    }
    errorText.AppendUtf8("Incorrect option format of keep-lock.\n");
    return false;
}

bool CSCMCLIParseUtils::ParseWritableFileAction(const CQMString& value, CQMString& errorText,
                                                uint32_t& out) {
    return ParseKeyword(kWritableFileActions, value, errorText,
                        "Incorrect value to set writable file operation.\n", out);
}

bool CSCMCLIParseUtils::CheckItemName(const CQMString& value, const char* name, bool repositoryForm,
                                      CQMString& errorText, CQMString& out) {
    CQMString item;
    if (!ParseQuotedValue(value, name, false, errorText, item)) return false;
    if (repositoryForm) {
        item.ReplaceChar('\\', '/');
        if (!(item == "/")) item.TrimLeftChars("/");
    }
    if (HasChar(item, '"')) {
        AppendAll(errorText, {kSpecialCharacter, name, ".\n"});
        return false;
    }
    if (item.GetLength() > kMaxRepositoryNameBytes) {
        errorText.AppendUtf8("Repository name length cannot be larger than 255.");
        return false;
    }
    out.Assign(item);
    return true;
}

bool CSCMCLIParseUtils::ParseEventType(const CQMString& keyword, CQMString& errorText,
                                       uint32_t& out) {
    if (LookUp(kEventTypes, keyword.GetText(), out)) return true;
    // The whole keyword goes into the message, whatever its length.
    AppendAll(errorText, {"Unrecognized action \"", keyword.GetText(), "\"!\n."});
    return false;
}

bool CSCMCLIParseUtils::ParseEventExpression(const CQMString& value, CQMString& errorText,
                                             CQMString& out) {
    return UnquoteNonEmpty(value, errorText, "Incorrect quotation for event expression.\n",
                           "expression expected.\n", out);
}

bool CSCMCLIParseUtils::ParseLabelExpression(const CQMString& value, CQMString& errorText,
                                             CQMString& out) {
    return UnquoteNonEmpty(value, errorText, "Incorrect quotation for label expression.\n",
                           "expression expected.\n", out);
}

bool CSCMCLIParseUtils::ParseBranchSecurity(const CQMString& value, CQMString& errorText,
                                            uint32_t& out) {
    return ParseKeyword(kBranchSecurities, value, errorText,
                        "Incorrect value for branch own security option.\n", out);
}

bool CSCMCLIParseUtils::ParseLocalDirectory(const CQMString& value, CQMString& errorText,
                                            CQMString& out) {
    constexpr const char* kName = "Local directory";
    CQMString directory;
    if (!ParseQuotedValue(value, kName, false, errorText, directory)) return false;
    if (HasChar(directory, '"')) {
        AppendAll(errorText, {kSpecialCharacter, kName, ".\n"});
        return false;
    }
    out.Assign(directory);
    return true;
}

bool CSCMCLIParseUtils::ParseCompanyAddress(const CQMString& value, CQMString& errorText,
                                            CQMString& company, CQMString& address) {
    CQMString a;
    CQMString b;
    if (!SplitOrReport(value, errorText, "Incorrect input format of company name/address.\n",
                       "Incorrect quotation of company name/address input.\n", a, b)) {
        return false;
    }
    if (a.IsEmpty()) {
        errorText.AppendUtf8("No company name provided.\n");
        return false;
    }
    company.Assign(a);
    address.Assign(b);
    return true;
}

namespace {

// "type:rest" with the type from a table; the rest as it stands.
bool ParseTypedEntry(const CQMString& value, CQMString& errorText, const Keyword* table, size_t n,
                     const char* formatMessage, const char* typeMessage,
                     const char* unsupportedMessage, uint16_t& type, CQMString& rest) {
    const char* text = value.GetText();
    const char* colon = std::strchr(text, ':');
    if (value.IsEmpty() || !colon) {
        errorText.AppendUtf8(formatMessage);
        return false;
    }
    if (colon == text) {
        errorText.AppendUtf8(typeMessage);
        return false;
    }
    CQMString word;
    word.SetFromUtf8(text, uint32_t(colon - text));
    for (size_t k = 0; k < n; ++k) {
        if (strcasecmp(table[k].word, word.GetText()) == 0) {
            type = uint16_t(table[k].value);
            rest.SetFromUtf8Text(colon + 1);
            return true;
        }
    }
    errorText.AppendUtf8(unsupportedMessage);
    return false;
}

}  // namespace

bool CSCMCLIParseUtils::ParseEmail(const CQMString& value, CQMString& errorText, uint16_t& type,
                                   CQMString& address) {
    return ParseTypedEntry(value, errorText, kEmailTypes, std::size(kEmailTypes),
                           "Incorrect input format of email type/address.\n",
                           "Email type expected.\n", "unsupported email type.\n", type, address);
}

bool CSCMCLIParseUtils::ParsePhone(const CQMString& value, CQMString& errorText, uint16_t& type,
                                   CQMString& number) {
    return ParseTypedEntry(value, errorText, kPhoneTypes, std::size(kPhoneTypes),
                           "Incorrect input format of phone type/number.\n",
                           "Phone type expected.\n", "Unsupported phone type.\n", type, number);
}

bool CSCMCLIParseUtils::ParsePhoneList(const CQMString& value, CQMString& errorText,
                                       uint16_t types[2], CQMString numbers[2], uint32_t& count) {
    const char* text = value.GetText();
    const char* semicolon = std::strchr(text, ';');
    if (value.IsEmpty() || semicolon == text) {
        errorText.AppendUtf8("Incorrect input format of phone type/number.\n");
        return false;
    }
    CQMString first(text);
    if (semicolon) first.SetFromUtf8(text, uint32_t(semicolon - text));
    uint16_t t[2] = {0, 0};
    CQMString n[2];
    if (!ParsePhone(first, errorText, t[0], n[0])) return false;
    if (semicolon && !ParsePhone(CQMString(semicolon + 1), errorText, t[1], n[1])) return false;
    count = semicolon ? 2 : 1;
    for (uint32_t k = 0; k < count; ++k) {
        types[k] = t[k];
        numbers[k].Assign(n[k]);
    }
    return true;
}

bool CSCMCLIParseUtils::ParseCustomFieldValue(const CQMString& value, CQMString& errorText,
                                              uint32_t& id, CQMString& text) {
    CQMString a;
    CQMString b;
    uint64_t number = 0;
    if (!SplitOrReport(value, errorText, "Incorrect input format of custom field value option.\n",
                       "Incorrect quotation of custom field value option.\n", a, b)) {
        return false;
    }
    if (!ReadDecimal(a.GetText(), UINT32_MAX, number)) {
        errorText.AppendUtf8("Incorrect input format of custom field value option.\n");
        return false;
    }
    id = uint32_t(number);
    text.Assign(b);
    return true;
}

CSCMCLIParseUtils::OptionResult CSCMCLIParseUtils::ParseConnectionOption(CSCMCLICommand& command,
                                                                         char letter,
                                                                         const CQMString& value) {
    bool ok = false;
    if (letter == 'y') {
        ok = ParseUserPassword(value, command.errorText, command.userName, &command.password,
                               command.singleSignOnFlag);
    } else if (letter == 'z') {
        ok = ParseServerPort(value, command.errorText, command.serverAddress, command.port);
    } else {
        return OptionResult::Unknown;
    }
    return ok ? OptionResult::Accepted : OptionResult::Failed;
}

bool CSCMCLIParseUtils::AddItemArgument(const CQMString& argument, CQMString& errorText,
                                        CQMStringList& items) {
    CQMString item;
    if (!CheckItemName(argument, "file/repository", false, errorText, item)) return false;
    items.AddText(item.GetText());
    return true;
}
