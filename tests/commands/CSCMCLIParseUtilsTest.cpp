/*
 * Drives the command-line parsers and console readers with tables of inputs, checking the result,
 * the stored values and the exact message for a refusal. A parser gets the value that follows an
 * option letter, fills the caller's places and reports a refusal through the caller's error text.
 * Places start with marker values such as "kept" or 77, which shows whether a refused input left
 * them alone. The console readers take their input from a scripted console that a scope object
 * installs for the length of a block. The last tests run whole argument lists through
 * RunParseFrame, which hands options and items to the callbacks of a small command and leaves its
 * texts in errorText and outputText.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "commands/CSCMCLICommand.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/CSCMCLIPromoteTexts.h"
#include "core/containers/LList.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "tests/core/io/TestFiles.h"

namespace {

TEST(CSCMCLIParseUtils, PromoteStatusTexts) {
    // Status 7 is the first one past the known values and 0xFFFFFFFF is the largest possible, so
    // both must fall to "unknown" and not index beyond a table. Statuses 2, 3 and 6 read the same
    // in preview and afterwards.
    const struct {
        uint32_t status;
        const char* preview;
        const char* done;
    } cases[] = {
        {0, "Will promote", "Promoted"},
        {1, "Will rebase", "Rebased"},
        {2, "None", "None"},
        {3, "User action required", "User action required"},
        {4, "Will not promote", "Could not promote"},
        {5, "Will not rebase", "Could not rebase"},
        {6, "User action required", "User action required"},
        {7, "unknown", "unknown"},
        {0xFFFFFFFFu, "unknown", "unknown"},
    };
    // One text serves all the calls, so a function that appended to it and did not replace it
    // would fail from the second call on.
    CQMString text;
    for (const auto& c : cases) {
        CSCMCLIPromoteTexts::GetPromoteStatusText(c.status, true, text);
        EXPECT_STREQ(text.GetText(), c.preview) << c.status;
        CSCMCLIPromoteTexts::GetPromoteStatusText(c.status, false, text);
        EXPECT_STREQ(text.GetText(), c.done) << c.status;
    }
}

// The actions whose text depends on the entry, the preview flag, the status or the direction,
// and the ends of the table.
TEST(CSCMCLIParseUtils, PromoteActionTexts) {
    // In action 21 the direction picks the side that is named, and status 6 swaps it. Promoting
    // with status 6 gives "Child share broken", but with status 0 "Broke parent share"; the other
    // direction gives the opposite side in both wordings. Action 23 is the first past the table.
    const struct {
        uint32_t action;
        bool preview;
        uint32_t status;
        bool isFile;
        bool promote;
        const char* expected;
    } cases[] = {
        {0, false, 0, true, true, "Modified file"},
        {5, false, 0, true, true, "Auto-merge conflict (renamed)"},
        {6, false, 0, true, true, "New file"},
        {6, false, 0, false, true, "New repository"},
        {7, false, 0, true, true, "New file because target removed"},
        {7, false, 0, false, true, "New repository because target removed"},
        {8, true, 0, true, true, "Will not remove"},
        {8, false, 0, true, true, "Did not remove"},
        {9, true, 0, true, true, "Will not remove (renamed)"},
        {9, false, 0, true, true, "Did not remove (renamed)"},
        {10, true, 0, true, true, "Will remove"},
        {10, false, 0, true, true, "Removed"},
        {11, false, 0, true, true, "File checked out"},
        {20, false, 0, true, true, "Error"},
        {21, false, 6, true, true, "Child share broken"},
        {21, false, 6, true, false, "Parent share broken"},
        {21, false, 0, true, true, "Broke parent share"},
        {21, false, 3, true, false, "Broke child share"},
        {22, false, 0, true, true, "Name conflicts with existing file or repository"},
        {23, false, 0, true, true, "Unknown"},
        {0xFFFFFFFFu, false, 0, true, true, "Unknown"},
    };
    CQMString text;
    for (const auto& c : cases) {
        CSCMCLIPromoteTexts::GetPromoteActionText(c.action, c.preview, c.status, c.isFile,
                                                  c.promote, text);
        EXPECT_STREQ(text.GetText(), c.expected) << c.action;
    }
}

using P = CSCMCLIParseUtils;

// One value through a parser that fills one text: accepted or not, the text, the message.
struct TextCase {
    const char* value;
    bool ok;
    const char* out;      // on failure: the place keeps "kept"
    const char* message;  // appended on failure
};

void CheckTextParser(const char* what,
                     const std::function<bool(const CQMString&, CQMString&, CQMString&)>& parse,
                     std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) {
        // The error text starts with "x: " to prove that a parser appends its message and does not
        // overwrite what the caller has put there, such as a command's prefix. After a success the
        // text must still be just "x: ".
        CQMString error("x: ");
        CQMString out("kept");
        const bool ok = parse(CQMString(c.value), error, out);
        EXPECT_EQ(ok, c.ok) << what << " [" << c.value << "]";
        EXPECT_STREQ(out.GetText(), c.ok ? c.out : "kept") << what << " [" << c.value << "]";
        EXPECT_EQ(std::string(error.GetText()), std::string("x: ") + (c.ok ? "" : c.message))
            << what << " [" << c.value << "]";
    }
}

TEST(CSCMCLIParseUtils, Unquote) {
    // Blanks are trimmed outside and again inside the quotes, so the value " My Branch " in double
    // quotes becomes My Branch. A lone quote of one byte is kept as text. An unpaired double quote
    // at either end is refused, while an unpaired apostrophe is ordinary text. The output is
    // filled even on refusal, with the input as it came.
    const struct {
        const char* in;
        bool ok;
        const char* out;
    } cases[] = {
        {"", true, ""},
        {" ", true, ""},
        {"\"", true, "\""},
        {"\"\"", true, ""},
        {"''", true, ""},
        {"\" My Branch \"", true, "My Branch"},
        {"' single '", true, "single"},
        {"'half", true, "'half"},
        {" plain ", true, "plain"},
        {"\"Main", false, "\"Main"},
        {"Main\" ", true, "Main\""},  // the value ends in a blank, not a quote
        {"Main\"", false, "Main\""},
    };
    for (const auto& c : cases) {
        CQMString out;
        EXPECT_EQ(P::Unquote(CQMString(c.in), out), c.ok) << c.in;
        EXPECT_STREQ(out.GetText(), c.out) << c.in;
    }
}

TEST(CSCMCLIParseUtils, TextOptions) {
    // Quotes are taken off before the test for emptiness, so a pair of apostrophes with nothing
    // inside gets the same message as no value at all.
    CheckTextParser("branch", P::ParseBranch,
                    {{"Main", true, "Main", ""},
                     {"\"My Branch\"", true, "My Branch", ""},
                     {"\"Main", false, "", "Incorrect quotation for branch.\n"},
                     {"", false, "", "Branch name expected.\n"},
                     {"''", false, "", "Branch name expected.\n"}});
    // The first byte picks the form: a lone dash is an empty comment, c is followed by the text
    // itself and p by the path of a file to read. The letter is matched without regard to case, as
    // CFixed shows. A dash with more after it is refused, and so are c and p with nothing behind
    // them, each with its own message.
    CheckTextParser("comment", P::ParseComment,
                    {{"-", true, "", ""},
                     {"cFixed it", true, "Fixed it", ""},
                     {"CFixed", true, "Fixed", ""},
                     {"c\"quoted\"", true, "quoted", ""},
                     {"", false, "", "Comment expected following the option.\n"},
                     {"-x", false, "", "Incorrect comment format.\n"},
                     {"xyz", false, "", "Incorrect comment format.\n"},
                     {"c\"open", false, "", "Incorrect comment format.\n"},
                     {"c", false, "", "Comment is missing.\n"},
                     {"p", false, "", "Comment file path is missing.\n"},
                     {"p/nonexistent/c.txt", false, "",
                      "File /nonexistent/c.txt does not exist. Check the file path.\n"}});
    // ParseQuotedValue takes a name for its messages and a flag besides the usual three arguments,
    // so this wraps it into the shape CheckTextParser calls. The inner lambda holds the flag by
    // value because it lives on after the outer call has returned.
    auto quoted = [](bool emptyAllowed) {
        return [emptyAllowed](const CQMString& v, CQMString& e, CQMString& o) {
            return P::ParseQuotedValue(v, "changelist", emptyAllowed, e, o);
        };
    };
    CheckTextParser("quoted", quoted(false),
                    {{"'Fix 12'", true, "Fix 12", ""},
                     {"", false, "", "changelist expected.\n"},
                     {"\"x", false, "", "Incorrect quotation for changelist.\n"}});
    // With empty values allowed, a quoted nothing is a success that clears the output, where the
    // table above has a refusal for the empty value.
    CheckTextParser("quoted, empty allowed", quoted(true), {{"\"\"", true, "", ""}});
    CheckTextParser("event expression", P::ParseEventExpression,
                    {{"a&b", true, "a&b", ""},
                     {"", false, "", "expression expected.\n"},
                     {"\"a", false, "", "Incorrect quotation for event expression.\n"}});
    CheckTextParser("label expression", P::ParseLabelExpression,
                    {{"\"", true, "\"", ""},  // one byte is taken as it stands
                     {"\"x", false, "", "Incorrect quotation for label expression.\n"}});
    // Quotes around the whole path are dropped, which is how a path with a blank is given. A quote
    // left inside the path is refused with a message of its own.
    CheckTextParser("local directory", P::ParseLocalDirectory,
                    {{"\"/home/j d\"", true, "/home/j d", ""},
                     {"/a\"b", false, "",
                      "You probably used a special character \\\" on option Local directory.\n"},
                     {"", false, "", "Local directory expected.\n"}});
    // One byte more than the 255 the message allows. The table below keeps a bare pointer into
    // this string, so it has to live until CheckTextParser returns.
    const std::string longName(256, 'n');
    // The same adapter as for quoted values: it fixes the option name and the repository flag, and
    // CheckTextParser supplies the rest.
    auto item = [](bool repositoryForm) {
        return [repositoryForm](const CQMString& v, CQMString& e, CQMString& o) {
            return P::CheckItemName(v, "-p", repositoryForm, e, o);
        };
    };
    CheckTextParser(
        "repository", item(true),
        {{"\\Main\\Src\\", true, "Main/Src/", ""},
         {"/Main/Src", true, "Main/Src", ""},
         {"/", true, "/", ""},
         {"//Main", true, "Main", ""},
         {"Ma\"in", false, "", "You probably used a special character \\\" on option -p.\n"},
         {longName.c_str(), false, "", "Repository name length cannot be larger than 255."}});
    // Without the repository form the backslashes, including the leading one, are left alone.
    CheckTextParser("item", item(false), {{"\\a\\b", true, "\\a\\b", ""}});
}

TEST(CSCMCLIParseUtils, KeywordOptions) {
    using Parser = std::function<bool(const CQMString&, CQMString&, uint32_t&)>;
    // Keywords are matched without regard to case but as whole words, so "work" is not taken for
    // "workspace". File types start at 2, and auto_detect is refused as a value. The event row has
    // no refused words and a null message because its message quotes the word; it is checked after
    // the loops.
    const struct {
        const char* what;
        Parser parse;
        std::vector<std::pair<const char*, uint32_t>> accepted;
        std::vector<const char*> refused;
        const char* message;
    } cases[] = {
        {"local file time",
         P::ParseLocalFileTime,
         {{"current", 0}, {"MODIFY", 1}, {"CheckIn", 2}},
         {"", "now"},
         "Incorrect value to set local file date.\n"},
        {"keywords",
         P::ParseKeywordExpansion,
         {{"default", 0}, {"Off", 1}},
         {"on", ""},
         "Incorrect option format for keyword expansion.\n"},
        {"file type",
         P::ParseFileType,
         {{"text", 2}, {"Binary", 3}, {"mac_binary", 4}, {"UTF8", 5}, {"utf16", 6}},
         {"auto_detect", "utf-8"},
         "Incorrect option format for file type.\n"},
        {"custom fields",
         P::ParseCustomFieldMode,
         {{"default", 0}, {"CopyParent", 1}},
         {"copy"},
         "Incorrect value for custom field option.\n"},
        {"branch type",
         P::ParseBranchType,
         {{"workspace", 0}, {"Baseline", 1}, {"SNAPSHOT", 2}},
         {"work"},
         "Incorrect value for branch type option.\n"},
        {"local file mode",
         P::ParseLocalFileMode,
         {{"original", 0}, {"Latest", 1}, {"leave", 2}},
         {"keep"},
         "Incorrect value to handle a local file.\n"},
        {"writable",
         P::ParseWritableFileAction,
         {{"Prompt", 0}, {"replace", 1}, {"SKIP", 2}},
         {""},
         "Incorrect value to set writable file operation.\n"},
        {"security",
         P::ParseBranchSecurity,
         {{"i", 3}, {"O", 4}, {"d", 5}},
         {"x", "io"},
         "Incorrect value for branch own security option.\n"},
        {"event",
         P::ParseEventType,
         {{"CheckIn", 4},
          {"ALLCHANGES", 0xFFFFFFFFu},
          {"all", 0},
          {"promotefrom", 14},
          {"attachtorequirement", 34}},
         {},
         nullptr},
    };
    for (const auto& c : cases) {
        for (const auto& [word, value] : c.accepted) {
            CQMString error;
            // No row expects 77, so an accepted word must really store its number, even when that
            // number is 0, and a refused word must leave the place alone.
            uint32_t out = 77;
            EXPECT_TRUE(c.parse(CQMString(word), error, out)) << c.what << " " << word;
            EXPECT_EQ(out, value) << c.what << " " << word;
            EXPECT_TRUE(error.IsEmpty());
        }
        for (const char* word : c.refused) {
            CQMString error;
            uint32_t out = 77;
            EXPECT_FALSE(c.parse(CQMString(word), error, out)) << c.what << " " << word;
            EXPECT_EQ(out, 77u);
            EXPECT_STREQ(error.GetText(), c.message) << c.what << " " << word;
        }
    }
    CQMString error;
    uint32_t type = 0;
    // The expected text ends in a newline followed by a full stop, in that order; the comparison
    // is exact.
    EXPECT_FALSE(P::ParseEventType(CQMString("bogus"), error, type));
    EXPECT_STREQ(error.GetText(), "Unrecognized action \"bogus\"!\n.");
    // A keyword far longer than any message room is reported whole.
    const std::string huge(600, 'k');
    error.Clear();
    EXPECT_FALSE(P::ParseEventType(CQMString(huge.c_str()), error, type));
    EXPECT_EQ(std::string(error.GetText()), "Unrecognized action \"" + huge + "\"!\n.");
}

TEST(CSCMCLIParseUtils, FlagsOptions) {
    CQMString error;
    bool flag = false;
    // An option without a value raises its flag when nothing follows the letter; text after it is
    // refused with the option's name in the message.
    EXPECT_TRUE(P::CheckNoValue(CQMString(""), "recursive", error, flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(P::CheckNoValue(CQMString("x"), "recursive", error, flag));
    EXPECT_STREQ(error.GetText(), "No value expected following option recursive.\n");

    bool f = false, e = false, l = false;
    error.Clear();
    // The value is a set of letters that raise one flag each: fl raises f and l and leaves e down.
    // An empty value is refused, since it would pick nothing.
    EXPECT_TRUE(P::CheckValueRequired(CQMString("fl"), "-s", error, f, e, l));
    EXPECT_TRUE(f && !e && l);
    EXPECT_FALSE(P::CheckValueRequired(CQMString(""), "-s", error, f, e, l));
    EXPECT_STREQ(error.GetText(), "Value expected on following option -s.\n");

    error.Clear();
    // A dash switches off and nothing at all switches on. The flag goes through false and then
    // true here, so both calls must write it. A plus sign is refused, although it might look like
    // the natural opposite of the dash.
    EXPECT_TRUE(P::ParseOnOffFlag(CQMString("-"), "-o", error, flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(P::ParseOnOffFlag(CQMString(""), "-o", error, flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(P::ParseOnOffFlag(CQMString("+"), "-o", error, flag));
    EXPECT_STREQ(error.GetText(), "Incorrect option format of -o.\n");

    // The exclusive flag starts out true so that the first call has to clear it; otherwise a plain
    // keep-lock would inherit a value from before. Unlike the keyword options, this letter is
    // sensitive to case: e is accepted and E refused.
    bool keep = false, exclusive = true;
    error.Clear();
    EXPECT_TRUE(P::ParseKeepLock(CQMString(""), error, keep, exclusive));
    EXPECT_TRUE(keep && !exclusive);
    EXPECT_TRUE(P::ParseKeepLock(CQMString("e"), error, keep, exclusive));
    EXPECT_TRUE(keep && exclusive);
    EXPECT_FALSE(P::ParseKeepLock(CQMString("E"), error, keep, exclusive));
    EXPECT_STREQ(error.GetText(), "Incorrect option format of keep-lock.\n");
}

TEST(CSCMCLIParseUtils, UserAndPassword) {
    // A leading plus asks for single sign-on, so sso becomes 1 and both names stay as they were.
    // Otherwise one colon splits user from password, and quotes may enclose the whole value or
    // each half. Either half may be empty, but not both. Without a place for the password, a plain
    // user name is expected and a colon is refused.
    const struct {
        const char* value;
        bool twoPlaces;
        bool ok;
        const char* user;
        const char* password;
        uint8_t sso;
        const char* message;
    } cases[] = {
        {"+", true, true, "kept", "kept", 1, ""},
        {"+joe", false, true, "kept", "kept", 1, ""},
        {"joe", true, true, "joe", "", 0, ""},
        {"joe:pw", true, true, "joe", "pw", 0, ""},
        {"\"j d\":\"p w\"", true, true, "j d", "p w", 0, ""},
        {"\"joe:pw\"", true, true, "joe", "pw", 0, ""},
        {":pw", true, true, "", "pw", 0, ""},
        {"joe:", true, true, "joe", "", 0, ""},
        {":", true, false, "kept", "kept", 0, "Both username and password cannot be empty.\n"},
        {"", true, false, "kept", "kept", 0, "Incorrect input format of username/password.\n"},
        {"\"joe", true, false, "kept", "kept", 0, "Incorrect input format of username/password.\n"},
        {"\"joe:pw", true, false, "kept", "kept", 0,
         "Incorrect quotation of username/password input.\n"},
        {"joe:p:w", true, false, "kept", "kept", 0,
         "colon character not allowed in username or password.\n"},
        {"joe", false, true, "joe", "kept", 0, ""},
        {"", false, false, "kept", "kept", 0, "Username expected.\n"},
        {"\"joe", false, false, "kept", "kept", 0, "Incorrect quotation for username.\n"},
        {"jo:e", false, false, "kept", "kept", 0, "colon character not allowed in username.\n"},
    };
    for (const auto& c : cases) {
        CQMString error;
        CQMString user("kept");
        CQMString password("kept");
        // No row expects 7, so the flag must be written in each of them. The refused rows expect
        // 0, which means it is reset even when the value turns out to be wrong.
        uint8_t sso = 7;
        // A null password pointer is how a caller asks for the user name alone. Those rows leave
        // the local password at "kept", as it is never handed over.
        EXPECT_EQ(P::ParseUserPassword(CQMString(c.value), error, user,
                                       c.twoPlaces ? &password : nullptr, sso),
                  c.ok)
            << c.value;
        EXPECT_STREQ(user.GetText(), c.user) << c.value;
        EXPECT_STREQ(password.GetText(), c.password) << c.value;
        EXPECT_EQ(sso, c.sso) << c.value;
        EXPECT_STREQ(error.GetText(), c.message) << c.value;
    }
}

TEST(CSCMCLIParseUtils, ServerAndPort) {
    // Shared by the rows where the value as a whole, or the way the port is written, does not fit.
    constexpr const char* kFormat = "Incorrect input format of host address/port.\n";
    // The server is stored before the port is looked at, so host:0 is refused with the server
    // already set to host and the port still 1. A port that is empty, zero or no number is
    // reported as missing. One written other than as plain digits, such as +4900, 04900 or 4900x,
    // gets the format message, as do -5 and values above 65535.
    const struct {
        const char* value;
        bool ok;
        const char* server;
        int32_t port;
        const char* message;
    } cases[] = {
        {"host:4900", true, "host", 4900, ""},
        {"10.0.0.1:65535", true, "10.0.0.1", 65535, ""},
        {"host:0", false, "host", 1, "Port number of server expected.\n"},
        {"host:", false, "host", 1, "Port number of server expected.\n"},
        {"host:abc", false, "host", 1, "Port number of server expected.\n"},
        {":4900", false, "kept", 1, "Server address expected.\n"},
        {"host", false, "kept", 1, kFormat},
        {"", false, "kept", 1, kFormat},
        {"host:+4900", false, "host", 1, kFormat},
        {"host:04900", false, "host", 1, kFormat},
        {"host: 4900", false, "host", 1, kFormat},
        {"host:4900x", false, "host", 1, kFormat},
        {"host:-5", false, "host", 1, kFormat},
        {"host:65536", false, "host", 1, kFormat},
        {"host:99999999999", false, "host", 1, kFormat},
    };
    for (const auto& c : cases) {
        CQMString error;
        CQMString server("kept");
        int32_t port = 1;
        EXPECT_EQ(P::ParseServerPort(CQMString(c.value), error, server, port), c.ok) << c.value;
        EXPECT_STREQ(server.GetText(), c.server) << c.value;
        EXPECT_EQ(port, c.port) << c.value;
        EXPECT_STREQ(error.GetText(), c.message) << c.value;
    }
}

TEST(CSCMCLIParseUtils, Versions) {
    // The range flag picks the parser. A range needs both halves: 7: has an empty second one and
    // counts as a single version, and the first place stays "kept" although its half could be
    // read. Quotes may stand round each half, as in "3":"7".
    const struct {
        const char* value;
        bool range;
        bool ok;
        const char* first;
        const char* second;
        const char* message;
    } cases[] = {
        {"1.4", false, true, "1.4", "kept", ""},
        {"\"1.4\"", false, true, "1.4", "kept", ""},
        {"", false, false, "kept", "kept", "Version expected following the option.\n"},
        {"\"1.4", false, false, "kept", "kept", "Incorrect quotation for version.\n"},
        {"3:7", true, true, "3", "7", ""},
        {"\"3\":\"7\"", true, true, "3", "7", ""},
        {"7", true, false, "kept", "kept", "Only 1 version number specified.\n"},
        {"7:", true, false, "kept", "kept", "Only 1 version number specified.\n"},
        {"", true, false, "kept", "kept", "Incorrect input format of version option.\n"},
        {"\"3:7", true, false, "kept", "kept", "Incorrect quotation of version option.\n"},
    };
    for (const auto& c : cases) {
        CQMString error;
        CQMString first("kept");
        CQMString second("kept");
        // The single-version parser is called with a null last argument and has no access to the
        // second place, which therefore stays "kept" in those rows.
        const bool ok = c.range ? P::ParseVersionRange(CQMString(c.value), error, first, second)
                                : P::ParseVersion(CQMString(c.value), error, first, nullptr);
        EXPECT_EQ(ok, c.ok) << c.value;
        EXPECT_STREQ(first.GetText(), c.first) << c.value;
        EXPECT_STREQ(second.GetText(), c.second) << c.value;
        EXPECT_STREQ(error.GetText(), c.message) << c.value;
    }
}

// Numbers from the user are read strictly: text that is no number is refused, and numbers
// appended before a bad part stay in the list.
TEST(CSCMCLIParseUtils, NumbersAreStrict) {
    CQMString error;
    uint32_t number = 5;
    // Quotes are taken off before the digits are read, so "42" in quotes counts as 42.
    EXPECT_TRUE(P::ParseNumber(CQMString("\"42\""), "count", error, number));
    EXPECT_EQ(number, 42u);
    // These cover trailing letters, a sign, no digits, a value above 4294967295, which a 32-bit
    // place cannot hold, and a blank. The number is put back to 5 before each call to show that a
    // refusal stores nothing.
    for (const char* bad : {"4x", "-1", "x", "99999999999", " "}) {
        error.Clear();
        number = 5;
        EXPECT_FALSE(P::ParseNumber(CQMString(bad), "count", error, number)) << bad;
        EXPECT_EQ(number, 5u);
        EXPECT_FALSE(error.IsEmpty()) << bad;
    }
    error.Clear();
    EXPECT_FALSE(P::ParseNumber(CQMString("4x"), "count", error, number));
    EXPECT_STREQ(error.GetText(), "count expects a valid number.\n");

    int16_t level = 9;
    error.Clear();
    EXPECT_TRUE(P::ParseExpansionLevel(CQMString("0"), error, level));
    EXPECT_EQ(level, 0);
    // 32767 is the largest int16_t. The next value, 32768, must be refused below, as storing it in
    // the place would turn it into a negative level.
    EXPECT_TRUE(P::ParseExpansionLevel(CQMString("32767"), error, level));
    EXPECT_EQ(level, 32767);
    for (const char* bad : {"-1", "32768", "00x", "abc"}) {
        error.Clear();
        EXPECT_FALSE(P::ParseExpansionLevel(CQMString(bad), error, level)) << bad;
        EXPECT_STREQ(error.GetText(), "ExpansionLevel expects a valid number.\n") << bad;
    }
    error.Clear();
    // An empty level has its own message, distinct from the one for text that is not a number.
    EXPECT_FALSE(P::ParseExpansionLevel(CQMString(""), error, level));
    EXPECT_STREQ(error.GetText(), "ExpansionLevel expected.\n");

    CAdvDynamicArray ids;
    error.Clear();
    // The list is appended to, not replaced. 12:7 adds two numbers, then 3::4 adds 3 and stops at
    // the empty part without reaching 4, which gives 12, 7, 3 below.
    EXPECT_TRUE(P::ParseIdList(CQMString("12:7"), error, ids));
    EXPECT_FALSE(P::ParseIdList(CQMString("3::4"), error, ids));
    EXPECT_STREQ(error.GetText(), "Defect numbers expected.\n");
    std::vector<uint32_t> got;
    // Items are numbered from 1, so the loop runs up to and including the count.
    for (uint32_t i = 1; i <= ids.GetCount(); ++i) {
        uint32_t v = 0;
        ids.GetItem(i, &v);
        got.push_back(v);
    }
    EXPECT_EQ(got, (std::vector<uint32_t>{12, 7, 3}));
    // These calls go on appending to the same list, for example the 5 of "5:", so its content has
    // to be compared before this loop.
    for (const char* bad : {"", "5:", "x", "1:2b"}) {
        error.Clear();
        EXPECT_FALSE(P::ParseIdList(CQMString(bad), error, ids)) << bad;
        EXPECT_STREQ(error.GetText(), "Defect numbers expected.\n") << bad;
    }

    uint32_t id = 0;
    CQMString text("kept");
    error.Clear();
    // The colon parts the field number from its text, and blanks round the text are trimmed: "17:
    // High " gives 17 and High. With no colon the text is emptied, so that a value from the call
    // before does not linger.
    EXPECT_TRUE(P::ParseCustomFieldValue(CQMString("17: High "), error, id, text));
    EXPECT_EQ(id, 17u);
    EXPECT_STREQ(text.GetText(), "High");
    EXPECT_TRUE(P::ParseCustomFieldValue(CQMString("18"), error, id, text));
    EXPECT_EQ(id, 18u);
    EXPECT_STREQ(text.GetText(), "");
    EXPECT_FALSE(P::ParseCustomFieldValue(CQMString("x7:High"), error, id, text));
    EXPECT_STREQ(error.GetText(), "Incorrect input format of custom field value option.\n");
    error.Clear();
    // The number could be read here, but the open quote in the second half refuses the whole
    // value. The id therefore still holds 18 from the last success.
    EXPECT_FALSE(P::ParseCustomFieldValue(CQMString("\"7\":\"High"), error, id, text));
    EXPECT_STREQ(error.GetText(), "Incorrect quotation of custom field value option.\n");
    EXPECT_EQ(id, 18u);
}

TEST(CSCMCLIParseUtils, Dates) {
    // Parsed in local time and kept in UTC; the range keeps its dates as they are.
    const char* old = std::getenv("TZ");
    // Copied before the variable is changed, because setenv may invalidate what getenv returned.
    // From then on the pointer serves merely to tell a variable that was set from one that was
    // absent.
    const std::string previous = old ? old : "";
    // EST5 is five hours behind UTC with no daylight saving rule, which keeps the expected offset
    // fixed. The C library takes up the change through tzset.
    setenv("TZ", "EST5", 1);
    tzset();
    CQMString error;
    COVDateTime moment;
    EXPECT_TRUE(P::ParseTimestamp(CQMString("2024030110:30:00"), error, moment));
    EXPECT_EQ(moment.ToTimeT(), 1709289000 + 5 * 3600);  // 10:30 EST is 15:30 UTC
    // In order: no seconds, a stray letter at the end, month 13 and no value.
    for (const char* bad : {"2024030110:30", "2024030110:30:00x", "2024133110:30:00", ""}) {
        error.Clear();
        COVDateTime kept;
        EXPECT_FALSE(P::ParseTimestamp(CQMString(bad), error, kept)) << bad;
        EXPECT_STREQ(error.GetText(),
                     "Incorrect input format of timestamp (-tyyyymmddhh:mm:ss).\n");
    }
    // The time zone belongs to the whole process, so later tests would run under EST5 without
    // this. An absent variable has to be removed again, because an empty TZ is not the same as
    // none and can select UTC.
    if (old) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();

    COVDateTime from;
    COVDateTime to;
    error.Clear();
    // 1704067200 is midnight UTC on 1 January 2024, and thirty days later is the start of 31
    // January, not its end. The zone has been restored by now, so the result must not depend on
    // where the test runs.
    EXPECT_TRUE(P::ParseDateRange(CQMString("20240101:20240131"), error, from, to));
    EXPECT_EQ(from.ToTimeT(), 1704067200);
    EXPECT_EQ(to.ToTimeT(), 1704067200 + 30 * 86400);
    // The layout is fixed: a dash in place of the colon, a date one digit short, a letter among
    // the digits and a trailing blank are each refused.
    for (const char* bad :
         {"20240101-20240131", "2024010:20240131", "20240101:2024013x", "20240101:20240131 ", ""}) {
        error.Clear();
        EXPECT_FALSE(P::ParseDateRange(CQMString(bad), error, from, to)) << bad;
        EXPECT_STREQ(error.GetText(),
                     "Incorrect input format of date range (-dyyyymmdd:yyyymmdd).\n");
    }
}

TEST(CSCMCLIParseUtils, PoliciesAndContacts) {
    CQMString error;
    uint32_t d = 0, t = 0, r = 0;
    // A bare word applies to all three places. The sum of 9 fits require being 3 in each, which
    // the checks on d and r after the next call bear out.
    EXPECT_TRUE(P::ParseAttachPolicy(CQMString("require"), error, d, t, r));
    EXPECT_EQ(d + t + r, 9u);
    // With a target after the colon one place changes: t becomes 2 for disable, and the other two
    // keep their 3. The next call then sets r to 1 for enable.
    EXPECT_TRUE(P::ParseAttachPolicy(CQMString("Disable:TestCase"), error, d, t, r));
    EXPECT_EQ(d, 3u);
    EXPECT_EQ(t, 2u);
    EXPECT_EQ(r, 3u);
    EXPECT_TRUE(P::ParseAttachPolicy(CQMString("enable:requirement"), error, d, t, r));
    EXPECT_EQ(r, 1u);
    // The target may be left out together with its colon, but a colon with nothing after it is
    // refused.
    for (const char* bad : {"", "on", "enable:bug", "enable:"}) {
        error.Clear();
        EXPECT_FALSE(P::ParseAttachPolicy(CQMString(bad), error, d, t, r)) << bad;
        EXPECT_STREQ(error.GetText(), "Incorrect value to set defect attachment status.\n");
    }

    // The value is split at the first colon and the rest is taken as it stands: "other: x:y "
    // keeps its blanks and its second colon. The type word is matched without regard to case, and
    // an empty one gets a different message from an unknown one.
    const struct {
        const char* value;
        bool ok;
        uint16_t type;
        const char* rest;
        const char* message;
    } emails[] = {
        {"Internet:jd@example.org", true, 1, "jd@example.org", ""},
        {"mapi:JD", true, 2, "JD", ""},
        {"other: x:y ", true, 3, " x:y ", ""},
        {"", false, 0, "kept", "Incorrect input format of email type/address.\n"},
        {"Internet", false, 0, "kept", "Incorrect input format of email type/address.\n"},
        {":a@b", false, 0, "kept", "Email type expected.\n"},
        {"fax:a@b", false, 0, "kept", "unsupported email type.\n"},
    };
    for (const auto& c : emails) {
        error.Clear();
        uint16_t type = 0;
        CQMString rest("kept");
        EXPECT_EQ(P::ParseEmail(CQMString(c.value), error, type, rest), c.ok) << c.value;
        EXPECT_EQ(type, c.type) << c.value;
        EXPECT_STREQ(rest.GetText(), c.rest) << c.value;
        EXPECT_STREQ(error.GetText(), c.message) << c.value;
    }

    // The caller supplies two places for types and numbers, and count tells how many of them were
    // filled.
    uint16_t types[2] = {0, 0};
    CQMString numbers[2];
    uint32_t count = 0;
    error.Clear();
    EXPECT_TRUE(
        P::ParsePhoneList(CQMString("Work:555-1;mobile:555-2"), error, types, numbers, count));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(types[0], 1);
    EXPECT_EQ(types[1], 5);
    EXPECT_STREQ(numbers[1].GetText(), "555-2");
    // The second place may still hold the mobile number from the call before; the count of 1 is
    // what tells a caller to ignore it.
    EXPECT_TRUE(P::ParsePhoneList(CQMString("Home:1"), error, types, numbers, count));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(types[0], 3);
    // Semicolons part the phones and a colon parts type from number. In the last two rows the
    // first phone is good and the second is not, and the whole value is still refused.
    const struct {
        const char* value;
        const char* message;
    } badPhones[] = {
        {"", "Incorrect input format of phone type/number.\n"},
        {";Home:1", "Incorrect input format of phone type/number.\n"},
        {"Home:1;Desk:2", "Unsupported phone type.\n"},
        {"Home:1;:2", "Phone type expected.\n"},
    };
    for (const auto& c : badPhones) {
        error.Clear();
        EXPECT_FALSE(P::ParsePhoneList(CQMString(c.value), error, types, numbers, count))
            << c.value;
        EXPECT_STREQ(error.GetText(), c.message) << c.value;
        EXPECT_EQ(types[0], 3);  // the places keep what they had
    }

    CQMString company("kept");
    CQMString address("kept");
    error.Clear();
    // Blanks on both sides of the colon are trimmed. The next call has no colon, so it must empty
    // the address and not leave "1 Road" beside the new company.
    EXPECT_TRUE(P::ParseCompanyAddress(CQMString("Acme : 1 Road"), error, company, address));
    EXPECT_STREQ(company.GetText(), "Acme");
    EXPECT_STREQ(address.GetText(), "1 Road");
    EXPECT_TRUE(P::ParseCompanyAddress(CQMString("Acme"), error, company, address));
    EXPECT_STREQ(address.GetText(), "");
    // The address may be missing but the company may not; an empty value altogether gets the
    // format message instead.
    EXPECT_FALSE(P::ParseCompanyAddress(CQMString(":1 Road"), error, company, address));
    EXPECT_STREQ(error.GetText(), "No company name provided.\n");
    error.Clear();
    EXPECT_FALSE(P::ParseCompanyAddress(CQMString(""), error, company, address));
    EXPECT_STREQ(error.GetText(), "Incorrect input format of company name/address.\n");
}

TEST(CSCMCLIParseUtils, CommentFromAFile) {
    test_files::TempDirectory dir;
    test_files::WriteFile(dir / "c.txt", "  Fixed the build\n\n");
    CQMString error;
    CQMString comment;
    // The path follows the p directly, with no blank between. Leading blanks and the closing
    // newlines of the file are trimmed from the comment.
    EXPECT_TRUE(P::ParseComment(CQMString(("p" + (dir / "c.txt")).c_str()), error, comment));
    EXPECT_STREQ(comment.GetText(), "Fixed the build");
}

// ---- Console readers ----

TEST(CSCMCLIParseUtils, ConsoleReaders) {
    // When an empty line is not allowed, the reader tries again and gives up at the third: two
    // empty lines before "third" are passed over, but three before "fourth" cancel. Allowing empty
    // lines does not make the end of input acceptable. A failed read leaves the line empty, not
    // "old".
    const struct {
        const char* input;
        bool emptyAllowed;
        bool ok;
        const char* line;
    } lines[] = {
        {"  first  \nsecond\n", false, true, "first"},
        {"\n\nthird\n", false, true, "third"},
        {"\n\n\nfourth\n", false, false, ""},
        {"\n", true, true, ""},
        {"last without feed", false, true, "last without feed"},
        {"", true, false, ""},  // end of input cancels
        {"\n", false, false, ""},
    };
    for (const auto& c : lines) {
        CSCMCLIScriptedConsole console(c.input);
        // Declared after the console it refers to, so it is destroyed first and does not outlast
        // it.
        ScopedCommandConsole scope(console);
        CQMString line("old");
        CQMString error;
        EXPECT_EQ(CSCMCLIConsoleReaders::ReadConsoleLine(line, error, c.emptyAllowed), c.ok)
            << c.input;
        EXPECT_STREQ(line.GetText(), c.line) << c.input;
        EXPECT_STREQ(error.GetText(), c.ok ? "" : "Invalid input.\n") << c.input;
    }

    // Entries end in a carriage return here, not a newline. There are three tries: an entry with a
    // colon uses one up without asking for the confirmation, one/two uses the second, and pw/pw
    // succeeds on the third. Three mismatches in a row end in failure, and the old password stays.
    const struct {
        const char* input;
        bool ok;
        const char* password;
    } passwords[] = {
        {"s3cret\rs3cret\r", true, "s3cret"},
        {"a:b\rone\rtwo\rpw\rpw\r", true, "pw"},  // a colon, then a mismatch, then agreement
        {"\r\r", true, ""},
        {"a\rb\rc\rd\re\rf\r", false, "old"},
        {"pw\r", false, "old"},  // the input ends before the confirmation
    };
    for (const auto& c : passwords) {
        CSCMCLIScriptedConsole console(c.input);
        ScopedCommandConsole scope(console);
        CQMString password("old");
        CQMString error;
        EXPECT_EQ(CSCMCLIConsoleReaders::ReadPassword(password, error), c.ok) << c.input;
        EXPECT_STREQ(password.GetText(), c.password) << c.input;
        EXPECT_STREQ(error.GetText(), c.ok ? "" : "Too many failures - try later.\n");
    }

    // The first letter after any blanks decides, in either case, so "  No thanks" is a no. Mode 0
    // keeps asking until it gets an answer or the input ends, while modes 1 and 2 answer yes and
    // no at once. The retry form stops after three bad lines with a no and leaves the fourth line
    // unread.
    const struct {
        const char* input;
        uint32_t mode;
        bool retry;
        bool answer;
        const char* rest;
    } questions[] = {
        {"y\nnext", 0, false, true, "next"},
        {"  No thanks\nnext", 0, false, false, "next"},
        {"x\n?\nmaybe\nq\nY\n", 0, false, true, ""},
        {"", 0, false, false, ""},  // end of input: no
        {"y\n", 2, false, false, "y\n"},
        {"n\n", 1, false, true, "n\n"},
        {"x\nx\nx\ny\n", 0, true, false, "y\n"},
        {"x\nN\n", 0, true, false, ""},
        {"\ny\n", 0, true, true, ""},
    };
    for (const auto& c : questions) {
        CSCMCLIScriptedConsole console(c.input);
        ScopedCommandConsole scope(console);
        // The retry form takes no mode, so the mode column means nothing in those rows.
        EXPECT_EQ(c.retry ? CSCMCLIConsoleReaders::AskYesNoRetry()
                          : CSCMCLIConsoleReaders::AskYesNo(c.mode),
                  c.answer)
            << c.input;
        // What is left over proves how much was consumed: modes 1 and 2 must not touch the input
        // at all, and a question must not read past the line that answered it.
        EXPECT_EQ(console.Rest(), c.rest) << c.input;
    }
}

// Without an installed console there is no input: nothing waits on standard input.
TEST(CSCMCLIParseUtils, DefaultConsoleHasNoInput) {
    CQMString line;
    CQMString error;
    // Empty lines are allowed here, so the refusal can come only from the end of input and not
    // from a blank answer.
    EXPECT_FALSE(CSCMCLIConsoleReaders::ReadConsoleLine(line, error, true));
    EXPECT_FALSE(CSCMCLIConsoleReaders::AskYesNo(0));
    EXPECT_FALSE(CSCMCLIConsoleReaders::AskYesNoRetry());
}

// ---- The frame of ParseArgs ----

class FrameCommand : public CSCMCLICommand {
public:
    // Describes the command in a frame and leaves the walk through the arguments to RunParseFrame,
    // which calls the first lambda for an option and the second for an item. Both capture this, so
    // what they parse lands directly in the members, and the parsers write their messages into the
    // inherited errorText.
    bool ParseArgs(CQMStringList& arguments) override {
        CSCMCLIParseUtils::ParseFrame frame;
        frame.prefix = "demo error: ";
        frame.syntax = "demo <item> [-b<branch>] USEROPTIONPARAMETER\n";
        frame.description = "Does a demo.\nUSEROPTIONHELP\n";
        frame.needsArgument = needsArgument;
        // The message is set only when the test wants an item first; otherwise the pointer is null
        // and the frame has no such demand to report.
        frame.firstArgumentMessage =
            firstMustBeItem ? "The first input argument must be an item.\n" : nullptr;
        // Points at the member that the c option fills as well, so a typed comment and one from
        // the command line end up in the same place.
        frame.comment = &comment;
        return CSCMCLIParseUtils::RunParseFrame(
            *this, arguments, frame,
            [this](char letter, const CQMString& value) {
                using R = CSCMCLIParseUtils::OptionResult;
                // The letter arrives in lower case, so -BTwo is handled by case 'b'. The frame
                // still reports an unsupported option the way it was typed, as -Q.
                switch (letter) {
                    case 'b':
                        return CSCMCLIParseUtils::ParseBranch(value, errorText, branch)
                                   ? R::Accepted
                                   : R::Failed;
                    case 'c':
                        return CSCMCLIParseUtils::ParseComment(value, errorText, comment)
                                   ? R::Accepted
                                   : R::Failed;
                    case 'y':
                        return CSCMCLIParseUtils::ParseUserPassword(value, errorText, userName,
                                                                    &password, singleSignOnFlag)
                                   ? R::Accepted
                                   : R::Failed;
                    default:
                        // Unknown leaves the message to the frame, whereas Failed means that the
                        // parser has already put its own into errorText.
                        return R::Unknown;
                }
            },
            [this](const CQMString& item) {
                // The text is copied into a std::string, so the list of items does not depend on
                // how long the argument lives.
                items.push_back(item.GetText());
                return true;
            });
    }
    bool Execute() override { return true; }

    // These two are set by the tests before ParseArgs, which copies them into the frame.
    bool needsArgument = true;
    bool firstMustBeItem = false;
    CQMString branch;
    CQMString comment;
    std::vector<std::string> items;
};

// Program and command word, then the user's arguments.
void Arguments(CQMStringList& list, std::initializer_list<const char*> user) {
    list.AddText("vlmx");
    list.AddText("demo");
    for (const char* a : user) list.AddText(a);
}

// Must match frame.syntax in FrameCommand, since the frame puts that text after its messages and
// ahead of the description in the help.
constexpr const char* kSyntax = "demo <item> [-b<branch>] USEROPTIONPARAMETER\n";

TEST(CSCMCLIParseUtils, FrameParsesOptionsAndItems) {
    // The script is empty on purpose: the comment comes with -c, so the frame must not ask for
    // one. If it did, the end of input would make ParseArgs fail.
    CSCMCLIScriptedConsole console("");
    ScopedCommandConsole scope(console);
    FrameCommand command;
    CQMStringList args;
    // In -cc the first c is the option letter and the second picks the inline form of
    // ParseComment, which then drops the quotes and leaves Fixed it. Options may stand between
    // items without disturbing their order.
    Arguments(args, {"a.c", "-bOne", "-BTwo", "-cc\"Fixed it\"", "-yjoe:pw", "b.c"});
    EXPECT_TRUE(command.ParseArgs(args)) << command.errorText.GetText();
    EXPECT_STREQ(command.branch.GetText(), "Two");  // a later occurrence wins
    EXPECT_STREQ(command.comment.GetText(), "Fixed it");
    EXPECT_STREQ(command.userName.GetText(), "joe");
    EXPECT_EQ(command.items, (std::vector<std::string>{"a.c", "b.c"}));
    // The prefix is put into errorText up front, so it is there even after a success and does not
    // by itself mean an error.
    EXPECT_STREQ(command.errorText.GetText(), "demo error: ");
}

TEST(CSCMCLIParseUtils, FrameHelpAndFailures) {
    const std::string help = std::string(kSyntax) + "Does a demo.\nUSEROPTIONHELP\n";
    // Help wins over the demand for an item first and is recognised even with text after the h;
    // its text goes to outputText. In the last row -b is refused for its missing value and parsing
    // stops there, so -q is not reported.
    const struct {
        std::vector<const char*> args;
        bool needsArgument;
        bool firstMustBeItem;
        const char* error;
        std::string output;
    } cases[] = {
        {{"-H"}, true, true, "demo error: ", help},
        {{"a.c", "-hx"}, true, false, "demo error: ", help},
        {{},
         true,
         false,
         "demo error: At least 1 input parameter expected for this command.\n",
         ""},
        {{"-bMain"}, true, true, "demo error: The first input argument must be an item.\n", ""},
        {{"a.c", "-q"}, true, false, "demo error: The entered -q option is not supported.\n", ""},
        {{"a.c", "-Q"}, true, false, "demo error: The entered -Q option is not supported.\n", ""},
        {{"a.c", "-b", "-q"}, true, false, "demo error: Branch name expected.\n", ""},
    };
    for (const auto& c : cases) {
        // No console is installed for these rows. That is harmless because they end in help or a
        // refusal before a missing comment would be asked for.
        FrameCommand command;
        command.needsArgument = c.needsArgument;
        command.firstMustBeItem = c.firstMustBeItem;
        CQMStringList args;
        args.AddText("vlmx");
        args.AddText("demo");
        for (const char* a : c.args) args.AddText(a);
        EXPECT_FALSE(command.ParseArgs(args));
        // The help rows are told apart by an error that is the bare prefix. The other rows expect
        // the syntax straight after the message.
        const std::string expectedError =
            std::string(c.error) + (std::string(c.error) == "demo error: " ? "" : kSyntax);
        EXPECT_EQ(std::string(command.errorText.GetText()), expectedError);
        EXPECT_EQ(std::string(command.outputText.GetText()), c.output);
    }
}

// A command with a comment and no -c reads it from the console; end of input cancels.
TEST(CSCMCLIParseUtils, FrameReadsAMissingComment) {
    {
        CSCMCLIScriptedConsole console("  typed comment \n");
        ScopedCommandConsole scope(console);
        FrameCommand command;
        CQMStringList args;
        Arguments(args, {"a.c"});
        EXPECT_TRUE(command.ParseArgs(args));
        EXPECT_STREQ(command.comment.GetText(), "typed comment");
    }
    FrameCommand command;
    CQMStringList args;
    Arguments(args, {"a.c"});
    // With no console the read meets the end of input at once. The message stands without the
    // syntax here, unlike a refused option, since the arguments themselves were in order.
    EXPECT_FALSE(command.ParseArgs(args));
    EXPECT_STREQ(command.errorText.GetText(), "demo error: Invalid input.\n");
}

}  // namespace
