/*
 * Turns the named items into check-ins: for each item the server lists the files, and the walk
 * over that list decides what becomes of each one. A repository entry sets the working directory
 * in Run, and the file entries after it rely on that directory, so the order of the list matters.
 * A file then becomes an upload, an undo of its check-out or a changelist record; the first two
 * travel in m_Bundle, whose callbacks take the answers and show the results. A handler that
 * returns false stops the walk, while a refused file only sets run.entryFailed and lets the others
 * go on. Execute combines both into the command's result.
 */
#include "commands/CSCMCLICheckin.h"

#include <sys/stat.h>

#include <cstring>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/ChangelistRecording.h"
#include "commands/IssueTrackerAttach.h"
#include "commands/PrefixedMessage.h"
#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PathResolution.h"
#include "core/io/CQMBuffer.h"
#include "core/io/CQMFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/protocol/StatusCodes.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/FileListMessages.h"
#include "messages/GetCmdStatText.h"
#include "messages/PasswordField.h"
#include "model/CSCMOptions.h"
#include "model/HeldFileList.h"

namespace {

constexpr const char* kPrefix = "checkin error: ";
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx checkin Item1 [Item2...] [-bBranch] [-ccComment|-cpCommentPath|-c-] [-f]\n"
    " [-g|-g-] [-h] [-k] [-lLabel] [-o] [-pRepository] [-q] [-r] \n"
    " [[-sQMConfigName][-iQMUsername:QMPassword] -aDefectNum[:DefectNum2:...]\n"
    " -mRequirementNum[:RequirementNum2:...] -nTestCaseNum[:TestcaseNum2:...]]\n"
    " [-w] [-u|-u-] [-d|-d-] [-xChangelist] [-tStateID] USEROPTIONPARAMETER\n"
    " [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: ci\n";
constexpr const char* kDescription =
    "\nDescription:\nUpdate files with changes, remove the lock on the files, and make changes\n"
    "available to other users.\n\n"
    "Item: Files or repository to check in. Enter / to use the repository in -p\n"
    "      or the default working directory repository. Use quotes in Unix if \n"
    "      Item includes wildcard characters.\n"
    "-a:   Quillmark defect number to attach the files to.\n"
    "-b:   Branch that contains the files or repository.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-d:   Remove the working directory files after checking them in.\n"
    "-f:   Skip server auto-merge and force check in without merging files. Ignore \n"
    "      changes checked in after the last check out or merge.\n"
    "-g:   Get the files after checking them in. Enter -g- if you do not want to\n"
    "      get the files.\n"
    "-h:   Display online help for this command.\n"
    "-i:   Quillmark username and password.\n"
    "-k:   Keep the files checked out after checking them in.\n"
    "-l:   Label for the checked in files.\n"
    "-m:   Quillmark requirement number to attach the files to.\n"
    "-n:   Quillmark test case number to attach the files to.\n"
    "-o:   Replace the current file label.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-q:   Use quiet mode. Do not display results after checking in files.\n"
    "-r:   Recursively check in files if Item is a repository or the file name\n"
    "      includes wildcard characters.\n"
    "-s:   Quillmark connection name. Use the lsqmdb command to find\n"
    "      the connection name.\n"
    "-t:   Set the workflow state to the specified StateID. Use lsstate to find\n"
    "      the StateID.\n"
    "-u:   Update the version number even if there are no changes.\n"
    "-w:   Make the working directory files writable after checking them in.\n"
    "-x:   Changelist to add the check in action to.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

// Files with this type are sent with noCompress set to 1 by AddCheckin.
constexpr uint16_t kMacBinaryFileType = 4;

// Adds the slash itself, so the repository must come without one at its end: "Main/src" and "a.c"
// give "Main/src/a.c".
CQMString JoinServer(const CQMString& repository, const CQMString& name) {
    CQMString out(repository);
    out.AppendChar('/');
    out.AppendString(&name);
    return out;
}

// Numbers separated by ":", each its leading decimal digits (0 without any); an empty value or
// an empty rest after a ":" is refused.
bool ParseNumberList(const CQMString& value, CQMString& errorText, std::vector<uint32_t>& out) {
    const char* p = value.GetText();
    if (*p == '\0') {
        errorText.AppendUtf8("Defect numbers expected.\n");
        return false;
    }
    // Traced with "12:x7:30": 12 is stored, then 0 because "x7" starts with no digit, then 30, and
    // the missing colon ends the loop. "12:" stores 12 and is then refused, so the list may hold
    // numbers even when the result is false.
    while (true) {
        uint32_t number = 0;
        for (const char* q = p; *q >= '0' && *q <= '9'; ++q) {
            number = number * 10 + uint32_t(*q - '0');
        }
        out.push_back(number);
        const char* colon = std::strchr(p, ':');
        if (!colon) return true;
        p = colon + 1;
        if (*p == '\0') {
            errorText.AppendUtf8("Defect numbers expected.\n");
            return false;
        }
    }
}

// No value: on; exactly "-": off; anything else is refused.
bool ParseOptionalMinus(const CQMString& value, const char* name, CQMString& errorText,
                        uint8_t& flag) {
    // For the option -g, plain "-g" gives 1, "-g-" gives 0, and "-gx" is refused with the flag
    // left unchanged.
    if (value.IsEmpty()) {
        flag = 1;
    } else if (value == "-") {
        flag = 0;
    } else {
        AppendAll(errorText, {"Incorrect option format of ", name, ".\n"});
        return false;
    }
    return true;
}

}  // namespace

