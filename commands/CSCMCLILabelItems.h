#pragma once
// What the label and unlabel commands share: their fields, the parse of their command line
// (items, then -b, -c, -l, -p, -r and for label -v and -o) and the one label request they
// send.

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
