/*
 * Checks files out of the server into local directories and records what was placed. Execute
 * settles branch, repository and changelist, then walks each item's file list, where a repository
 * entry picks the target directory for the file entries after it. Files become requests in a
 * bundle, whose callbacks place each answered file, note it in the directory's hidden file and,
 * where a changelist is in use, record it there. Run carries the state between these steps:
 * branch, target directory, bundle and whether an entry was refused. The last bundle has to be
 * sent before the hidden file is flushed, because its answers still add entries.
 */
#include "commands/CSCMCLICheckout.h"

#include <cctype>
#include <cstring>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/ChangelistRecording.h"
#include "commands/PrefixedMessage.h"
#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PathResolution.h"
#include "commands/workdir/PlacedFile.h"
#include "commands/workdir/WorkingDirectoryCheck.h"
#include "core/io/CQMFile.h"
#include "core/io/CQMRegistry.h"
#include "core/io/LocalFileSystem.h"
#include "core/protocol/StatusCodes.h"
#include "messages/ChangelistMessages.h"
#include "messages/FileListMessages.h"
#include "messages/GetCmdStatText.h"
#include "messages/GetFileMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "model/HeldFileList.h"

namespace {

constexpr const char* kPrefix = "checkout error: ";
constexpr const char* kNoRepository = "check out error: Cannot find repository information.\n";
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx checkout Item1 [Item2...] [-bBranch] [-ccComment|-cpCommentPath|-c-] "
    "[-dLocalDir] [-e] \n"
    " [-f] [-h] [-pRepository] [-q] [-r] [-tcurrent|-tmodify|-tcheckin] [-vVersion] \n"
    " [-wprompt|-wreplace|-wskip] [-xChangelist] USEROPTIONPARAMETER\n"
    " [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: co\n";
constexpr const char* kDescription =
    "\nDescription:\nCopy files to a working directory for editing.\n\n"
    "Item: Files or repository to check out. Enter / to use the repository in -p\n"
    "      or the default working directory repository. Use quotes in Unix if \n"
    "      Item includes wildcard characters.\n"
    "-b:   Branch that contains the files or repository.\n"
    "      If not specified, the working directory branch is used.\n"
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n"
    "-d:   Local directory to check the files out to. If not specified, the\n"
    "      working directory is used.\n"
    "-e:   Check out the files exclusively so that other users cannot\n"
    "      check them out.\n"
    "-f:   Force file retrieval from the server.\n"
    "-h:   Display online help for this command.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-q:   Quiet mode. Do not display results after checking out files.\n"
    "-r:   Recursively check out files if Item is a repository or the file name\n"
    "      includes wildcard characters.\n"
    "-t:   Timestamp to add to the working directory files: \n"
    "       current: Current time.\n"
    "       modify: Time that the file was last modified.\n"
    "       checkin: Time that the file was last checked in.\n"
    "-v:   File version to check out.\n"
    "-w:   How to replace writable or modified working directory files:\n"
    "       prompt: Prompt before replacing working directory files with\n"
    "               server files (default).\n"
    "       replace: Automatically overwrite working directory files with\n"
    "                server files.\n"
    "       skip: Do not replace working directory files with server files.\n"
    "-x:   Changelist to add the file to.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

}  // namespace

CSCMCLICheckout::CSCMCLICheckout() = default;
CSCMCLICheckout::~CSCMCLICheckout() = default;

