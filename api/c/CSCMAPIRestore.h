#pragma once
// The restore command as the public interface runs it: filled straight from the C arguments.

#include <cstdint>

#include "commands/CSCMCLIRestore.h"

struct VLMXContext;

class CSCMAPIRestore : public CSCMCLIRestore {
public:
    void SetParameters(const VLMXContext& context, const CQMString& item, const CQMString& branch,
                       const CQMString& repository, const CQMString& comment, uint8_t recursive);
};
