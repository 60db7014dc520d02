/*
 * Cancels check-outs on the server and then gives each working file the version chosen with -f, or
 * leaves it alone. Execute sets up two bundles whose callbacks lead back into this class. UndoItem
 * lists an item's checked-out files, and AddUndo queues an undo request for each accepted one.
 * TakeUndo handles an undone file and may queue a get-file request in the second bundle, whose
 * answers go to PlaceCopy. The undo bundle must therefore be sent before the get-file bundle. The
 * answer about other locations and the cached hidden file carry over from one file to the next.
 */
#include "commands/CSCMCLIUncheckout.h"

#include <cstdio>
#include <cstring>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/PrefixedMessage.h"
#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PathResolution.h"
#include "commands/workdir/PlacedFile.h"
#include "commands/workdir/RecordedContent.h"
#include "core/io/LocalFileSystem.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/FileListMessages.h"
#include "messages/GetCmdStatText.h"
#include "messages/GetFileMessages.h"
#include "model/HeldFileList.h"

namespace {

constexpr const char* kPrefix = "uncheckout error: ";
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx uncheckout Item1 [Item2...] [-bBranch] [-flatest|-foriginal|-fleave] [-h] \n"
    " [-pRepository] [-q] [-r] USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] \n"
    " [+u]\n\nShortcut command: uco\n";
constexpr const char* kDescription =
    "\nDescription:\nCancel a check out and discard changes to files in the working directory.\n\n"
    "Item: Files or repository to undo the check out for. Enter / to use the\n"
    "      repository in -p or the default working directory repository. Use quotes\n"
    "      in Unix if Item includes wildcard characters.\n"
    "-b:   Branch that contains the files or repository.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-f:   How to replace working files:\n"
    "       latest: Replace working files with the latest version.\n"
    "       original: Replace working directory files with the original version.\n"
    "       leave: Do not replace working directory files.\n"
    "-h:   Display online help for this command.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-q:   Use quiet mode. Do not display results after canceling a check out.\n"
    "-r:   Recursively undo check out for files if Item is a repository or the\n"
    "      file name includes wildcard characters.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";
constexpr const char* kQuestion =
    "The file %s is checked out to %s, \nbut you are undoing the checkout from %s. \n\n"
    "Continue with Undo Checkout? (Yes all(ya), Yes(y), No all(na), No(n), Cancel(c))";
constexpr size_t kQuestionLimit = 1024;

// One answer line from the console, trimmed; false at the end of input.
bool ReadAnswer(std::string& line) {
    line.clear();
    char c = 0;
    // Tells an empty line from the end of input: a bare newline still counts as a line read, so
    // the result is true with an empty text. A last line without a newline is returned too, and
    // only the following call gives false.
    bool any = false;
    while (CSCMCLIConsole::Current().ReadByte(c)) {
        any = true;
        if (c == '\n') break;
        line.push_back(c);
    }
    // Trimming also drops the carriage return of a Windows line end. With the lower-casing below,
    // "  YA \r\n" becomes "ya"; a line of blanks alone becomes empty.
    const size_t begin = line.find_first_not_of(" \t\r");
    const size_t end = line.find_last_not_of(" \t\r");
    line = begin == std::string::npos ? std::string() : line.substr(begin, end - begin + 1);
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char& ch : line) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return any;
}

}  // namespace

CSCMCLIUncheckout::CSCMCLIUncheckout() = default;
CSCMCLIUncheckout::~CSCMCLIUncheckout() = default;

