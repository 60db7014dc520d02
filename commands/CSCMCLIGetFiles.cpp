// The get command's side of the working directory: sending a bundle of get-file requests,
// moving each received file into place and recording it in the hidden file. Apart from the
// walk of the file list because the hidden file's header and the file list's cannot be
// included together.

#include <cstring>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIGet.h"
#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"
#include "core/io/CQMFile.h"
#include "core/io/LocalFileSystem.h"
#include "messages/GetCmdStatText.h"
#include "messages/GetFileMessages.h"

namespace {

// Bundled transfers show no progress.
void IgnoreStatus(CQMRequestResponse*) {}

}  // namespace

bool CSCMCLIGet::OpenTargetHiddenFile(const CQMString& directory, const CQMString& branch,
                                      const CQMString& repository, const CQMString& uuid,
                                      uint32_t id) {
    CSCMClientHiddenFile hidden(directory);
    if (!hidden.Exists()) return hidden.Create(branch, repository, uuid, id);
    cachedHiddenFile = std::make_unique<CSCMCachedClientHiddenFile>(directory);
    cachedHiddenFile->CheckAndUpdateHeader(branch, repository, uuid, id);
    return true;
}

void CSCMCLIGet::RecordCurrentCopy(const CQMString& localPath, uint32_t checksum,
                                   const CQMString& version, const CQMString& branch,
                                   const CQMString& repository, const CQMString& uuid,
                                   uint32_t id) {
    if (!cachedHiddenFile || !cachedHiddenFile->IsForDirectory(DirectoryPart(localPath)) ||
        !cachedHiddenFile->Exists() ||
        !cachedHiddenFile->CheckAndUpdateHeader(branch, repository, uuid, id)) {
        return;
    }
    COVDateTime modified;
    GetFileModificationTime(localPath, modified);
    cachedHiddenFile->SetFileEntry(BareName(localPath), checksum, modified, version, CQMString());
}

bool CSCMCLIGet::SendBundle(Run& run) {
    if (!run.pending) return true;
    const std::unique_ptr<PendingBundle> pending = std::move(run.pending);
    CSCMRequestBundledRequests& bundle = *pending->bundle;
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString sendError;
    if (!CSCMCLIApp::Instance().SendRequest(&IgnoreStatus, sendError, bundle, &reply, &code) ||
        !reply) {
        ReportError(code, sendError, CQMString(), CQMString(), CQMString());
        return false;
    }
    auto* answer = dynamic_cast<CQMRequestBundledRequestResponse*>(reply.get());
    if (!answer) {
        ReportError(cmdstat::kGeneral, CQMString(), CQMString(), CQMString(), CQMString());
        return false;
    }
    // A sub-request left without its answer gets a failed one, so that it is reported.
    answer->PairWithRequests(bundle);
    bool result = true;
    for (size_t n = 0; n < bundle.subRequests.size(); ++n) {
        const auto* request = static_cast<const CSCMRequestGetFile*>(bundle.subRequests[n].get());
        auto* sub = dynamic_cast<CQMRequestResponse*>(answer->subResponses[n].get());
        auto* got = dynamic_cast<CSCMRequestGetFileResp*>(sub);
        if (!sub || sub->HasFlag(MessageFlags::Error) || !got) {
            // An error without a status is still a failure.
            const uint8_t status = sub && sub->cmdStat != cmdstat::kOk ? sub->cmdStat : cmdstat::kGeneral;
            CQMString text;
            if (sub && !sub->messageText.IsEmpty()) {
                text.Assign(sub->messageText);
            } else {
                CSCMCLIApp::Instance().GetCmdStatText(status, text);
            }
            text.AppendUtf8("\n");
            ReportError(status, text, DirectoryPart(request->filePath), request->branch, CQMString());
            result = false;
            continue;
        }
        if (!PlaceReceivedFile(*got, pending->localPaths[n], pending->checkedOut[n],
                               pending->workingDirectory)) {
            run.entryFailed = true;  // reported; the other files go on
        }
    }
    return result;
}

bool CSCMCLIGet::PlaceReceivedFile(CSCMRequestGetFileResp& answer, const CQMString& localPath,
                                   bool checkedOut, const CQMString& workingDirectory) {
    auto fail = [&](const char* why) {
        errorText.AppendUtf8("get error: ");
        errorText.AppendUtf8(why);
        errorText.AppendString(&localPath);
        errorText.AppendUtf8("\n");
        return false;
    };
    // The version text goes into a hidden-file line: one that could break the line is refused
    // before anything local changes.
    if (!workingDirectory.IsEmpty() && !IsHiddenFileText(answer.versionText)) {
        return fail("The server sent a version text that cannot be recorded: ");
    }
    // Only a file this client made for the body is moved, never a path the server named.
    CQMString source(answer.GetReceivedFilePath());
    CQMFile staged;
    if (source.IsEmpty()) {
        // An empty file travels without a body: an empty file of our own stands in for it.
        if (answer.size != 0 || !staged.CreateTempFile(DirectoryPart(localPath))) {
            return fail("Could not rename local file: ");
        }
        source.Assign(staged.GetPath());
    }
    const bool existed = GetPathStat(localPath, 'f', nullptr);
    const bool wasReadOnly = existed && IsWriteProtected(localPath);
    if (existed) SetPathWritable(localPath);
    CQMFile moving(&source);
    // One rename replaces the working file and keeps its mode: a failure leaves it as it was.
    if (!moving.Rename(&localPath, true)) {
        if (wasReadOnly) SetPathReadOnly(localPath);
        if (!staged.GetPath().IsEmpty()) staged.Delete();
        return fail("Could not rename local file: ");
    }
    answer.deleteFile = 0;  // the received file is the working file now
    if (m_LocalFileTime == kCheckinTime) {
        SetFilePathTime(localPath, answer.checkinTime);
    } else if (m_LocalFileTime == kModifyTime) {
        SetFilePathTime(localPath, answer.modificationTime);
    }
    if (!m_MakeWritable && !checkedOut) SetPathReadOnly(localPath);
    if (workingDirectory.IsEmpty()) return true;
    COVDateTime modified;
    GetFileModificationTime(localPath, modified);
    const CQMString name = BareName(localPath);
    // The command's cached copy of that directory, when it has one, so that both stay alike.
    if (cachedHiddenFile && cachedHiddenFile->IsForDirectory(workingDirectory)) {
        cachedHiddenFile->SetFileEntry(name, answer.checksum, modified, answer.versionText,
                                       CQMString());
    } else {
        CSCMClientHiddenFile(workingDirectory)
            .SetFileEntry(name, answer.checksum, modified, answer.versionText, CQMString());
    }
    return true;
}
