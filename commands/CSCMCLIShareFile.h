#pragma once
// The share command ("share"): links files of a source repository (or the whole repository)
// into a destination repository of the same branch, so that both hold the one file. One share
// request; no result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMStringList.h"

class CSCMCLIShareFile : public CSCMCLICommand {
public:
    CSCMCLIShareFile();
    ~CSCMCLIShareFile() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMStringList m_Items;  // empty: the whole source repository
    CQMString m_Branch;
    CQMString m_SourceRepository;
    CQMString m_DestinationRepository;
    CQMString m_Comment;
    uint8_t m_Recursive = 0;
};
