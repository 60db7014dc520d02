#pragma once
// The checkin command as the public interface runs it: one file by name from the caller's
// local directory, filled straight from the C arguments, never from a command line. The file
// is never asked back from the server, and the merge-version question is never asked: a file
// merged with another version than the server's current one fails the call by name.

#include <cstdint>

#include "commands/CSCMCLICheckin.h"

struct VLMXContext;

class CSCMAPICheckin : public CSCMCLICheckin {
public:
    // The caller's context gives the status callback; the item is appended to m_Items;
    // changelistId 0 names no changelist.
    void SetParameters(const VLMXContext& context, const CQMString& item, const CQMString& branch,
                       const CQMString& repository, const CQMString& localDirectory,
                       const CQMString& comment, uint8_t forceWithoutMerge, uint8_t keepCheckedOut,
                       uint8_t updateVersionIfNoChanges, const CQMString& label,
                       uint32_t changelistId);
};
