#pragma once
// What every command's command-line parser shares: the frame of ParseArgs and the parsers that
// read one option value each (the console questions are in CSCMCLIConsoleReaders.h). No state. Each
// parser takes the option value (the text after the letter) and the command's error text; it
// returns true with its places filled, or false with one message appended and its places as they
// were (unless its comment says otherwise). Numbers are read strictly in decimal: text that is no
// number is refused, never taken as 0.

#include <cstdint>
#include <functional>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

class CQMStringList;
class CSCMCLICommand;
class LArray;

class CSCMCLIParseUtils {
public:
    virtual ~CSCMCLIParseUtils() = default;

    // ---- The frame of ParseArgs ----
    struct ParseFrame {
        const char* prefix = "";       // the command word and " error: "
        const char* syntax = "";       // appended after a failed parse
        const char* description = "";  // the help: syntax, then this
        bool needsArgument = false;
        // When the first argument must be an item: the message for one that is an option.
        const char* firstArgumentMessage = nullptr;
        // A comment read from the console after the options when no -c came.
        CQMString* comment = nullptr;
        bool emptyCommentAllowed = false;
    };
    enum class OptionResult { Accepted, Failed, Unknown };
    // The letter lower-cased, the value glued to it.
    using OptionHandler = std::function<OptionResult(char letter, const CQMString& value)>;
    using ArgumentHandler = std::function<bool(const CQMString& argument)>;
    // Runs the frame over a 1-based argument list whose first user argument is item 3. False
    // for help (the output text holds it) and for every failure (the error text holds the
    // prefix, the message and, for a failed parse, the syntax).
    static bool RunParseFrame(CSCMCLICommand& command, CQMStringList& arguments,
                              const ParseFrame& frame, const OptionHandler& onOption,
                              const ArgumentHandler& onArgument);

