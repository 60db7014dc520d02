#include "commands/CSCMCLIGet.h"

#include <cctype>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/PrefixedMessage.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PathResolution.h"
#include "commands/workdir/WorkingDirectoryCheck.h"
#include "core/io/CQMBuffer.h"
#include "core/io/CQMFile.h"
#include "core/io/CQMRegistry.h"
#include "core/io/LocalFileSystem.h"
#include "core/protocol/StatusCodes.h"
#include "messages/FileListMessages.h"
#include "messages/GetFileMessages.h"
#include "model/HeldFileList.h"

namespace {

constexpr const char* kPrefix = "get error: ";
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx get Item1 [Item2 ...] [-bBranch] [-dLocalDir] [-e] [-f] [-h]\n"
    "[-pRepository] [-lLabel|-sTimeStamp|-vVersion] [-i|-i-] [-j]\n"
    "[-q] [-r] [-tcurrent|-tmodify|-tcheckin] [-wprompt|-wreplace|-wskip]\n"
    "[-aStateID] USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n";
constexpr const char* kDescription =
    "\nDescription:\nRetrieve a read-only copy of files or a repository to a local directory.\n\n"
    "Item: Files or repository to get. Enter / to use the repository in -p\n"
    "      or the default working directory repository. Use quotes in Unix if \n"
    "      Item includes wildcard characters.\n"
    "-a:   StateID to search for. Only the latest file version in this state\n"
    "      is retrieved. Use lsstate to find the StateID. This option cannot\n"
    "      be used with -l, -s-, or -v.\n"
    "-b:   Branch that contains the files or repository.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-d:   Local directory to get the files to. If Item is a repository, a\n"
    "      subdirectory with the same name is created and the files are copied to\n"
    "      it. If Item is /, the files are copied to the current local directory.\n"
    "      If Item is not specified, the files are copied to the working directory.\n"
    "-e:   Make the local files writable. Default is read-only.\n"
    "-f:   Force file retrieval from the server.\n"
    "-h:   Display online help for this command.\n"
    "-i:   Include removed files when getting files by label or timestamp.\n"
    "      Enter -i- if you do not want to include removed files.\n"
    "-j:   Display the file version retrieved.\n"
    "-l:   Label to search for. Only files with this label are retrieved.\n"
    "      This option cannot be used with -s or -v.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-q:   Use quiet mode. Do not display results after getting files.\n"
    "-r:   Recursively get files if Item is a repository or the file name\n"
    "      includes wildcard characters.\n"
    "-s:   Timestamp to retrieve a historic file version. Retrieves the version\n"
    "      that was current at the specified time. Format: yyyymmddhh:mm:ss.\n"
    "      This option cannot be used with -l or -v.\n"
    "-t:   Timestamp to set on the retrieved files:\n"
    "       current: Current time.\n"
    "       modify: Time that the file was last modified.\n"
    "       checkin: Time that the file was last checked in.\n"
    "-v:   File version to get. This option cannot be used with -l or -s.\n"
    "-w:   How to replace writable or modified working directory files:\n"
    "       prompt: Prompt before replacing working directory files with\n"
    "               server files (default).\n"
    "       replace: Automatically overwrite working directory files with\n"
    "                server files.\n"
    "       skip: Do not replace working directory files with server files.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n"
    "Example:  vlmx get / -r -pProject     Recursively get all files\n"
    "                                      in the Project mainline.\n";

// The settings the command reads from the client key.
constexpr const char* kProxyOptionSetting = "ProxyUserOption";
constexpr const char* kProxyNameSetting = "ProxySpecificName";
constexpr int32_t kNoProxy = 2;
constexpr int32_t kNamedProxy = 1;

CQMString Setting(CQMRegistry& settings, const char* name) {
    CQMString value;
    settings.GetValueOrDefault(name, value, "", 0);
    return value;
}

}  // namespace

CSCMCLIGet::CSCMCLIGet() = default;
CSCMCLIGet::~CSCMCLIGet() = default;