CSCMCLICheckin::CSCMCLICheckin() = default;

CSCMCLICheckin::~CSCMCLICheckin() {
    // The password is wiped before its string is destroyed, so that it does not linger in freed
    // memory.
    WipePassword(m_TrackerPassword);
}

bool CSCMCLICheckin::CheckComment(int16_t minimum) {
    // Zero or a negative minimum means no rule. That test has to come first: cast to unsigned, -1
    // would be 4294967295 and no comment would be long enough.
    if (minimum <= 0 || m_Comment.GetLength() >= uint32_t(minimum)) return true;
    // With the largest minimum, 32767, the text is 66 characters long, so 96 bytes hold it with
    // its end mark.
    char text[96];
    std::snprintf(text, sizeof text,
                  "      You must specify a comment of character length %d or more", int(minimum));
    errorText.AppendUtf8(text);
    return false;
}

bool CSCMCLICheckin::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file or repository name.\n";
    frame.comment = &m_Comment;
    frame.emptyCommentAllowed = true;
    using P = CSCMCLIParseUtils;
    using Result = P::OptionResult;
    // Shared by -a, -m and -n. Numbers are appended, so "-a12 -a13" attaches both defects. The
    // type and m_Attach are set only after the whole value was read; m_Attach later makes Execute
    // look for a tracker login and turns off the bundle's overlap.
    auto numbers = [&](const CQMString& value, std::vector<uint32_t>& list, uint32_t& type,
                       uint32_t wanted) {
        if (!ParseNumberList(value, errorText, list)) return Result::Failed;
        type = wanted;
        m_Attach = 1;
        return Result::Accepted;
    };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'a':
                return numbers(value, m_DefectNumbers, m_DefectType, kDefectType);
            case 'b':
                return P::Done(P::ParseBranch(value, errorText, m_Branch));
            case 'c':
                return P::Done(P::ParseComment(value, errorText, m_Comment));
            case 'd':
                return P::Done(ParseOptionalMinus(value, "Delete local file on Check In", errorText,
                                                  deleteFlag));
            case 'f':
                return P::SetFlag(value, "force checkin without merge", errorText,
                                  m_ForceWithoutMerge);
            case 'g':
                return P::Done(ParseOptionalMinus(value, "get file after check-in", errorText,
                                                  m_GetAfterCheckin));
            case 'i':
                return P::Done(
                    P::ParseOtherLogin(value, errorText, m_TrackerUser, m_TrackerPassword));
            case 'k':
                return P::SetFlag(value, "keep-lock", errorText, m_KeepCheckedOut);
            case 'l':
                return P::Done(P::ParseQuotedValue(value, "Label", false, errorText, m_Label));
            case 'm':
                return numbers(value, m_RequirementNumbers, m_RequirementType, kRequirementType);
            case 'n':
                return numbers(value, m_TestCaseNumbers, m_TestCaseType, kTestCaseType);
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
                    P::ParseQuotedValue(value, "Quillmark", false, errorText, m_TrackerConnection));
            case 't':
                return P::Done(P::ParseNumber(value, "state id", errorText, m_StateId));
            case 'u':
                return P::Done(ParseOptionalMinus(value, "Update version if no changes", errorText,
                                                  updateVersionFlag));
            case 'w':
                return P::SetFlag(value, "file writable after check-in", errorText, m_MakeWritable);
            case 'x':
                return P::Done(
                    P::ParseQuotedValue(value, "changelist", false, errorText, m_ChangelistName));
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        return CSCMCLIParseUtils::AddItemArgument(argument, errorText, m_Items);
    };
    // The option checks run before the comment is read from the console.
    CQMString* const commentTarget = frame.comment;
    frame.comment = nullptr;
    // Remembers that -c appeared at all. The comment field alone cannot tell this, as it is empty
    // both when the user declined a comment with -c- and when the option was left out; only the
    // second case leads to the console prompt.
    bool commentGiven = false;
    auto watched = [&](char letter, const CQMString& value) {
        if (letter == 'c') commentGiven = true;
        return onOption(letter, value);
    };
    if (!CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, watched, onArgument)) {
        return false;
    }
    // A tracker connection or login makes sense only with something to attach to, so -s or -i
    // without a number from -a, -m or -n is an error.
    if ((!m_TrackerConnection.IsEmpty() || !m_TrackerUser.IsEmpty()) && m_DefectNumbers.empty() &&
        m_RequirementNumbers.empty() && m_TestCaseNumbers.empty()) {
        AppendAll(errorText, {"Defect numbers expected for the Quillmark.\n", kSyntax});
        return false;
    }
    // Tested after all options are read, so the order on the command line does not matter: "-k
    // -g-" and "-g- -k" are both refused. A kept check-out also makes the working file writable,
    // whether or not -w was given.
    if (m_KeepCheckedOut) {
        m_MakeWritable = 1;
        if (!m_GetAfterCheckin) {
            errorText.AppendUtf8(
                "You cannot keep a file checked out without getting a copy from the server.\n");
            return false;
        }
    }
    // Runs last, so the user is not asked for a comment by a command that the checks above would
    // refuse.
    if (!commentGiven && !CSCMCLIConsoleReaders::ReadConsoleLine(*commentTarget, errorText, true)) {
        errorText.AppendUtf8(kSyntax);
        return false;
    }
    return true;
}

