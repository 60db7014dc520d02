#pragma once
// The rollback command ("rollback", "rbk"): gives a file a new version with the content of an
// earlier one. The command line asks for a yes first; one rollback request; no result lines.

#include "commands/CSCMCLICommand.h"

class CSCMCLIRollback : public CSCMCLICommand {
public:
    CSCMCLIRollback();
    ~CSCMCLIRollback() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;

    CQMString m_File;
    CQMString m_Branch;
    CQMString m_Comment;
    CQMString m_Repository;
    CQMString m_Version;  // as the user gave it

protected:
    // Whether the rollback is to go ahead: the command line asks on the console (end of
    // input: no); an adapter answers for its caller.
    virtual bool ConfirmRollback();
};
