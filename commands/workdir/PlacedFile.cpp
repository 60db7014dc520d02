#include "commands/workdir/PlacedFile.h"

#include <sys/stat.h>

#include "core/io/LocalFileSystem.h"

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
