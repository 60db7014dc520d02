#include "commands/workdir/RecordedContent.h"

#include "core/io/CQMFile.h"

namespace {

constexpr uint32_t kUnreadable = 0xFFFFFFFFu;

}  // namespace

uint32_t LocalContentCrc(const CQMString& path) {
    CQMFile file(&path);
    return file.ComputeFileCrc();
}

bool MatchesRecordedContent(const CQMString& path, uint32_t recordedCrc) {
    CQMFile file(&path);
    return MatchesRecordedContent(file, recordedCrc);
}

bool MatchesRecordedContent(CQMFile& file, uint32_t recordedCrc) {
    // A file that is missing or cannot be read gives the unreadable mark.
    if (!file.IsOpen() && !file.OpenForRead()) return false;
    const uint32_t crc = file.ComputeFileCrc();
    return crc != kUnreadable && crc == recordedCrc;
}