bool CSCMCLICheckin::Execute() {
    // Skipped only when both -p and -b were given; one missing name is enough to need the working
    // directory.
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    // Has to come before GetSCMOptions is read further down. Missing options are tolerated there:
    // the list then stays limited to the user's own check-outs.
    FetchSCMOptions();
    // A login given with -i is used as it is; the search is made only when files are to be
    // attached and no user name was given.
    if (m_Attach && m_TrackerUser.IsEmpty() &&
        !FindIssueTrackerLogin(m_TrackerUser, m_TrackerPassword)) {
        return false;
    }
    Run run;
    if (!FindChangelist(run)) return false;
    // A settings failure does not return at once. It keeps every item from being handled and makes
    // the result false, but the closing steps below still run.
    bool settingsFailed = false;
    if (!StartIssueTracker(run, settingsFailed)) return false;
    const CSCMOptions* options = GetSCMOptions();
    run.listsAllUsers = options && options->CheckinListsAllUsers();
    // From here on changes to hidden files are held back; the FlushHiddenFile call below is the
    // counterpart that must be reached, so no return may be put between the two.
    holdHiddenFileWrites = true;
    FileBundleSettings settings;
    settings.maxRequests = kBundleRequests;
    settings.maxBytes = kBundleBytes;
    settings.countFileBytes = true;
    settings.overlap = m_Attach == 0;  // what follows an accepted file asks the server nothing
    // A returned body the disk refuses fails only its own file: the check-ins after it still go.
    settings.receive.refusedBodyFailsFile = true;
    // The two callbacks use this object and its fields, so the bundle is sent and reset before
    // Execute returns.
    m_Bundle = std::make_unique<CheckinBundle>(
        *this, settings,
        [this](CQMRequest& request, CQMRequestResponse& answer, CheckinNote& note) {
            return TakeAnswer(request, answer, note);
        },
        [this](const CQMRequest& request, const CheckinNote& note,
               const CQMRequestResponse* answer) { ShowFile(request, note, answer); });
    bool result = !settingsFailed && ForEachItem(m_Items, true, [&](const CQMString& item) {
        return CheckinItem(run, item);
    });
    // Send stands to the left of && so that it runs even when an item failed; the files already
    // queued would otherwise not be sent. FlushHiddenFile is written the same way and comes
    // second, so that what the last answers change is flushed too.
    result = m_Bundle->Send() && result;
    result = FlushHiddenFile() && result;
    // Read before the reset on the next line, which destroys the bundle that knows it.
    const bool filesRecorded = !m_Bundle->FileFailed();
    m_Bundle.reset();
    // attachSent is set by AddCheckin only for an upload that carries attachments, so undos and
    // changelist records alone do not trigger this message.
    if (run.attachSent) run.tracker->SendAttachMessage();
    // Tells the server that this group of transactions is over. It is sent after failed files too,
    // and its own outcome does not change the command's result.
    CSCMRequestDoneWithMultipleTransactions done;
    uint8_t code = 0;
    CQMString ignored;
    CSCMCLIApp::Instance().SendRequestDiscardReply(done, &code, ignored);
    // Three separate sources of failure meet here: a step that stopped the work, a file refused on
    // this side, and a file that failed in the bundle.
    return result && !run.entryFailed && filesRecorded;
}

