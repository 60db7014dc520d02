#pragma once
// The commitchangelist command as the public interface runs it: filled straight from the C
// arguments, never from a command line. A commit the server could not attach to the
// changelist's issue-tracker items still succeeds; the attach report goes to the status
// callback and becomes the call's last-error detail.

#include <cstdint>

#include "commands/CSCMCLICommitChangelist.h"

class CSCMAPICommitChangelist : public CSCMCLICommitChangelist {
public:
    CSCMAPICommitChangelist(const CQMString& mainline, uint32_t changelistId);
};
