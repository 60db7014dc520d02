#include "commands/CSCMCLICommitChangelist.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/PrefixedMessage.h"
#include "commands/RecordedChangelistFile.h"
#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PathResolution.h"
#include "commands/workdir/RecordedContent.h"
#include "commands/workdir/WorkingDirectoryCheck.h"
#include "core/io/CQMFile.h"
#include "core/io/LocalFileSystem.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/ChangelistMessages.h"
#include "messages/GetFileMessages.h"
#include "messages/RepositoryIdMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMCommitChangelistResult.h"

namespace {

constexpr const char* kPrefix = "commitchangelist error: ";
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx commitchangelist [-h] ListID [-pMainline] USEROPTIONPARAMETER\n"
    " [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: ccl\n";
constexpr const char* kDescription =
    "\nDescription:\nCommit a pending changelist.\n\n"
    "ListID: Changelist ID. Use the lschangelist command to find the ID.\n"
    "-h:   Display online help for this command.\n"
    "-p:   Mainline branch to commit the changelist to.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";
constexpr const char* kNotSameMachine =
    "Cannot commit changelist: You must commit the changelist from\n"
    "the same machine that the changelist was created on.\n";
constexpr const char* kAttachFailed =
    "Committing the changelist was successful, but there was an error attempting to\n"
    "attach to defects:\n";
constexpr int32_t kMacBinaryFileType = 4;

// A recorded path with "\" read as "/".
CQMString Slashed(const CQMString& path) {
    CQMString out(path);
    out.ReplaceChar('\\', '/');
    return out;
}

CQMString WithoutTrailingSlash(const CQMString& path) {
    CQMString out(path);
    out.TrimRightChars("/");
    return out;
}

// The working file may be written or removed: one this client recorded for the changelist (its
// line carried the mark when the commit began), not a link, in a working directory of the
// operation's branch and repository.
bool MayWrite(const CSCMChangelistEvent& event, const CQMString& localPath,
              const std::vector<CQMString>& recorded) {
    return std::find(recorded.begin(), recorded.end(), localPath) != recorded.end() &&
           IsSingleLocalComponent(BareName(localPath)) && !IsSymbolicLinkPath(localPath) &&
           IsWorkingDirectoryOf(DirectoryPart(localPath), event.branch, event.repository);
}

// The working file's line: its CRC-32 and time now, with the version given.
bool WriteLine(CSCMClientHiddenFile& hidden, const CQMString& name, const CQMString& localPath,
               const CQMString& version) {
    COVDateTime modified;
    GetFileModificationTime(localPath, modified);
    return hidden.SetFileEntry(name, LocalContentCrc(localPath), modified, version, CQMString());
}

template <class Request, class Event>
std::unique_ptr<Request> UploadRequest(const Event& recorded) {
    auto request = std::make_unique<Request>();
    request->event.CopyFrom(recorded);
    request->name.Assign(recorded.name);
    request->localPath.Assign(recorded.localPath);
    request->SetAttachmentFields();
    return request;
}

}  // namespace

CSCMCLICommitChangelist::CSCMCLICommitChangelist() = default;
CSCMCLICommitChangelist::~CSCMCLICommitChangelist() = default;

