#pragma once
// The remove branch command ("rmbranch", shortcut "rb"): removes a branch, or destroys it for
// good after a yes on the console unless the caller confirmed already. The repository comes
// from -p, else from the current directory's hidden file. One remove-branch request; no
// result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CSCMCLIRmbranch : public CSCMCLICommand {
public:
    CSCMCLIRmbranch();
    ~CSCMCLIRmbranch() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // Checks the comment only while it is to come from the console.
    bool CheckComment(int16_t minimum) override;

    uint8_t m_CommentFromConsole = 1;
    CQMString m_Branch;
    CQMString m_Repository;  // empty: the current directory's repository
    CQMString m_Comment;
    uint8_t m_Permanent = 0;
    uint8_t m_HasOwnerName = 0;
    CQMString m_OwnerName;
    uint8_t m_HasOwnerId = 0;
    uint32_t m_OwnerId = 0xFFFFFFFFu;
    // 1: a permanent removal goes ahead without a question (set by callers, no option).
    uint8_t m_Confirmed = 0;
};