// Describes the command in a ParseFrame and leaves the walk over the arguments to RunParseFrame,
// which gets one callback for options and one for items. The lambdas capture locals by reference,
// so they are valid only during this call.
bool CSCMCLIUncheckout::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file or repository name.\n";
    using P = CSCMCLIParseUtils;
    using Result = P::OptionResult;
    // Turns the value of -f into a mode. An unknown word fails the parse and leaves
    // m_LocalFileMode unchanged; without -f the member keeps its initial value, kLatest.
    auto mode = [&](const CQMString& value) {
        static const struct {
            const char* word;
            uint32_t mode;
        } kModes[] = {{"latest", kLatest}, {"original", kOriginal}, {"leave", kLeave}};
        for (const auto& m : kModes) {
            if (value.CompareText(m.word, true) == 0) {
                m_LocalFileMode = m.mode;
                return Result::Accepted;
            }
        }
        errorText.AppendUtf8("Incorrect value to handle a local file.\n");
        return Result::Failed;
    };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'b':
                return P::Done(P::ParseBranch(value, errorText, m_Branch));
            case 'f':
                return mode(value);
            case 'p':
                return P::Done(
                    P::CheckItemName(value, "repository", true, errorText, m_Repository));
            case 'q':
                return P::SetFlag(value, "quiet mode", errorText, m_Quiet);
            case 'r':
                return P::SetFlag(value, "recursive", errorText, m_Recursive);
            default:
                // Letters this command does not know are tried as the connection options shared by
                // the commands.
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        return CSCMCLIParseUtils::AddItemArgument(argument, errorText, m_Items);
    };
    return CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLIUncheckout::Execute() {
    // One missing value is enough to need the working directory; when both were given, it is not
    // consulted here.
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    // The answer state is reset once per run and not per item, so "ya" or "na" given for a file of
    // the first item also settles the files of later items.
    m_KeepAsking = true;
    m_Answer = Answer::kNo;
    // Clears the branch left by an earlier run. UndoItem passes the member to StartItemList, and
    // AddUndo then reads the branch name from it.
    m_RequestBranch = ListBranch();
    FileBundleSettings undoSettings;
    undoSettings.maxRequests = kBundleRequests;
    m_UndoBundle = std::make_unique<UndoBundle>(
        *this, undoSettings,
        [this](CQMRequest& request, CQMRequestResponse&, UndoNote& note) {
            // The cast relies on AddUndo being the only place that adds to this bundle, and on it
            // adding just CSCMRequestUncheckoutFile objects. A request of another type in this
            // bundle would make the cast invalid.
            return TakeUndo(static_cast<CSCMRequestUncheckoutFile&>(request), note);
        },
        [this](const CQMRequest&, const UndoNote& note, const CQMRequestResponse*) {
            // Quiet mode drops only these result lines; error texts are collected elsewhere and
            // still appear.
            if (m_Quiet) return;
            // A heading is written when the repository differs from the last one shown. Two files
            // of one repository followed by a file of another give two headings and three file
            // lines. The empty test covers the first file, before any heading was written.
            if (note.repository.Compare(m_LastRepository, false) != 0 ||
                m_LastRepository.IsEmpty()) {
                AppendAll(outputText, {"uncheck out from ", note.repository.GetText(), ":\n"});
                m_LastRepository.Assign(note.repository);
            }
            AppendAll(outputText, {"  ", note.localPath.GetText(), "\n"});
            FlushOutput();
        });
    // The new copies of one undo bundle follow it in one get-file bundle. A body the disk
    // refuses fails only its own copy (PlaceCopy names it with the system's reason): the other
    // copies still come on the same session.
    FileBundleSettings getSettings;
    getSettings.maxRequests = kBundleRequests;
    getSettings.receive.refusedBodyFailsFile = true;
    m_GetBundle = std::make_unique<GetBundle>(
        *this, getSettings, [this](CQMRequest&, CSCMRequestGetFileResp& answer, UndoNote& note) {
            return PlaceCopy(answer, note);
        });
    // Every item is undone, and a failure of any of them fails the command.
    const bool result =
        ForEachItem(m_Items, false, [&](const CQMString& item) { return UndoItem(item); });
    // Has to be read before the bundles are destroyed below. A file failure noted by either bundle
    // fails the command even when every item returned true.
    const bool filesPlaced = !m_UndoBundle->FileFailed() && !m_GetBundle->FileFailed();
    m_UndoBundle.reset();
    m_GetBundle.reset();
    return result && filesPlaced;
}

