#pragma once
// The commitchangelist command as the public interface runs it: filled straight from the C
// arguments, never from a command line. It writes no output; a message of a commit that still
// succeeded (the issue-tracker attach report) stays in the error text.

#include <cstdint>

#include "commands/CSCMCLICommitChangelist.h"

class CSCMAPICommitChangelist : public CSCMCLICommitChangelist {
public:
    CSCMAPICommitChangelist(const CQMString& mainline, uint32_t changelistId);
};