// Fills the members from the command line. RunParseFrame drives the parsing through the two
// callbacks, which store straight into the members and leave their complaints in errorText, so a
// failed parse can leave some members already set.
bool CSCMCLICheckout::ParseArgs(CQMStringList& arguments) {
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
    // Parsers that return a plain bool are wrapped by Done to give an OptionResult, while SetFlag
    // gives one itself. A new option needs a case here and its text in kSyntax and kDescription.
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'b':
                return P::Done(P::ParseBranch(value, errorText, m_Branch));
            case 'c':
                return P::Done(P::ParseComment(value, errorText, m_Comment));
            case 'd':
                return P::Done(P::ParseLocalDirectory(value, errorText, m_LocalDirectory));
            case 'e':
                return P::SetFlag(value, "exclusive lock", errorText, m_Exclusive);
            case 'f':
                return P::SetFlag(value, "force retrieval from server", errorText, m_Force);
            case 'p':
                return P::Done(
                    P::CheckItemName(value, "repository", true, errorText, m_Repository));
            case 'q':
                return P::SetFlag(value, "quiet mode", errorText, m_Quiet);
            case 'r':
                return P::SetFlag(value, "recursive", errorText, m_Recursive);
            case 't':
                return P::Done(P::ParseLocalFileTime(value, errorText, m_LocalFileTime));
            case 'v':
                return P::Done(P::ParseVersion(value, errorText, m_Version, nullptr));
            case 'w':
                return P::Done(P::ParseWritableFileAction(value, errorText, m_WritableFileAction));
            case 'x':
                return P::Done(
                    P::ParseQuotedValue(value, "changelist", false, errorText, m_ChangelistName));
            // Letters not taken above are tried as connection options, so a case added to this
            // switch hides a connection option of the same letter.
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        return CSCMCLIParseUtils::AddItemArgument(argument, errorText, m_Items);
    };
    return CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

// Returns false when an item, the last bundle, the hidden-file flush or a single entry failed;
// files already placed stay in place. The early returns all come before the first item is walked.
bool CSCMCLICheckout::Execute() {
    // The working directory is consulted only when the repository or the branch is still empty;
    // with both given, this step is skipped.
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    Run run;
    run.comparisonMode = ComparisonModeSetting();
    // A changelist name wins over an id. An id of 0 means none was set, and run.changelistId then
    // keeps kNoChangelist, which is the value the later steps test for, not 0.
    if (!m_ChangelistName.IsEmpty()) {
        if (!FindChangelist(run)) return false;
    } else if (m_ChangelistId != 0) {
        run.changelistId = m_ChangelistId;
    }
    // Cleared after the changelist lookup, so that text left by a successful lookup does not mix
    // with the results. Clearing m_LastRepository makes the first file print its repository
    // heading again.
    errorText.Clear();
    outputText.Clear();
    m_LastRepository.Clear();
    holdHiddenFileWrites = true;
    FileBundleSettings settings;
    settings.maxRequests = kBundleRequests;
    settings.maxBytes = kBundleBytes;
    settings.byteList.assign(1, kBundleByte);
    // Recording a check-out in a changelist is a request of its own, between the bundles.
    settings.overlap = run.changelistId == kNoChangelist;
    // A body the disk refuses fails only its own file: the files after it still come.
    settings.receive.refusedBodyFailsFile = true;
    // The callbacks hold run by reference while run owns the bundle, so neither may outlive this
    // call. The request comes back as its base type; the cast to CSCMRequestCheckoutFile holds
    // because AddToBundle adds no other kind.
    run.bundle = std::make_unique<CheckoutBundle>(
        *this, settings,
        [this, &run](CQMRequest& request, CSCMRequestCheckoutFileResp& answer, CheckoutNote& note) {
            // A failed changelist record does not undo the check-out: the file is still placed.
            // It is placed first, as the record marks the file's line in the hidden file; the
            // record carries the time of the local file as it was before (none where there
            // was none, as where a link placed it).
            COVDateTime before;
            if (run.changelistId != kNoChangelist && !note.linked) {
                GetFileModificationTime(note.localPath, before);
            }
            const bool placed = PlaceAnswer(run, answer, note);
            // Kept apart from placed so that both steps run: joining the two calls with && would
            // drop the changelist record whenever the file could not be placed.
            const bool recorded =
                run.changelistId == kNoChangelist ||
                AddToChangelist(run, static_cast<CSCMRequestCheckoutFile&>(request), note.localPath,
                                before);
            return placed && recorded;
        },
        [this](const CQMRequest&, const CheckoutNote& note, const CSCMRequestCheckoutFileResp*) {
            ShowFile(note.repository, note.localPath);
        },
        &LinkAnswer);
    bool result =
        ForEachItem(m_Items, true, [&](const CQMString& item) { return CheckOutItem(run, item); });
    // Send stands left of && so that waiting requests go out even after an item failed. The other
    // way round, a failure in the last item would leave files queued before it without a request.
    result = run.bundle->Send() && result;
    // This too runs whatever the result so far, as files already placed need their entries
    // written.
    result = FlushHiddenFile() && result;
    // A refused entry does not turn result false, since that would end the walk of its item; such
    // failures are collected in entryFailed and in the bundle, and count only here.
    return result && !run.entryFailed && !run.bundle->FileFailed();
}

