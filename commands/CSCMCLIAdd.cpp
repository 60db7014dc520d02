/*
 * Turns the words of an add command line into the command's members and holds its help text.
 * ParseArgs gives RunParseFrame two callbacks, one for options and one for bare words, and each
 * passes its text to a CSCMCLIParseUtils parser together with errorText and the place for the
 * result. Two steps need the whole line and so follow the frame: a tracker connection or login
 * must come with item numbers, and a comment not given as an option is read from the console.
 */
#include "commands/CSCMCLIAdd.h"

#include <strings.h>

#include "commands/BranchCommandSupport.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "core/text/CQMStringList.h"
#include "messages/PasswordField.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMCustomFieldValue.h"

namespace {

// Used twice: as the frame's syntax text, and as the tail of the refusal when -s or -i comes
// without item numbers. It is plain text, not built from the switch in ParseArgs, so a new option
// has to be written here and in kDescription as well.
constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx add Item1 [Item2 ...] [-fFieldID1:Value1 [-fFieldID2:Value2...]]\n"
    " [-bBranch] [-ccComment|-cpCommentPath|-c-] [-g|-g-] [-h] [-k|-ke]\n"
    " [-pRepository] [-q] [-r] [-tFileType] [-u] [-w] [-xChangelist] [-lLabel] [-o]\n"
    " [[-sQMConfigName][-iQMUsername:QMPassword] -aDefectNum[:DefectNum2:...]\n"
    " -mRequirementNum[:RequirementNum2:...] -nTestCaseNum[:TestcaseNum2:...]]\n"
    " [-jStateID] USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n";

constexpr const char* kDescription =
    "\nDescription:\n"
    "Add new files to a branch.\n"
    "\n"
    "Item: Full path of a local file or directory, or a file or subdirectory name\n"
    "      in the current directory. Enter . to add all files and subdirectories \n"
    "      in the current directory. Use quotes in Unix if Item includes \n"
    "      wildcard characters.\n"
    "-a:   Quillmark defect number to attach the files to.\n"
    "-b:   Branch to add the files to.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-f:   Set the custom field value when adding items.\n"
    "      If the FieldID is not specified, fields are set to the default values.\n"
    "      FieldID: Custom field ID. Use lscustomfield to find the field ID.\n"
    "      Value: Value to set the custom field to. Leave the value empty if you do\n"
    "            not want to set a value. Valid values for CheckBox fields are\n"
    "            checked and unchecked. DateTime types must use the\n"
    "            format: yyyymmddhh:mm:ss.\n"
    "-g:   Get the files after adding them.\n"
    "      Enter -g- if you do not want to get the files.\n"
    "-h:   Display online help for this command.\n"
    "-i:   Quillmark username and password.\n"
    "-j:   Set the workflow state to the specified StateID. Use lsstate to find\n"
    "      the StateID.\n"
    "-k:   Check out the files after adding them.\n"
    "      Enter -ke to perform an exclusive check out.\n"
    "-l:   Label for the added files.\n"
    "-m:   Quillmark requirement number to attach the files to.\n"
    "-n:   Quillmark test case number to attach the files to.\n"
    "-o:   Replace the current file label.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-q:   Use quiet mode. Do not display results after adding the files.\n"
    "-r:   Recursively add files and subrepositories if Item is a directory or the\n"
    "      file name includes wildcard characters.\n"
    "-s:   Quillmark connection name. Use the lsqmdb command to find\n"
    "      the connection name.\n"
    "-t:   File type (if migrated from another platform): auto_detect, text, binary,\n"
    "      mac_binary, utf8, or utf16. On the Mac platform, only files created by\n"
    "      Mac editors can be automatically detected.\n"
    "-u:   Restore removed  files and check them in.\n"
    "-w:   Make the working directory files writable after adding and getting them.\n"
    "-x:   Changelist to add the action to.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n"
    "Example:\n"
    "      vlmx add /export/home/tmp/*      Add all files and subdirectories in\n"
    "                                       the tmp directory.\n";

}  // namespace

CSCMCLIAdd::CSCMCLIAdd() = default;

CSCMCLIAdd::~CSCMCLIAdd() {
    // Done in the body, which runs before the members' own destructors give their memory back.
    WipePassword(m_TrackerPassword);
}

// Judges m_Comment as it stands, so the comment must be in place first, from ParseArgs or set on
// the public member. ParseArgs itself does not apply a minimum length.
bool CSCMCLIAdd::CheckComment(int16_t minimum) {
    return CheckCommentLength(m_Comment, minimum, errorText);
}