bool CSCMCLICommitChangelist::ParseArgs(CQMStringList& arguments) {
    // The frame writes no syntax text of its own: a missing id is named before it.
    const std::string help = std::string(kSyntax) + kDescription;
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = "";
    frame.description = help.c_str();
    using P = CSCMCLIParseUtils;
    using Result = P::OptionResult;
    bool idSeen = false;
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        if (letter == 'p') {
            m_MainlineGiven = 1;
            return P::Done(P::CheckItemName(value, "repository", true, errorText, m_Mainline));
        }
        return P::ParseConnectionOption(*this, letter, value);
    };
    auto onArgument = [&](const CQMString& argument) {
        if (idSeen) {
            errorText.AppendUtf8("Too many arguments.\n");
            return false;
        }
        idSeen = true;
        CQMString text;
        if (!P::Unquote(argument, text)) {
            errorText.AppendUtf8("Incorrect quotation for changelist id.\n");
            return false;
        }
        if (!P::ParseNumber(text, "changelist id", errorText, m_ChangelistId)) return false;
        // In a changelist query this id means any changelist: it would commit another one.
        if (m_ChangelistId == kNoId) {
            errorText.AppendUtf8("Changelist ID 4294967295 names no changelist.\n");
            m_ChangelistId = 0;
            return false;
        }
        m_IdGiven = m_ChangelistId != 0 ? 1 : 0;
        return true;
    };
    const bool parsed = P::RunParseFrame(*this, arguments, frame, onOption, onArgument);
    if (!parsed && !outputText.IsEmpty()) return false;  // the help was asked for
    if (parsed && m_IdGiven) return true;
    if (!m_IdGiven) errorText.AppendUtf8("Changelist ID is missing.\n");
    errorText.AppendUtf8(kSyntax);
    return false;
}

void CSCMCLICommitChangelist::TakeSendFailure(uint8_t code, const CQMString& sendError) {
    errorCode = code;
    errorText.AppendString(&sendError);
}

bool CSCMCLICommitChangelist::Fail(const CSCMChangelistEvent& event,
                                   std::initializer_list<const char*> parts) {
    errorText.AppendUtf8(kPrefix);
    AppendAll(errorText, parts);
    AppendAll(errorText, {" [", event.repository.GetText(), "/", event.name.GetText(), "]\n"});
    return false;
}

bool CSCMCLICommitChangelist::Execute() {
    if (!m_IdGiven || m_ChangelistId == 0 || m_ChangelistId == kNoId) {
        errorText.AppendUtf8(
            "Cannot commit changelist: You must enter a changelist ID to commit.\n");
        return false;
    }
    CQMString bareName;
    CQMString repositoryPath;
    if (!GetItemRepositoryPath(CQMString(), m_Mainline, bareName, repositoryPath) ||
        repositoryPath.IsEmpty()) {
        AppendPrefixedMessage(errorText,
                              {"get changelist error: Cannot find repository information.\n"});
        return false;
    }
    CQMString mainline;
    GetMainlineFromPath(repositoryPath, mainline);
    if (!FindChangelist(mainline)) return false;
    // What the server recorded as the changelist's computer must be this client's name.
    if (m_Changelist->computer.Compare(commandName, true) != 0) {
        errorText.AppendUtf8(kNotSameMachine);
        return false;
    }
    if (!CheckUploads()) return false;
    CSCMRequestStartChangelistCommitQueue start;
    start.mainline.Assign(mainline);
    start.changelistId = m_ChangelistId;
    uint8_t code = 0;
    CQMString sendError;
    if (!CSCMCLIApp::Instance().SendRequestDiscardReply(start, &code, sendError)) {
        TakeSendFailure(code, sendError);
        return false;
    }
    const CSCMChangelistEventList& events = m_Changelist->events;
    for (uint32_t k = 1; k <= events.GetCount(); ++k) {
        const CSCMChangelistEvent* event = events.EventAt(k);
        // A failed upload leaves the queue open: the server commits nothing without its end.
        if (event && !Upload(*event)) return false;
    }
    if (!EndQueue()) return false;
    bool result = true;
    const uint32_t answered = m_Results ? m_Results->GetCount() : 0;
    for (uint32_t k = 1; k <= events.GetCount(); ++k) {
        const CSCMChangelistEvent* event = events.EventAt(k);
        if (!event) continue;
        if (k > answered) {
            // No word on the operation: whether it was committed is unknown.
            result = Fail(*event, {"The server sent no result for the operation"}) && result;
            continue;
        }
        const CSCMCommitChangelistResult* done = m_Results->ResultAt(k);
        if (done) result = UpdateWorkingDirectory(*event, *done) && result;
        // The operation is committed: its file is no longer one recorded in the changelist.
        const CQMString localPath = RecordedLocalFile(*event);
        if (std::find(m_RecordedFiles.begin(), m_RecordedFiles.end(), localPath) !=
            m_RecordedFiles.end()) {
            CSCMClientHiddenFile(DirectoryPart(localPath))
                .RemoveChangelistMark(BareName(localPath), m_ChangelistId);
        }
    }
    m_Results.reset();
    return result;
}