// Looks the changelist up on the mainline of the first item; further items have no influence on
// it. Items are counted from 1, so StringAt(1) is the first one. Any outcome of the lookup other
// than Found makes the command stop before it checks anything out.
bool CSCMCLICheckout::FindChangelist(Run& run) {
    const CQMString* first = m_Items.StringAt(1);
    CQMString bareName;
    CQMString repositoryPath;
    if (!first || !GetItemRepositoryPath(*first, m_Repository, bareName, repositoryPath)) {
        AppendPrefixedMessage(errorText, {kNoRepository});
        return false;
    }
    CQMString mainline;
    GetMainlineFromPath(repositoryPath, mainline);
    return FindOrCreateChangelist(*this, m_ChangelistName, mainline, m_Branch, run.changelistId) ==
           ChangelistLookup::Found;
}

// Lists one item and turns its entries into requests. The list is read as a sequence: files belong
// to the repository entry before them. For example, the entries Main, a.c, Main/sub, b.c without
// -r give only a.c, because Main/sub clears haveTarget and b.c is then passed over. Returning
// false ends this item, while an entry refused on its own only sets run.entryFailed.
bool CSCMCLICheckout::CheckOutItem(Run& run, const CQMString& item) {
    ItemList listed;
    listed.walked = true;
    if (!StartItemList(item, m_Repository, m_Branch, m_Recursive, run.branch, kNoRepository,
                       listed) ||
        !SendItemList(listed)) {
        return false;
    }
    // Nothing is written for a file the server does not have, not even a hidden file.
    if (ListsNoSuchItem(listed)) {
        ReportUnlistedItem(cmdstat::kRecordNotFound, listed);
        return false;
    }
    KeepOnlyNamedFile(listed, kPrefix);
    const CSCMRequestGetFileList& request = listed.request;
    HeldFileList* list = listed.held;
    if (!list) return true;  // nothing to check out
    // Reset for each item: otherwise files listed ahead of a repository entry would go to the
    // directory the previous item used.
    run.haveTarget = false;
    run.repositoryTaken = false;
    bool result = true;
    // A file shared into several listed places is checked out once, through the first.
    SharedFileCopies taken;
    // Each entry is let go once it is acted on (what its work needs was copied): the
    // memory of a long listing then serves the hidden file's records that follow.
    for (uint32_t k = 1; result && k <= list->GetCount(); ++k) {
        const std::unique_ptr<CSCMFileListObj> entry = list->Take(k);
        if (!entry || taken.IsCopyOfTaken(*entry)) continue;
        if (entry->IsSubRepository()) {
            // The waiting requests belong to the previous directory. They have to be answered
            // before HandleRepositoryEntry changes the body folder, or their bodies would be
            // staged in the wrong directory.
            if (!run.bundle->Send()) return false;
            // Without -r only the item's first repository entry is used. repositoryTaken is set
            // even when that repository was refused, so the next one does not step in for it.
            if (!m_Recursive && run.repositoryTaken) {
                run.haveTarget = false;
                continue;
            }
            result =
                HandleRepositoryEntry(run, request.repositoryPath, listed.answer->text, *entry);
            if (result) FlushOutput();
            continue;
        }
        // Passes over files ahead of the first repository entry and those of a repository that was
        // refused or left out.
        if (!run.haveTarget) continue;
        // The name is joined to the target below, so one like ../x would lead out of that
        // directory. The entry is skipped before taken.Take, so another listed copy of the same
        // shared file can still be checked out.
        if (!IsSingleLocalComponent(entry->name) || HasParentComponent(entry->repositoryPath)) {
            AppendPrefixedMessage(errorText, {kPrefix,
                                              "The server sent a file name that is not a single "
                                              "local name; the file is not checked out [",
                                              entry->repositoryPath.GetText(), "]\n"});
            run.entryFailed = true;
            continue;
        }
        CQMString localPath(run.target);
        localPath.AppendChar('/');
        localPath.AppendString(&entry->name);
        result = AddToBundle(run, *entry, localPath);
        taken.Take(*entry);
        if (result) FlushOutput();
    }
    return result;
}

