#pragma once
// The add label command ("addlabel", shortcut "albl"): creates a label of a mainline, global
// to it or scoped to one branch, with a description, hidden or not. One update-label request
// in its create form; no result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CQMStringList;

class CSCMCLIAddlabel : public CSCMCLICommand {
public:
    CSCMCLIAddlabel();
    ~CSCMCLIAddlabel() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;

    CQMString m_Label;
    CQMString m_Description;
    CQMString m_Mainline;
    CQMString m_Branch;  // empty: the label is global to the mainline
    uint8_t m_Hidden = 0;
};