void CSCMCLIGet::ShowResults(const CQMString&) {}

bool CSCMCLIGet::IsNewestGet() const {
    return m_VersionSelector != kByLabel && m_VersionSelector != kByTimestamp && m_StateId == 0;
}

bool CSCMCLIGet::IsCheckedOutByUser(const CSCMFileListObj& entry) const {
    return (entry.flags & kFileListCheckedOut) != 0 && !entry.checkedOutBy.IsEmpty() &&
           entry.checkedOutBy.Compare(userName, true) == 0;
}

void CSCMCLIGet::EndLine(const char* ending) {
    const uint32_t n = outputText.GetLength();
    if (n > 0 && outputText.GetText()[n - 1] == '\n') outputText.TruncateToBytes(n - 1);
    outputText.AppendUtf8(ending);
}

bool CSCMCLIGet::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file or repository name.\n";
    bool writableGiven = false;
    using P = CSCMCLIParseUtils;
    using Result = P::OptionResult;
    auto selector = [&](uint32_t wanted) {
        if (m_VersionSelector != kNewest) {
            errorText.AppendUtf8("only one of the -v, -l, or -s options may be specified.");
            return false;
        }
        m_VersionSelector = wanted;
        return true;
    };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'a':
                return P::Done(P::ParseNumber(value, "state", errorText, m_StateId));
            case 'b':
                return P::Done(P::ParseBranch(value, errorText, m_Branch));
            case 'd':
                return P::Done(P::ParseLocalDirectory(value, errorText, m_LocalDirectory));
            case 'e':
                return P::SetFlag(value, "file editable", errorText, m_MakeWritable);
            case 'f':
                return P::SetOnOff(value, "force retrieval from server", errorText, m_Force);
            case 'i':
                return P::SetOnOff(value, "include removed files", errorText, m_IncludeRemoved);
            case 'j':
                return P::SetFlag(value, "display file version", errorText, m_ShowVersion);
            case 'l':
                return P::Done(
                    selector(kByLabel) &&
                    CSCMCLIParseUtils::ParseQuotedValue(value, "label", false, errorText, m_Label));
            case 'p':
                return P::Done(
                    P::CheckItemName(value, "repository", true, errorText, m_Repository));
            case 'q':
                return P::SetFlag(value, "quiet mode", errorText, m_Quiet);
            case 'r':
                return P::SetFlag(value, "recursive", errorText, m_Recursive);
            case 's':
                return P::Done(selector(kByTimestamp) &&
                               CSCMCLIParseUtils::ParseTimestamp(value, errorText, m_Timestamp));
            case 't':
                return P::Done(P::ParseLocalFileTime(value, errorText, m_LocalFileTime));
            case 'v':
                return P::Done(selector(kByVersion) && CSCMCLIParseUtils::ParseVersion(
                                                           value, errorText, m_Version, nullptr));
            case 'w':
                writableGiven = true;
                return P::Done(P::ParseWritableFileAction(value, errorText, m_WritableFileAction));
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        return CSCMCLIParseUtils::AddItemArgument(argument, errorText, m_Items);
    };
    if (!CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument)) {
        return false;
    }
    if (m_Force &&
        ((writableGiven && m_WritableFileAction == kPrompt) || m_WritableFileAction == kSkip)) {
        const char* which = m_WritableFileAction == kPrompt ? "-wprompt" : "-wskip";
        AppendAll(errorText, {"Cannot specify both the -f and ", which,
                              " options because these are \nconflicting options.\n", kSyntax});
        return false;
    }
    if (m_Items.GetCount() > 1 && !m_Version.IsEmpty()) {
        AppendAll(errorText, {"-v option cannot be used for multiple files.\n", kSyntax});
        return false;
    }
    return true;
}

