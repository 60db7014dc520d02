#pragma once
// The rebase file command ("rebasefile", shortcut "rf"): brings the parent's changes of files
// or a repository into a child branch: the newest versions, those of a label, of a snapshot
// branch or of a moment. One rebase-file request; the result table goes through slot 11.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"

class CSCMCLIRebasefile : public CSCMCLICommand {
public:
    CSCMCLIRebasefile();
    ~CSCMCLIRebasefile() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMStringList m_Items;    // relative to the repository; "/" is the repository itself
    CQMString m_Branch;       // the child branch; empty: the working directory's
    COVDateTime m_Timestamp;  // not valid: no moment
    CQMString m_Repository;
    CQMString m_Comment;
    CQMString m_LabelSearch;
    uint32_t m_StateId = 0;
    CQMString m_SnapshotBranch;
    uint8_t m_Recursive = 0;
    uint8_t m_SkipServerAutoMerge = 0;
    uint8_t m_Preview = 0;
    uint8_t m_IgnoreBrokenShareWarnings = 0;
    CQMString m_LabelToApply;
};
