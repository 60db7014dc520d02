#pragma once
// The command "lsmainline" (shortcut "lml"): lists the names of the server's mainlines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CSCMCLILsbaserepository : public CSCMCLICommand {
public:
    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // One listed mainline: its name and a line feed go to the output text.
    virtual void ShowResults(const CQMString& name);

    uint8_t m_IncludeInactive = 0;
};