bool CSCMCLIGet::Execute() {
    if (!((!m_Repository.IsEmpty() && !m_Branch.IsEmpty()) || !m_LocalDirectory.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    Run run;
    run.comparisonMode = ComparisonModeSetting();
    {
        CQMRegistry settings;
        settings.OpenDefault();
        const int32_t option = NumberSetting(kProxyOptionSetting);
        run.useProxy = option == kNoProxy ? 0 : 1;
        if (option == kNamedProxy) run.proxyName = Setting(settings, kProxyNameSetting);
    }
    holdHiddenFileWrites = true;
    FileBundleSettings settings;
    settings.receive.proxyCompress = ProxyCompressSetting();
    settings.maxRequests = kBundleRequests;
    settings.maxBytes = kBundleBytes;
    settings.overlap = true;  // placing a file asks the server nothing
    // A body the disk refuses fails only its own file: the files after it still come.
    settings.receive.refusedBodyFailsFile = true;
    run.bundle = std::make_unique<GetBundle>(
        *this, settings,
        [this](CQMRequest&, CSCMRequestGetFileResp& answer, GetNote& note) {
            return PlaceAnswer(answer, note);
        },
        nullptr, &LinkReceivedFile);
    bool result =
        ForEachItem(m_Items, true, [&](const CQMString& item) { return GetItem(run, item); });
    result = run.bundle->Send() && result;
    result = FlushHiddenFile() && result;
    return result && !run.entryFailed && !run.bundle->FileFailed();
}

bool CSCMCLIGet::GetItem(Run& run, const CQMString& item) {
    ItemList listed;
    if (!StartItemList(item, m_Repository, m_Branch, m_Recursive, run.branch,
                       "get error: Cannot find repository information.\n", listed)) {
        return false;
    }
    CSCMRequestGetFileList& request = listed.request;
    if (m_VersionSelector == kByLabel) request.label.Assign(m_Label);
    if (m_VersionSelector == kByTimestamp) request.timestamp = m_Timestamp;
    request.includeRemoved = m_IncludeRemoved;
    const bool selected = m_VersionSelector == kByLabel || m_VersionSelector == kByTimestamp;
    request.stateId = selected ? 0 : m_StateId;
    if (IsNewestGet()) request.field17 = CSCMRequestGetFileList::kNewestVersions;
    request.field18 = CSCMRequestGetFileList::kGetListing;
    listed.walked = true;
    if (!SendItemList(listed)) return false;
    if (ListsNoSuchItem(listed)) {
        ReportUnlistedItem(cmdstat::kRecordNotFound, listed);
        return false;
    }
    KeepOnlyNamedFile(listed, kPrefix);
    HeldFileList* list = listed.held;
    if (!list) return true;  // nothing to get
    const uint32_t listCount = list->GetCount();
    if (listCount > 2 && !m_Version.IsEmpty()) {
        AppendPrefixedMessage(errorText,
                              {"get error: -v option cannot be used for multiple files.\n"});
        return false;
    }
    run.haveTarget = false;
    run.endItem = false;
    bool result = true;
    // Each entry is let go once it is acted on (what its work needs was copied): the
    // memory of a long listing then serves the work that follows.
    for (uint32_t k = 1; result && !run.endItem && k <= list->GetCount(); ++k) {
        const std::unique_ptr<CSCMFileListObj> entry = list->Take(k);
        if (!entry) {
            FlushOutput();
        } else if (entry->IsSubRepository()) {
            result = HandleRepositoryEntry(run, request, listed.answer->text, *entry);
            if (result && !run.endItem) FlushOutput();
        } else {
            ++m_FilesListed;
            result = HandleFileEntry(run, listed.answer->text, *entry, listCount);
        }
    }
    return run.bundle->Send() && result;
}

bool CSCMCLIGet::HandleRepositoryEntry(Run& run, const CSCMRequestGetFileList& request,
                                       const CQMString& mainlineUuid,
                                       const CSCMFileListObj& entry) {
    if (!run.bundle->Send()) return false;
    run.haveTarget = false;
    const CQMString& repository = entry.repositoryPath;
    const CQMString& workingDirectory = entry.checkoutLocation;
    if (HasParentComponent(repository)) {
        AppendPrefixedMessage(errorText,
                              {"get error: The server named a repository path with a \"..\" "
                               "component; its files are not got [",
                               repository.GetText(), "]\n"});
        run.entryFailed = true;
        return true;
    }
    CQMString target;
    if (!m_LocalDirectory.IsEmpty()) {
        if (!RepositoryToLocalPath(repository, request.repositoryPath, m_LocalDirectory, target)) {
            AppendPrefixedMessage(errorText,
                                  {"get error: Cannot map into client directory from repository",
                                   repository.GetText(), ".\n"});
            return false;
        }
    } else if (workingDirectory.IsEmpty()) {
        if (!m_Recursive) {
            run.endItem = true;
            return true;
        }
        CQMString status;
        CSCMCLIApp::Instance().GetCmdStatText(cmdstat::kNoWorkingDirectory, status);
        AppendPrefixedMessage(errorText,
                              {kPrefix, status.GetText(), " [", repository.GetText(), "]\n"});
        return false;
    } else if (!IsUsableWorkingDirectory(workingDirectory)) {
        AppendPrefixedMessage(errorText,
                              {"get error: The working directory the server records is not an "
                               "absolute local path; its files are not got [",
                               repository.GetText(), "]\n"});
        run.entryFailed = true;
        return true;
    } else {
        target.Assign(workingDirectory);
    }
    const bool removed = (entry.flags & kFileListRemoved) != 0 && m_IncludeRemoved;
    CQMString why;
    if (!ResolveServerNamedDirectory(m_LocalDirectory, target, !removed, why)) {
        AppendPrefixedMessage(
            errorText, {"get error: Cannot use directory ", target.GetText(), ": ", why.GetText(),
                        "; its files are not got [", repository.GetText(), "]\n"});
        run.entryFailed = true;
        return true;
    }
    run.bundle->SetBodyFolder(m_LocalDirectory.IsEmpty() ? target : m_LocalDirectory);
    run.target.Assign(target);
    run.targetIsWorkingDirectory = target.Compare(workingDirectory, false) == 0;
    if (run.targetIsWorkingDirectory && !removed &&
        !OpenTargetHiddenFile(target, run.branch.name, repository, mainlineUuid,
                              entry.ownRepositoryId)) {
        AppendPrefixedMessage(errorText, {"get error: Cannot create hidden file in directory ",
                                          target.GetText(), ".\n"});
        return false;
    }
    run.haveTarget = true;
    return true;
}

bool CSCMCLIGet::HandleFileEntry(Run& run, const CQMString& mainlineUuid,
                                 const CSCMFileListObj& entry, uint32_t listCount) {
    if (!run.haveTarget) return true;
    if (!IsSingleLocalComponent(entry.name) || HasParentComponent(entry.repositoryPath)) {
        AppendPrefixedMessage(errorText,
                              {"get error: The server sent a file name that is not a single "
                               "local name; the file is not got [",
                               entry.repositoryPath.GetText(), "]\n"});
        run.entryFailed = true;
        return true;
    }
    const CQMString localPath = JoinLocal(run.target, entry.name);
    const bool newest = IsNewestGet();
    const bool removed = (entry.flags & kFileListRemoved) != 0;
    const CQMString& wanted = m_Version.IsEmpty() ? entry.version : m_Version;
    // A removed file's local copy is judged even when forced: deleting it must not lose work.
    // Only a judged copy is looked at; the judgement tells whether it is there.
    int32_t state = kLocalFileUnknown;
    if (!m_Force || (newest && removed))
        state = GetLocalFileState(run.comparisonMode, localPath, wanted);
    bool exists = state != kLocalFileMissing;
    if (state == kLocalFileUnknown)
        exists = (!m_Force || removed) && GetPathStat(localPath, 'f', nullptr);
    if (!m_Quiet && !(newest && removed && !exists)) {
        if (entry.repositoryPath.Compare(run.lastShown, false) != 0 || run.lastShown.IsEmpty()) {
            AppendAll(outputText, {"get from ", entry.repositoryPath.GetText(), ":\n"});
            run.lastShown.Assign(entry.repositoryPath);
        }
        AppendAll(outputText, {"  ", localPath.GetText()});
        if (m_ShowVersion) AppendAll(outputText, {" v", entry.version.GetText()});
        outputText.AppendUtf8("\n");
    }
    if (m_Version.IsEmpty() && listCount <= 2) ShowResults(entry.version);
    if (newest && removed) {
        DeleteRemovedFile(localPath, exists ? state : kLocalFileMissing);
        return true;
    }
    if (!m_Force && state == kLocalFileCurrent) {
        if (!m_Quiet) EndLine(" - [current]\n");
        if (m_MakeWritable || IsCheckedOutByUser(entry)) {
            SetPathWritable(localPath);
        } else {
            SetPathReadOnly(localPath);
        }
        return true;
    }
    if (!m_Force && state == kLocalFileUnknown && !m_LocalDirectory.IsEmpty() &&
        entry.checksum != 0 && exists) {
        CQMFile local(&localPath);
        CQMBuffer work;
        uint32_t textCrc = 0;
        const uint32_t crc = local.ComputeCrc(0, &work, &textCrc);
        if (crc == entry.checksum || textCrc == entry.checksum) {
            if (IsHiddenFileText(entry.version)) {
                RecordCurrentCopy(localPath, entry.checksum, entry.version, run.branch.name,
                                  entry.repositoryPath, mainlineUuid, entry.holdingRepositoryId);
            }
            if (!m_Quiet) EndLine(" - [current]\n");
            return true;
        }
    }
    if (!m_Force && exists && (IsModifiedState(state) || !IsWriteProtected(localPath)) &&
        !CSCMCLIConsoleReaders::AskYesNo(m_WritableFileAction)) {
        return true;
    }
    return AddToBundle(run, entry, localPath);
}

void CSCMCLIGet::DeleteRemovedFile(const CQMString& localPath, int32_t state) {
    if (state == kLocalFileMissing) return;
    // Only a copy known to be unchanged, or one the user never made writable, goes unasked.
    const bool unchanged = state == kLocalFileCurrent || state == kLocalFileOld;
    if ((IsModifiedState(state) || (!unchanged && !IsWriteProtected(localPath))) &&
        !CSCMCLIConsoleReaders::AskYesNo(m_WritableFileAction)) {
        if (!m_Quiet) EndLine(" not deleted locally\n");
        return;
    }
    const bool wasReadOnly = IsWriteProtected(localPath);
    SetPathWritable(localPath);
    const bool deleted = RemoveFilePath(localPath);
    if (!deleted && wasReadOnly) SetPathReadOnly(localPath);
    if (!m_Quiet) EndLine(deleted ? " deleted locally\n" : " - unable to delete\n");
}

bool CSCMCLIGet::AddToBundle(Run& run, const CSCMFileListObj& entry, const CQMString& localPath) {
    auto get = std::make_unique<CSCMRequestGetFile>();
    get->filePath = JoinLocal(entry.repositoryPath, entry.name);
    get->branch.Assign(run.branch.name);
    if (!m_Version.IsEmpty()) {
        get->version.Assign(m_Version);
    } else if (m_VersionSelector != kNewest) {
        get->version.Assign(entry.version);
    }
    get->transferOption = uint8_t(frontEndValue & 0xFF);
    get->useProxy = run.useProxy;
    if (run.useProxy) get->proxyName.Assign(run.proxyName);
    if (get->typeId != 0 && get->Prepare()) get->MarkPrepared();
    GetNote note;
    note.repository.Assign(entry.repositoryPath);
    note.branch.Assign(run.branch.name);
    note.localPath.Assign(localPath);
    note.checkedOut = IsCheckedOutByUser(entry);
    if (run.targetIsWorkingDirectory) note.workingDirectory.Assign(run.target);
    const bool result = run.bundle->Add(std::move(get), entry.size, std::move(note));
    FlushOutput();
    return result;
}
