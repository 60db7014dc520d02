#pragma once
// The create branch command ("mkbranch", shortcut "mb"): a new child branch of a parent (the
// repository's mainline unless named), copying the parent's newest file versions, those of a
// label or those of a moment. One add-branch request; no result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/time/COVDateTime.h"

class CSCMCLIMkbranch : public CSCMCLICommand {
public:
    // What the branch type option and the request's type field hold.
    static constexpr uint32_t kSnapshotBranch = 2;

    CSCMCLIMkbranch();
    ~CSCMCLIMkbranch() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMString m_NewBranch;
    CQMString m_ParentBranch;  // empty: the mainline of the repository
    COVDateTime m_Timestamp;   // not valid: no moment
    CQMString m_Repository;    // full repository path
    CQMString m_Comment;
    uint32_t m_CustomFieldOption = 0;  // 0 default values, 1 copied from the parent
    uint32_t m_BranchType = 0;         // 0 workspace, 1 baseline, 2 snapshot
    CQMString m_Label;
    uint32_t m_StateId = 0;
    uint8_t m_NoRemovedFiles = 0;  // with a label or a moment: removed files are not copied
};