// Lists the checked-out files of one item, queues an undo for each file that passes the checks,
// and sends what is still pending at the end. A rejected entry makes the result false but does not
// stop the loop; only a cancel does.
bool CSCMCLIUncheckout::UndoItem(const CQMString& item) {
    ItemList listed;
    if (!StartItemList(item, m_Repository, m_Branch, m_Recursive, m_RequestBranch,
                       "uncheckout error: Cannot find repository information.\n", listed)) {
        return false;
    }
    listed.request.checkedOutOnly = 1;
    listed.dropDuplicates = true;
    listed.walked = true;
    // Every item's failure text stays: the command's text is the sum of its items'.
    if (!SendItemList(listed)) return false;
    if (ListsNoSuchItem(listed)) {
        ReportUnlistedItem(cmdstat::kNotCheckedOut, listed);
        return false;
    }
    KeepOnlyNamedFile(listed, kPrefix);
    HeldFileList* list = listed.held;
    // No list means there is nothing to undo, which is not a failure.
    if (!list) return true;
    bool result = true;
    bool cancelled = false;
    // These two carry over between loop turns: a subrepository entry sets the directory for the
    // file entries that follow it. Files listed before any subrepository entry are skipped,
    // because directoryUsable starts as false.
    CQMString directory;
    bool directoryUsable = false;
    // A shared file undone through another location is undone once.
    SharedFileCopies taken;
    // Each entry is let go once it is acted on (what its work needs was copied).
    for (uint32_t j = 1; !cancelled && j <= list->GetCount(); ++j) {
        // Positions start at 1, and the entry is owned by this loop turn. The loop relies on Take
        // leaving the count and the positions of later entries unchanged.
        const std::unique_ptr<CSCMFileListObj> entry = list->Take(j);
        if (!entry || taken.IsCopyOfTaken(*entry)) continue;
        if (entry->IsSubRepository()) {
            directory.Assign(entry->checkoutLocation);
            // An empty location is accepted: the files are still undone on the server, and
            // TakeUndo then touches no local file. A location that is present must pass the path
            // check, else the whole group of files below it is skipped.
            directoryUsable = directory.IsEmpty() || IsUsableWorkingDirectory(directory);
            if (!directoryUsable) {
                AppendPrefixedMessage(errorText,
                                      {kPrefix,
                                       "The working directory the server records is not "
                                       "an absolute local path; its files are not undone [",
                                       entry->repositoryPath.GetText(), "]\n"});
                result = false;
            }
            FlushOutput();
            continue;
        }
        if (!directoryUsable) continue;
        // AddUndo joins the name to the working directory, so a name such as "../x" would point to
        // a file outside that directory. The repository path is checked as well because it becomes
        // part of the path sent in the request.
        if (!IsSingleLocalComponent(entry->name) || HasParentComponent(entry->repositoryPath)) {
            AppendPrefixedMessage(errorText, {kPrefix,
                                              "The server sent a file name that is not a single "
                                              "local name; the file is not undone [",
                                              entry->repositoryPath.GetText(), "]\n"});
            result = false;
            continue;
        }
        // Set when the check-out belongs to another location than the current one; such a file
        // needs a yes, fresh or standing. Files without a mismatch go straight to AddUndo.
        if (entry->locationMismatch) {
            // Once asking has stopped, m_Answer keeps the last answer and decides for the
            // remaining mismatches. After "y" the next mismatch is asked about again; after "ya"
            // it is accepted without a question.
            if (m_KeepAsking) {
                const CQMString file = JoinLocal(entry->repositoryPath, entry->name);
                m_Answer =
                    AskOtherLocation(file, entry->checkoutLocation, *entry->locationMismatch);
                if (m_Answer == Answer::kCancel) {
                    result = false;
                    cancelled = true;
                }
            }
            // A no skips just this file and leaves the result as it was, while a cancel has
            // already set it to false.
            if (m_Answer != Answer::kYes) continue;
            // Noted only after a yes, so declining one location of a shared file does not block
            // another listed location of it.
            if (entry->flags & kFileListShared) taken.Take(*entry);
        }
        // AddUndo stands on the left so that an earlier failure cannot short-circuit it away.
        result = AddUndo(*entry, directory) && result;
        FlushOutput();
    }
    // Runs after a cancel too: files accepted before it are still undone. The call comes first so
    // that a false result cannot skip the sending.
    return SendBundles() && result;
}