// Chooses and prepares the local directory for one repository entry. There are three outcomes:
// true with haveTarget set means its files can be queued; true with haveTarget false means the
// repository was refused and the walk goes on without its files; false ends the item.
bool CSCMCLICheckout::HandleRepositoryEntry(Run& run, const CQMString& baseRepository,
                                            const CQMString& uuid, const CSCMFileListObj& entry) {
    run.repositoryTaken = true;
    // Cleared before the checks, so that an early return leaves this repository's files without a
    // target rather than with the previous repository's.
    run.haveTarget = false;
    const CQMString& repository = entry.repositoryPath;
    CQMString target;
    // Without -d the entry's checkoutLocation is used as it stands. With -d /w and Main as the
    // listed repository, Main/sub goes to /w/sub.
    if (m_LocalDirectory.IsEmpty()) {
        // Without a local directory the files go to the working directory the server records
        // for the user, as for a check-in.
        const CQMString& recorded = entry.checkoutLocation;
        // A missing location ends the item, whereas one that is present but unusable costs only
        // this repository.
        if (recorded.IsEmpty()) {
            CQMString status;
            CSCMCLIApp::Instance().GetCmdStatText(cmdstat::kNoWorkingDirectory, status);
            AppendPrefixedMessage(errorText,
                                  {kPrefix, status.GetText(), " [", repository.GetText(), "]\n"});
            return false;
        }
        if (HasParentComponent(repository) || !IsUsableWorkingDirectory(recorded)) {
            AppendPrefixedMessage(errorText,
                                  {kPrefix,
                                   "The working directory the server records is not an "
                                   "absolute local path; its files are not checked out [",
                                   repository.GetText(), "]\n"});
            run.entryFailed = true;
            return true;
        }
        target.Assign(recorded);
    } else if (HasParentComponent(repository) ||
               !RepositoryToLocalPath(repository, baseRepository, m_LocalDirectory, target)) {
        // A repository below the listed one goes to the directory of the same relative path,
        // so that files of the same name in two repositories do not replace each other.
        AppendPrefixedMessage(errorText,
                              {kPrefix,
                               "The server named a repository that cannot be mapped "
                               "below the local directory; its files are not checked out [",
                               repository.GetText(), "]\n"});
        run.entryFailed = true;
        return true;
    }
    CQMString why;
    // Applies to a recorded directory and a mapped one alike. On failure the reason is in why, and
    // only this repository is passed over.
    if (!ResolveServerNamedDirectory(m_LocalDirectory, target, true, why)) {
        AppendPrefixedMessage(
            errorText, {kPrefix, "Cannot use directory ", target.GetText(), ": ", why.GetText(),
                        "; its files are not checked out [", repository.GetText(), "]\n"});
        run.entryFailed = true;
        return true;
    }
    CSCMClientHiddenFile hidden(target);
    // Comes before the cached load below, so that the directory has a hidden file with its branch
    // and repository when the cache opens it. Failure ends the item, because files placed here
    // would have nowhere to be recorded.
    if (!hidden.CreateIfAbsent(run.branch.name, repository, uuid, entry.ownRepositoryId)) {
        AppendPrefixedMessage(errorText, {kPrefix, "Cannot create hidden file in directory ",
                                          target.GetText(), ".\n"});
        return false;
    }
    // Loaded once: the directory's entries are written when the command leaves it.
    CachedHiddenFileFor(target);
    // Received bodies are staged in the target directory, so that putting them in place is a
    // rename within one file system.
    run.bundle->SetBodyFolder(target);
    // CheckOutItem adds its own separator, so a trailing one is dropped: /w/src/ becomes /w/src
    // and gives /w/src/a.c. The test n > 1 keeps the root / from turning into an empty path.
    const uint32_t n = target.GetLength();
    if (n > 1 && target.GetText()[n - 1] == '/') target.TruncateToBytes(n - 1);
    run.target.Assign(target);
    // Set last, once the directory, its hidden file and the body folder are ready, since
    // CheckOutItem queues files only while this is true.
    run.haveTarget = true;
    return true;
}

