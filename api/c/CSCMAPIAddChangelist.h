#pragma once
// Creates a pending changelist in a mainline for the public interface: a command of its own
// (no command line) that asks the server for a new named changelist and keeps its id.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMString.h"

class CSCMAPIAddChangelist : public CSCMCLICommand {
public:
    static constexpr uint32_t kNoId = 0xFFFFFFFFu;

    // This command has no command line.
    bool ParseArgs(CQMStringList& arguments) override;
    // An answer without a usable id (0 or 0xFFFFFFFF) fails with "Error adding new
    // changelist: " and the server's text.
    bool Execute() override;

    CQMString m_Mainline;
    CQMString m_Name;
    uint32_t m_NewId = kNoId;
};