    // ---- Option values ----
    // Quotes removed and the text trimmed; false for a double quote at one end only (out
    // then holds the value as it stands).
    static bool Unquote(const CQMString& value, CQMString& out);
    static bool ParseBranch(const CQMString& value, CQMString& errorText, CQMString& branch);
    // -cc text, -cp path of a text file, -c- for no comment.
    static bool ParseComment(const CQMString& value, CQMString& errorText, CQMString& comment);
    // 0 current, 1 modify, 2 checkin.
    static bool ParseLocalFileTime(const CQMString& value, CQMString& errorText, uint32_t& out);
    // One version; with second given, "first:second" (the second may be empty).
    static bool ParseVersion(const CQMString& value, CQMString& errorText, CQMString& first,
                             CQMString* second);
    // "first:second" with both present.
    static bool ParseVersionRange(const CQMString& value, CQMString& errorText, CQMString& first,
                                  CQMString& second);
    // "+" sets single sign-on alone; else the user (and, with a password place, ":" and the
    // password). The password is a secret: it is wiped wherever a copy is dropped.
    static bool ParseUserPassword(const CQMString& value, CQMString& errorText, CQMString& user,
                                  CQMString* password, uint8_t& singleSignOn);
    // A user name alone (a user filter, an owner, a name to add), never a login: "+" names
    // nobody ("Username expected.\n") and the command's single-sign-on flag is not touched.
    static bool ParseUserName(const CQMString& value, CQMString& errorText, CQMString& user);
    // "user:password" of another system's login (the issue tracker's), never this command's
    // own: "+" names nobody ("Username expected.\n") and no single-sign-on flag is touched.
    static bool ParseOtherLogin(const CQMString& value, CQMString& errorText, CQMString& user,
                                CQMString& password);
    // "host:port"; the address is written even when the port is refused.
    static bool ParseServerPort(const CQMString& value, CQMString& errorText, CQMString& server,
                                int32_t& port);
    // The connection options every command takes: -y (user and password) and -z (server and
    // port) into the command's fields; Unknown for any other letter.
    static OptionResult ParseConnectionOption(CSCMCLICommand& command, char letter,
                                              const CQMString& value);
    // A file or repository item argument, checked and appended to the items.
    static bool AddItemArgument(const CQMString& argument, CQMString& errorText,
                                CQMStringList& items);
    // "enable", "disable" or "require" (1, 2, 3), optionally ":defect", ":testcase" or
    // ":requirement" for one of the three policies.
    static bool ParseAttachPolicy(const CQMString& value, CQMString& errorText, uint32_t& defects,
                                  uint32_t& testCases, uint32_t& requirements);
    // Numbers separated by ":" appended to a u32 array; those before a bad part stay.
    static bool ParseIdList(const CQMString& value, CQMString& errorText, LArray& list);
    // "yyyymmdd:yyyymmdd".
    static bool ParseDateRange(const CQMString& value, CQMString& errorText, COVDateTime& from,
                               COVDateTime& to);
    // 0 default, 1 off.
    static bool ParseKeywordExpansion(const CQMString& value, CQMString& errorText, uint32_t& out);
    // The file type codes of text, binary, mac_binary, utf8 and utf16.
    static bool ParseFileType(const CQMString& value, CQMString& errorText, uint32_t& out);
    static bool CheckNoValue(const CQMString& value, const char* name, CQMString& errorText,
                             bool& flag);
    // A parser's outcome as an option handler returns it.
    static OptionResult Done(bool ok) { return ok ? OptionResult::Accepted : OptionResult::Failed; }
    // A flag option that takes no value: out := 1 (CheckNoValue's message otherwise).
    static OptionResult SetFlag(const CQMString& value, const char* name, CQMString& errorText,
                                uint8_t& out);
    // An on/off option (empty: on, "-": off) into out as 1 or 0.
    static OptionResult SetOnOff(const CQMString& value, const char* name, CQMString& errorText,
                                 uint8_t& out);
    // The value must not be empty; the flags say whether it holds F, E or L (any case).
    static bool CheckValueRequired(const CQMString& value, const char* name, CQMString& errorText,
                                   bool& hasF, bool& hasE, bool& hasL);
    // Empty: on; "-": off.
    static bool ParseOnOffFlag(const CQMString& value, const char* name, CQMString& errorText,
                               bool& flag);
    static bool ParseQuotedValue(const CQMString& value, const char* name, bool emptyAllowed,
                                 CQMString& errorText, CQMString& out);
    // "yyyymmddhh:mm:ss" in local time, kept in UTC.
    static bool ParseTimestamp(const CQMString& value, CQMString& errorText, COVDateTime& out);
    // 0 default, 1 copyparent.
    static bool ParseCustomFieldMode(const CQMString& value, CQMString& errorText, uint32_t& out);
    // 0 workspace, 1 baseline, 2 snapshot.
    static bool ParseBranchType(const CQMString& value, CQMString& errorText, uint32_t& out);
    static bool ParseNumber(const CQMString& value, const char* name, CQMString& errorText,
                            uint32_t& out);
    // 0 to 32767.
    static bool ParseExpansionLevel(const CQMString& value, CQMString& errorText, int16_t& out);
    // 0 original, 1 latest, 2 leave.
    static bool ParseLocalFileMode(const CQMString& value, CQMString& errorText, uint32_t& out);
    // Empty: keep checked out; "e": keep checked out exclusively.
    static bool ParseKeepLock(const CQMString& value, CQMString& errorText, bool& keep,
                              bool& exclusive);
    // 0 prompt, 1 replace, 2 skip.
    static bool ParseWritableFileAction(const CQMString& value, CQMString& errorText,
                                        uint32_t& out);
    // An item name, or in repository form a repository path ("\\" made "/", leading "/"
    // dropped unless the path is "/"); no double quote, at most 255 bytes.
    static bool CheckItemName(const CQMString& value, const char* name, bool repositoryForm,
                              CQMString& errorText, CQMString& out);
    // The history event type of a keyword (0 every event, 0xFFFFFFFF every change).
    static bool ParseEventType(const CQMString& keyword, CQMString& errorText, uint32_t& out);
    static bool ParseEventExpression(const CQMString& value, CQMString& errorText, CQMString& out);
    static bool ParseLabelExpression(const CQMString& value, CQMString& errorText, CQMString& out);
    // 3 i, 4 o, 5 d.
    static bool ParseBranchSecurity(const CQMString& value, CQMString& errorText, uint32_t& out);
    static bool ParseLocalDirectory(const CQMString& value, CQMString& errorText, CQMString& out);
    // "company:address"; without a colon all is the company.
    static bool ParseCompanyAddress(const CQMString& value, CQMString& errorText,
                                    CQMString& company, CQMString& address);
    // "type:address", type Internet 1, MAPI 2, Other 3.
    static bool ParseEmail(const CQMString& value, CQMString& errorText, uint16_t& type,
                           CQMString& address);
    // "type:number", type Work 1, Fax 2, Home 3, Pager 4, Mobile 5.
    static bool ParsePhone(const CQMString& value, CQMString& errorText, uint16_t& type,
                           CQMString& number);
    // One phone, or two separated by ";" (count says how many were given).
    static bool ParsePhoneList(const CQMString& value, CQMString& errorText, uint16_t types[2],
                               CQMString numbers[2], uint32_t& count);
    // "id:text"; without a colon all is the id.
    static bool ParseCustomFieldValue(const CQMString& value, CQMString& errorText, uint32_t& id,
                                      CQMString& text);
};
