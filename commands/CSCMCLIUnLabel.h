#pragma once
// The unlabel command ("unlabel", shortcut "unl"): takes a label off files or repositories of
// a branch. One label request with the apply byte 0; no result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "commands/CSCMCLILabelItems.h"
#include "core/text/CQMStringList.h"

class CSCMCLIUnLabel : public CSCMCLICommand {
public:
    CSCMCLIUnLabel();
    ~CSCMCLIUnLabel() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMStringList m_Items;
    CQMString m_Branch;
    CQMString m_Comment;
    CQMString m_Label;
    CQMString m_Repository;
    uint8_t m_Recursive = 0;

private:
    LabelItemsFields Fields();
};
