// The check-in command's side of the working directory: judging a working file against its
// hidden-file entry, sending a bundle of check-in and undo requests, and bringing the hidden
// file and the working files up to date after the server accepted them. Apart from the walk of
// the file list because the hidden file's header and the file list's cannot be included
// together.

#include <cstring>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICheckin.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/PrefixedMessage.h"
#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/HiddenFileFormat.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PlacedFile.h"
#include "commands/workdir/RecordedContent.h"
#include "core/io/CQMFile.h"
#include "core/io/LocalFileSystem.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/GetCmdStatText.h"

namespace {

// The working file goes after the server accepted it; a copy that cannot be removed stays
// read-only as it was.
void DeleteWorkingFile(const CQMString& path) {
    SetPathWritable(path);
    if (!RemoveFilePath(path)) SetPathReadOnly(path);
}

}  // namespace

void CSCMCLICheckin::ReleaseHiddenFile() {
    FlushHiddenFile();
    cachedHiddenFile.reset();
}

void CSCMCLICheckin::OpenDirectoryHiddenFile(const CQMString& directory, const CQMString& branch,
                                             const CQMString& repository, const CQMString& uuid,
                                             uint32_t id) {
    // A fresh copy: the file may have changed since the command last looked at it.
    ReleaseHiddenFile();
    CachedHiddenFileFor(directory).CheckAndUpdateHeader(branch, repository, uuid, id);
}

bool CSCMCLICheckin::CheckFileState(const CQMString& fileName, CQMFile& body,
                                    const CQMString& serverVersion, uint8_t& merged,
                                    bool& unchanged, CQMString& baseVersion,
                                    CQMString& mergeVersion) {
    merged = m_ForceWithoutMerge;
    unchanged = false;
    baseVersion.Clear();
    mergeVersion.Clear();
    uint32_t checksum = 0;
    if (!cachedHiddenFile ||
        !cachedHiddenFile->GetFileEntry(fileName, checksum, nullptr, &baseVersion, &mergeVersion)) {
        return true;  // no entry: the file counts as changed
    }
    if (!mergeVersion.IsEmpty() && !m_ForceWithoutMerge) {
        if (mergeVersion.Compare(serverVersion, false) == 0) {
            merged = 1;
        } else {
            // Checked in after a merge with another version than the server's current one:
            // the user decides (end of input: no); where nobody can answer, no console is read.
            if (!m_AskMergeQuestion) return false;
            char c = 0;
            for (;;) {
                if (!CSCMCLIConsole::Current().ReadByte(c)) return false;
                if (c == 'n' || c == 'N') return false;
                if (c == 'y' || c == 'Y') break;
            }
            merged = 1;
        }
    }
    if (updateVersionFlag) return true;
    unchanged = MatchesRecordedContent(body, checksum);
    return true;
}

bool CSCMCLICheckin::RecordCheckin(CSCMRequestCheckinFileResp& answer, const CQMString& directory,
                                   const CQMString& name, const CQMString& localPath,
                                   const CQMString& version) {
    // The version goes into a hidden-file line: one that could break the line is not recorded.
    if (!IsHiddenFileText(version)) {
        AppendPrefixedMessage(errorText,
                              {"check in error: The server sent a version text that cannot be "
                               "recorded [",
                               localPath.GetText(), "]\n"});
        return false;
    }
    CSCMCachedClientHiddenFile& hidden = CachedHiddenFileFor(directory);
    if (!m_GetAfterCheckin) return hidden.RemoveFileEntry(name);
    uint32_t checksum = 0;
    // The stored file the server returned takes the working file's place. One that is not put
    // there (the disk refused its body) leaves the working file and its record as they were:
    // the record keeps the older version as the copy's base, so the copy never passes for the
    // new one.
    if (answer.bodyReturned && answer.size != 0) {
        const PlacingResult placing = PlaceReceivedFile(answer, localPath, false, nullptr);
        if (placing.placing == Placing::Failed) {
            AppendPrefixedMessage(
                errorText, {"checkin error: Could not rename local file: ",
                            PathAndReason(localPath, placing.reason.GetText()).GetText(), "\n"});
            return false;
        }
        checksum = answer.checksum;
    } else {
        checksum = LocalContentCrc(localPath);
    }
    COVDateTime modified;
    GetFileModificationTime(localPath, modified);
    return hidden.SetFileEntry(name, checksum, modified, version, CQMString());
}

void CSCMCLICheckin::ShowFile(const CQMRequest& request, const CheckinNote& note,
                              const CQMRequestResponse* answer) {
    if (m_Quiet) return;
    ShowHeading(note.repository);
    AppendAll(outputText, {"  ", note.localPath.GetText()});
    if (!dynamic_cast<const CSCMRequestCheckinFile*>(&request)) {
        outputText.AppendUtf8("\n");
        return;
    }
    const auto* got = dynamic_cast<const CSCMRequestCheckinFileResp*>(answer);
    if (!got) {
        outputText.AppendUtf8("\n");
    } else if (got->versionText.IsEmpty()) {
        outputText.AppendUtf8(" (version not updated)\n");
    } else {
        AppendAll(outputText, {" (version ", got->versionText.GetText(), ")\n"});
    }
}

bool CSCMCLICheckin::TakeAnswer(CQMRequest& request, CQMRequestResponse& answer,
                                CheckinNote& note) {
    const CQMString& localPath = note.localPath;
    if (dynamic_cast<CSCMRequestUncheckoutFile*>(&request)) {
        if (!m_MakeWritable) SetPathReadOnly(localPath);
        if (deleteFlag) DeleteWorkingFile(localPath);
        FlushOutput();
        return true;
    }
    auto* got = dynamic_cast<CSCMRequestCheckinFileResp*>(&answer);
    if (!got) {
        ReportSubAnswerFailure(*this, &answer, note.repository, note.branch);
        return false;
    }
    const CQMString version(got->versionText);
    // Checked in either way; a record that failed is reported.
    const bool recorded =
        !version.IsEmpty() && RecordCheckin(*got, note.directory, note.name, localPath, version);
    const bool result = version.IsEmpty() || recorded;
    // The working file's mode is set once: read-only when it goes back, else writable when
    // the check-in was recorded.
    const PlacedMode mode = !m_KeepCheckedOut && !m_MakeWritable ? PlacedMode::ReadOnly
                            : recorded                           ? PlacedMode::Writable
                                                                 : PlacedMode::Keep;
    FinishPlacedFile(localPath, nullptr, mode, nullptr);
    if (deleteFlag) DeleteWorkingFile(localPath);
    FlushOutput();
    return result;
}
