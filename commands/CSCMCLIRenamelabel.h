#pragma once
// The rename label command ("renamelabel", shortcut "renl"): gives a label of a mainline (the
// global one or the one scoped to a branch) a new name. One update-label request in its
// rename form; no result lines.

#include "commands/CSCMCLICommand.h"

class CSCMCLIRenamelabel : public CSCMCLICommand {
public:
    CSCMCLIRenamelabel();
    ~CSCMCLIRenamelabel() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;

    CQMString m_CurrentName;
    CQMString m_NewName;
    CQMString m_Mainline;
    CQMString m_Branch;  // empty: the global label
};