bool CSCMCLICheckin::FindChangelist(Run& run) {
    CQMString mainline;
    // The mainline is worked out only when a changelist was named, and the first item alone
    // decides it. Without a name ResolveChangelist is still called, with an empty mainline,
    // because it also handles m_ChangelistId and sets run.changelistId, which AddCheckin tests.
    if (!m_ChangelistName.IsEmpty()) {
        const CQMString* first = m_Items.StringAt(1);
        CQMString bareName;
        CQMString repositoryPath;
        if (!first || !GetItemRepositoryPath(*first, m_Repository, bareName, repositoryPath)) {
            AppendPrefixedMessage(errorText,
                                  {"check in error: Cannot find repository information.\n"});
            return false;
        }
        GetMainlineFromPath(repositoryPath, mainline);
    }
    return ResolveChangelist(*this, m_ChangelistName, m_ChangelistId, mainline, m_Branch,
                             run.changelistId);
}

void CSCMCLICheckin::ReportListFailure(uint8_t code, const CQMString& serverText,
                                       const CSCMRequestGetFileList& request) {
    // For a file that is not checked out the server's words are replaced by a sentence with its
    // name, such as "File <a.c> is not checked out!"; for other codes they are passed on as they
    // came.
    CQMString text(serverText);
    if (code == cmdstat::kNotCheckedOut) {
        text.SetFromUtf8Text("File <");
        text.AppendString(&request.itemName);
        text.AppendUtf8("> is not checked out!");
    }
    ReportError(code, text, request.repositoryPath, request.branch, CQMString());
}

