#pragma once
// The rebase command ("rebase"): brings the parent's changes into a whole child branch: the
// newest versions, those of a label, of a snapshot branch or of a moment. "@" names the
// working directory's branch. One rebase-branch request; the result table goes through slot
// 11.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/time/COVDateTime.h"

class CSCMCLIRebase : public CSCMCLICommand {
public:
    CSCMCLIRebase();
    ~CSCMCLIRebase() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMString m_ChildBranch;  // "@": the working directory's branch
    COVDateTime m_Timestamp;  // not valid: no moment
    CQMString m_Repository;   // a mainline or a full repository path
    CQMString m_Comment;
    CQMString m_LabelSearch;
    uint32_t m_StateId = 0;
    CQMString m_SnapshotBranch;
    uint8_t m_SkipServerAutoMerge = 0;
    uint8_t m_Preview = 0;
    uint8_t m_IgnoreBrokenShareWarnings = 0;
    CQMString m_LabelToApply;
};
