#pragma once
// The label command ("label"): puts a label on files or repositories of a branch (one file's
// version with -v; -o takes the label off the file's other versions). The unlabel command
// (CSCMCLIUnLabel.h) shares its parsing and sending (CSCMCLILabelItems.h). One label request; no
// result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "commands/CSCMCLILabelItems.h"
#include "core/text/CQMStringList.h"

class CSCMCLILabel : public CSCMCLICommand {
public:
    CSCMCLILabel();
    ~CSCMCLILabel() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMStringList m_Items;
    CQMString m_Branch;
    CQMString m_Comment;
    CQMString m_Label;
    CQMString m_Repository;
    CQMString m_Version;
    uint8_t m_Recursive = 0;
    uint8_t m_Overwrite = 0;

private:
    LabelItemsFields Fields();
};