bool CSCMCLICheckin::CheckinItem(Run& run, const CQMString& item) {
    ItemList listed;
    if (!StartItemList(item, m_Repository, m_Branch, m_Recursive, run.branch,
                       "check in error: Cannot find repository information.\n", listed)) {
        return false;
    }
    CSCMRequestGetFileList& request = listed.request;
    // When all users' files are listed, the server is not asked to filter, so files without a
    // check-out may be in the list; HandleFileEntry has to sort those out. Otherwise the request
    // itself limits the list to this user's check-outs.
    if (run.listsAllUsers) {
        request.checkedOutOnly = 0;
    } else {
        request.checkedOutOnly = 1;
        request.checkoutUser.Assign(userName);
    }
    listed.dropDuplicates = true;
    listed.walked = true;
    if (!SendItemList(listed)) return false;
    // A file the caller named that is not checked out: the edit would never reach the server.
    if (ListsNoSuchItem(listed)) {
        ReportUnlistedItem(cmdstat::kNotCheckedOut, listed);
        return false;
    }
    KeepOnlyNamedFile(listed, "check in error: ");
    HeldFileList* list = listed.held;
    // Finding nothing to do is a success with a message, for example for a repository without
    // checked-out files. It differs from the named file refused above, which is an error.
    if (!list || list->CountFiles() == 0) {
        outputText.AppendUtf8("No files are checked in because files are not checked out.\n");
        return true;
    }
    // Cleared for each item, so that no file can be matched with the directory of the item before
    // it.
    run.haveDirectory = false;
    bool result = true;
    SharedFileCopies taken;
    // Each entry is let go once it is acted on (what its work needs was copied): the
    // memory of a long listing then serves the work that follows.
    for (uint32_t k = 1; result && k <= list->GetCount(); ++k) {
        const std::unique_ptr<CSCMFileListObj> entry = list->Take(k);
        if (!entry || taken.IsCopyOfTaken(*entry)) continue;
        if (entry->IsSubRepository()) {
            result = HandleRepositoryEntry(run, listed.answer->text, *entry);
        } else {
            result = HandleFileEntry(run, *entry, taken);
        }
    }
    FlushOutput();
    // Sends what this item queued before the next item is listed, also when the loop stopped
    // early.
    return m_Bundle->Send() && result;
}

