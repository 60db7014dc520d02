#pragma once
// The base of the per-file commands (get, checkout, checkin, uncheckout): the option values
// they share.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CSCMCLIFileCommand : public CSCMCLICommand {
public:
    // What happens to a writable or changed local copy the server's file would replace.
    enum WritableFileAction : uint32_t { kPrompt = 0, kReplace = 1, kSkip = 2 };
    // The time a placed file gets: now, the file's modification time, its check-in time.
    enum LocalFileTime : uint32_t { kCurrentTime = 0, kModifyTime = 1, kCheckinTime = 2 };
};
