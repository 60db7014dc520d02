#pragma once
// The rename command as the public interface runs it: filled straight from the C arguments,
// never from the current directory's hidden file; a changelist only by id. The question after
// the server refuses the rename of a shared file is answered no, so the call fails with 138
// and "Rename aborted.".

#include <cstdint>

#include "commands/CSCMCLIRename.h"

struct VLMXContext;

class CSCMAPIRename : public CSCMCLIRename {
public:
    void SetParameters(const VLMXContext& context, const CQMString& branch,
                       const CQMString& repository, const CQMString& currentName,
                       const CQMString& newName, const CQMString& comment, uint32_t changelistId);
};
