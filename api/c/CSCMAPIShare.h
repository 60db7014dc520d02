#pragma once
// The share and break-share commands as the public interface runs them: filled straight from
// the C arguments, never from a command line, so nothing is asked. A break share through the
// interface stays in the context's branch: it never uses the all-branches request.

#include <cstdint>

#include "commands/CSCMCLIBreakShare.h"
#include "commands/CSCMCLIShareFile.h"

struct VLMXContext;

class CSCMAPIShareFile : public CSCMCLIShareFile {
public:
    // Every name of files is appended to m_Items (none: the whole source repository).
    void SetParameters(const VLMXContext& context, const CQMStringList& files,
                       const CQMString& branch, const CQMString& sourceRepository,
                       const CQMString& destinationRepository, const CQMString& comment,
                       uint8_t recursive);
};

class CSCMAPIBreakShare : public CSCMCLIBreakShare {
public:
    // The file is appended to m_Items unless it is exactly "/" (the repository itself).
    void SetParameters(const VLMXContext& context, const CQMString& file, const CQMString& branch,
                       const CQMString& repository, const CQMString& comment, uint8_t recursive);
};