// Queues the request for one file and copies what it needs, as the caller lets entry go
// afterwards. The version compared and the version requested can differ: with no -v and a listed
// version 7, the local copy is judged against 7 but request->version stays empty; with -v5 both
// are 5.
bool CSCMCLICheckout::AddToBundle(Run& run, const CSCMFileListObj& entry,
                                  const CQMString& localPath) {
    const CQMString& versionText = m_Version.IsEmpty() ? entry.version : m_Version;
    // The judgement finds a missing copy itself.
    const bool current = !m_Force && GetLocalFileState(run.comparisonMode, localPath,
                                                       versionText) == kLocalFileCurrent;
    auto request = std::make_unique<CSCMRequestCheckoutFile>();
    request->filePath.Assign(entry.repositoryPath);
    request->filePath.AppendChar('/');
    request->filePath.AppendString(&entry.name);
    request->branch.Assign(run.branch.name);
    request->version.Assign(m_Version);
    request->transferOption = uint8_t(frontEndValue & 0xFF);
    request->exclusive = m_Exclusive;
    request->comment.Assign(m_Comment);
    // Naming the held version is what spares the transfer: the answer then has no body and
    // PlaceAnswer only makes the copy writable. With -f, current is false and this stays empty, so
    // even an identical copy is fetched again.
    if (current) request->localVersion.Assign(versionText);
    if (request->Prepare()) request->MarkPrepared();
    CheckoutNote note;
    note.repository.Assign(entry.repositoryPath);
    note.branch.Assign(run.branch.name);
    note.localPath.Assign(localPath);
    return run.bundle->Add(std::move(request), entry.size, std::move(note));
}

void CSCMCLICheckout::ShowFile(const CQMString& repository, const CQMString& localPath) {
    if (m_Quiet) return;
    // A heading is printed when the repository changes, so files from A, A, B, A give three
    // headings. The test for empty covers the first file, where an empty repository name would
    // otherwise compare equal and print none.
    if (repository.Compare(m_LastRepository, false) != 0 || m_LastRepository.IsEmpty()) {
        AppendAll(outputText, {"check out from ", repository.GetText(), ":\n"});
        m_LastRepository.Assign(repository);
    }
    AppendAll(outputText, {"  ", localPath.GetText(), "\n"});
    FlushOutput();
}

// Records one event in a request of its own, so a failure concerns a single file. Repository and
// name are split from the request's path: Main/src/a.c gives the directory part Main/src and the
// name a.c. modified may be unset when there was no local file to take a time from.
bool CSCMCLICheckout::AddToChangelist(const Run& run, const CSCMRequestCheckoutFile& request,
                                      const CQMString& localPath, const COVDateTime& modified) {
    auto event = std::make_unique<CSCMChangelistCheckInEvent>();
    event->branch.Assign(request.branch);
    event->repository.Assign(DirectoryPart(request.filePath));
    event->name.Assign(BareName(request.filePath));
    event->commandName.Assign(commandName);
    event->localPath.Assign(localPath);
    event->modified = modified;
    CSCMChangelistEventList events;
    events.Append(std::move(event));
    CQMString mainline;
    GetMainlineFromPath(request.filePath, mainline);
    return RecordChangelistEvents(*this, run.changelistId, mainline, events);
}

