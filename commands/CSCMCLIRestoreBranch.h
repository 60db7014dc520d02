#pragma once
// The restore branch command ("restorebranch"): brings back a removed branch of a mainline,
// naming a workspace branch's owner by user name or by user id when asked. The mainline comes
// from -p (cut to its first component), else from the current directory's hidden file. One
// restore-branch request; no result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CSCMCLIRestoreBranch : public CSCMCLICommand {
public:
    // Records whether the current directory has a hidden file and the mainline it names.
    CSCMCLIRestoreBranch();
    ~CSCMCLIRestoreBranch() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMString m_BaseRepository;
    CQMString m_Branch;
    CQMString m_Comment;
    uint8_t m_HasOwnerName = 0;
    CQMString m_OwnerName;
    uint8_t m_HasOwnerId = 0;
    uint32_t m_OwnerId = 0xFFFFFFFFu;  // a user id of an owner who is no longer a user
    uint8_t m_HiddenFileFound = 0;
    CQMString m_WorkingMainline;  // empty: the hidden file names no repository
};
