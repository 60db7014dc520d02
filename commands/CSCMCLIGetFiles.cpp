// The get command's side of the working directory: moving each received file into place and
// recording it in the hidden file.

#include <cstring>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIGet.h"
#include "commands/PrefixedMessage.h"
#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PlacedFile.h"
#include "core/io/CQMFile.h"
#include "core/io/LocalFileSystem.h"
#include "messages/GetCmdStatText.h"
#include "messages/GetFileMessages.h"

bool CSCMCLIGet::OpenTargetHiddenFile(const CQMString& directory, const CQMString& branch,
                                      const CQMString& repository, const CQMString& uuid,
                                      uint32_t id) {
    CSCMClientHiddenFile hidden(directory);
    if (!hidden.Exists()) {
        if (!hidden.CreateIfAbsent(branch, repository, uuid, id)) return false;
        CachedHiddenFileFor(directory);
        return true;
    }
    // A fresh copy: the file may have changed since the command last looked at it.
    FlushHiddenFile();
    cachedHiddenFile.reset();
    CachedHiddenFileFor(directory).CheckAndUpdateHeader(branch, repository, uuid, id);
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

void CSCMCLIGet::LinkReceivedFile(CSCMRequestGetFileResp& answer, GetNote& note) {
    if (note.workingDirectory.IsEmpty() || IsHiddenFileText(answer.versionText)) {
        note.linked = answer.PlaceReceivedFileIfAbsent(note.localPath);
    }
}

bool CSCMCLIGet::PlaceAnswer(CSCMRequestGetFileResp& answer, const GetNote& note) {
    const CQMString& localPath = note.localPath;
    const CQMString& workingDirectory = note.workingDirectory;
    auto fail = [&](const char* why, const char* reason = nullptr) {
        AppendPrefixedMessage(errorText, {"get error: ", why});
        errorText += PathAndReason(localPath, reason);
        errorText.AppendUtf8("\n");
        return false;
    };
    // The version text goes into a hidden-file line: one that could break the line is refused
    // before anything local changes.
    if (!workingDirectory.IsEmpty() && !IsHiddenFileText(answer.versionText)) {
        return fail("The server sent a version text that cannot be recorded: ");
    }
    // The get asked about a local file in the way before it sent the request: it is replaced.
    const PlacingResult placing = PlaceReceivedFile(answer, localPath, note.linked, nullptr);
    if (placing.placing == Placing::Failed) {
        return fail("Could not rename local file: ", placing.reason.GetText());
    }
    const COVDateTime* time = m_LocalFileTime == kCheckinTime  ? &answer.checkinTime
                              : m_LocalFileTime == kModifyTime ? &answer.modificationTime
                                                               : nullptr;
    // A file new to its place has the mode a create gives; one that replaced a copy has that
    // copy's mode, made writable where the file is to be writable.
    const PlacedMode mode = !m_MakeWritable && !note.checkedOut    ? PlacedMode::ReadOnly
                            : placing.placing == Placing::Replaced ? PlacedMode::Writable
                                                                   : PlacedMode::Keep;
    if (workingDirectory.IsEmpty()) {
        FinishPlacedFile(localPath, time, mode, nullptr);
        return true;
    }
    COVDateTime modified;
    FinishPlacedFile(localPath, time, mode, &modified);
    const CQMString name = BareName(localPath);
    CachedHiddenFileFor(workingDirectory)
        .SetFileEntry(name, answer.checksum, modified, answer.versionText, CQMString());
    return true;
}
