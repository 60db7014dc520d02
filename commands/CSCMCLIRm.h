#pragma once
// The remove command ("rm"): removes, or with -d destroys, one file, the files that match a
// wildcard pattern, or a repository (with -f everything it holds), or records each removal in a
// pending changelist. A destroy asks first unless -q (or the caller) confirmed it; no means
// nothing is sent. A pattern that matches no file fails naming it. No result lines.

#include <cstdint>

#include "commands/StructureCommandSupport.h"

class CSCMCLIRm : public CSCMCLIStructureTargetCommand {
public:
    CSCMCLIRm();
    ~CSCMCLIRm() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMString m_Item;  // a file name, a pattern, a repository name or "/"
    CQMString m_Branch;
    CQMString m_Repository;
    CQMString m_Comment;
    uint8_t m_Force = 0;
    uint8_t m_Destroy = 0;
    uint8_t m_NoConfirm = 0;
    CQMString m_ChangelistName;
    uint32_t m_ChangelistId = 0;  // set by the public interface; 0 names none
};
