#pragma once
// The uncheckout command as the public interface runs it: one file, no recursion, the local
// copy left as it is (no file is fetched or touched), and no question: a check-out made to
// another location of the user is undone too.

#include "commands/CSCMCLIUncheckout.h"

struct VLMXContext;

class CSCMAPIUncheckout : public CSCMCLIUncheckout {
public:
    void SetParameters(const VLMXContext& context, const CQMString& file, const CQMString& branch,
                       const CQMString& repository);
};