// Being static and run on another thread, it works on just its own answer and note and reports no
// errors; what it leaves undone falls to PlaceAnswer. The version text is tested here as well,
// since a file linked now would already be on disk when PlaceAnswer refuses that text.
void CSCMCLICheckout::LinkAnswer(CSCMRequestCheckoutFileResp& answer, CheckoutNote& note) {
    if (answer.bodyIncluded && IsHiddenFileText(answer.versionText)) {
        note.linked = answer.PlaceReceivedFileIfAbsent(note.localPath);
    }
}

// Only a file really put in place gets a new hidden-file entry. An answer without a body and a
// local copy that is kept both count as success and leave the entry alone; a bad version text or a
// failed placing returns false with the reason in errorText.
bool CSCMCLICheckout::PlaceAnswer(const Run&, CSCMRequestCheckoutFileResp& answer,
                                  const CheckoutNote& note) {
    const CQMString& localPath = note.localPath;
    auto fail = [&](const char* why, const char* reason = nullptr) {
        AppendPrefixedMessage(errorText,
                              {kPrefix, why, PathAndReason(localPath, reason).GetText(), "\n"});
        return false;
    };
    if (!answer.bodyIncluded) {
        // The copy is current: it only becomes editable (a missing one stays missing).
        SetPathWritable(localPath);
        return true;
    }
    // The version goes into a hidden-file line: one that could break the line is refused
    // before anything local changes.
    if (!IsHiddenFileText(answer.versionText)) {
        return fail("The server sent a version text that cannot be recorded: ");
    }
    // A local copy that stays keeps its entry: the base it came from (checksum, version and
    // time), so that a later check-in is not taken for one based on the newest version.
    auto mayReplace = [&] {
        // With no local file there is nothing to ask about. An unmodified, read-only copy is
        // replaced without a question; a modified copy, or an unmodified one that is writable, is
        // left to the -w setting through AskYesNo.
        if (!GetPathStat(localPath, 'f', nullptr)) return true;
        const int32_t state = GetLocalFileState(1, localPath, answer.versionText);
        return (!IsModifiedState(state) && IsWriteProtected(localPath)) ||
               CSCMCLIConsoleReaders::AskYesNo(m_WritableFileAction);
    };
    // Passing note.linked tells this step that the file at localPath came from LinkAnswer and is
    // not a copy the user had.
    const PlacingResult placing = PlaceReceivedFile(answer, localPath, note.linked, mayReplace);
    if (placing.placing == Placing::Failed) {
        return fail("Could not rename local file: ", placing.reason.GetText());
    }
    if (placing.placing == Placing::Kept) return true;
    // With the default, -tcurrent, the pointer stays null and neither of the server's times is
    // asked for.
    const COVDateTime* time = m_LocalFileTime == kCheckinTime  ? &answer.checkinTime
                              : m_LocalFileTime == kModifyTime ? &answer.modificationTime
                                                               : nullptr;
    COVDateTime recorded = answer.modificationTime;
    // Runs before the entry is written: recorded is passed by address, and the value it holds
    // after this call is the one that goes into the hidden file.
    FinishPlacedFile(localPath, time, PlacedMode::Writable, &recorded);
    // A later check-in reads this checksum and version back in CheckFileState to tell whether the
    // file changed and which version it came from. The entry goes into the cached hidden file,
    // which Execute flushes at the end.
    CachedHiddenFileFor(DirectoryPart(localPath))
        .SetFileEntry(BareName(localPath), answer.checksum, recorded, answer.versionText,
                      CQMString());
    return true;
}