bool CSCMCLICommitChangelist::FindChangelist(const CQMString& mainline) {
    CSCMRequestGetChangelists request;
    request.pendingOnly = 1;
    request.mainline.Assign(mainline);
    request.user.Assign(userName);
    request.changelistId = m_ChangelistId;
    request.pageNumber = 0;
    request.pageSize = 0;
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString sendError;
    if (!CSCMCLIApp::Instance().SendRequest(nullptr, sendError, request, &reply, &code)) {
        TakeSendFailure(code, sendError);
        return false;
    }
    auto* answer = dynamic_cast<CSCMRequestGetChangelistsResp*>(reply.get());
    CSCMChangelistList* list = answer ? answer->changelists.Get() : nullptr;
    // Only the changelist asked for is committed, whatever else the server lists.
    if (list && list->GetCount() > 0 && list->ChangelistAt(1) &&
        uint32_t(list->ChangelistAt(1)->GetId()) == m_ChangelistId) {
        // Taken out of the list, so that the answer does not free it.
        m_Changelist.reset(list->ChangelistAt(1));
        list->Remove(1, 1);
    }
    if (!m_Changelist) {
        errorText.AppendUtf8("Changelist ID not found.");
        return false;
    }
    if (m_Changelist->events.GetCount() == 0) {
        errorText.AppendUtf8("No events to commit for the changelist.");
        return false;
    }
    return true;
}

bool CSCMCLICommitChangelist::CheckUploads() {
    bool result = true;
    m_RecordedFiles.clear();
    const CSCMChangelistEventList& events = m_Changelist->events;
    for (uint32_t k = 1; k <= events.GetCount(); ++k) {
        const CSCMChangelistEvent* event = events.EventAt(k);
        const CQMString localPath = event ? RecordedLocalFile(*event) : CQMString();
        if (localPath.IsEmpty()) continue;
        // The server's list names the files: only those this client marked are taken.
        if (!IsMarkedForChangelist(*event, localPath, m_ChangelistId)) {
            result = Fail(*event, {"The recorded file ", localPath.GetText(),
                                   " is not a file of a working directory of the branch and "
                                   "repository that this client recorded for the changelist; "
                                   "nothing was committed"}) &&
                     result;
            continue;
        }
        m_RecordedFiles.push_back(localPath);
    }
    return result;
}

bool CSCMCLICommitChangelist::Upload(const CSCMChangelistEvent& event) {
    std::unique_ptr<CQMRequestFileTransfer> request;
    if (const auto* add = dynamic_cast<const CSCMChangelistAddEvent*>(&event)) {
        auto upload = UploadRequest<CSCMRequestAddFile>(*add);
        // The working file is brought up to date from the results, not from this answer.
        upload->event.skipGet = 1;
        upload->noCompress = add->fileType == kMacBinaryFileType ? 1 : 0;
        request = std::move(upload);
    } else if (const auto* checkin = dynamic_cast<const CSCMChangelistCheckInEvent*>(&event)) {
        auto upload = UploadRequest<CSCMRequestCheckinFile>(*checkin);
        upload->event.skipGet = 1;
        request = std::move(upload);
    } else {
        return true;  // carried out by the server from the record alone
    }
    request->localPath.Assign(RecordedLocalFile(event));
    // Checked again right before it is opened: the file may have been replaced meanwhile.
    if (!IsMarkedForChangelist(event, request->localPath, m_ChangelistId)) {
        return Fail(event, {"The recorded file ", request->localPath.GetText(),
                            " is no longer a file of a working directory of the branch and "
                            "repository"});
    }
    if (!request->Prepare()) {
        return Fail(event, {"The file is 4 GiB or larger and cannot be sent"});
    }
    request->MarkPrepared();
    uint8_t code = 0;
    CQMString sendError;
    if (!CSCMCLIApp::Instance().SendRequestDiscardReply(*request, &code, sendError)) {
        TakeSendFailure(code, sendError);
        return false;
    }
    return true;
}