// Prepares Run for the files that follow. True with haveDirectory still false means that this
// repository is passed over and the walk goes on; false ends the item.
bool CSCMCLICheckin::HandleRepositoryEntry(Run& run, const CQMString& mainlineUuid,
                                           const CSCMFileListObj& entry) {
    // Cleared first and set again only at the very end, so every early return below leaves the
    // repository's files without a directory, and HandleFileEntry skips them.
    run.haveDirectory = false;
    run.repository.Assign(entry.repositoryPath);
    if (HasParentComponent(entry.repositoryPath)) {
        RefuseFile(run,
                   "The server named a repository path with a \"..\" component; its files "
                   "are not checked in [",
                   entry.repositoryPath);
        return true;
    }
    // Without a directory from the caller, the working directory the server records for the
    // user holds the files (the command line has no option for one).
    CQMString directory(m_LocalDirectory);
    if (directory.IsEmpty()) {
        // The recorded location comes from the server and decides which local files are read, so
        // it must be absolute, without ".." and fit for the hidden file. "work/src" and
        // "/work/../src" are both refused. An empty one passes this test and gets its own message
        // below.
        const CQMString& recorded = entry.checkoutLocation;
        if (!recorded.IsEmpty() && (recorded.GetText()[0] != '/' || HasParentComponent(recorded) ||
                                    !IsHiddenFileText(recorded))) {
            RefuseFile(run,
                       "The working directory the server records is not an absolute local "
                       "path; its files are not checked in [",
                       entry.repositoryPath);
            return true;
        }
        directory.Assign(recorded);
    }
    if (directory.IsEmpty()) {
        CQMString status;
        CSCMCLIApp::Instance().GetCmdStatText(cmdstat::kNoWorkingDirectory, status);
        AppendPrefixedMessage(
            errorText, {kPrefix, status.GetText(), " [", entry.repositoryPath.GetText(), "]\n"});
        return false;
    }
    // A missing directory returns false and so stops the item, unlike the refused paths above,
    // which only skip one repository.
    if (!IsDirectoryPath(directory) || !GetPathStat(directory, 'r', nullptr)) {
        AppendAll(errorText,
                  {"check-in error: Local directory ", directory.GetText(), " does not exist.\n"});
        return false;
    }
    // The policy's answer describes the repository with a record for each of its files: it is
    // asked for before the directory's hidden file is read, so that the two are never held
    // at once. The hidden file is read either way, as a refused repository's header is
    // brought up to date too.
    ReleaseHiddenFile();
    const bool allowed = CheckRepositoryPolicy(run, entry.repositoryPath);
    OpenDirectoryHiddenFile(directory, run.branch.name, entry.repositoryPath, mainlineUuid,
                            entry.ownRepositoryId);
    if (!allowed) return false;
    run.directory.Assign(directory);
    run.haveDirectory = true;
    FlushOutput();
    return true;
}

bool CSCMCLICheckin::HandleFileEntry(Run& run, const CSCMFileListObj& file,
                                     SharedFileCopies& taken) {
    const CSCMFileListObj* entry = &file;
    // Files of a skipped repository are passed over without a message of their own. As this comes
    // before the shared file is marked as taken, a copy of it listed in another repository can
    // still be checked in.
    if (!run.haveDirectory) return true;
    // A shared file is checked in once, through the first place it is listed in.
    if (entry->flags & kFileListShared) taken.Take(*entry);
    const CQMString serverPath = JoinServer(entry->repositoryPath, entry->name);
    // The name is about to be joined to a local directory, where one like "../x" would lead out of
    // it. The repository must also equal that of the last repository entry, because run.directory
    // belongs to that one alone; otherwise a file of the same name from the wrong directory could
    // be uploaded.
    if (!IsSingleLocalComponent(entry->name) || HasParentComponent(entry->repositoryPath) ||
        entry->repositoryPath.Compare(run.repository, false) != 0) {
        RefuseFile(run,
                   "The server sent a file name that is not a single local name in the "
                   "listed repository; the file is not checked in [",
                   serverPath);
        return true;
    }
    const CQMString localPath = JoinLocal(run.directory, entry->name);
    // A file missing on disk fails the run but not the walk: the remaining files are still checked
    // in.
    if (!IsRegularFilePath(localPath)) {
        errorCode = cmdstat::kRecordNotFound;
        AppendAll(errorText, {"  Unable to check in file ", serverPath.GetText(),
                              " because it cannot be found in the check out directory.\n"});
        run.entryFailed = true;
        return true;
    }
    uint8_t merged = 0;
    bool unchanged = false;
    CQMString baseVersion;
    CQMString mergeVersion;
    // One file object serves the content check and the upload's preparation.
    auto body = std::make_unique<CQMFile>(&localPath);
    // Fills the merge and change results that the rest of the method relies on. False means that
    // the file was merged with another version and nobody agreed to go on; what follows depends on
    // whether the user could be asked.
    if (!CheckFileState(entry->name, *body, entry->version, merged, unchanged, baseVersion,
                        mergeVersion)) {
        if (!m_AskMergeQuestion) {
            // Nobody could answer: the file the caller named is not checked in, a failure.
            RefuseFile(run,
                       "The file was merged with another version than the server's current "
                       "one and is not checked in [",
                       localPath);
            return true;
        }
        // The user said no: the file is passed over as asked, and the output names it.
        AppendAll(outputText, {"check in message: The file was merged with another version "
                               "than the server's current one and is passed over [",
                               localPath.GetText(), "]\n"});
        FlushOutput();
        return true;
    }
    // A check-in recorded in a changelist the user named is recorded unchanged too.
    if (unchanged && !updateVersionFlag && m_ChangelistName.IsEmpty()) {
        // An unchanged file normally has its check-out undone instead of being uploaded. With -k
        // there is nothing to do, as it stays checked out. In a list of all users' files, one
        // without a sign of a check-out for this user is left alone, since there is nothing to
        // undo.
        if (m_KeepCheckedOut) return true;
        const bool checkedOutHere = !entry->checkoutLocation.IsEmpty() || entry->locationMismatch;
        if (run.listsAllUsers && !checkedOutHere) return true;
        return AddUndo(*entry, run.branch.name, run.directory);
    }
    // Hands over the file object; body is null afterwards and must not be used here again.
    const bool result = AddCheckin(run, *entry, std::move(body), merged, baseVersion, mergeVersion);
    FlushOutput();
    return result;
}

