#include "commands/RecordedChangelistFile.h"

#include "commands/workdir/CSCMClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/WorkingDirectoryCheck.h"
#include "model/CSCMChangelistEvent.h"
#include "model/RepositoryId.h"

CQMString RecordedLocalFile(const CSCMChangelistEvent& event) {
    const CQMString* recorded = nullptr;
    if (const auto* add = dynamic_cast<const CSCMChangelistAddEvent*>(&event)) {
        recorded = &add->localPath;
    } else if (const auto* checkin = dynamic_cast<const CSCMChangelistCheckInEvent*>(&event)) {
        recorded = &checkin->localPath;
    }
    CQMString path;
    if (recorded) {
        path.Assign(*recorded);
        path.ReplaceChar('\\', '/');
    }
    return path;
}

const char* RecordedFileFault(const CSCMChangelistEvent& event, const CQMString& localPath) {
    const CQMString directory = DirectoryPart(localPath);
    CQMString why;
    const CQMString name = BareName(localPath);
    if (!IsSingleLocalComponent(name)) return "Its name is not one local name.";
    if (!IsHiddenFileText(name)) return "Its name holds \";\", which a hidden file cannot record.";
    if (!IsUsableWorkingDirectory(directory)) {
        return "Its directory is not an absolute local path that a hidden file can record.";
    }
    if (!ResolveServerNamedDirectory(CQMString(), directory, false, why)) {
        return "Its directory cannot be reached without a symbolic link.";
    }
    if (!IsPlainFilePath(localPath)) return "It is not a regular file.";
    CSCMClientHiddenFile hidden(directory);
    if (hidden.Exists() && !hidden.IsSameBranchAndRepository(event.branch, event.repository)) {
        return "Its directory is a working directory of another branch or repository.";
    }
    return nullptr;
}

bool MarkRecordedFile(const CSCMChangelistEvent& event, const CQMString& localPath,
                      uint32_t changelistId, CQMString& why) {
    CSCMClientHiddenFile hidden(DirectoryPart(localPath));
    const bool ready = hidden.Exists() ||
                       hidden.Create(event.branch, event.repository, CQMString(), kNoRepositoryId);
    if (ready && hidden.MarkChangelistFile(BareName(localPath), changelistId)) return true;
    why.SetFromUtf8Text(hidden.GetErrorText());
    return false;
}

bool IsMarkedForChangelist(const CSCMChangelistEvent& event, const CQMString& localPath,
                           uint32_t changelistId) {
    if (RecordedFileFault(event, localPath)) return false;
    const CQMString directory = DirectoryPart(localPath);
    if (!IsWorkingDirectoryOf(directory, event.branch, event.repository)) return false;
    CSCMClientHiddenFile hidden(directory);
    return hidden.HasChangelistMark(BareName(localPath), changelistId);
}
