#pragma once
// The label command ("label"): puts a label on files or repositories of a branch (one file's
// version with -v; -o takes the label off the file's other versions). The unlabel command
// (CSCMCLIUnLabel.h) shares its parsing and sending. One label request; no result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMStringList.h"

// The fields label and unlabel share, and their common parse and run. Label passes its
// version and overwrite places; unlabel passes none.
struct LabelItemsFields {
    CQMStringList* items;
    CQMString* branch;
    CQMString* comment;
    CQMString* label;
    CQMString* repository;
    uint8_t* recursive;
    CQMString* version = nullptr;
    uint8_t* overwrite = nullptr;
};
bool ParseLabelItemsArgs(CSCMCLICommand& command, CQMStringList& arguments,
                         const LabelItemsFields& fields, const char* syntax,
                         const char* description);
bool SendLabelItems(CSCMCLICommand& command, const LabelItemsFields& fields, bool apply);
// The comment check of label and unlabel: a comment shorter than the minimum is refused.
bool CheckLabelComment(CSCMCLICommand& command, const CQMString& comment, int16_t minimum);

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
