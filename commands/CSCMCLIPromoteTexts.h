#pragma once
// The texts of the promote and rebase result tables: per status and per action, in the
// preview ("will") form or the form after the run.

#include <cstdint>

#include "core/text/CQMString.h"

class CSCMCLIPromoteTexts {
public:
    // The text of a promote or rebase result status; preview asks for the "will" forms.
    static void GetPromoteStatusText(uint32_t status, bool preview, CQMString& out);
    // The text of a promote or rebase action for a file or a repository entry; promote false
    // means a rebase.
    static void GetPromoteActionText(uint32_t action, bool preview, uint32_t status, bool isFile,
                                     bool promote, CQMString& out);
};
