#pragma once
// The checkout command as the public interface runs it: one file by name, filled straight from
// the C arguments, never from a command line. Local files are replaced without a question and
// the content is always asked for.

#include <cstdint>

#include "commands/CSCMCLICheckout.h"

struct VLMXContext;

class CSCMAPICheckout : public CSCMCLICheckout {
public:
    // The caller's context gives the status callback; the file name is appended to m_Items. A
    // version of 0 leaves m_Version empty (the current version); changelistId 0 names none.
    void SetParameters(const VLMXContext& context, const CQMString& fileName,
                       const CQMString& branch, const CQMString& repository,
                       const CQMString& localDirectory, const CQMString& comment, uint8_t exclusive,
                       uint32_t timestampType, uint32_t version, uint32_t changelistId);
};
