#pragma once
// The remove command as the public interface runs it: filled straight from the C arguments; a
// destroy goes ahead without a question (the call itself asked for it); a changelist only by
// id.

#include <cstdint>

#include "commands/CSCMCLIRm.h"

struct VLMXContext;

class CSCMAPIRm : public CSCMCLIRm {
public:
    void SetParameters(const VLMXContext& context, const CQMString& item, const CQMString& branch,
                       const CQMString& repository, const CQMString& comment, uint8_t force,
                       uint8_t destroy, uint32_t changelistId);
};