bool CSCMCLIAdd::ParseArgs(CQMStringList& arguments) {
    using P = CSCMCLIParseUtils;
    P::ParseFrame frame;
    frame.prefix = "add error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file or directory.\n";
    bool commentGiven = false;
    // Shared by -a, -m and -n, which differ only in the list they fill. The attach flag goes up
    // only when a list has parsed, and the check after the frame relies on it.
    auto numbers = [&](const CQMString& value, LArray& list) {
        const bool ok = P::ParseIdList(value, errorText, list);
        if (ok) m_AttachRequested = 1;
        return P::Done(ok);
    };
    // The return type is deduced, so every branch has to yield an OptionResult; parsers that
    // return bool go through P::Done for that.
    auto onOption = [&](char letter, const CQMString& value) {
        switch (letter) {
            case 'a':
                return numbers(value, m_DefectNumbers);
            case 'm':
                return numbers(value, m_RequirementNumbers);
            case 'n':
                return numbers(value, m_TestCaseNumbers);
            case 'b':
                return P::Done(P::ParseBranch(value, errorText, m_Branch));
            case 'c':
                // Records that the option was seen, not that it brought text. After -c- an empty
                // m_Comment is the user's choice, and without this flag it would look like a
                // missing option and lead to the console prompt.
                commentGiven = true;
                return P::Done(P::ParseComment(value, errorText, m_Comment));
            case 'f': {
                uint32_t id = 0;
                CQMString text;
                if (!P::ParseCustomFieldValue(value, errorText, id, text)) {
                    return P::OptionResult::Failed;
                }
                // Id and value are stored as a pair in two parallel lists, and only after both
                // have parsed: by the syntax, -f12:Red adds 12 to one list and Red to the other.
                // Adding to one without the other would shift every later pair.
                m_CustomFieldIds.Insert(1, LArray::kLast, &id, 0);
                m_CustomFieldValues.AddString(text);
                return P::OptionResult::Accepted;
            }
            case 'g':
                // The member starts at 1, so it is -g- that changes the default.
                return P::SetOnOff(value, "get file after add", errorText, m_GetAfterAdd);
            case 'i':
                // The tracker's login, never the SCM login's single sign-on.
                return P::Done(
                    P::ParseOtherLogin(value, errorText, m_TrackerUser, m_TrackerPassword));
            case 'j': {
                CQMString text;
                // The number is parsed only from a value that came through the first step, so the
                // error text of a failed first step is not followed by a second complaint.
                return P::Done(P::ParseQuotedValue(value, "state id", false, errorText, text) &&
                               P::ParseNumber(text, "state id", errorText, m_StateId));
            }
            case 'k': {
                bool keep = false;
                bool exclusive = false;
                if (!P::ParseKeepLock(value, errorText, keep, exclusive)) {
                    return P::OptionResult::Failed;
                }
                // Both flags are written together and only on success, so a later -k replaces the
                // whole outcome of an earlier one instead of mixing with it.
                m_CheckOut = keep ? 1 : 0;
                m_Exclusive = exclusive ? 1 : 0;
                return P::OptionResult::Accepted;
            }
            case 'l':
                return P::Done(P::ParseQuotedValue(value, "Label", false, errorText, m_Label));
            case 'o':
                return P::SetFlag(value, "overwrite", errorText, m_OverwriteLabel);
            case 'p':
                return P::Done(
                    P::CheckItemName(value, "Repository", true, errorText, m_Repository));
            case 'q':
                return P::SetFlag(value, "quiet mode", errorText, m_Quiet);
            case 'r':
                return P::SetFlag(value, "recursive", errorText, m_Recursive);
            case 's':
                return P::Done(
                    P::ParseQuotedValue(value, "Quillmark", false, errorText, m_ConnectionName));
            case 't':
                // Matched without regard to case, and before ParseFileType sees the value. The 1
                // is also the member's initial value, so auto_detect asks for the same as leaving
                // -t out.
                if (strcasecmp(value.GetText(), "auto_detect") == 0) {
                    m_FileType = 1;
                    return P::OptionResult::Accepted;
                }
                return P::Done(P::ParseFileType(value, errorText, m_FileType));
            case 'u':
                return P::SetFlag(value, "undelete and then check in", errorText, m_Undelete);
            case 'w':
                return P::SetFlag(value, "file writable after add", errorText, m_Writable);
            case 'x':
                return P::Done(
                    P::ParseQuotedValue(value, "changelist", false, errorText, m_ChangelistName));
            default:
                // Letters not claimed above are tried as connection options. A new case in this
                // switch therefore hides its letter from that parser.
                return P::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        CQMString item;
        // Parsed into a local first, so a refused word never reaches m_Items. Patterns and
        // directories are stored as parsed, not expanded here.
        if (!P::ParseQuotedValue(argument, "file/path", false, errorText, item)) return false;
        m_Items.AddString(item);
        return true;
    };
    if (!P::RunParseFrame(*this, arguments, frame, onOption, onArgument)) return false;
    // Checked after the frame because options may come in any order: -sMain -a5 and -a5 -sMain
    // both pass, while -sMain alone leaves the flag at 0 and is refused. Numbers from -m or -n
    // satisfy it too, and numbers without -s or -i also pass.
    if ((!m_ConnectionName.IsEmpty() || !m_TrackerUser.IsEmpty()) && !m_AttachRequested) {
        errorText.AppendUtf8("Defect numbers expected for the Quillmark.\n");
        errorText.AppendUtf8(kSyntax);
        return false;
    }
    // The console is read last, so a command line that is refused ends before the user is asked to
    // type anything. The outcome of that read becomes the result of the whole parse.
    if (commentGiven) return true;
    return CSCMCLIConsoleReaders::ReadConsoleLine(m_Comment, errorText, true);
}
