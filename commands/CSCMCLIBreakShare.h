#pragma once
// The break-share command ("breakshare", "bs"): makes shared files (or the files of a
// repository) independent copies again, in one branch or, with -a, in every branch. One
// request; no result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMStringList.h"

class CSCMCLIBreakShare : public CSCMCLICommand {
public:
    CSCMCLIBreakShare();
    ~CSCMCLIBreakShare() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMStringList m_Items;  // file names; "/" is never kept: empty means the repository itself
    CQMString m_Branch;
    CQMString m_Repository;
    CQMString m_Comment;
    uint8_t m_Recursive = 0;
    uint8_t m_AllBranches = 0;  // the all-branches request, which carries no recursive flag
};
