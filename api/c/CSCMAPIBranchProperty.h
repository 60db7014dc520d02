#pragma once
// The properties of one branch as the public interface asks for them: the command sends the
// branch-properties request and keeps the branch record of the answer for the caller.

#include <memory>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMString.h"
#include "model/CSCMBranch.h"

class CSCMRequestGetBranchPropertiesResp;

class CSCMAPIBranchProperty : public CSCMCLICommand {
public:
    // This command has no command line.
    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // Takes the answer's branch record, when it holds one, so that it outlives the answer.
    void ShowResults(CSCMRequestGetBranchPropertiesResp& answer);

    CQMString m_Branch;
    CQMString m_Mainline;
    // The branch record of the answer; null when the server sent none.
    std::unique_ptr<CSCMBranch> m_Kept;
};