bool CSCMCLICommitChangelist::EndQueue() {
    CSCMRequestEndChangelistCommitQueue end;
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString sendError;
    if (!CSCMCLIApp::Instance().SendRequest(nullptr, sendError, end, &reply, &code)) {
        TakeSendFailure(code, sendError);
        return false;
    }
    auto* answer = dynamic_cast<CSCMRequestEndChangelistCommitQueueResp*>(reply.get());
    if (!answer) return true;
    m_Results = answer->results.Release();
    if (answer->attachFailed) {
        // The changelist is committed for good: the command succeeds (a retry would only find
        // no such changelist), and the caller still learns which attachments did not happen.
        CQMString report(kAttachFailed);
        report.AppendString(&answer->attachError);
        const uint32_t n = report.GetLength();
        if (report.GetText()[n - 1] != '\n') report.AppendChar('\n');
        ReportLateFailure(report);
    }
    return true;
}

bool CSCMCLICommitChangelist::FetchMainlineUUID(const CQMString& branch,
                                                const CQMString& repositoryPath) {
    if (m_MainlineIdFetched) return false;
    m_MainlineIdFetched = 1;
    if (branch.IsEmpty() || repositoryPath.IsEmpty()) return false;
    CSCMRequestGetIDFromPath request;
    request.branch.Assign(branch);
    GetMainlineFromPath(repositoryPath, request.mainline);
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString sendError;
    CSCMCLIApp::Instance().SendRequest(nullptr, sendError, request, &reply, &code);
    auto* answer = dynamic_cast<CSCMRequestGetIDFromPathResp*>(reply.get());
    if (!answer) return false;
    m_MainlineUUID.Assign(answer->mainlineUuid);
    return true;
}

bool CSCMCLICommitChangelist::UpdateWorkingDirectory(const CSCMChangelistEvent& event,
                                                     const CSCMCommitChangelistResult& result) {
    if (const auto* add = dynamic_cast<const CSCMChangelistAddEvent*>(&event)) {
        return UpdateAdded(*add, result);
    }
    if (const auto* checkin = dynamic_cast<const CSCMChangelistCheckInEvent*>(&event)) {
        return UpdateCheckedIn(*checkin, result);
    }
    return true;
}

void CSCMCLICommitChangelist::RefreshHeader(CSCMClientHiddenFile& hidden,
                                            const CSCMChangelistEvent& event,
                                            const CSCMCommitChangelistResult& result) {
    FetchMainlineUUID(event.branch, event.repository);
    hidden.CheckAndUpdateHeaderVirtual(event.branch, event.repository, m_MainlineUUID,
                                       result.branchRepositoryId);
}

bool CSCMCLICommitChangelist::GetBack(const CSCMChangelistEvent& event,
                                      const CSCMCommitChangelistResult& result,
                                      const CQMString& localPath) {
    CSCMRequestGetFile get;
    get.filePath.Assign(event.repository);
    get.filePath.AppendUtf8("/");
    get.filePath.AppendString(&event.name);
    get.branch.Assign(event.branch);
    get.version.Assign(result.versionText);
    get.transferOption = uint8_t(frontEndValue);
    get.useProxy = uint8_t(frontEndValue >> 8);
    const CQMString directory = DirectoryPart(localPath);
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString sendError;
    ReceiveOptions receive;
    // The body is staged next to its target, so that placing it is one rename.
    receive.temporaryDirectory.Assign(directory);
    // A proxy the answer sends the client to compresses by the setting, as for a get.
    receive.proxyCompress = ProxyCompressSetting();
    const bool sent =
        CSCMCLIApp::Instance().SendRequest(nullptr, sendError, get, &reply, &code, receive);
    auto* answer = dynamic_cast<CSCMRequestGetFileResp*>(reply.get());
    if (!sent || !answer) {
        ReportError(code, sendError, event.repository, event.branch, CQMString());
        return false;
    }
    CQMString source(answer->GetReceivedFilePath());
    CQMFile staged;
    if (source.IsEmpty() && answer->size == 0 && staged.CreateTempFile(directory)) {
        source.Assign(staged.GetPath());  // an empty file travels without a body
    }
    SetPathWritable(localPath);
    CQMFile moving(&source);
    if (source.IsEmpty() || !moving.Rename(&localPath, true)) {
        const CQMString reason(source.IsEmpty() ? staged.GetErrorText() : moving.GetErrorText());
        if (!staged.GetPath().IsEmpty()) staged.Delete();
        return Fail(event, {"Could not rename local file: ",
                            PathAndReason(localPath, reason.GetText()).GetText()});
    }
    answer->ReleaseReceivedFile();
    return true;
}

