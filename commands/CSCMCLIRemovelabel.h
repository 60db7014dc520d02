#pragma once
// The remove label command ("rmlabel", shortcut "rmlbl"): deletes a label of a mainline, the
// global one or the one scoped to a branch, after the user confirms. One delete-label
// request; no result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CSCMCLIRemovelabel : public CSCMCLICommand {
public:
    CSCMCLIRemovelabel();
    ~CSCMCLIRemovelabel() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;

    CQMString m_Label;
    CQMString m_Mainline;
    CQMString m_Branch;       // empty: the global label
    uint8_t m_Confirmed = 0;  // set by the public interface: no question is asked
};