// Asks whether to undo a check-out made to another location and returns the answer; a standing
// answer also clears m_KeepAsking. With m_NoPrompt set, nothing is shown and yes stands for the
// rest of the run.
CSCMCLIUncheckout::Answer CSCMCLIUncheckout::AskOtherLocation(const CQMString& file,
                                                              const CQMString& checkedOutTo,
                                                              const CQMString& current) {
    if (m_NoPrompt) {
        m_KeepAsking = false;
        return Answer::kYes;
    }
    char question[kQuestionLimit + 1];
    // snprintf cuts a question with very long paths at kQuestionLimit characters and still ends it
    // with a null.
    std::snprintf(question, sizeof question, kQuestion, file.GetText(), checkedOutTo.GetText(),
                  current.GetText());
    outputText.AppendUtf8(question);
    // The question must be out before the console is read, or the user would face a silent wait.
    FlushOutput();
    static const struct {
        const char* word;
        Answer answer;
        bool stopAsking;
    } kAnswers[] = {{"ya", Answer::kYes, true},
                    {"y", Answer::kYes, false},
                    {"na", Answer::kNo, true},
                    {"n", Answer::kNo, false},
                    {"c", Answer::kCancel, true}};
    std::string line;
    // The end of input cancels: nothing more is asked and no further file is undone.
    while (ReadAnswer(line)) {
        for (const auto& a : kAnswers) {
            if (line == a.word) {
                if (a.stopAsking) m_KeepAsking = false;
                return a.answer;
            }
        }
    }
    m_KeepAsking = false;
    return Answer::kCancel;
}

// Queues the undo of one file with a note holding all that the later callbacks need, since the
// list entry is destroyed after this loop turn.
bool CSCMCLIUncheckout::AddUndo(const CSCMFileListObj& entry, const CQMString& directory) {
    auto undo = std::make_unique<CSCMRequestUncheckoutFile>();
    undo->firstText = JoinLocal(entry.repositoryPath, entry.name);
    undo->secondText.Assign(m_RequestBranch.name);
    // A request whose Prepare fails is still added, only without the prepared mark.
    if (undo->Prepare()) undo->MarkPrepared();
    UndoNote note;
    // Must be taken from the request before it is moved into the bundle below.
    note.repository = DirectoryPart(undo->firstText);
    note.branch.Assign(m_RequestBranch.name);
    note.directory.Assign(directory);
    note.version.Assign(entry.version);
    note.localPath = JoinLocal(directory, entry.name);
    bool result = m_UndoBundle->Add(std::move(undo), 0, std::move(note));
    // A full undo bundle went: the get-file bundle it made follows at once.
    if (!m_UndoBundle->HasPending()) result = m_GetBundle->Send() && result;
    return result;
}

// The order matters: the answers to the undo requests fill the get-file bundle through TakeUndo.
// The second send happens even if the first failed, so that files already undone still get their
// copies.
bool CSCMCLIUncheckout::SendBundles() {
    bool result = m_UndoBundle->Send();
    return m_GetBundle->Send() && result;
}

