#pragma once
// The get command as the public interface runs it: filled straight from the C arguments, never
// from a command line, and keeping the version of a single file it got instead of showing it.

#include <cstdint>

#include "commands/CSCMCLIGet.h"

struct VLMXContext;

class CSCMAPIGet : public CSCMCLIGet {
public:
    // The caller's context gives the status callback; the items are appended to m_Items. The
    // version text is taken only when it holds a character.
    void SetParameters(const VLMXContext& context, const CQMStringList& items,
                       const CQMString& branch, const CQMString& repository, uint8_t recursive,
                       uint32_t localFileTime, const CQMString& version,
                       const CQMString& localDirectory, uint8_t makeWritable,
                       uint8_t includeRemoved, const CQMString& label, const COVDateTime& timestamp,
                       uint32_t versionSelector);

    // The version of the one file got: kept in m_Version for the caller.
    void ShowResults(const CQMString& version) override;
};