bool CSCMCLICommitChangelist::UpdateAdded(const CSCMChangelistAddEvent& event,
                                          const CSCMCommitChangelistResult& result) {
    if (event.skipGet || result.localDirectory.IsEmpty()) return true;
    const CQMString recorded = Slashed(event.localPath);
    const CQMString directory = WithoutTrailingSlash(Slashed(result.localDirectory));
    const CQMString localPath = JoinLocal(directory, event.name);
    if (!IsSingleLocalComponent(event.name) || !MayWrite(event, localPath, m_RecordedFiles) ||
        !IsHiddenFileText(result.versionText)) {
        return Fail(event, {"The server named ", localPath.GetText(),
                            ", which is not a file of a working directory of the branch and "
                            "repository; it was not updated"});
    }
    CSCMCachedClientHiddenFile hidden(directory);
    RefreshHeader(hidden, event, result);
    if (result.getBack) {
        if (!GetBack(event, result, localPath)) return false;
    } else if (!(localPath == recorded)) {
        CQMString reason;
        if (!IsPlainFilePath(recorded) || !CopyFilePath(recorded, localPath, &reason)) {
            return Fail(event, {"Could not copy the added file to ",
                                PathAndReason(localPath, reason.GetText()).GetText()});
        }
    }
    const bool recordedLine = WriteLine(hidden, event.name, localPath, result.versionText);
    if (event.checkOut || event.writable) {
        SetPathWritable(localPath);
    } else {
        SetPathReadOnly(localPath);
    }
    if (!recordedLine) return Fail(event, {"Could not record the file in ", directory.GetText()});
    return true;
}

bool CSCMCLICommitChangelist::UpdateCheckedIn(const CSCMChangelistCheckInEvent& event,
                                              const CSCMCommitChangelistResult& result) {
    const CQMString localPath = Slashed(event.localPath);
    const CQMString directory = DirectoryPart(localPath);
    if (!IsSingleLocalComponent(event.name) || !MayWrite(event, localPath, m_RecordedFiles) ||
        !IsHiddenFileText(result.versionText)) {
        return Fail(event, {"The recorded file ", localPath.GetText(),
                            " is not a file of a working directory of the branch and "
                            "repository; it was not updated"});
    }
    CSCMCachedClientHiddenFile hidden(directory);
    bool placed = true;
    if (!event.skipGet) {
        RefreshHeader(hidden, event, result);
        if (result.getBack) placed = GetBack(event, result, localPath);
        // An empty version: nothing new was made, and the line stays as it was.
        if (placed && !result.versionText.IsEmpty()) {
            WriteLine(hidden, event.name, localPath, result.versionText);
        }
    } else if (hidden.Exists()) {
        // The copy stays as it is: its line keeps its version with the copy's CRC and time.
        RefreshHeader(hidden, event, result);
        uint32_t checksum = 0;
        CQMString version;
        if (hidden.GetFileEntry(event.name, checksum, nullptr, &version, nullptr)) {
            WriteLine(hidden, event.name, localPath, version);
        }
    }
    if (event.writable || event.keepCheckedOut) {
        SetPathWritable(localPath);
    } else if (event.removeLocal) {
        SetPathWritable(localPath);
        RemoveFilePath(localPath);
    } else {
        SetPathReadOnly(localPath);
    }
    return placed;
}
