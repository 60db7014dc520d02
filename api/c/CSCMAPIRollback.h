#pragma once
// The rollback command as the public interface runs it: filled straight from the C
// arguments. Its question is answered by the caller's call: yes.

#include <cstdint>

#include "commands/CSCMCLIRollback.h"

struct VLMXContext;

class CSCMAPIRollback : public CSCMCLIRollback {
public:
    // The version as its decimal text.
    void SetParameters(const VLMXContext& context, const CQMString& file, const CQMString& branch,
                       const CQMString& comment, const CQMString& repository, uint32_t version);

protected:
    bool ConfirmRollback() override { return true; }
};