// The tests run from cheapest to most intrusive: a missing file needs no consent, nor does one
// whose content matches the recorded checksum. An existing file without a hidden file entry always
// leads to the question.
bool CSCMCLIUncheckout::MayReplace(const CQMString& localPath, bool listed, uint32_t recordedCrc) {
    if (!GetPathStat(localPath, 'f', nullptr)) return true;
    if (listed && MatchesRecordedContent(localPath, recordedCrc)) return true;
    // The copy was changed, or nothing says it was not: the user's work goes only after a yes.
    return CSCMCLIConsoleReaders::AskYesNo(kPrompt);
}

bool CSCMCLIUncheckout::TakeUndo(const CSCMRequestUncheckoutFile& request, UndoNote& note) {
    const CQMString& directory = note.directory;
    const CQMString& localPath = note.localPath;
    // Without a working directory there is no working file to touch.
    if (m_LocalFileMode == kLeave || directory.IsEmpty()) return true;
    const CQMString name = BareName(request.firstText);
    SetPathReadOnly(localPath);
    // The hidden file is kept while consecutive files share a directory and is opened anew when
    // the directory changes.
    if (cachedHiddenFile && !cachedHiddenFile->IsForDirectory(directory)) cachedHiddenFile.reset();
    if (!cachedHiddenFile)
        cachedHiddenFile = std::make_unique<CSCMCachedClientHiddenFile>(directory);
    uint32_t recordedCrc = 0;
    CQMString recordedVersion;
    const bool listed =
        cachedHiddenFile->GetFileEntry(name, recordedCrc, nullptr, &recordedVersion, nullptr);
    // Matching content alone is enough for the original mode, but the latest mode also needs the
    // recorded version to equal the server's. With version 3 recorded, 5 on the server and an
    // unchanged file, original stops here while latest goes on to fetch 5.
    if (listed && (m_LocalFileMode == kOriginal || recordedVersion == note.version) &&
        MatchesRecordedContent(localPath, recordedCrc)) {
        return true;  // the working copy is that version already
    }
    // Without an entry recordedVersion is empty, so there is no original version to ask for. The
    // undo itself has succeeded, hence a message and true.
    if (m_LocalFileMode == kOriginal && !listed) {
        AppendAll(errorText, {"uncheckout message: cannot find the original version number of ",
                              name.GetText(), ". Local file is not replaced.\n"});
        return true;
    }
    // Declining keeps the changed file and is not a failure, because the check-out is already
    // undone on the server.
    if (!MayReplace(localPath, listed, recordedCrc)) return true;
    auto get = std::make_unique<CSCMRequestGetFile>();
    get->filePath.Assign(request.firstText);
    get->branch.Assign(request.secondText);
    // Latest asks for the version number seen in the listing, original for the one recorded in the
    // hidden file.
    get->version.Assign(m_LocalFileMode == kLatest ? note.version : recordedVersion);
    if (get->Prepare()) get->MarkPrepared();
    // Copied and not moved, because the undo bundle also hands this note to its report callback.
    UndoNote copy(note);
    copy.repository = DirectoryPart(request.firstText);
    // The sending waits for the end of the undo bundle's answers.
    return m_GetBundle->Add(std::move(get), 0, std::move(copy));
}

bool CSCMCLIUncheckout::PlaceCopy(CSCMRequestGetFileResp& answer, const UndoNote& note) {
    // The target is named by our own request, never by the path in the answer; the question
    // about a changed copy was asked before the request went.
    const CQMString& target = note.localPath;
    const PlacingResult placing = PlaceReceivedFile(answer, target, false, nullptr);
    if (placing.placing == Placing::Failed) {
        AppendPrefixedMessage(errorText,
                              {kPrefix, "Could not rename local file: ",
                               PathAndReason(target, placing.reason.GetText()).GetText(), "\n"});
        return false;
    }
    // Repeated after placing, because the call in TakeUndo acted on the file that was there
    // before.
    SetPathReadOnly(target);
    return true;
}