bool CSCMCLICheckin::AddUndo(const CSCMFileListObj& entry, const CQMString& branch,
                             const CQMString& directory) {
    auto undo = std::make_unique<CSCMRequestUncheckoutFile>();
    undo->firstText = JoinServer(entry.repositoryPath, entry.name);
    undo->secondText.Assign(branch);
    undo->MarkPrepared();
    CheckinNote note;
    // The note is built from the request's own path, so this must be done before the request is
    // moved into the bundle. The size passed below is 0 because an undo carries no file.
    note.repository = DirectoryPart(undo->firstText);
    note.branch.Assign(branch);
    note.directory.Assign(directory);
    note.name = BareName(undo->firstText);
    note.localPath = JoinLocal(directory, note.name);
    return m_Bundle->Add(std::move(undo), 0, std::move(note));
}

// Builds the check-in event, then either records it in a changelist or queues it with the file's
// body. Refused files return true, so that the walk continues.
bool CSCMCLICheckin::AddCheckin(Run& run, const CSCMFileListObj& entry,
                                std::unique_ptr<CQMFile> body, uint8_t merged,
                                const CQMString& baseVersion, const CQMString& mergeVersion) {
    // A copy, because the file object is handed to the request further down while the path is
    // still needed for messages and the note.
    const CQMString localPath(body->GetPath());
    // The wire's sizes are 32-bit, and a file that cannot be opened would travel as an empty
    // body: both are refused here, before anything is sent.
    // One open of the file (the content check's, when it read the file) answers all three;
    // the upload's preparation reuses it.
    if (!body->IsOpen() && !body->OpenForRead()) {
        RefuseFile(run, "The file cannot be read [", localPath);
        return true;
    }
    struct stat record {};
    if (!body->GetOpenStatus(record) || uint64_t(record.st_size) > CQMFile::kMaxSendableSize) {
        RefuseFile(run, "The file is 4 GiB or larger and cannot be sent [", localPath);
        return true;
    }
    auto checkin = std::make_unique<CSCMRequestCheckinFile>();
    checkin->name.Assign(entry.name);
    checkin->localPath.Assign(localPath);
    checkin->noCompress = entry.fileType == kMacBinaryFileType ? 1 : 0;
    checkin->compressed = 0;
    CSCMChangelistCheckInEvent& event = checkin->event;
    event.branch.Assign(run.branch.name);
    event.repository.Assign(entry.repositoryPath);
    event.name.Assign(entry.name);
    event.commandName.Assign(commandName);
    event.comment.Assign(m_Comment);
    event.keepCheckedOut = m_KeepCheckedOut;
    // Deleting the local file beats getting it: with -d this is 1 whatever -g says. Without -d,
    // getting the file gives 0 and "-g-" gives 1.
    event.skipGet = deleteFlag ? 1 : (m_GetAfterCheckin ? 0 : 1);
    event.optionByte = frontEndValue;
    event.label.Assign(m_Label);
    // Taken from the same status as the size, so both describe the file as it was when this open
    // handle was asked.
    event.modified.SetFromTimeT(int64_t(record.st_mtim.tv_sec));
    event.force = merged;
    event.updateAlways = updateVersionFlag;
    event.replaceLabel = m_OverwriteLabel;
    event.writable = m_MakeWritable;
    event.removeLocal = deleteFlag;
    event.stateId = m_StateId;
    // The version merged with is sent only for a merged file that goes straight to the server
    // without -f; a changelist record does not carry it.
    if (merged && !m_ForceWithoutMerge && run.changelistId == kNoChangelist) {
        event.firstText.Assign(mergeVersion);
    }
    event.secondText.Assign(baseVersion);
    event.localPath.Assign(localPath);
    // Stands before the changelist branch, so that a recorded check-in passes through it as well
    // as a sent one.
    GiveAttachActions(run, *checkin);
    if (run.changelistId != kNoChangelist) {
        // Recorded instead of performed: nothing is sent, and the working file and the hidden
        // file stay as they are until the changelist is committed. A failed record fails the
        // run and the other files go on.
        CQMString mainline;
        GetMainlineFromPath(entry.repositoryPath, mainline);
        if (!RecordChangelistEvent(*this, run.changelistId, mainline, event)) {
            errorText.AppendUtf8(" [");
            errorText.AppendString(&localPath);
            errorText.AppendUtf8("]\n");
            run.entryFailed = true;
        }
        return true;
    }
    checkin->SetAttachmentFields();
    // The size the open file's status gave, so that the preparation need not ask again.
    checkin->size = uint32_t(record.st_size);
    // From here the request owns the file; it is reached through GetFile, and body is empty.
    checkin->SetFile(std::move(body));
    const bool prepared = checkin->MarkPrepared();
    // The upload opens the file again when it is sent: a bundle holds many prepared files.
    checkin->GetFile()->Close();
    if (!prepared) {
        RefuseFile(run, "The file is 4 GiB or larger and cannot be sent [", localPath);
        return true;
    }
    CheckinNote note;
    note.repository.Assign(entry.repositoryPath);
    note.branch.Assign(run.branch.name);
    note.directory.Assign(run.directory);
    note.name.Assign(entry.name);
    note.localPath.Assign(localPath);
    // Read into a local first: in the call below the request is moved into a parameter, and the
    // order in which arguments are evaluated is not fixed, so reading checkin->size there could
    // meet a null pointer. The attachments test stands before the move for the same reason.
    const uint64_t bytes = checkin->size;
    if (checkin->attachments) run.attachSent = true;
    return m_Bundle->Add(std::move(checkin), bytes, std::move(note));
}

// Prints the heading only when the repository changes from one file to the next: results from A,
// A, B, A give three headings. The empty test lets the very first heading through even for an
// empty repository name.
void CSCMCLICheckin::ShowHeading(const CQMString& repository) {
    if (repository.Compare(m_LastRepository, false) == 0 && !m_LastRepository.IsEmpty()) return;
    AppendAll(outputText, {"check in to ", repository.GetText(), ":\n"});
    m_LastRepository.Assign(repository);
}

// The reason must end with an opening bracket, which is closed here after the path: "The file
// cannot be read [" and "/work/a.c" end as "[/work/a.c]". It only marks the run as failed; the
// caller decides whether to go on, and the callers here return true.
void CSCMCLICheckin::RefuseFile(Run& run, const char* why, const CQMString& path) {
    AppendPrefixedMessage(errorText, {"check in error: ", why, path.GetText(), "]\n"});
    run.entryFailed = true;
}
