#pragma once
// The promote command ("promotefile", shortcut "pf"): carries the changes of files or a
// repository of a child branch up to its parent, or to another ancestor. One promote request;
// the server's answer lists per file or repository what was done, shown through slot 11.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMStringList.h"

class CSCMCLIPromotefile : public CSCMCLICommand {
public:
    CSCMCLIPromotefile();
    ~CSCMCLIPromotefile() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMStringList m_Items;    // relative to the repository; "/" is the repository itself
    CQMString m_Branch;       // the child branch; empty: the working directory's
    CQMString m_UpperBranch;  // empty: the parent branch
    CQMString m_Repository;   // empty: the working directory's
    CQMString m_Comment;
    CQMString m_Label;  // put on the promoted files in the destination
    uint8_t m_Recursive = 0;
    uint8_t m_SkipServerAutoMerge = 0;
    uint8_t m_Preview = 0;
    uint8_t m_IgnoreBrokenShareWarnings = 0;
};
