#include "commands/workdir/PlacedFile.h"

#include <sys/stat.h>

#include "commands/workdir/LocalNames.h"
#include "core/io/CQMFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/protocol/FileTransferFields.h"

PlacingResult PlaceReceivedFile(FileTransferFields& answer, const CQMString& localPath, bool linked,
                                const ReplaceQuestion& mayReplace) {
    PlacingResult result;
    auto fail = [&](const char* reason) {
        result.reason.SetFromUtf8Text(reason);
        return result;
    };
    bool placed = linked || answer.PlaceReceivedFileIfAbsent(localPath);
    CQMString source;
    if (!placed) source.Assign(answer.GetReceivedFilePath());
    CQMFile staged;
    if (!placed && source.IsEmpty()) {
        // An empty file travels without a body: an empty file of our own stands in for it.
        // A body that never became a file (held and not written, or refused by the disk as
        // it came) names the system's reason.
        if (answer.size != 0 || !staged.CreateTempFile(DirectoryPart(localPath))) {
            return fail(answer.size != 0 ? answer.ReceivedBodyFailure() : staged.GetErrorText());
        }
        source.Assign(staged.GetPath());
    }
    placed = placed || MovePathIfAbsent(source, localPath);
    if (!placed) {
        if (mayReplace && !mayReplace()) {
            if (!staged.GetPath().IsEmpty()) staged.Delete();
            result.placing = Placing::Kept;
            return result;
        }
        CQMFile moving(&source);
        // One rename replaces the local file and passes its mode on: a failure leaves it as it
        // was.
        if (!moving.Rename(&localPath, true)) {
            if (!staged.GetPath().IsEmpty()) staged.Delete();
            return fail(moving.GetErrorText());
        }
    }
    answer.ReleaseReceivedFile();  // the received file is the local file now
    result.placing = placed ? Placing::New : Placing::Replaced;
    return result;
}

bool FinishPlacedFile(const CQMString& path, const COVDateTime* time, PlacedMode mode,
                      COVDateTime* modified) {
    if (time) SetFilePathTime(path, *time);
    if (mode == PlacedMode::Keep && !modified) return true;
    struct stat status {};
    if (stat(path.GetText(), &status) != 0) return false;
    const mode_t bits = status.st_mode & 07777;
    const mode_t wanted = mode == PlacedMode::Writable   ? bits | 0200
                          : mode == PlacedMode::ReadOnly ? bits & ~mode_t(0222)
                                                         : bits;
    if (wanted != bits) chmod(path.GetText(), wanted);
    if (modified) modified->SetFromTimeT(int64_t(status.st_mtim.tv_sec));
    return true;
}
