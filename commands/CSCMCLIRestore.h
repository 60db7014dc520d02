#pragma once
// The restore command ("restore"): brings back one removed file, the removed files that match a
// wildcard pattern (with -v below the repository too), or a removed repository. A pattern that
// matches no removed file fails naming it. No result lines.

#include <cstdint>

#include "commands/StructureCommandSupport.h"

class CSCMCLIRestore : public CSCMCLIStructureTargetCommand {
public:
    CSCMCLIRestore();
    ~CSCMCLIRestore() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMString m_Item;  // a file name, a pattern, a repository name or "/"
    CQMString m_Branch;
    CQMString m_Repository;
    CQMString m_Comment;
    uint8_t m_Recursive = 0;
};
